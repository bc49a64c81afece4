#pragma once
// Reading a statement file into text lines by the window's input-encoding choice, and the
// column rule for plain-text reports.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

class TStatementText {
 public:
  TStatementText() = delete;

  // Statement files are read whole; anything larger is no statement this tool can show.
  static constexpr qint64 kMaxFileSize = qint64(1) << 30;

  // Why a file gave no lines.
  enum class TReadFailure {
    None,
    NotFound,
    NotRegular,  // a folder, a pipe, a device: nothing a statement is read from
    TooBig,      // larger than kMaxFileSize
    CannotOpen,  // no permission, or locked
    ReadError,
    NotText,  // NUL characters or a run of control characters: no statement text
  };

  // Reads fileName by the choice of the input-encoding box (matched on its upper-cased
  // text: "[AUTO]", "UTF8", "WEST", "UNICODE", "HEBREW", "JAPAN", "POL"; anything else is
  // automatic). False when the file cannot be read or holds no text; lines are then empty
  // and failure (when given) says why.
  static bool ReadLines(const QString& fileName, const QString& encodingChoice, QStringList& lines,
                        TReadFailure* failure = nullptr);
  // As ReadLines for a markup file whose reader joins trimmed lines without a separator
  // (OFX): the lines up to the one that opens the body ("<OFX", or "<OFC" on a line
  // without it) come as they are, that line ends after its tag, and the rest comes as the
  // trimmed lines joined and cut into pieces of about kMarkupPiece characters, each cut just
  // before a "<". A reader that lets go of each piece once read never holds the whole text,
  // and a file of millions of short lines costs no QString per line.
  static constexpr qsizetype kMarkupPiece = qsizetype(1) << 16;
  static bool ReadMarkupPieces(const QString& fileName, QStringList& pieces, TReadFailure* failure = nullptr);
  // The pieces of an already decoded text, as ReadMarkupPieces makes them.
  static QStringList SplitMarkupPieces(const QString& text);
  // One line saying why fileName could not be read.
  static QString FailureText(TReadFailure failure, const QString& fileName);
  // A decoded text a statement can be: no NUL and hardly any other control characters
  // (TAB, line and page breaks and an end-of-file mark aside) or undecodable bytes.
  static bool IsText(const QString& text);
  // The text of bytes by the choice; a byte-order mark of the encoding is dropped.
  static QString Decode(const QByteArray& bytes, const QString& encodingChoice);
  // Automatic choice: a byte-order mark wins; then UTF-8 when the bytes are valid UTF-8
  // with at least one non-ASCII character; then UTF-16 when the bytes look like it (NULs
  // in the high bytes of a text, little-endian first); else the ANSI code page.
  static QString DecodeAuto(const QByteArray& bytes);
  // Lines split at CR LF, LF and a lone CR; a final line break ends the last line.
  static QStringList SplitLines(const QString& text);

  // How ReadLines reads a file that may be plain ASCII: pieces of pieceSize bytes, each cut
  // into lines (as SplitLines cuts the text) as it comes, so the bytes of a big file are
  // never held beside all its lines. Lines when the whole file is ASCII without NUL and
  // passes IsText; NotAscii (no lines) as soon as a byte says it is not ASCII.
  enum class TAsciiRead { Lines, NotAscii, NotText, ReadError, TooBig };
  static constexpr qsizetype kReadPiece = qsizetype(1) << 20;  // bytes
  static TAsciiRead ReadAsciiLines(QIODevice& file, QStringList& lines, qsizetype pieceSize = kReadPiece);

  // In every line without a TAB: a run of blanks after a non-blank starts with a TAB, and a
  // blank before "$" after a non-blank becomes a TAB, so space-aligned columns and
  // dollar amounts become TAB-separated fields.
  static void ApplyReportColumns(QStringList& lines);

 private:
  static bool ReadText(const QString& fileName, const QString& encodingChoice, QStringList& lines,
                       TReadFailure* failure, bool markupPieces);
};

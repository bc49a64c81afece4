#pragma once
// Splits the body of an OFX file into tokens: a tag (upper-cased, with its angle brackets,
// "<STMTTRN>" or "</NAME>") and the text up to the next tag (trimmed). This reads both OFX
// forms alike: in SGML an element's value runs to the next tag, in XML the closing tag of an
// element is a token of its own with an empty value.
//
// The body starts after the tag that holds "<OFX" (or, on a line without it, "<OFC");
// everything before is the header and is skipped. Lines are trimmed and joined without a
// separator, so a value broken over two lines reads as one word. Tokens are views into the
// lines themselves; only a tag or value that spans lines is copied together, so a file on
// one huge line costs no second copy, and every search resumes where the last one stopped,
// so the work stays linear in the input. A marked section ("<![CDATA[...]]>") in a value is
// text, angle brackets and all.

#include <QString>
#include <QStringList>
#include <QStringView>

class TOFXTokenizer {
 public:
  explicit TOFXTokenizer(const QStringList& lines);
  // Takes the lines over and lets go of each one once the tokens have moved past it, so a
  // long text is not held whole beside what is read from it.
  explicit TOFXTokenizer(QStringList&& lines);
  TOFXTokenizer(const TOFXTokenizer&) = delete;
  TOFXTokenizer& operator=(const TOFXTokenizer&) = delete;

  // Moves to the next token; false when the text is used up.
  bool Next();
  // The current token's tag, e.g. "<STMTTRN>". When the text ends inside a tag, the tag
  // runs to the end without ">".
  const QString& Tag() const { return FTag; }
  // The current token's value; valid until the next call of Next.
  QStringView Value() const { return FValue; }
  // The tag's name without "<", "</" and ">".
  QStringView TagName() const;
  bool IsClosingTag() const { return FTag.startsWith(u"</"); }
  bool BodyFound() const { return FBodyFound; }

 private:
  // Remembers where a character was last found on the current line, or that it is absent
  // from there to the end of the line.
  struct TFinder {
    qsizetype At = -1;
    qsizetype From = 0;
  };
  bool FindBody();
  // Makes the next line (trimmed) the current one; false when no lines remain.
  bool NextLine();
  qsizetype Find(TFinder& f, QChar c);
  // True when a marked section ("<![CDATA[") starts at the current position.
  bool AtMarkedSection() const;
  // Takes the marked sections at the current position, and the text between and after
  // them up to the next tag, into the value.
  void ReadMarkedSections();

  // Frees the taken-over lines before the current one.
  void ReleaseReadLines();

  QStringList FOwnLines;
  const QStringList& FLines;
  bool FOwning = false;
  qsizetype FReleased = 0;  // taken-over lines before this one are freed
  qsizetype FLine = 0;
  bool FStarted = false;
  bool FBodyFound = false;
  QStringView FCur;  // the current line, trimmed
  qsizetype FPos = 0;
  TFinder FLt;
  TFinder FGt;
  QString FTag;
  QString FScratch;  // a value that spans lines
  QString FMarked;   // a value with marked sections
  QStringView FValue;
};

// The text without leading and trailing characters up to and including ' '.
QStringView TrimView(QStringView s);

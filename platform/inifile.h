#pragma once
// An INI file with the semantics of the Windows private-profile services: sections and keys
// compare without regard to case, keys and values lose the blanks around them, a value in
// matching single or double quotes loses the quotes when read, the first of two equal keys
// (or sections) wins, and lines the class does not understand (comments, lines without "=")
// are kept as they stand when the file is written again.
//
// Files written by the Windows edition read as they are: ANSI (code page 1252) without a
// mark, UTF-8 with or without a byte-order mark, UTF-16 with one. The file is rewritten in
// the encoding it came in, except ANSI, which becomes UTF-8 so that no character is lost.
//
// Every change is written at once unless it stands inside BeginUpdate/EndUpdate. A write goes
// to a temporary file in the same folder that is then renamed over the old one, so a crash
// or a full disk never leaves a truncated settings file. Failures are reported by results,
// with LastError naming the file.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
 public:
  // Files larger than this are not loaded (a settings file is a few kilobytes); such a file
  // is also never overwritten, so nothing of it is lost.
  static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;  // bytes

  enum class TEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Ansi };

  // Reads the file when it exists; a missing file is an empty one, created by the first write.
  explicit TIniFile(const QString& fileName);

  QString FileName() const { return FFileName; }
  // The encoding the file was read in (Utf8 for a new file).
  TEncoding Encoding() const { return FEncoding; }
  // False when the file exists but could not be read (or is too large); writes then fail.
  bool Loaded() const { return FLoadError.isEmpty(); }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // The keys of a section, in file order (first spelling of each).
  QStringList ReadSection(const QString& section) const;
  QStringList ReadSections() const;

  // The changes below return false when the file could not be written (see LastError); the
  // change itself is kept in memory and written with the next successful write.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  bool DeleteKey(const QString& section, const QString& key);
  bool EraseSection(const QString& section);

  // Collects the changes until the matching EndUpdate, which writes once.
  void BeginUpdate() { ++FUpdateDepth; }
  bool EndUpdate();

  // Writes the file when anything changed since the last successful write.
  bool UpdateFile();
  bool Modified() const { return FModified; }
  // The reason of the last failed write or load, naming the file; empty after a success.
  QString LastError() const { return FLastError; }

  // Parses text as the content of an INI file (tests and the loader use it).
  void SetText(const QString& text);
  // The content as it is written to the file, with CR LF line ends.
  QString Text() const;

 private:
  struct TLine {
    QString Key;    // empty for a line that is not a key=value pair
    QString Value;  // as stored, quotes included
    QString Raw;    // the text of a line that is not a key=value pair
    bool IsEntry = false;
  };
  struct TSection {
    QString Name;
    bool HasHeader = true;  // false for the lines before the first section header
    std::vector<TLine> Lines;
    QHash<QString, int> Index;  // upper-cased key -> first line holding it
    // A later section of a name read before is never looked up (the first one wins), so
    // its lines are kept as one text, written back as they stand: a file of 200,000
    // repeats then costs little more than its text.
    bool Repeat = false;
    QString RepeatText;  // its lines, each ended by CR LF
    void Reindex();
  };

  const TSection* FindSection(const QString& name) const;
  TSection* FindSection(const QString& name);
  void ReindexSections();
  void Load();
  bool Changed();

  QString FFileName;
  TEncoding FEncoding = TEncoding::Utf8;
  std::vector<TSection> FSections;
  QHash<QString, int> FSectionIndex;  // upper-cased name -> first section of that name
  bool FModified = false;
  int FUpdateDepth = 0;
  QString FLoadError;
  QString FLastError;
};

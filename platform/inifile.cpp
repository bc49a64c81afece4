/*
 * Keeps a settings file in memory as an ordered list of sections and lines, so comments, blank
 * lines and order survive a save. Load finds the encoding and SetText parses; Text and UpdateFile
 * go the other way. Lookups use indexes from folded names to positions, which must be brought up
 * to date whenever lines or sections move. A change is saved at once unless an update is open, in
 * which case the outermost EndUpdate saves. After a failed load, saving is refused.
 */
#include "platform/inifile.h"

#include <algorithm>

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/textutil.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The key under which names are indexed: per-code-unit upper case, as the profile services
// compare them.
QString Folded(const QString& s) { return AnsiUpperCase(s); }

// Blanks and control characters around names and values do not count.
QString Stripped(const QString& s) { return Trim(s); }

// A line break inside a name or value would start a new line in the file, and so a new key
// or section of someone else's choosing; it is written as a blank instead.
QString OneLine(const QString& s) {
  // Most texts have no line break and are returned without building a changed copy.
  if (!s.contains(u'\r') && !s.contains(u'\n')) return s;
  QString out = s;
  out.replace(u'\r', u' ').replace(u'\n', u' ');
  return out;
}

QString Unquoted(const QString& value) {
  // One matching pair is removed: "abc" in either kind of quotes gives abc, while a lone quote or
  // an unmatched pair stays as it is.
  if (value.size() >= 2) {
    const QChar first = value.front();
    if ((first == u'"' || first == u'\'') && value.back() == first) return value.mid(1, value.size() - 2);
  }
  return value;
}

bool IsValidUtf8(QByteArrayView bytes) {
  // The decoded text is not used, only the error flag. Stateless decoding makes a sequence cut off
  // at the end count as an error instead of being held back for more input.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

}  // namespace

void TIniFile::TSection::Reindex() {
  Index.clear();
  for (int i = 0; i < int(Lines.size()); ++i) {
    if (!Lines[i].IsEntry) continue;
    const QString k = Folded(Lines[i].Key);
    // The first line with a key wins. Later duplicates stay in Lines and are written back, but
    // lookups do not reach them.
    if (!Index.contains(k)) Index.insert(k, i);
  }
}

TIniFile::TIniFile(const QString& fileName) : FFileName(fileName) { Load(); }

void TIniFile::Load() {
  FSections.clear();
  FSectionIndex.clear();
  FEncoding = TEncoding::Utf8;
  FLoadError.clear();
  QFileInfo info(FFileName);
  // A missing file is no error: the object stays empty, and a later save is not refused.
  if (!info.exists()) return;
  if (info.isDir()) {
    FLoadError = QStringLiteral("The settings file %1 is a folder").arg(FFileName);
  } else if (info.size() > kMaxFileSize) {
    FLoadError = QStringLiteral("The settings file %1 is too large to be read").arg(FFileName);
  }
  if (!FLoadError.isEmpty()) {
    // FLoadError stays set and is what blocks UpdateFile; FLastError is the text reported for the
    // latest failure.
    FLastError = FLoadError;
    return;
  }
  QFile f(FFileName);
  if (!f.open(QIODevice::ReadOnly)) {
    FLoadError = QStringLiteral("The settings file %1 cannot be read: %2").arg(FFileName, f.errorString());
    FLastError = FLoadError;
    return;
  }
  // The size may have grown since it was checked; never read more than the limit. Read in
  // pieces: asking for the limit at once makes every start-up reserve the whole limit.
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(std::min<qint64>(info.size(), kMaxFileSize)) + 1);
  char piece[64 * 1024];
  for (;;) {
    const qint64 n = f.read(piece, sizeof piece);
    // A read that fails part way discards the pieces so far; no section has been parsed yet.
    if (n < 0) {
      FLoadError = QStringLiteral("The settings file %1 cannot be read: %2").arg(FFileName, f.errorString());
      FLastError = FLoadError;
      return;
    }
    if (n == 0) break;
    bytes.append(piece, static_cast<qsizetype>(n));
    // The check follows the append, so the buffer can pass the limit by at most one piece of 64
    // KiB before reading stops.
    if (bytes.size() > kMaxFileSize) {
      FLoadError = QStringLiteral("The settings file %1 is too large to be read").arg(FFileName);
      FLastError = FLoadError;
      return;
    }
  }
  QString text;
  // The marks are tested before the validity check because the UTF-8 mark is itself valid UTF-8:
  // tested later, it would go unnoticed and be lost on saving. Plain ASCII and empty files count
  // as UTF-8 without a mark.
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    FEncoding = TEncoding::Utf8Bom;
    text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  } else if (bytes.startsWith("\xFF\xFE")) {
    FEncoding = TEncoding::Utf16LE;
    text = codepage::Decode(bytes.mid(2), codepage::kUtf16LE);
  } else if (bytes.startsWith("\xFE\xFF")) {
    FEncoding = TEncoding::Utf16BE;
    text = codepage::Decode(bytes.mid(2), codepage::kUtf16BE);
  } else if (IsValidUtf8(bytes)) {
    FEncoding = TEncoding::Utf8;
    text = QString::fromUtf8(bytes);
  } else {
    // What the Windows edition writes: the ANSI code page, no mark.
    FEncoding = TEncoding::Ansi;
    text = codepage::Decode(bytes, codepage::kAnsi);
  }
  SetText(text);
  // SetText marks the content as changed; text that has just come from the file needs no saving.
  FModified = false;
}

// Replaces the whole content. Adding a section may move the others in memory, so current is set
// again after each push_back and the indexes are built at the end.
void TIniFile::SetText(const QString& text) {
  FSections.clear();
  FSectionIndex.clear();
  TSection* current = nullptr;
  QSet<QString> names;  // upper-cased names of the sections read so far
  // Lines ahead of the first header go into a section without one, made only when such a line
  // turns up. It is left out of the section index but written back first.
  auto preamble = [&]() -> TSection* {
    if (!current) {
      FSections.push_back(TSection{});
      FSections.back().HasHeader = false;
      current = &FSections.back();
    }
    return current;
  };
  qsizetype start = 0;
  const qsizetype n = text.size();
  // The loop also runs at start == n, for the empty rest after a final line break. For "a=1" and a
  // line break that rest is empty and last, so no extra blank line is stored.
  while (start <= n) {
    qsizetype end = start;
    while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n') ++end;
    const QString line = Stripped(text.mid(start, end - start));
    // A carriage return with a line feed counts as one break; either of them alone is a break too.
    if (end < n && text.at(end) == u'\r' && end + 1 < n && text.at(end + 1) == u'\n') ++end;
    const bool last = end >= n;
    start = end + 1;
    if (last && line.isEmpty()) break;
    if (line.startsWith(u'[')) {
      qsizetype close = line.indexOf(u']');
      // Without a closing bracket the rest of the line is the name: "[abc" has close = 4 and gives
      // "abc". Anything after a closing bracket is dropped.
      if (close < 0) close = line.size();
      TSection s;
      s.Name = Stripped(line.mid(1, close - 1));
      const QString folded = Folded(s.Name);
      // Only the first section of a name is parsed into entries. The lines of a later one are kept
      // as text, so they are written back but cannot be looked up.
      s.Repeat = names.contains(folded);
      if (!s.Repeat) names.insert(folded);
      FSections.push_back(std::move(s));
      current = &FSections.back();
      continue;
    }
    if (current && current->Repeat) {
      current->RepeatText += line;
      current->RepeatText += QStringLiteral("\r\n");
      continue;
    }
    TLine l;
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c". A line starting with
    // ";" is kept raw even if it contains "=".
    const qsizetype eq = line.indexOf(u'=');
    if (!line.startsWith(u';') && eq >= 0) {
      l.IsEntry = true;
      l.Key = Stripped(line.left(eq));
      l.Value = Stripped(line.mid(eq + 1));
    } else {
      l.Raw = line;
    }
    preamble()->Lines.push_back(std::move(l));
  }
  for (TSection& s : FSections) s.Reindex();
  ReindexSections();
  FModified = true;
}

// Entries come out without the blanks around key and value, so " a = 1 " is saved as "a=1", and
// every line ends in CR LF whatever the file had.
QString TIniFile::Text() const {
  QString out;
  for (const TSection& s : FSections) {
    if (s.HasHeader) out += u'[' + s.Name + QStringLiteral("]\r\n");
    out += s.RepeatText;
    for (const TLine& l : s.Lines) {
      out += l.IsEntry ? l.Key + u'=' + l.Value : l.Raw;
      out += QStringLiteral("\r\n");
    }
  }
  return out;
}

void TIniFile::ReindexSections() {
  FSectionIndex.clear();
  for (int i = 0; i < int(FSections.size()); ++i) {
    // The headerless section has an empty name and must not be found under it.
    if (!FSections[i].HasHeader) continue;
    const QString k = Folded(FSections[i].Name);
    if (!FSectionIndex.contains(k)) FSectionIndex.insert(k, i);
  }
}

const TIniFile::TSection* TIniFile::FindSection(const QString& name) const {
  auto it = FSectionIndex.constFind(Folded(Stripped(name)));
  return it == FSectionIndex.constEnd() ? nullptr : &FSections[*it];
}

TIniFile::TSection* TIniFile::FindSection(const QString& name) {
  auto it = FSectionIndex.constFind(Folded(Stripped(name)));
  return it == FSectionIndex.constEnd() ? nullptr : &FSections[*it];
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  const TSection* s = FindSection(section);
  if (!s) return defaultValue;
  auto it = s->Index.constFind(Folded(Stripped(key)));
  // The default is for a missing key only; a key with an empty value gives an empty string.
  if (it == s->Index.constEnd()) return defaultValue;
  return Unquoted(s->Lines[*it].Value);
}

bool TIniFile::SectionExists(const QString& section) const { return FindSection(section) != nullptr; }

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  const TSection* s = FindSection(section);
  return s && s->Index.contains(Folded(Stripped(key)));
}

QStringList TIniFile::ReadSection(const QString& section) const {
  QStringList keys;
  const TSection* s = FindSection(section);
  if (!s) return keys;
  for (int i = 0; i < int(s->Lines.size()); ++i) {
    const TLine& l = s->Lines[i];
    // The index holds the first position of a key, so a duplicate further down fails this test and
    // each key is listed once.
    if (l.IsEntry && s->Index.value(Folded(l.Key), -1) == i) keys << l.Key;
  }
  return keys;
}

QStringList TIniFile::ReadSections() const {
  QStringList names;
  for (int i = 0; i < int(FSections.size()); ++i) {
    const TSection& s = FSections[i];
    // Repeated sections are skipped in the same way.
    if (s.HasHeader && FSectionIndex.value(Folded(s.Name), -1) == i) names << s.Name;
  }
  return names;
}

// Sets the value in memory and then saves unless an update is open. False means the save failed;
// the new value is still held in memory.
bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QString sectionName = Stripped(OneLine(section));
  const QString keyName = Stripped(OneLine(key));
  const QString stored = Stripped(OneLine(value));
  TSection* s = FindSection(sectionName);
  if (!s) {
    // A new section starts after a blank line, as the profile services write it.
    if (!FSections.empty()) {
      // This reference must not be used after the push_back below, which may move the sections.
      TSection& lastSection = FSections.back();
      const bool endsBlank = !lastSection.Lines.empty() && !lastSection.Lines.back().IsEntry &&
                             lastSection.Lines.back().Raw.isEmpty();
      if (!endsBlank && (lastSection.HasHeader || !lastSection.Lines.empty()))
        lastSection.Lines.push_back(TLine{});
    }
    TSection fresh;
    fresh.Name = sectionName;
    FSections.push_back(std::move(fresh));
    ReindexSections();
    // The pointer is taken only after the new section is in place.
    s = &FSections.back();
  }
  const QString folded = Folded(keyName);
  auto it = s->Index.constFind(folded);
  if (it != s->Index.constEnd()) {
    TLine& l = s->Lines[*it];
    // An equal value causes no write, unless an earlier change is still unsaved: then this call
    // tries the save again.
    if (l.Value == stored) return FModified ? Changed() : true;
    l.Value = stored;
  } else {
    TLine l;
    l.IsEntry = true;
    l.Key = keyName;
    l.Value = stored;
    // New keys go after the section's last key, before the blank lines that part it from the next.
    int at = int(s->Lines.size());
    while (at > 0 && !s->Lines[at - 1].IsEntry && s->Lines[at - 1].Raw.isEmpty()) --at;
    // With the lines a, b and a blank one, at goes from 3 to 2 and the new key lands between b and
    // the blank. A trailing comment is not blank, so the key goes after it.
    s->Lines.insert(s->Lines.begin() + at, std::move(l));
    // Long lists are written key by key: move the index along instead of rebuilding it.
    if (at + 1 < int(s->Lines.size())) {
      for (auto i = s->Index.begin(); i != s->Index.end(); ++i)
        if (*i >= at) ++*i;
    }
    s->Index.insert(folded, at);
  }
  FModified = true;
  return Changed();
}

bool TIniFile::DeleteKey(const QString& section, const QString& key) {
  TSection* s = FindSection(section);
  // Deleting what is not there counts as success and does not save.
  if (!s) return true;
  const QString folded = Folded(Stripped(key));
  if (!s->Index.contains(folded)) return true;
  // Every line of that key goes, so no later duplicate comes to light.
  std::erase_if(s->Lines, [&](const TLine& l) { return l.IsEntry && Folded(l.Key) == folded; });
  // Removing lines shifts the positions behind them, so the old index no longer fits.
  s->Reindex();
  FModified = true;
  return Changed();
}

bool TIniFile::EraseSection(const QString& section) {
  const QString folded = Folded(Stripped(section));
  if (!FSectionIndex.contains(folded)) return true;
  // Later sections of the same name go too, or the next one would come to light. The header test
  // protects the lines ahead of the first header when the name is empty.
  std::erase_if(FSections, [&](const TSection& s) { return s.HasHeader && Folded(s.Name) == folded; });
  ReindexSections();
  FModified = true;
  return Changed();
}

// While an update is open, true says only that the change is in memory; a failure to write shows
// at the outermost EndUpdate.
bool TIniFile::Changed() { return FUpdateDepth > 0 ? true : UpdateFile(); }

bool TIniFile::EndUpdate() {
  // An EndUpdate too many leaves the depth at 0, and still saves if something has changed.
  if (FUpdateDepth > 0) --FUpdateDepth;
  return FUpdateDepth > 0 ? true : UpdateFile();
}

bool TIniFile::UpdateFile() {
  if (!FModified) return true;
  if (!FLoadError.isEmpty()) {
    // Writing now would replace a file whose content was never read.
    FLastError = FLoadError;
    return false;
  }
  QByteArray bytes;
  const QString text = Text();
  switch (FEncoding) {
    case TEncoding::Utf16LE:
      bytes = QByteArray("\xFF\xFE", 2) + codepage::Encode(text, codepage::kUtf16LE);
      break;
    case TEncoding::Utf16BE:
      bytes = QByteArray("\xFE\xFF", 2) + codepage::Encode(text, codepage::kUtf16BE);
      break;
    case TEncoding::Utf8Bom:
      bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
      break;
    case TEncoding::Utf8:
    // A file read as ANSI is saved as UTF-8, so its encoding changes with the first successful
    // save.
    case TEncoding::Ansi:
      bytes = text.toUtf8();
      break;
  }
  // Whole or not at all: a full disk or a process killed part way leaves the old file.
  TAtomicFile f(FFileName);
  // The steps stop at the first failure, so Commit is reached only when every byte was accepted.
  if (!f.Open() || f.Device().write(bytes) != bytes.size() || !f.Commit()) {
    const QString reason = f.ErrorString().isEmpty() ? f.Device().errorString() : f.ErrorString();
    FLastError = QStringLiteral("The settings file %1 cannot be written: %2").arg(FFileName, reason);
    return false;
  }
  // The state changes only after the commit. A failed save leaves FModified set, so the next save
  // attempt writes everything again.
  if (FEncoding == TEncoding::Ansi) FEncoding = TEncoding::Utf8;
  FModified = false;
  FLastError.clear();
  return true;
}

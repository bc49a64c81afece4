#include "statement/ofx/ofxtokenizer.h"

#include <algorithm>

QStringView TrimView(QStringView s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s[b].unicode() <= u' ') ++b;
  while (e > b && s[e - 1].unicode() <= u' ') --e;
  return s.mid(b, e - b);
}

TOFXTokenizer::TOFXTokenizer(const QStringList& lines) : FLines(lines) {}

TOFXTokenizer::TOFXTokenizer(QStringList&& lines) : FOwnLines(std::move(lines)), FLines(FOwnLines), FOwning(true) {}

void TOFXTokenizer::ReleaseReadLines() {
  // The current line is FLine - 1; the value of the last token may still point into it
  // or into a line before it until this call, and no longer.
  if (!FOwning) return;
  for (; FReleased < FLine - 1; ++FReleased) FOwnLines[FReleased] = QString();
}

QStringView TOFXTokenizer::TagName() const {
  QStringView name(FTag);
  if (name.startsWith(u"</"))
    name = name.mid(2);
  else if (name.startsWith(u'<'))
    name = name.mid(1);
  if (name.endsWith(u'>')) name.chop(1);
  return name;
}

bool TOFXTokenizer::FindBody() {
  while (FLine < FLines.size()) {
    const QString& line = FLines[FLine++];
    qsizetype at = line.indexOf(u"<OFX");
    if (at < 0) at = line.indexOf(u"<OFC");
    if (at < 0) continue;
    const qsizetype gt = line.indexOf(u'>', at + 4);
    FCur = TrimView(QStringView(line).mid(gt < 0 ? at + 4 : gt + 1));
    FPos = 0;
    FLt = {};
    FGt = {};
    return true;
  }
  return false;
}

bool TOFXTokenizer::NextLine() {
  if (FLine >= FLines.size()) return false;
  FCur = TrimView(FLines[FLine++]);
  FPos = 0;
  FLt = {};
  FGt = {};
  return true;
}

qsizetype TOFXTokenizer::Find(TFinder& f, QChar c) {
  if (f.At >= FPos) return f.At;
  const qsizetype from = std::max(f.From, FPos);
  if (f.At < 0 && f.From > FPos && f.From >= FCur.size()) return -1;  // known absent
  const qsizetype p = FCur.indexOf(c, from);
  f.At = p;
  f.From = p < 0 ? FCur.size() : p;
  return p;
}

bool TOFXTokenizer::Next() {
  if (!FStarted) {
    FStarted = true;
    FBodyFound = FindBody();
  }
  if (!FBodyFound) return false;
  FValue = QStringView();
  ReleaseReadLines();

  // The tag: from the first "<" to the first ">" after it; a ">" before any "<" ends junk
  // and is dropped with it.
  QStringView raw;
  for (;;) {
    const qsizetype lt = Find(FLt, u'<');
    const qsizetype gt = Find(FGt, u'>');
    if (gt >= 0 && (lt < 0 || gt < lt)) {
      FPos = gt + 1;
      continue;
    }
    if (lt >= 0 && gt >= 0) {
      raw = FCur.mid(lt, gt + 1 - lt);
      FPos = gt + 1;
      break;
    }
    if (lt < 0) {
      if (!NextLine()) return false;  // no tag left: the rest is text outside any element
      continue;
    }
    // The tag goes on over the next lines, up to the first ">" (or the end of the text).
    FScratch = FCur.mid(lt).toString();
    FPos = FCur.size();
    while (NextLine()) {
      const qsizetype end = Find(FGt, u'>');
      if (end >= 0) {
        FScratch += FCur.left(end + 1);
        FPos = end + 1;
        break;
      }
      FScratch += FCur;
      FPos = FCur.size();
    }
    raw = FScratch;
    break;
  }
  FTag.resize(raw.size());
  QChar* out = FTag.data();
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char16_t c = raw[i].unicode();
    out[i] = c < 0x80 ? QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) : raw[i].toUpper();
  }

  // The value: up to the next "<", possibly on a later line.
  const qsizetype next = Find(FLt, u'<');
  if (next >= 0) {
    FValue = TrimView(FCur.mid(FPos, next - FPos));
    FPos = next;
    if (AtMarkedSection()) ReadMarkedSections();
    return true;
  }
  QStringView piece = FCur.mid(FPos);
  bool joined = false;
  for (;;) {
    if (!NextLine()) {
      FPos = FCur.size();
      break;
    }
    const qsizetype lt = Find(FLt, u'<');
    const QStringView part = lt < 0 ? FCur : FCur.left(lt);
    if (!part.isEmpty()) {
      // Lines are joined without a separator: a value broken over lines is one word.
      if (!joined) {
        FScratch = piece.toString();
        joined = true;
      }
      FScratch += part;
    }
    if (lt >= 0) {
      FPos = lt;
      break;
    }
  }
  FValue = TrimView(joined ? QStringView(FScratch) : piece);
  if (AtMarkedSection()) ReadMarkedSections();
  return true;
}

namespace {
constexpr QStringView kMarkedStart = u"<![CDATA[";
constexpr QStringView kMarkedEnd = u"]]>";
}  // namespace

bool TOFXTokenizer::AtMarkedSection() const {
  return FPos < FCur.size() && FCur.mid(FPos).startsWith(kMarkedStart, Qt::CaseInsensitive);
}

void TOFXTokenizer::ReadMarkedSections() {
  // A marked section is text, "<" and ">" included, up to its "]]>"; the element's value
  // goes on after it up to the next tag, which may open another section.
  QString text = FValue.toString();
  // The value was trimmed; a blank before the section still separates the words.
  if (!text.isEmpty() && FPos > 0 && FCur[FPos - 1].unicode() <= u' ') text += u' ';
  bool ended = false;
  while (!ended && AtMarkedSection()) {
    qsizetype start = FPos + kMarkedStart.size();
    for (;;) {
      const qsizetype end = FCur.indexOf(kMarkedEnd, start);
      if (end >= 0) {
        text += FCur.mid(start, end - start);
        FPos = end + kMarkedEnd.size();
        break;
      }
      text += FCur.mid(start);
      if (!NextLine()) {
        FPos = FCur.size();
        ended = true;
        break;
      }
      // The line break inside the section separates words.
      text += u' ';
      start = 0;
    }
    while (!ended) {
      const qsizetype lt = FCur.indexOf(u'<', FPos);
      if (lt >= 0) {
        text += FCur.mid(FPos, lt - FPos);
        FPos = lt;
        break;
      }
      text += FCur.mid(FPos);
      if (!NextLine()) {
        FPos = FCur.size();
        ended = true;
      }
    }
  }
  FMarked = std::move(text);
  FValue = TrimView(FMarked);
}

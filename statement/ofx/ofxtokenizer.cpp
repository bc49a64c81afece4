#include "statement/ofx/ofxtokenizer.h"

#include <algorithm>

namespace {
// Consumed text is cut from the front of the buffer once it passes this many code units
// and half the buffer, so each unit is moved a bounded number of times.
constexpr qsizetype kCompactAt = 1 << 16;
}  // namespace

QStringView TrimView(QStringView s) {
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s[b].unicode() <= u' ') ++b;
  while (e > b && s[e - 1].unicode() <= u' ') --e;
  return s.mid(b, e - b);
}

TOFXTokenizer::TOFXTokenizer(const QStringList& lines) : FLines(lines) {}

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
    FBuf = TrimView(QStringView(line).mid(gt < 0 ? at + 4 : gt + 1)).toString();
    FPos = 0;
    return true;
  }
  return false;
}

bool TOFXTokenizer::ReadLine() {
  if (FLine >= FLines.size()) return false;
  const QString& line = FLines[FLine++];
  const QStringView text = TrimView(line);
  if (FPos >= FBuf.size()) {
    // Nothing pending: take the line itself, shared when it needs no trimming.
    FBuf = text.size() == line.size() ? line : text.toString();
    FPos = 0;
    FLt = {};
    FGt = {};
  } else {
    FBuf.append(text);
  }
  return true;
}

qsizetype TOFXTokenizer::Find(TFinder& f, QChar c) {
  if (f.At >= FPos) return f.At;
  const qsizetype p = FBuf.indexOf(c, std::max(f.From, FPos));
  f.At = p;
  f.From = p < 0 ? FBuf.size() : p;
  return p;
}

void TOFXTokenizer::Consume(qsizetype newPos) {
  FPos = newPos;
  if (FPos >= kCompactAt && FPos * 2 >= FBuf.size()) {
    FBuf.remove(0, FPos);
    const auto shift = [this](TFinder& f) {
      f.At = f.At >= FPos ? f.At - FPos : -1;
      f.From = std::max<qsizetype>(0, f.From - FPos);
    };
    shift(FLt);
    shift(FGt);
    FPos = 0;
  }
}

bool TOFXTokenizer::Next() {
  if (!FStarted) {
    FStarted = true;
    FBodyFound = FindBody();
  }
  if (!FBodyFound) return false;
  FValue = QStringView();

  // The tag: from the first "<" to the first ">" after it; a ">" before any "<" ends junk.
  qsizetype lt = -1;
  qsizetype gt = -1;
  for (;;) {
    lt = Find(FLt, u'<');
    gt = Find(FGt, u'>');
    if (gt >= 0 && (lt < 0 || gt < lt)) {
      Consume(gt + 1);
      continue;
    }
    if (lt >= 0 && gt >= 0) break;
    if (ReadLine()) continue;
    if (lt < 0) {
      // No tag left: the rest is text outside any element.
      Consume(FBuf.size());
      return false;
    }
    gt = FBuf.size();  // the end of the text stands in for the missing ">"
    break;
  }
  const QStringView raw = QStringView(FBuf).mid(lt, std::min(gt + 1, FBuf.size()) - lt);
  FTag.resize(raw.size());
  QChar* out = FTag.data();
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char16_t c = raw[i].unicode();
    out[i] = c < 0x80 ? QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c) : raw[i].toUpper();
  }
  Consume(std::min(gt + 1, FBuf.size()));

  // The value: up to the next "<".
  for (;;) {
    const qsizetype next = Find(FLt, u'<');
    if (next >= 0) {
      FValue = TrimView(QStringView(FBuf).mid(FPos, next - FPos));
      FPos = next;  // no compaction: the value stays valid until the next call
      return true;
    }
    if (!ReadLine()) break;
  }
  FValue = TrimView(QStringView(FBuf).mid(FPos));
  FPos = FBuf.size();
  return true;
}

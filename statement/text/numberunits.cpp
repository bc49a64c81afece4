#include "statement/text/numberunits.h"

namespace {

// The ASCII unit c stands for in a number or a date, or 0 when it stands for none.
char16_t AsciiUnit(char16_t c) {
  switch (c) {
    case 0x0096:
    case 0x2013:
    case 0x2212:
    case 0xFE63:
    case 0xFF0D:
      return u'-';
    case 0xFF0B:
      return u'+';
    case 0x066B:  // Arabic decimal separator
    case 0xFF0E:
      return u'.';
    case 0x066C:  // Arabic thousands separator
    case 0xFF0C:
      return u',';
    case 0xFF0F:
      return u'/';
    case 0xFF1A:
      return u':';
    default:
      break;
  }
  if (c >= 0xFF10 && c <= 0xFF19) return char16_t(u'0' + (c - 0xFF10));
  if (c >= 0x0660 && c <= 0x0669) return char16_t(u'0' + (c - 0x0660));
  if (c >= 0x06F0 && c <= 0x06F9) return char16_t(u'0' + (c - 0x06F0));
  return 0;
}

}  // namespace

QString AsciiNumberUnits(const QString& s) {
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  qsizetype i = 0;
  // Nearly every value is ASCII or Latin-1 letters: one pass finds the first unit to change.
  while (i < n && (u[i] < 0x0096 || AsciiUnit(u[i]) == 0)) ++i;
  if (i == n) return s;
  QString out = s;
  char16_t* w = reinterpret_cast<char16_t*>(out.data());
  for (; i < n; ++i)
    if (const char16_t a = u[i] < 0x0096 ? 0 : AsciiUnit(u[i])) w[i] = a;
  return out;
}

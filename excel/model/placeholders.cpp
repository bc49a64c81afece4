#include "excel/model/placeholders.h"

#include "excel/model/engineformatsettings.h"
#include "excel/model/enginenumbers.h"
#include "excel/model/enginetext.h"

#include "platform/pictureformat.h"

#include <cstdlib>
#include <mutex>

namespace xls {

namespace {

std::mutex& ResourceLock() {
  static std::mutex lock;
  return lock;
}

QString IntegerText(std::int64_t value, const QString& format, bool is64) {
  if (!format.isEmpty() && (format[0] == u'X' || format[0] == u'x')) {
    int width = 1;
    const QString widthText = format.mid(1);
    if (!widthText.isEmpty()) {
      bool allDigits = widthText.size() <= 3;
      for (QChar c : widthText) allDigits = allDigits && c >= u'0' && c <= u'9';
      if (allDigits) width = std::max(1, static_cast<int>(TextToInt(widthText)));
    }
    // A negative value is written as its two's complement, as wide as its type.
    const std::uint64_t bits = is64 ? static_cast<std::uint64_t>(value)
                                    : static_cast<std::uint64_t>(static_cast<std::uint32_t>(value));
    const char* digits = format[0] == u'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    QString hex;
    std::uint64_t v = bits;
    do {
      hex.prepend(QChar(digits[v & 0xF]));
      v >>= 4;
    } while (v != 0);
    return PadLeft(hex, width, u'0');
  }
  return IntToText(value);
}

QString CurrencyText(std::int64_t tenThousandths) {
  const QChar separator = CurrentFormatSettings().Active().DecimalSeparator;
  const bool negative = tenThousandths < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(tenThousandths) : static_cast<std::uint64_t>(tenThousandths);
  QString text = IntToText(static_cast<std::int64_t>(magnitude / 10000));
  QString fraction = PadLeft(IntToText(static_cast<std::int64_t>(magnitude % 10000)), 4, u'0');
  while (!fraction.isEmpty() && fraction.back() == u'0') fraction.chop(1);
  if (!fraction.isEmpty()) text += separator + fraction;
  return negative ? u'-' + text : text;
}

QString ArgumentText(const TVarRec& a, const QString& format) {
  switch (a.Kind) {
    case TVarRec::vtInteger:
      return IntegerText(a.Int, format, false);
    case TVarRec::vtInt64:
      return IntegerText(a.Int, format, true);
    case TVarRec::vtBoolean:
      return BooleanText(a.Int != 0);
    case TVarRec::vtChar:
      return QString(QChar(static_cast<char16_t>(a.Int & 0xFF)));
    case TVarRec::vtWideChar:
    case TVarRec::vtString:
    case TVarRec::vtPChar:
    case TVarRec::vtAnsiString:
    case TVarRec::vtWideString:
    case TVarRec::vtUnicodeString:
    case TVarRec::vtClass:
    case TVarRec::vtVariant:
      return a.Text;
    case TVarRec::vtExtended:
      if (!format.isEmpty()) return FormatFloat(format, a.Float, CurrentFormatSettings().Active());
      return FloatToTextGeneral(a.Float, 15, 0, CurrentFormatSettings().Active().DecimalSeparator);
    case TVarRec::vtObject:
      return a.Object ? a.Object->ClassName() : QString();
    case TVarRec::vtCurrency:
      return CurrencyText(a.Int);
    case TVarRec::vtPointer:
    case TVarRec::vtInterface:
    case TVarRec::vtPWideChar:
      return QString();
  }
  return QString();
}

}  // namespace

QString FormatPlaceholders(const QString& pattern, const TVarRecs& arguments) {
  QString out;
  out.reserve(pattern.size());
  const qsizetype n = pattern.size();
  const auto lastIndex = static_cast<qsizetype>(arguments.size()) - 1;
  qsizetype i = 0;
  while (i < n) {
    const QChar c = pattern[i];
    if (c != u'{') {
      out += c;
      ++i;
      continue;
    }
    qsizetype j = i + 1;
    qsizetype index = 0;
    bool wellFormed = true;
    while (j < n && pattern[j] >= u'0' && pattern[j] <= u'9') {
      if (index > 100) wellFormed = false;
      index = index * 10 + (pattern[j].unicode() - u'0');
      ++j;
      if (index > 1000000) break;
    }
    QString format;
    if (wellFormed && j < n && pattern[j] == u':') {
      const qsizetype close = pattern.indexOf(u'}', j + 1);
      if (close < 0) {
        wellFormed = false;
      } else {
        format = pattern.mid(j + 1, close - j - 1);
        j = close;
      }
    }
    wellFormed = wellFormed && index <= lastIndex && j < n && pattern[j] == u'}';
    if (!wellFormed) {
      ++i;  // only the "{" is dropped
      continue;
    }
    out += ArgumentText(arguments[static_cast<std::size_t>(index)], format);
    i = j + 1;
  }
  return out;
}

QString BooleanText(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

QString LoadResourceStringLocked(const char* resource) {
  std::lock_guard<std::mutex> guard(ResourceLock());
  return QString::fromUtf8(resource);
}

}  // namespace xls

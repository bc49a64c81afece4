#include "excel/model/engineformatsettings.h"

#include <QLocale>

namespace xls {

namespace {
// The Windows identifier of the invariant locale.
constexpr std::int32_t kInvariantLcid = 0x007F;
}  // namespace

TEngineFormatSettings::TEngineFormatSettings(const QString& localeName, std::int32_t lcid,
                                             const TFormatSettings& settings)
    : localeName_(localeName), lcid_(lcid), settings_(settings), active_(&settings_) {}

TEngineFormatSettings::TEngineFormatSettings(const QString& localeName, std::int32_t lcid,
                                             const TFormatSettings* live)
    : localeName_(localeName), lcid_(lcid), active_(live) {}

TFormatSettings InvariantFormatSettings() {
  TFormatSettings s;
  s.CurrencyString = QString(QChar(0x00A4));
  s.CurrencyFormat = 0;
  s.CurrencyDecimals = 2;
  s.DateSeparator = u'/';
  s.TimeSeparator = u':';
  s.ListSeparator = u',';
  s.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
  s.LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy HH:mm:ss");
  s.TimeAMString = QStringLiteral("AM");
  s.TimePMString = QStringLiteral("PM");
  s.ShortTimeFormat = QStringLiteral("HH:mm");
  s.LongTimeFormat = QStringLiteral("HH:mm:ss");
  s.ThousandSeparator = u',';
  s.DecimalSeparator = u'.';
  s.TwoDigitYearCenturyWindow = 50;
  s.NegCurrFormat = 0;
  s.LocaleId = kInvariantLcid;
  static const char* const kLongMonths[12] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
  static const char* const kLongDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 12; ++i) {
    s.LongMonthNames[i] = QString::fromLatin1(kLongMonths[i]);
    s.ShortMonthNames[i] = s.LongMonthNames[i].left(3);
  }
  for (int i = 0; i < 7; ++i) {
    s.LongDayNames[i] = QString::fromLatin1(kLongDays[i]);
    s.ShortDayNames[i] = s.LongDayNames[i].left(3);
  }
  return s;
}

const TEngineFormatSettings& CurrentFormatSettings() {
  // The name of the user's locale in the "en-US" form; the identifier is the one the
  // program's regional settings carry.
  static const TEngineFormatSettings instance(QLocale::system().name().replace(u'_', u'-'),
                                              FormatSettings().LocaleId, &FormatSettings());
  return instance;
}

const TEngineFormatSettings& FixedFormatSettings() {
  static const TEngineFormatSettings instance(QString(), kInvariantLcid, InvariantFormatSettings());
  return instance;
}

TFormatSettings CopyCurrentFormatSettings() { return CurrentFormatSettings().Active(); }
TFormatSettings CopyFixedFormatSettings() { return FixedFormatSettings().Active(); }

}  // namespace xls

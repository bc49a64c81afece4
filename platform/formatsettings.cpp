/*
 * Supplies the names, separators and pictures used to format dates, times and numbers. A new
 * TFormatSettings starts with English names, and FormatSettings holds the one shared instance.
 * Loading from the system locale fills a fresh object and then overwrites the shared one in a
 * single assignment, so nothing from earlier settings survives. Qt's pictures are translated on
 * the way, and the date separator is read from the translated short date.
 */
#include "platform/formatsettings.h"

#include <QLocale>

namespace {

void FillEnglishNames(TFormatSettings& fs) {
  static const char* const kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const kLongMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
  // Weeks start on Sunday at index 0, an order the locale loader has to match.
  static const char* const kShortDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kLongDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  for (int i = 0; i < 12; ++i) {
    fs.ShortMonthNames[i] = QString::fromLatin1(kShortMonths[i]);
    fs.LongMonthNames[i] = QString::fromLatin1(kLongMonths[i]);
  }
  for (int i = 0; i < 7; ++i) {
    fs.ShortDayNames[i] = QString::fromLatin1(kShortDays[i]);
    fs.LongDayNames[i] = QString::fromLatin1(kLongDays[i]);
  }
}

// Qt's date pictures use "AP"/"ap" for the day half where the run time's use "AMPM";
// the rest of the letters agree closely enough for the short and long formats.
QString FromQtPicture(QString picture) {
  // The two-letter forms go first; replacing a lone "A" earlier would turn "AP" into "AMPMP".
  picture.replace(QStringLiteral("AP"), QStringLiteral("AMPM"));
  picture.replace(QStringLiteral("ap"), QStringLiteral("AMPM"));
  picture.replace(QStringLiteral("A"), QStringLiteral("AMPM"));
  picture.replace(QStringLiteral("a"), QStringLiteral("AMPM"));
  // The single-letter step also hits the "A" of an "AMPM" just written. "h:mm AP" becomes "h:mm
  // AMPM", then "h:mm AMPMMPM", and this line brings it back to "h:mm AMPM".
  picture.replace(QStringLiteral("AMPMMPM"), QStringLiteral("AMPM"));
  return picture;
}

// The first character of a date picture that is not a date letter: the date separator.
QChar SeparatorOf(const QString& picture, QChar fallback) {
  for (QChar c : picture) {
    // Quotes and spaces are passed over as well as letters: "M/d/yy" gives "/", and "d MMM yyyy"
    // has no separator, so the fallback is returned.
    if (!c.isLetter() && c != u'\'' && c != u' ') return c;
  }
  return fallback;
}

}  // namespace

TFormatSettings::TFormatSettings() { FillEnglishNames(*this); }

TFormatSettings TFormatSettings::EnglishUS() { return TFormatSettings(); }

TFormatSettings& FormatSettings() {
  // Created on first use and returned by reference, so a change made by one caller is seen by all.
  static TFormatSettings settings;
  return settings;
}

void LoadFormatSettingsFromSystemLocale() {
  const QLocale loc = QLocale::system();
  TFormatSettings fs;
  const QString dec = loc.decimalPoint();
  const QString group = loc.groupSeparator();
  // Qt gives the separators as strings, which may be empty or longer than one unit. The field
  // takes a single character, so in those cases the default stays.
  if (dec.size() == 1) fs.DecimalSeparator = dec.at(0);
  if (group.size() == 1) fs.ThousandSeparator = group.at(0);
  // A decimal comma would be confused with a list comma, so such locales separate list items with
  // a semicolon. This must follow the decimal separator's assignment.
  fs.ListSeparator = fs.DecimalSeparator == u',' ? u';' : u',';
  fs.ShortDateFormat = FromQtPicture(loc.dateFormat(QLocale::ShortFormat));
  fs.LongDateFormat = FromQtPicture(loc.dateFormat(QLocale::LongFormat));
  fs.ShortTimeFormat = FromQtPicture(loc.timeFormat(QLocale::ShortFormat));
  fs.LongTimeFormat = FromQtPicture(loc.timeFormat(QLocale::LongFormat));
  // Reads the short date picture, so that has to be set first.
  fs.DateSeparator = SeparatorOf(fs.ShortDateFormat, u'/');
  const QString timeFormat = loc.timeFormat(QLocale::ShortFormat);
  // The first character that is neither letter nor space is taken: "h:mm AP" gives ":". With none,
  // the default remains.
  for (QChar c : timeFormat) {
    if (!c.isLetter() && c != u' ') {
      fs.TimeSeparator = c;
      break;
    }
  }
  fs.TimeAMString = loc.amText();
  fs.TimePMString = loc.pmText();
  fs.CurrencyString = loc.currencySymbol();
  for (int i = 0; i < 12; ++i) {
    // Qt numbers months from 1, the array from 0.
    fs.ShortMonthNames[i] = loc.monthName(i + 1, QLocale::ShortFormat);
    fs.LongMonthNames[i] = loc.monthName(i + 1, QLocale::LongFormat);
  }
  for (int i = 0; i < 7; ++i) {
    const int qtDay = i == 0 ? 7 : i;  // Qt counts Monday = 1 ... Sunday = 7
    fs.ShortDayNames[i] = loc.dayName(qtDay, QLocale::ShortFormat);
    fs.LongDayNames[i] = loc.dayName(qtDay, QLocale::LongFormat);
  }
  // Only English for the United States keeps the LocaleId that a new object starts with.
  if (loc.language() != QLocale::English || loc.territory() != QLocale::UnitedStates) fs.LocaleId = 0;
  // References obtained earlier from FormatSettings stay valid and show the new values.
  FormatSettings() = fs;
}

#pragma once
// The process's regional settings, shared by every subsystem (the spreadsheet engine's
// "current" settings are this same object). Defaults are those of an en-US machine; the
// program fills them from the system locale at start-up, tests set what they need and
// restore it with FormatSettingsScope.

#include <QChar>
#include <QString>
#include <array>

struct TFormatSettings {
  QChar DecimalSeparator = u'.';
  QChar ThousandSeparator = u',';
  QChar DateSeparator = u'/';
  QChar TimeSeparator = u':';
  QChar ListSeparator = u',';
  QString ShortDateFormat = QStringLiteral("M/d/yyyy");
  QString LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
  QString ShortTimeFormat = QStringLiteral("h:mm AMPM");
  QString LongTimeFormat = QStringLiteral("h:mm:ss AMPM");
  QString TimeAMString = QStringLiteral("AM");
  QString TimePMString = QStringLiteral("PM");
  QString CurrencyString = QStringLiteral("$");
  int CurrencyFormat = 0;   // 0 = "$1", 1 = "1$", 2 = "$ 1", 3 = "1 $"
  int NegCurrFormat = 0;    // 0 = "($1)"
  int CurrencyDecimals = 2;
  int TwoDigitYearCenturyWindow = 50;
  // Windows locale id (LCID); 1033 is en-US.
  int LocaleId = 1033;
  // Index 0 is January / Sunday.
  std::array<QString, 12> ShortMonthNames;
  std::array<QString, 12> LongMonthNames;
  std::array<QString, 7> ShortDayNames;
  std::array<QString, 7> LongDayNames;

  TFormatSettings();
  // The en-US defaults, whatever the process holds now.
  static TFormatSettings EnglishUS();
};

// The one process-wide instance.
TFormatSettings& FormatSettings();

// Fills FormatSettings() from QLocale::system(). The list separator is ";" where the
// decimal separator is ",", else ",".
void LoadFormatSettingsFromSystemLocale();

// Saves the process settings on construction and puts them back on destruction.
class FormatSettingsScope {
 public:
  FormatSettingsScope() : saved_(FormatSettings()) {}
  ~FormatSettingsScope() { FormatSettings() = saved_; }
  FormatSettingsScope(const FormatSettingsScope&) = delete;
  FormatSettingsScope& operator=(const FormatSettingsScope&) = delete;

 private:
  TFormatSettings saved_;
};

#include "statement/text/datehelper.h"

int DefaultYear = 0;
int DefaultMonth = 0;

void TDateHelper::Initialize() {}
bool TDateHelper::ConvertDate(const QString&, TDateTime& aDate, const QString&, int) {
  aDate = 0;
  return false;
}
bool TDateHelper::ConvertDate(const QString& s, TDateTime& aDate, int YearToUse) {
  return ConvertDate(s, aDate, GetCurrentDateFormat(), YearToUse);
}
bool TDateHelper::IsDate(const QString& s) {
  TDateTime d = 0;
  return ConvertDate(s, d, 0);
}
bool TDateHelper::FindDate(const QString&, TDateTime& d1) {
  d1 = 0;
  return false;
}
bool TDateHelper::FindDateRange(const QString&, TDateTime& d1, TDateTime& d2) {
  d1 = d2 = 0;
  return false;
}
bool TDateHelper::IsDateRange(const QString& s) {
  TDateTime a = 0, b = 0;
  return FindDateRange(s, a, b);
}
bool TDateHelper::TwoDatesTogether(const QString&, QString&, QString&) { return false; }
int TDateHelper::LocateMonth(const QString&) { return 0; }
bool TDateHelper::HasMonth(const QString& s) { return LocateMonth(s) > 0; }
bool TDateHelper::MonthMatch(const QString&, bool, bool, const QString&) { return false; }
QString TDateHelper::MonthToEnglish(const QString& s) { return s; }
const QStringList& TDateHelper::GetDefaultDateFormats() {
  static const QStringList list{QStringLiteral("m/d/y"), QStringLiteral("d/m/y"), QStringLiteral("y/m/d")};
  return list;
}
const QStringList& TDateHelper::GetDateSeparators() {
  static const QStringList list{QStringLiteral("/")};
  return list;
}
int TDateHelper::GetDateFormatIndex(const QString&) { return 0; }
QString TDateHelper::GetDateFormatByIndex(int i, const QStringList* list) {
  const QStringList& l = list ? *list : GetDefaultDateFormats();
  if (i < 0) i = 0;
  return i < l.size() ? l[i] : QString();
}
QString TDateHelper::GetCurrentDateFormat() { return QStringLiteral("m/d/y"); }
void TDateHelper::SetPreferredDateFormat(const QString&) {}
void TDateHelper::SetConfirmedDateFormat(const QString&) {}
void TDateHelper::SetConfirmedAsPreferredDateFormat() {}
bool TDateHelper::RescanNeeded() { return false; }
void TDateHelper::ResetDateFormatWeights() {}
int TDateHelper::DateFormatWeight(int) { return 0; }
QString TDateHelper::PreferredDateFormat() { return QStringLiteral("m/d/y"); }
QString TDateHelper::ConfirmedDateFormat() { return QStringLiteral("m/d/y"); }
int TDateHelper::CurrentYear() { return 0; }
void TDateHelper::SetCurrentYear(int) {}
void TDateHelper::InitCurrentYear() {}
void TDateHelper::ConsiderDotAsSeparator(bool) {}
void TDateHelper::DateDotSeparatorConfirmed(bool) {}
bool TDateHelper::IsDotConsideredAsSeparator() { return true; }
QString TDateHelper::NormalizeDateFormat(const QString& s) { return s; }

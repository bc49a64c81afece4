#include "statement/text/amounthelper.h"

bool TAmountHelper::TryConvertAmount(const QString& sValue, double& d, bool keepalphas) {
  (void)sValue;
  (void)keepalphas;
  d = 0;
  return false;
}
double TAmountHelper::ConvertAmount(const QString& s) {
  double d = 0;
  return TryConvertAmount(s, d, false) ? d : 0;
}
bool TAmountHelper::isThisAmount(const QString& s) {
  double d = 0;
  return !s.isEmpty() && TryConvertAmount(s, d, true);
}
bool TAmountHelper::isThisEAmount(const QString& s) {
  (void)s;
  return false;
}
QString TAmountHelper::AmountCleanup(const QString& sAmount) { return sAmount; }
QString TAmountHelper::PrepareAmountFormat(std::uint8_t Decimals) {
  (void)Decimals;
  return QStringLiteral("0.00;-0.00");
}
QString TAmountHelper::NormalizeAmountFormat(const QString& s) {
  return s.contains(u';') ? s : s + QStringLiteral(";-") + s;
}
void TAmountHelper::SetDecimalSeparator(const QString& decimal) { (void)decimal; }
const QStringList& TAmountHelper::Currencies() {
  static const QStringList list;
  return list;
}
void TAmountHelper::FillCurrencies(QStringList& list) { list = Currencies(); }

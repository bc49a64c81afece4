#pragma once
// Recognition of statement amounts written in national and bank styles (1,234.56,
// 1.234,56, (12.00), 12.00 CR, USD 5.00, -12,5), and the shared list of currency codes.
//
// The decimal separator of each value is guessed from the value unless a fixed one is set.
// Conversion reads the process decimal separator (FormatSettings), never the C locale, and
// accepts no infinities, NaNs or hexadecimal forms.

#include <QString>
#include <QStringList>
#include <cstdint>

class TAmountHelper {
 public:
  TAmountHelper() = delete;

  // True and d set when sValue is an amount. With keepalphas false, words before the first
  // and after the last number character are dropped; with keepalphas true they make the
  // conversion fail. On failure d is 0, except for a text longer than 120 characters and a
  // text with two or more points before its decimals, which leave d as it was.
  static bool TryConvertAmount(const QString& sValue, double& d, bool keepalphas = false);
  // The value of s, 0 when it is no amount.
  static double ConvertAmount(const QString& s);
  // Whether a text that did not convert was meant as a number: it holds a digit or names
  // infinity or NaN. Such a text is an unreadable amount, not a missing one.
  static bool MeantAsNumber(const QString& s);
  // False for an empty text, else TryConvertAmount with keepalphas true.
  static bool isThisAmount(const QString& s);
  // Whether TryConvertAmount is false for the text whatever its options, known without its
  // clean-up: the text holds no digit, of ASCII or of a script read as such, and the decimal
  // separator is no digit either. Words and titles are most of the texts asked about.
  static bool HoldsNoAmount(const QString& s);
  // True for a long number in exponent form (1.23457E+15) above 999999999999.99.
  static bool isThisEAmount(const QString& s);
  // The text with currency codes and signs removed and credit and debit markers turned into
  // a minus sign.
  static QString AmountCleanup(const QString& sAmount);
  // The same clean-up taken through every step, whatever the text's shape.
  static QString AmountCleanupGeneral(const QString& sAmount);

  // "0." and Decimals zeros (at most 13), ";-", the same again: 2 gives "0.00;-0.00".
  static QString PrepareAmountFormat(std::uint8_t Decimals);
  // s when it holds ";", else s + ";-" + s.
  static QString NormalizeAmountFormat(const QString& s);
  // Fixes the decimal separator of every value; empty brings back guessing.
  static void SetDecimalSeparator(const QString& decimal);

  // The currency codes, most used first (the first seven stand again in the alphabetical run).
  static const QStringList& Currencies();
  // Whether code is one of them, read from the codes' text without making the list.
  static bool IsCurrency(QStringView code);
  // Replaces the content of list with the currency codes, in order.
  static void FillCurrencies(QStringList& list);

  // The largest amount accepted; bigger texts are account or card numbers.
  static constexpr double kMaxAmount = 999999999999.99;
  // Longer texts are no amounts.
  static constexpr int kMaxAmountLength = 120;
};

#pragma once
// Statement-specific text clean-up: punctuation, the user's replacement rules, payee names
// taken from bank descriptions, and check numbers found in descriptions.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <span>

// One line of a QIF file split into its tag and value.
struct TagValue {
  QString Tag;
  QString SubTag;
  QString Value;
  QString FullValue;
};

// Middle dots and bullets become "-", "&amp;" becomes "and", a left single quote becomes "'".
QString NormalizePunctuation(const QString& s);
// False for a text that NormalizePunctuation gives back unchanged because it holds no "&"
// and no unit from U+00B7 up, as most statement texts do; true for any other.
bool MayNeedPunctuationChange(QStringView s);
// Applies the first matching rule of rules (name=value lines; a name may start or end with
// "*") to s; the kept part of a starred rule is cut from defaultText. Gives defaultText when
// no rule matches.
QString ApplyReplacementRules(const QString& s, const QStringList& rules, const QString& defaultText,
                              bool wholeValue);
// Removes every digit, "-", "/", ",", "." and blank.
QString StripDigitsAndSeparators(const QString& s);
// Removes payment phrases ("BILL PAYMENT TO" ...), "#", and a leading or trailing date.
QString StripPaymentPhrases(const QString& s);
// The same for the description of a row that prints its date in a column of its own: a
// date behind the words ("ORDER FV 12/03/2025") is part of the text, not the row's date, and
// stays; a payee name made from it still goes without it.
QString StripPaymentPhrasesKeepingTrailingDate(const QString& s);
// A payee name made from a bank description.
QString CleanPayee(const QString& s);
// The text without the account numbers, bank codes, mandate and creditor ids and masked card
// numbers a payment description carries beside the other party's name: IBANs written whole or
// in groups of four ("DE89 3704 0044 0532 0130 00"), a bank code after its word ("BIC
// COBADEFFXXX"), an id after the word that names it ("Mandatsreferenz MR-2024-001",
// "Gläubiger-ID DE98ZZZ09999999999", "Réf. 00458712", "EREF+123"), a creditor id, and a
// card number masked but for some digits ("4971 49** **** 1234"). A text without any of them
// comes back as it is; one of them alone comes back empty. With namedOnly, only the ids
// after a word that names them go.
QString RemovePaymentIds(const QString& s, bool namedOnly = false);
// The phrase lists of the clean-up, in the order they are applied: the payment phrases
// StripPaymentPhrases removes, the leading phrases CleanPayee removes with the numbers
// behind them, and the words it removes after them.
std::span<const char16_t* const> PaymentPhrases();
std::span<const char16_t* const> LeadingPhrases();
std::span<const char16_t* const> RemovedWords();
// The clean-up searches the first texts of a run phrase by phrase and builds its one-pass
// scanner of every phrase only once this many texts have been cleaned: a conversion of a
// few rows then does without the scanner, whose making costs more than they do. Both ways
// give the same results; tests set the number to try each.
void SetCleanUpScannerAfter(std::size_t texts);
// Removes "*", every blank followed by T, and "^", "<", ">", "|", "•".
QString StripSpecialCharacters(const QString& s);
// The check number that follows CHECK, CHEQUE, CHQ or CHK in a description, empty when none.
QString ExtractCheckNumber(const QString& s);

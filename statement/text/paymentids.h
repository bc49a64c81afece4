#pragma once

// The checks of single words the payee clean-up's id search is made of: an IBAN by its
// country's length and its check digits, a creditor id, a bank code, the words that name
// an id in the program's languages. The search itself is RemovePaymentIds (parsercommons.h).

#include <QChar>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace paymentids {

// The length of the IBANs of a country that issues them, 0 for another country.
int IbanLength(QStringView country);
// The ISO 7064 check of IBANs and creditor ids over the digits of head, then of tail.
bool PassesMod97(QStringView head, QStringView tail);
bool IsIban(QStringView t);
bool IsCreditorId(QStringView t);
bool IsBic(QStringView t);
bool IsIdWord(QStringView t);
bool IsCardMask(QChar c);
bool IsUpperAsciiLetter(QChar c);
bool IsUpperAlnum(QChar c);

enum class TIdWord { Account, Bank, Id };

// The words that name what follows them, upper-cased, in the program's languages; a word
// printed with a closing "." or ":" is compared without it.
struct TIdKeyword {
  QStringList Words;
  TIdWord Kind;
};
const std::vector<TIdKeyword>& IdKeywords();

}  // namespace paymentids

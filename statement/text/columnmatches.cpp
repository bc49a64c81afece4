#include "statement/text/columnmatches.h"

#include "statement/text/titlewords.h"

#include <initializer_list>

namespace {

// Lists joined in comma notation, in the order given.
QString Joined(std::initializer_list<TTitleList> lists) {
  QString joined;
  for (const TTitleList list : lists) {
    if (!joined.isEmpty()) joined += u',';
    joined += TitleList(list);
  }
  return joined;
}

}  // namespace

const QString DateColumnMatches = TitleList(TTitleList::Date);
const QString DateColumnShortMatches = TitleList(TTitleList::DateShort);
const QString DateColumnAltMatches = TitleList(TTitleList::DateAlt);
const QString CreditColumnMatches = TitleList(TTitleList::Credit);
const QString DebitColumnMatches = TitleList(TTitleList::Debit);
const QString AmountColumnMatches = TitleList(TTitleList::Amount);
const QString CheckColumnMatches = TitleList(TTitleList::Check);
const QString DescriptionColumnMatches = Joined({TTitleList::DescriptionHead, TTitleList::DescriptionTail});
const QString BalanceColumnMatches = TitleList(TTitleList::Balance);
const QString PayeeColumnMatches = TitleList(TTitleList::Payee);
const QString IgnoredColumnMatches = TitleList(TTitleList::Ignored);
const QString PostingStateColumnMatches = TitleList(TTitleList::PostingState);
const QString CurrencyColumnMatches = TitleList(TTitleList::Currency);
const QString AccountWordMatches = TitleList(TTitleList::AccountWord);
const QString MoneyColumnMatches =
    Joined({TTitleList::Debit, TTitleList::Credit, TTitleList::Amount, TTitleList::Balance});
const QString HeaderWordMatches =
    Joined({TTitleList::Date, TTitleList::HeaderDateWords, TTitleList::Amount, TTitleList::Debit, TTitleList::Credit,
            TTitleList::DescriptionHead, TTitleList::TypeWords, TTitleList::Payee, TTitleList::CategoryWords,
            TTitleList::Check, TTitleList::Balance});

#include "statement/text/columnmatches.h"

#include "statement/text/titlewords.h"

const QString DateColumnMatches = TitleList(TTitleList::Date);
const QString DateColumnShortMatches = TitleList(TTitleList::DateShort);
const QString DateColumnAltMatches = TitleList(TTitleList::DateAlt);
const QString CreditColumnMatches = TitleList(TTitleList::Credit);
const QString DebitColumnMatches = TitleList(TTitleList::Debit);
const QString AmountColumnMatches = TitleList(TTitleList::Amount);
const QString CheckColumnMatches = TitleList(TTitleList::Check);
const QString DescriptionColumnMatches = TitleGroup(TTitleGroup::Description);
const QString BalanceColumnMatches = TitleList(TTitleList::Balance);
const QString PayeeColumnMatches = TitleList(TTitleList::Payee);
const QString IgnoredColumnMatches = TitleList(TTitleList::Ignored);
const QString PostingStateColumnMatches = TitleList(TTitleList::PostingState);
const QString CurrencyColumnMatches = TitleList(TTitleList::Currency);
const QString AccountWordMatches = TitleList(TTitleList::AccountWord);
const QString MoneyColumnMatches = TitleGroup(TTitleGroup::Money);
const QString HeaderWordMatches = TitleGroup(TTitleGroup::HeaderWords);

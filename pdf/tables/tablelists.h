#pragma once
// The keyword lists of the statement-table search, in comma notation for TMatchHelper.
// Built on first use, as some are unions of the shared column lists.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

class TTextElement;
class TPage;

// A keyword list in comma notation from its phrases.
QString PhraseList(std::initializer_list<const char16_t*> phrases);
// Lists in comma notation joined into one.
QString JoinLists(std::initializer_list<QString> lists);

// Section titles and the phrases that close or open tables.
const QString& TotalsTitles();
const QString& TableStopPhrases();
const QString& NonTransactionTitles();
const QString& StatementInfoTitles();
const QString& ActivityTitles();
const QString& WithdrawalsTitles();
const QString& DepositsTitles();
const QString& ChecksTitles();
const QString& SummaryTitles();
const QString& TitleExclusionWords();
const QString& JoinedTitleWords();
const QString& BalanceLabelWords();
const QString& SectionTitleMatches();

// Column titles of the table model.
const QString& DescriptionColumnShortMatches();
const QString& TypeColumnMatches();
const QString& ReferenceColumnMatches();
// Description, check, type and reference titles: everything that reads as description.
const QString& DescriptionLikeMatches();

// Header detection.
const QString& SummaryFieldMatches();
const QString& QualifierTitleMatches();
const QString& DateTitleWordMatches();

// Conversion of rows.
const QString& DebitTypeWords();
const QString& CreditTypeWords();
const QString& BalanceTotalPhrases();
// The balance a page carries over to the next and the next takes up, in the program's
// languages: the balance and total lines, and the words of a carried sum.
const QString& CarriedBalancePhrases();
// The words of a sum carried over a page break alone ("Übertrag", "Report", "carried forward").
const QString& CarriedSumPhrases();
const QString& BalanceExceptionWords();
const QString& TotalRowWords();

// Unions used by the table pass and the row assembly.
const QString& HeaderAndCheckTitles();         // HeaderTitleMatches + CheckColumnMatches
const QString& DateShortAndCheckTitles();      // DateColumnShortMatches + CheckColumnMatches
const QString& DepositsAndChecksTitles();      // DepositsTitles + ChecksTitles
const QString& WithdrawalsAndChecksTitles();   // WithdrawalsTitles + ChecksTitles
const QString& WithdrawalsDepositsActivity();  // WithdrawalsTitles + DepositsTitles + ActivityTitles
const QString& WithdrawalsDepositsChecks();    // WithdrawalsTitles + DepositsTitles + ChecksTitles
const QString& WithdrawalsAndDeposits();       // WithdrawalsTitles + DepositsTitles
const QString& ChecksAndDeposits();            // ChecksTitles + DepositsTitles
const QString& BalanceTotalAndNotices();       // BalanceTotalPhrases + five notice phrases
const QString& SectionAndBalanceTotal();       // SectionTitleMatches + BalanceTotalPhrases
const QString& DateLikeMoneyTitles();          // date, debit, credit, amount, reference, balance
const QString& AmountAndBalanceTitles();       // AmountColumnMatches + BalanceColumnMatches
const QString& MoneyTitles();                  // amount, debit, credit, balance

// A keyword list written in place, built once per place it is written.
#define TV_KEYWORDS(...)                                       \
  ([]() -> const QString& {                                    \
    static const QString tv_list_ = PhraseList({__VA_ARGS__}); \
    return tv_list_;                                           \
  }())

// The three matching modes.
bool MatchContains(const QString& s, const QString& list);
bool MatchStarts(const QString& s, const QString& list);
bool MatchWhole(const QString& s, const QString& list);

// The text is exactly a month name or its abbreviation.
bool IsMonthName(const QString& s);

// The text ends in a card number printed masked but for its last digits ("JANE EXAMPLE XXXX
// XXXX XXXX 1234", "****5678"), as the line naming a card holder does; the number alone names
// no holder.
bool MaskedCardNumberAtEnd(const QString& s);

// A card holder's line printed in the description column, where a description's further lines
// stand too, so known by its words: a holder word first ("Karteninhaber: Max Beispiel",
// "CARDHOLDER: MRS A EXAMPLE", "Titular: ANA EJEMPLO"), a form of address and a name ("M JEAN
// DUPONT", "MRS ANNE EXAMPLE"), or a card word, its masked number and a name ("CARTE 4971 XXXX
// XXXX 1234 - MME MARTIN"). A city, a masked card number or a reference alone is none.
bool HolderLineInText(const QString& s);
// The words of a line that is a name alone in capitals ("CLAIRE MARTIN", "ANA EJEMPLO
// GARCIA"): two to four words of letters, none a holder word, form of address or card word;
// empty for any other line.
QStringList BareNameWords(const QString& s);
// Whether the line after the one that element i begins starts with a date.
bool NextLineDated(const TPage* page, int i);

// A line whose first element starts at left stands in the description column of titles: where
// the text has a column of its own right of the dates, a line beginning there goes on with the
// row above (a hotel's city, a card number the merchant printed), while a card holder's line
// begins where the dates stand. False where no such column is found.
bool BeginsInDescriptionColumn(int left, int height, const std::vector<TTextElement*>& titles);

// The text is a web address of a merchant ("NETFLIX.COM", "Booking.com", "AMAZON.CO.UK"):
// names joined by dots that end in a top-level domain. Its dots are part of the name.
bool IsDomainName(const QString& s);

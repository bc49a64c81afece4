/*
 * Puts together the title and phrase lists that the PDF import matches texts against, and tells
 * currency codes from other words. The local title functions pass on one shared list each, while
 * the larger lists join several into a static string on the first call and return that same string
 * afterwards. Some lists are built from others here, so a list must not, even indirectly, ask for
 * itself while it is being built.
 */
#include "pdf/page/phraselists.h"

#include <QSet>
#include <QStringList>

#include "platform/textutil.h"
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/titlewords.h"

namespace {

// Empty parts are dropped so that no empty item arises between two commas: "a", "" and "b" give
// "a,b", not "a,,b".
QString Join(std::initializer_list<QString> parts) {
  QStringList list(parts);
  list.removeAll(QString());
  return list.join(u',');
}

}  // namespace

const QString& LocalAmountTitles() { return TitleList(TTitleList::PdfLocalAmount); }

const QString& LocalDescriptionTitles() { return TitleList(TTitleList::PdfLocalDescription); }

const QString& LocalBalanceTitles() { return TitleList(TTitleList::PdfLocalBalance); }

const QString& LocalDebitTitles() { return TitleList(TTitleList::PdfLocalDebit); }

const QString& LocalCreditTitles() { return TitleList(TTitleList::PdfLocalCredit); }

const QString& NoticePhrases() {
  // The pieces of the literal are joined with nothing between them: a phrase broken across two
  // pieces needs its blank kept at the break, as in "telephoning the enquiry", and a break between
  // phrases needs the comma.
  static const QString list = QStringLiteral(
      "\"Proceeds of cheques are\",\"statement are correct\",\"Further information\",\"telephoning the "
      "enquiry\",\"60DAYTERMS\",\"ONNEWPURCHASES\",\"RECEIVENET\",\"REFERTOTHE\",\"FORDETAILS\",\"resolution "
      "process is available\",\"CONTINUED ON THE NEXT "
      "PAGE\",\"DUEDATE\",\"PLEASESEE\",\"RETURNMAIL\",\"PLEASESUBMIT\",\"INDICATESBREAK\","
      "\"AMOUNTOVERCREDITLIMIT\",\"PAYMENTRECEIVEDTHANKYOU\",\"AMOUNTYOUREPAYING\",\"CONTINUED FROM PREVIOUS "
      "PAGE\",\"PLEASE EXAMINE\",\"STATEMENT CLOSING DATE\",\"ACCOUNT "
      "NUMBER\",\"PAYMENTINFORMATION\",\"Détaildesopérations\",\"DEBITACCOUNT\",\"TRANSACTIONREFERENCE\","
      "\"BALANCEANDTRANSACTION\",\"PAYMENTMETHOD\",\"AMOUNTS\",\"MINIMUM "
      "PAYMENT\",\"TRANSFER\",\"TRANSIT\",\"PAYMENTDUEDATE\",\"AVAILABLECREDIT\",\"DEBITACCOUNT\",\"DUEDATE\","
      "\"CREDITLINE\",\"CREDITAVAILABLE\",\"CREDITLIMIT\",\"ADDITIONALBENEFITS\",\"PAYMENTSRECEIVED\"");
  return list;
}

// Narrower than ColumnTitleMatches: the balance, check and currency column lists are not joined in
// here.
const QString& HeaderTitleMatches() {
  static const QString list = Join(
      {DateColumnMatches,
       TitleList(TTitleList::HeaderDateWords),
       AmountColumnMatches, DebitColumnMatches, CreditColumnMatches, TitleList(TTitleList::DescriptionHead),
       TitleList(TTitleList::TypeWords), LocalAmountTitles(),
       LocalDescriptionTitles()});
  return list;
}

// Takes in MoreColumnTitles whole, so a title added to one of that function's lists is found here
// too.
const QString& ColumnTitleMatches() {
  static const QString list = Join(
      {DateColumnMatches, DebitColumnMatches, CreditColumnMatches, AmountColumnMatches, CheckColumnMatches,
       DescriptionColumnMatches, TitleList(TTitleList::TypeWords),
       BalanceColumnMatches, LocalAmountTitles(), LocalDescriptionTitles(), LocalBalanceTitles(),
       LocalDebitTitles(), LocalCreditTitles(),
       TitleList(TTitleList::PdfReferenceWords),
       CurrencyColumnMatches,
       TitleList(TTitleList::PdfOtherWords), TitleList(TTitleList::PdfOriginalAmount), MoreColumnTitles()});
  return list;
}

const QString& MoreColumnTitles() {
  static const QString list = Join(
      {TitleList(TTitleList::MoreDate), TitleList(TTitleList::MoreCredit), TitleList(TTitleList::MoreDebit),
       TitleList(TTitleList::MoreAmount), TitleList(TTitleList::MoreBalance), TitleList(TTitleList::MorePayee),
       TitleList(TTitleList::MoreDescription), TitleList(TTitleList::ExactCredit),
       TitleList(TTitleList::ExactDebit), TitleList(TTitleList::PdfLocalDate)});
  return list;
}

const QString& NoticeAndIgnoredPhrases() {
  static const QString list = Join({NoticePhrases(), IgnoredColumnMatches});
  return list;
}

// A code in brackets counts in any letter case, a bare one only in capitals: "(usd)" and "USD"
// pass, "usd" does not. Blanks around the word are ignored.
bool IsCurrencyWord(const QString& word) {
  // Asked of every word at a money cell's edges: a set, not a walk through the list.
  static const QSet<QString> codes(TAmountHelper::Currencies().begin(), TAmountHelper::Currencies().end());
  const QString v = Trim(word);
  // Five characters with both brackets leave exactly three for the code, and the answer is final
  // here.
  if (v.size() == 5 && v.startsWith(u'(') && v.endsWith(u')')) return codes.contains(v.mid(1, 3).toUpper());
  // Only a code in capitals: "Out" and "Net" end titles without being currencies.
  return v.size() == 3 && v == v.toUpper() && codes.contains(v);
}

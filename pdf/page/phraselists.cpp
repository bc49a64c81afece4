#include "pdf/page/phraselists.h"

#include <QStringList>

#include "statement/text/columnmatches.h"
#include "statement/text/matchhelper.h"

namespace {

QString Join(std::initializer_list<QString> parts) {
  QStringList list(parts);
  list.removeAll(QString());
  return list.join(u',');
}

QString Quote(const QString& phrase) {
  QString q = phrase;
  q.replace(u'"', QStringLiteral("\"\""));
  return u'"' + q + u'"';
}

QString FirstPhrases(const QString& list, int count) {
  const QStringList phrases = TMatchHelper::SplitPhrases(list);
  QStringList out;
  for (int i = 0; i < phrases.size() && i < count; ++i) out << Quote(phrases[i]);
  return out.join(u',');
}

}  // namespace

const QString& LocalAmountTitles() {
  static const QString list = QStringLiteral("\"Importo\",\"Kwota\",\"Сумма\",\"Сума\"");
  return list;
}

const QString& LocalDescriptionTitles() {
  static const QString list = QStringLiteral("\"Opis\",\"Описание\",\"Опис\",\"Деталі\",\"Назначение\",\"Призначення\"");
  return list;
}

const QString& LocalBalanceTitles() {
  static const QString list = QStringLiteral("\"Остаток\",\"Залишок\"");
  return list;
}

const QString& LocalDebitTitles() {
  static const QString list = QStringLiteral("\"Dare\",\"Obciążenia\"");
  return list;
}

const QString& LocalCreditTitles() {
  static const QString list = QStringLiteral("\"Avere\",\"Uznania\"");
  return list;
}

const QString& NoticePhrases() {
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

const QString& HeaderTitleMatches() {
  static const QString list = Join(
      {DateColumnMatches,
       QStringLiteral("\"DATE\",\"EFF\",\"POST\",\"TRANS\",\"TRAN\",\"OF "
                      "TRANSACTION\",\"POSTING\",\"POSTED\",\"Datum\",\"transactie\",\"boeking\",\"DATE "
                      "DE\",\"EFFECTIVE\",\"TXN\",\"OPER\",\"LIQ\",\"BOOKED AND\",\"OPERAZIONE\",\"COMPLETION\""),
       AmountColumnMatches, DebitColumnMatches, CreditColumnMatches, FirstPhrases(DescriptionColumnMatches, 27),
       QStringLiteral("\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\""), LocalAmountTitles(),
       LocalDescriptionTitles()});
  return list;
}

const QString& ColumnTitleMatches() {
  static const QString list = Join(
      {DateColumnMatches, DebitColumnMatches, CreditColumnMatches, AmountColumnMatches, CheckColumnMatches,
       DescriptionColumnMatches, QStringLiteral("\"TRANSACTION TYPE\",\"TYPE\",\"GST TYPE\""),
       BalanceColumnMatches, LocalAmountTitles(), LocalDescriptionTitles(), LocalBalanceTitles(),
       LocalDebitTitles(), LocalCreditTitles(),
       QStringLiteral("\"REF NUMBER\",\"REFERENCE\",\"ACCOUNT\",\"DOCUMENTO\",\"CPF CNPJ\",\"Agência\",\"Banco "
                      "do\",\"CPF dos\",\"TRANSACTION ID\",\"TRANSACTION TYPE\",\"TicketNo\",\"REF\",\"FOREIGN "
                      "SPEND\",\"RECEIPT NO\",\"Referencia\",\"TRACEID\",\"APACCOUNT\",\"ACCOUNT\""),
       CurrencyColumnMatches,
       QStringLiteral("\"INSTRUMENT\",\"VALUE\",\"ADDITIONAL\",\"CCY\",\"ITEM\",\"FEE\",\"CARD\"")});
  return list;
}

const QString& NoticeAndIgnoredPhrases() {
  static const QString list = Join({NoticePhrases(), IgnoredColumnMatches});
  return list;
}

/*
 * Works out the names, balances and options a conversion needs, then has TOFXParser write the
 * file. The writer takes many of its settings through static setters, so ApplyWriterOptions has to
 * run before SaveOFXFile, which passes only the list and part of the options.
 * ApplyStatementBalances fills the accounts of the shared registry, falling back from a given
 * choice to the printed balance and then to the running balances of the transactions. A
 * transaction date of 0 stands for no date throughout.
 */
#include "app/main/conversion.h"

#include "app/dialogs/uiutils.h"
#include "platform/filenames.h"
#include "platform/formatsettings.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactionview.h"

#include <QDir>

QString TConversion::ProposeOutputName(const QString& loadedFileName) {
  const QString name = ExtractFileName(Trim(loadedFileName));
  if (name.isEmpty()) return QStringLiteral("file1.qbo");
  const QString ext = ExtractFileExt(name);
  const QString base = name.left(name.size() - ext.size());
  QString proposal = base + QStringLiteral(".qbo");
  // A loaded "jan.csv" proposes "jan.qbo"; a loaded "jan.qbo" would propose its own name and so
  // the overwriting of its source, hence "jan-new.qbo".
  if (SameText(proposal, name)) proposal = base + QStringLiteral("-new.qbo");
  return proposal;
}

QString TConversion::FinalOutputName(const QString& chosen) {
  const QString ext = ExtractFileExt(chosen);
  // The old extension is cut off before the new one goes on: "out.csv" and "out" both give
  // "out.qbo".
  return chosen.left(chosen.size() - ext.size()) + QStringLiteral(".qbo");
}

double TConversion::BalanceValue(const QString& text) {
  double v = 0;
  if (!TryStrToFloat(Trim(text), v, FormatSettings().DecimalSeparator)) return 0;
  return v;
}

QString TConversion::UndatedTransactions(const std::vector<TParsedTransaction*>& list) {
  const TParsedTransaction* first = nullptr;
  std::size_t count = 0;
  for (const TParsedTransaction* t : list) {
    // Zero amounts are passed over, so an undated one does not stop the conversion.
    if (!t || t->Date() != 0 || t->Amount() == 0) continue;
    if (!first) first = t;
    ++count;
  }
  if (!first) return QString();
  QString text = IntToStr(static_cast<std::int64_t>(count)) +
                 (count == 1 ? QStringLiteral(" transaction has") : QStringLiteral(" transactions have")) +
                 QStringLiteral(" no date that could be read (row ") + IntToStr(first->Row());
  // The raw text is cut to 40 characters to keep the message on one short line.
  if (!first->RawDate().isEmpty()) text += QStringLiteral(", date \"") + first->RawDate().left(40) + u'"';
  return text + QStringLiteral("); nothing written");
}

void TConversion::SetOutputDateFormat(const TMainOptions& options) {
  TParsedTransactionView::SetOutputDateFormat(TDateHelper::NormalizeDateFormat(options.OutputCSVDateFormat));
}

bool TConversion::StatementClosingBalance(const TParsedAccount& A, double& value) {
  return ClosingBalance(A.RawBalance(), A.Transactions(), value);
}

bool TConversion::ClosingBalance(const QString& rawBalance, const std::vector<TParsedTransaction*>& transactions,
                                 double& value) {
  // A printed balance wins; blank or unreadable text is no failure and falls through to the
  // running balances.
  if (!Trim(rawBalance).isEmpty() && TryStrToFloat(Trim(rawBalance), value)) return true;
  // Statements list oldest or newest first; among the transactions of the last day the
  // last one listed (the first one, newest first) is the one the balance follows.
  const TParsedTransaction* first = nullptr;
  const TParsedTransaction* last = nullptr;
  for (const TParsedTransaction* t : transactions) {
    if (!t || t->SplitPart() || t->Date() == 0) continue;
    if (!first) first = t;
    last = t;
  }
  if (!first) return false;
  // When the first and last dates are equal the direction cannot be told; the list then counts as
  // oldest first and the last row listed wins.
  const bool newestFirst = first->Date() > last->Date();
  const TParsedTransaction* found = nullptr;
  for (const TParsedTransaction* t : transactions) {
    if (!t || t->SplitPart() || t->Date() == 0 || !t->HasBalance()) continue;
    // With 100 on the 30th, then 80 and 50 on the 31st, oldest first, the later row of an equal
    // date replaces the earlier one and gives 50. Listed newest first as 50, 80, 100, the first
    // row stays, again 50.
    if (!found || t->Date() > found->Date() || (t->Date() == found->Date() && !newestFirst)) found = t;
  }
  if (!found) return false;
  value = found->Balance();
  return true;
}

QString TConversion::ApplyStatementBalances(const TBalanceChoice& chosen) {
  QString shown;
  for (TParsedAccount* a : TParsedAccount::Accounts()) {
    if (!a) continue;
    double value = 0;
    // An account without a value from either source is set to 0 as well, so no balance from an
    // earlier load stays behind.
    const bool held = (chosen && chosen(*a, value)) || StatementClosingBalance(*a, value);
    a->SetBalance(held ? value : 0.0);
    if (held && shown.isEmpty() && a->HasTransactions()) shown = FormatFloat(QStringLiteral("0.00"), value);
  }
  return shown.isEmpty() ? FormatFloat(QStringLiteral("0.00"), 0.0) : shown;
}

void TConversion::ApplyWriterOptions(const TMainOptions& o) {
  TOFXParser::SetLimitMemo(true, 155);
  TOFXParser::SetEncoding(o.OutputEncoding);
  // A balance typed over the statement's replaces every account's own; the statement's
  // balance as shown leaves each account the balance its own statement holds.
  const bool typed = Trim(o.Balance) != Trim(o.StatementBalance);
  // The texts are compared, not the numbers, so "1000" typed over "1,000.00" counts as typed.
  TOFXParser::SetBalance(typed ? BalanceValue(o.Balance) : 0.0);
  TOFXParser::SetDefaultCurrency(o.Currency);
  TOFXParser::SetForceCurrency(o.ForceCurrency, o.Currency);
  TOFXParser::SetDefaultBankID(o.BankID);
  TOFXParser::SetNonNumericChecks(true);
  TOFXParser::SetBranchID(o.BranchID);
  TOFXParser::SetDeterministicReference(o.DeterministicReference);
  TOFXParser::SetGenerateUniqueReference(o.RegenerateReferences);
  TOFXParser::SetDefaultBankingINTUBID(o.INTUBID);
  TOFXParser::SetDefaultCreditCardINTUBID(o.INTUBID);
  TOFXParser::MakeSplitTransactionsSeparate(true);
}

bool TConversion::SaveOFXFile(const QString& fileName, const std::vector<TParsedTransaction*>& list,
                              const TMainOptions& o) {
  // The hidden target box never has an entry selected.
  constexpr std::uint8_t kNoTarget = 0xFF;
  const bool ok = TOFXParser::CreateOFXFile(fileName, o.OutputEncoding, kNoTarget, list, o.BankID, o.BranchID,
                                            o.INTUBID, o.DecimalComma, o.DecimalAmounts, o.DecimalShares);
  // The failure is shown to the user here, so a caller needs only the result.
  if (!ok) ShowMessage(CannotSaveText(fileName, TOFXParser::LastWriteError()));
  return ok;
}

QString CannotSaveText(const QString& fileName, const QString& reason) {
  // The path and the system's reason (a missing folder, no permission, a full disk), so the
  // user knows what to mend.
  QString text = sCannotSaveToFile + QStringLiteral(": ") + QDir::toNativeSeparators(fileName);
  if (!reason.isEmpty()) text += u'\n' + reason;
  return text;
}

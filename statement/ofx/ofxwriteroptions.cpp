/*
 * Keeps one process-wide set of writer options and one counter of reference numbers, both created
 * on first use and shared by every caller. The static setters write straight into that set, so a
 * change made for one document stays in force for the next until it is set again or a
 * TOFXWriterOptionsScope ends. Most values are stored as given; the bank, branch and account IDs
 * are trimmed first, and a negative memo limit is raised to 0.
 */
#include "statement/ofx/ofxwriteroptions.h"

#include "platform/textutil.h"
#include "statement/ofx/ofxparser.h"

namespace {

// Both IDs repeat the member defaults in the header, so change them together; otherwise a blank
// input would restore something other than the start-up value.
const QString kStartBankID = QStringLiteral("122000661");
const QString kStartAccountID = QStringLiteral("10000001");

// A text whose value as a 64-bit integer (read like the run time's Val) is above 0.
bool IsPositiveInteger(const QString& s) {
  std::int64_t v = 0;
  return TryStrToInt64(s, v) && v > 0;
}

}  // namespace

TOFXWriterOptions& OFXWriterOptions() {
  static TOFXWriterOptions options;
  return options;
}

std::int32_t& OFXReferenceCounter() {
  static std::int32_t counter = 0;
  return counter;
}

int TOFXParser::NextReferenceNumber() {
  // Wraps like the 32-bit counter it is, without signed overflow.
  std::int32_t& counter = OFXReferenceCounter();
  // The step comes before the return, so the first number after start is 1; 2147483647 is followed
  // by -2147483648.
  counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
  return counter;
}

// The name is not checked here: CodePageOf treats an unknown one as the ANSI code page, and
// NormalizeASCII folds text only for exactly "Western".
void TOFXParser::SetEncoding(const QString& encoding) { OFXWriterOptions().Encoding = encoding; }

void TOFXParser::SetLimitMemo(bool value, int limit) {
  OFXWriterOptions().LimitMemo = value;
  OFXWriterOptions().MemoLimit = limit < 0 ? 0 : limit;
}

void TOFXParser::SetBalance(double value) {
  OFXWriterOptions().Balance = value;
  // Zero doubles as "no balance", so passing 0 switches the override off again.
  OFXWriterOptions().BalanceSet = value != 0;
}

void TOFXParser::SetDefaultCurrency(const QString& s) { OFXWriterOptions().DefaultCurrency = s; }

void TOFXParser::SetForceCurrency(bool Force, const QString& Currency) {
  OFXWriterOptions().ForceCurrency = Force;
  // The currency is replaced even when Force is false.
  OFXWriterOptions().DefaultCurrency = Currency;
}

void TOFXParser::SetDefaultBankID(const QString& s) {
  const QString t = Trim(s);
  // Blank restores the start value, " 0123 " is stored as "0123" with its leading zero, and "abc"
  // or "0" leaves the previous ID in place.
  if (t.isEmpty())
    OFXWriterOptions().DefaultBankID = kStartBankID;
  else if (IsPositiveInteger(t))
    OFXWriterOptions().DefaultBankID = t;
}

void TOFXParser::SetBranchID(const QString& s) {
  const QString t = Trim(s);
  // Blank means no branch here, as there is no start value to return to.
  if (t.isEmpty())
    OFXWriterOptions().BranchID.clear();
  else if (IsPositiveInteger(t))
    OFXWriterOptions().BranchID = t;
}

void TOFXParser::SetNonNumericChecks(bool value) { OFXWriterOptions().NonNumericChecks = value; }
void TOFXParser::SetDeterministicReference(bool value) { OFXWriterOptions().DeterministicReference = value; }
void TOFXParser::SetGenerateUniqueReference(bool value) { OFXWriterOptions().GenerateUniqueReference = value; }
void TOFXParser::MakeSplitTransactionsSeparate(bool value) { OFXWriterOptions().SplitsSeparate = value; }
void TOFXParser::SetOFXVersion(int OFXVersion) { OFXWriterOptions().OFXVersion = OFXVersion; }
void TOFXParser::SetDefaultBankingINTUBID(const QString& s) { OFXWriterOptions().DefaultBankingINTUBID = s; }
void TOFXParser::SetDefaultCreditCardINTUBID(const QString& s) { OFXWriterOptions().DefaultCreditCardINTUBID = s; }
void TOFXParser::SetDefaultInvestmentINTUBID(const QString& s) { OFXWriterOptions().DefaultInvestmentINTUBID = s; }
void TOFXParser::SetAddDescriptionToPayee(bool value) { OFXWriterOptions().AddDescriptionToPayee = value; }
void TOFXParser::SetCloseAllTags(bool value) { OFXWriterOptions().CloseAllTags = value; }
void TOFXParser::SetKeepAsInSource(bool value) { OFXWriterOptions().KeepAsInSource = value; }

void TOFXParser::SetDefaultAccountID(const QString& s) {
  const QString t = Trim(s);
  // Unlike the bank ID, any text that is not blank is accepted, letters included.
  OFXWriterOptions().DefaultAccountID = t.isEmpty() ? kStartAccountID : t;
}

void TOFXParser::SetDefaultAccountType(const QString& s) { OFXWriterOptions().DefaultAccountType = s; }
void TOFXParser::SetQFXVersion(int QFXVersion) { OFXWriterOptions().QFXVersion = QFXVersion; }

QString TOFXParser::GetDefaultCurrency() { return OFXWriterOptions().DefaultCurrency; }
QString TOFXParser::GetDefaultBankID() { return OFXWriterOptions().DefaultBankID; }
QString TOFXParser::GetDefaultAccountID() { return OFXWriterOptions().DefaultAccountID; }
QString TOFXParser::GetDefaultAccountType() { return OFXWriterOptions().DefaultAccountType; }
QString TOFXParser::GetDefaultBankingINTUBID() { return OFXWriterOptions().DefaultBankingINTUBID; }
QString TOFXParser::GetDefaultCreditCardINTUBID() { return OFXWriterOptions().DefaultCreditCardINTUBID; }
QString TOFXParser::GetDefaultInvestmentINTUBID() { return OFXWriterOptions().DefaultInvestmentINTUBID; }

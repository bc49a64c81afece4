#pragma once
// The QBO writer's process-wide options and its counter of generated FITIDs. TOFXParser's
// setters change them; the writer reads them. Start-up values are the member defaults.

#include <QString>

#include <cstdint>

struct TOFXWriterOptions {
  QString Encoding = QStringLiteral("Western");
  bool LimitMemo = true;  // kept for the callers that set it; the limit always applies
  int MemoLimit = 155;    // code units of MEMO before the second reference is appended
  double Balance = 0;
  bool BalanceSet = false;  // a closing balance other than 0 replaces the accounts' own
  QString DefaultCurrency = QStringLiteral("USD");
  bool ForceCurrency = false;
  QString DefaultBankID = QStringLiteral("122000661");
  QString BranchID;
  bool NonNumericChecks = true;
  bool DeterministicReference = false;
  bool GenerateUniqueReference = false;
  bool SplitsSeparate = true;
  int OFXVersion = 0;
  QString DefaultBankingINTUBID;
  QString DefaultCreditCardINTUBID;
  QString DefaultInvestmentINTUBID;
  bool AddDescriptionToPayee = false;
  bool CloseAllTags = false;
  bool KeepAsInSource = false;
  QString DefaultAccountID = QStringLiteral("10000001");
  QString DefaultAccountType = QStringLiteral("CHECKING");
  int QFXVersion = -3;
};

TOFXWriterOptions& OFXWriterOptions();
// The last FITID number handed out; 0 at start, never reset by the program.
std::int32_t& OFXReferenceCounter();

// Saves the options and the counter and puts them back at the end of the scope; tests use
// it to start from the start-up values and to pin the counter.
class TOFXWriterOptionsScope {
 public:
  TOFXWriterOptionsScope() : saved_(OFXWriterOptions()), savedCounter_(OFXReferenceCounter()) {
    OFXWriterOptions() = TOFXWriterOptions();
  }
  ~TOFXWriterOptionsScope() {
    OFXWriterOptions() = saved_;
    OFXReferenceCounter() = savedCounter_;
  }
  TOFXWriterOptionsScope(const TOFXWriterOptionsScope&) = delete;
  TOFXWriterOptionsScope& operator=(const TOFXWriterOptionsScope&) = delete;

 private:
  TOFXWriterOptions saved_;
  std::int32_t savedCounter_;
};

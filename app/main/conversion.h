#pragma once
// Convert's pieces that need no window: the proposed and final output names, the writer's
// options from the window's values, and the writing itself.

#include "app/main/mainoptions.h"

#include <QString>

#include <functional>

#include <vector>

class TParsedAccount;
class TParsedTransaction;

class TConversion {
 public:
  TConversion() = delete;

  // The name the save dialog proposes for the loaded file (the file-name box's text, empty
  // for none): its name with ".qbo", "-new.qbo" when that is the loaded file's own name,
  // "file1.qbo" without a file.
  static QString ProposeOutputName(const QString& loadedFileName);
  // The chosen name with its extension replaced by ".qbo" (added when it has none).
  static QString FinalOutputName(const QString& chosen);
  // The end balance text as a number in the locale's format; 0 when it is none.
  static double BalanceValue(const QString& text);
  // The closing balance a statement holds for account A: the one it prints (an OFX
  // LEDGERBAL, a PDF's closing balance, kept as the account's raw balance), else the running
  // balance after its last transaction by date. False when it holds none.
  static bool StatementClosingBalance(const TParsedAccount& A, double& value);
  // The same for a statement's raw balance text and its transactions.
  static bool ClosingBalance(const QString& rawBalance, const std::vector<TParsedTransaction*>& transactions,
                             double& value);
  // A balance that takes the place of the one an account's own statement holds (the one of
  // the statement that ends latest, where several went into one account); false for none.
  using TBalanceChoice = std::function<bool(const TParsedAccount&, double&)>;
  // Gives every account of the registry its statement's closing balance, 0 for none (what
  // the writer writes for no balance; never a total the statement does not print). The
  // first account's value in the window's format, "0.00" for none, is what the end balance
  // box shows.
  static QString ApplyStatementBalances(const TBalanceChoice& chosen = {});
  // The options Convert hands the writer before every conversion; they stay set for later
  // conversions of the run.
  static void ApplyWriterOptions(const TMainOptions& options);
  // Writes list as a QBO file with the window's output values; "Cannot save to this file"
  // when the writer fails. The writer leaves no partial file behind.
  static bool SaveOFXFile(const QString& fileName, const std::vector<TParsedTransaction*>& list,
                          const TMainOptions& options);
  // Empty when every transaction of list that would be written has a date; otherwise one
  // line that names the first without one (its row and the date text it came with). A
  // transaction is never written with a date it did not have.
  static QString UndatedTransactions(const std::vector<TParsedTransaction*>& list);
  // The view's output date format from the hidden output date box.
  static void SetOutputDateFormat(const TMainOptions& options);
};

// "Cannot save to this file" with the file's path and, on a line of its own, the reason.
QString CannotSaveText(const QString& fileName, const QString& reason);

#pragma once
// How a transaction looks in the review list: the columns, their order and titles, which
// of them are right-aligned, and how dates and numbers are printed. All state is
// process-wide: the cached title lists, the position of each column kind in the header,
// and the view and output sets of formats with the set in force.

#include <QString>
#include <QStringList>

#include <cstdint>

class TParsedTransaction;

// Kinds of column a header position can stand for.
enum class TColumnKind : std::uint8_t {
  RowNumber,
  Checked,
  Date,
  EntryNumber,
  Adjustment,
  AccountName,
  AccountNumber,
  AccountType,
  Amount,
  Withdrawal,
  Deposit,
  Memo,
  Description,
  Notes,
  Payee,
  NameType,
  Billable,
  CheckNumber,
  UniqueTransactionId,
  Reference,
  Currency,
  BankID,
  DebitCredit,
  Category,
  Tags,
  Class,
  Address,
  Address2,
  Cleared,
  Reimbursed,
  InvestmentAction,
  SecurityID,
  SecurityName,
  Ticker,
  Price,
  Rate,
  Quantity,
  Commission,
  Balance,
  Initiated,
  SettleDate,
  TradeDate,
  ParentAccountID,
  ParentAccountName,
  ParentClass,
  InvItem,
  Splits,
  Count
};

class TParsedTransactionView {
 public:
  TParsedTransactionView() = delete;

  // Position of a column kind that the header has no column of.
  static constexpr std::uint8_t kNoColumn = 255;

  // The column titles, built from the titles in force on the first call.
  static const QStringList& Header();
  // Titles of the right-aligned columns, built on the first call.
  static const QStringList& RightColumns();
  // Position of kind in the header, or kNoColumn (always so before Header is built).
  static std::uint8_t ColumnIndex(TColumnKind kind);
  // The text of one cell; empty for a position no column kind has.
  static QString ColumnValue(const TParsedTransaction& t, int column);
  // One text per header column after SetFormats(output); the formats stay switched.
  static void CSVRow(const TParsedTransaction& t, bool output, QStringList& row);
  static QStringList CSVRow(const TParsedTransaction& t, bool output);
  // "category: amount" per split line of t, joined by ", "; amounts in the amount format in
  // force.
  static QString SplitsString(const TParsedTransaction& t);

  // Copies the output set (output true) or the view set into the formats in force.
  static void SetFormats(bool output);
  // Quotes every character that is not a date letter (so "/" prints "/" whatever the
  // locale's date separator).
  static void SetViewDateFormat(const QString& format);
  static void SetViewAmountFormat(const QString& format);
  static void SetViewPriceFormat(const QString& format);
  static void SetViewQuantityFormat(const QString& format);
  static void SetOutputDateFormat(const QString& format);
  static void SetOutputAmountFormat(const QString& format);
  static void SetOutputPriceFormat(const QString& format);
  static void SetOutputQuantityFormat(const QString& format);

  // The formats in force.
  static const QString& DateFormat();
  static const QString& AmountFormat();
  static const QString& PriceFormat();
  static const QString& QuantityFormat();
  // The two stored sets.
  static const QString& ViewDateFormat();
  static const QString& ViewAmountFormat();
  static const QString& ViewPriceFormat();
  static const QString& ViewQuantityFormat();
  static const QString& OutputDateFormat();
  static const QString& OutputAmountFormat();
  static const QString& OutputPriceFormat();
  static const QString& OutputQuantityFormat();

  // --- export layouts (statement/export/exportrows.cpp) ---
  // Header and row operations of the delimited export targets. Rows give one text per
  // field; dates use the output date format and amounts the output amount format unless a
  // layout fixes its own.
  static QStringList QBHeader();
  static QStringList QBRow(const TParsedTransaction& t);
  static QStringList QBBatchCheckRow(const TParsedTransaction& t);
  static QStringList QBBatchCCRow(const TParsedTransaction& t);
  static QStringList QBBatchDepositRow(const TParsedTransaction& t);
  static QStringList QBMacBatchCCRow(const TParsedTransaction& t);
  // The QuickBooks Mac batch check, deposit and credit-card payment layouts have no row.
  static QStringList QBMacBatchCheckRow(const TParsedTransaction& t);
  static QStringList QBMacBatchDepositRow(const TParsedTransaction& t);
  static QStringList QBMacBatchCCPaymentRow(const TParsedTransaction& t);
  static QStringList XeroHeader();
  static QStringList XeroRow(const TParsedTransaction& t);
  static QStringList MintHeader();
  static QStringList MintRow(const TParsedTransaction& t);
  static QStringList FreeAgentRow(const TParsedTransaction& t);
  static QStringList POSHHeader();
  static QStringList POSHRow(const TParsedTransaction& t);
  static QStringList PositivePayRow(const TParsedTransaction& t);
  // Header without the check-mark column.
  static QStringList CSVHeader();
  // Header with "Split" after the amount title.
  static QStringList CSVSplitsHeader();
  // The row of a transaction or of one of its split lines, in the output formats.
  static QStringList CSVSplitsRow(const TParsedTransaction& t);
  // Titles of the columns whose cells hold dates or amounts; rebuilds the right-aligned
  // titles as well.
  static QStringList DateAmountColumns();
  // Accented letters made plain, a few ligatures spelled out, anything else past ASCII
  // turned into a blank; trimmed.
  static QString MintCleanup(const QString& text);

  // Start-up state: the default formats, the view set in force, no header built. Runs on
  // first use; tests call it to start from a known state.
  static void Initialize();
};

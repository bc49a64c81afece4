#pragma once
// A CSV column-mapping profile: which column of a delimited statement feeds which field of
// a transaction, and how the file is laid out. Detection fills one, the mapping dialog lets
// the user correct it, and it is kept as a ".csvmap" file of name=value lines.
//
// A column is named as GetColumnNames gives it; an empty name means the field is not mapped.

#include <QChar>
#include <QString>
#include <QStringList>

struct TCSVConfig {
  QString CDateFormat;  // "m/d/y", "d/m/y" or "y/m/d"
  QString DateField;
  QString MemoField;
  QString CheckField;
  QString AmountField;     // signed amount
  QString AmountInField;   // money in
  QString AmountOutField;  // money out
  QString ReferenceField;
  QString Reference2Field;
  QString AccountField;
  QString AccountIDField;
  QString AccountTypeField;
  QString AddressField;
  QString CategoryField;
  QString TagField;
  QString ClassField;
  QString IIFTypeField;
  QString Memo2Field;  // kept in the profile; no reader uses it
  QString ClearedField;
  QString ReimbursedField;
  QString InvestmentActionField;
  QString SecurityNameField;
  QString PriceField;
  QString QuantityField;
  QString CommissionField;
  QString AmountTransferredField;
  QString CurrencyField;
  QString BankIDField;
  QString ColumnTypeField;  // debit/credit marker or transaction type
  bool CHasHeader = true;
  QChar CFieldSeparator = u',';
  // 1-based line of the header, or of the first data line without one; 0 when header
  // detection is switched off.
  int StartLine = 1;
  bool ReadyWithoutReview = false;  // not stored in files
  int SplitCount = 0;
  QStringList SplitFields;          // amount column of each split
  QStringList SplitCategoryFields;  // category column of each split (may be empty)
  QString SplitAmountPattern;
  QString SplitCategoryPattern;
  QString BalanceField;
  QString NameField;
  QString NameTypeField;
  QString EntryField;        // kept in the profile; no reader uses it
  QString AdjustmentField;   // kept in the profile; no reader uses it
  QString BillableField;     // kept in the profile; no reader uses it
  QString DescriptionField;  // kept in the profile; no reader uses it
  QString NotesField;        // kept in the profile; no reader uses it
  QString OutputAccountQIFType;
  QString OutputAccountIIFType;  // neither stored nor read
  QString OutputAccountOFXType;
  QString OutputAccountName;
  QString OutputAccountID;
  QString OutputBankID;
  QString OutputBranchID;
  QString OutputCurrency;
  QString ParentAccountNameField;
  QString ParentAccountIDField;
  QString ParentAccountTypeField;
  QString ParentClassField;
  QString InvItemFIeld;  // the name is spelled so
  QString TickerField;
  // The account columns were found by their titles, not mapped: their numbers are written
  // as a statement's id is, blanks left out. Neither stored nor read.
  bool AccountColumnsFound = false;
};

// Clears the mapping (Entry, Adjustment and Billable columns and the IIF output type kept),
// header on, start line 1, the locale's list separator, the date order in force, no splits,
// split patterns "Split" and "SplitCategory".
void ResetCSVConfig(TCSVConfig& config);
// ResetCSVConfig on target, then the layout (start line, separator, header flag, date
// order) of source.
void ResetCSVConfigKeepLayout(const TCSVConfig& source, TCSVConfig& target);
// Fills the profile from name=value lines; names are matched without regard to case. The
// date order is not stored in files, so the one in force stays.
void LoadCSVConfig(const QStringList& lines, TCSVConfig& config);
// Replaces lines by the profile's name=value lines, empty values left out.
void SaveCSVConfig(const TCSVConfig& config, QStringList& lines);
// The column names of the statement as the profile lays it out; false when the profile's
// start line lies beyond the last line.
bool GetColumnNames(const QStringList& lines, QStringList& names, const TCSVConfig& config);
// Appends the name of every mapped column of the profile, then the split columns.
void ListMappedColumns(const TCSVConfig& config, QStringList& list);

/*
 * Converts a column-mapping profile to and from name=value lines, and works out the column names
 * those mappings refer to. Two-way tables pair a stored name with a string member, so loading and
 * saving run through the same entries; numbers, flags, the separator and the splits are handled by
 * hand in both directions. Loading resets the profile first and then looks values up by name, so
 * line order matters to it only where a name repeats. A mapping holds a column's name and not its
 * position, which is why repeated titles are numbered before anyone maps them.
 */
#include "statement/csv/csvconfig.h"

#include "statement/csv/csvlines.h"
#include "statement/text/datehelper.h"

#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <QHash>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using Member = QString TCSVConfig::*;

// Binds a stored name to a member, so that config.*f.field reads or writes it. An entry added to
// one of the three tables is loaded and saved with no further code.
struct NamedField {
  // Must be upper case: ProfileValues upper-cases the names it reads, but looks a requested name
  // up as given.
  const char16_t* name;
  Member field;
};

// The columns written first, in file order ("NAME" follows "OUT").
const NamedField kLeadingColumns[] = {
    {u"DATE", &TCSVConfig::DateField},
    {u"MEMO", &TCSVConfig::MemoField},
    {u"CHECK", &TCSVConfig::CheckField},
    {u"AMOUNT", &TCSVConfig::AmountField},
    {u"IN", &TCSVConfig::AmountInField},
    {u"OUT", &TCSVConfig::AmountOutField},
    {u"NAME", &TCSVConfig::NameField},
    {u"REFERENCE", &TCSVConfig::ReferenceField},
    {u"REFERENCE2", &TCSVConfig::Reference2Field},
    {u"ACCOUNT", &TCSVConfig::AccountField},
    {u"ACCOUNTID", &TCSVConfig::AccountIDField},
    {u"ACCOUNTTYPE", &TCSVConfig::AccountTypeField},
    {u"ADDRESS", &TCSVConfig::AddressField},
    {u"CATEGORY", &TCSVConfig::CategoryField},
    {u"TAGS", &TCSVConfig::TagField},
    {u"CLASS", &TCSVConfig::ClassField},
    {u"IIFTYPE", &TCSVConfig::IIFTypeField},
    {u"MEMO2", &TCSVConfig::Memo2Field},
    {u"CLEAR", &TCSVConfig::ClearedField},
    {u"REIMBURSE", &TCSVConfig::ReimbursedField},
    {u"INVESTMENTACTION", &TCSVConfig::InvestmentActionField},
    {u"SECURITYNAME", &TCSVConfig::SecurityNameField},
    {u"PRICE", &TCSVConfig::PriceField},
    {u"QUANTITY", &TCSVConfig::QuantityField},
    {u"COMMISSION", &TCSVConfig::CommissionField},
    {u"AMOUNTTRANSFERRED", &TCSVConfig::AmountTransferredField},
    {u"CURRENCY", &TCSVConfig::CurrencyField},
    {u"BANKID", &TCSVConfig::BankIDField},
    {u"COLUMNTYPE", &TCSVConfig::ColumnTypeField},
};

// These hold values for the output rather than column names, so ListMappedColumns leaves them out.
// They are a table of their own because saving puts the splits, balance and layout lines between
// them and the leading columns.
const NamedField kOutputTexts[] = {
    {u"OUTPUTACCOUNTQIFTYPE", &TCSVConfig::OutputAccountQIFType},
    {u"OUTPUTACCOUNTOFXTYPE", &TCSVConfig::OutputAccountOFXType},
    {u"OUTPUTACCOUNTNAME", &TCSVConfig::OutputAccountName},
    {u"OUTPUTACCOUNTID", &TCSVConfig::OutputAccountID},
    {u"OUTPUTBANKID", &TCSVConfig::OutputBankID},
    {u"OUTPUTBRANCHID", &TCSVConfig::OutputBranchID},
    {u"OUTPUTCURRENCY", &TCSVConfig::OutputCurrency},
};

const NamedField kTrailingColumns[] = {
    {u"NAMETYPE", &TCSVConfig::NameTypeField},
    {u"ENTRY", &TCSVConfig::EntryField},
    {u"BILLABLE", &TCSVConfig::BillableField},
    {u"DESCRIPTION", &TCSVConfig::DescriptionField},
    {u"NOTES", &TCSVConfig::NotesField},
    {u"ADJUSTMENT", &TCSVConfig::AdjustmentField},
    {u"PARENTACCOUNTNAME", &TCSVConfig::ParentAccountNameField},
    {u"PARENTACCOUNTID", &TCSVConfig::ParentAccountIDField},
    {u"PARENTACCOUNTTYPE", &TCSVConfig::ParentAccountTypeField},
    {u"PARENTCLASS", &TCSVConfig::ParentClassField},
    {u"INVITEM", &TCSVConfig::InvItemFIeld},
    {u"TICKER", &TCSVConfig::TickerField},
};

// The order in which ListMappedColumns names the mapped columns.
const Member kMappedOrder[] = {
    &TCSVConfig::DateField,
    &TCSVConfig::MemoField,
    &TCSVConfig::CheckField,
    &TCSVConfig::AmountField,
    &TCSVConfig::AmountInField,
    &TCSVConfig::AmountOutField,
    &TCSVConfig::ReferenceField,
    &TCSVConfig::Reference2Field,
    &TCSVConfig::AccountField,
    &TCSVConfig::AccountIDField,
    &TCSVConfig::AccountTypeField,
    &TCSVConfig::AddressField,
    &TCSVConfig::CategoryField,
    &TCSVConfig::TagField,
    &TCSVConfig::ClassField,
    &TCSVConfig::IIFTypeField,
    &TCSVConfig::Memo2Field,
    &TCSVConfig::ClearedField,
    &TCSVConfig::ReimbursedField,
    &TCSVConfig::InvestmentActionField,
    &TCSVConfig::SecurityNameField,
    &TCSVConfig::PriceField,
    &TCSVConfig::QuantityField,
    &TCSVConfig::CommissionField,
    &TCSVConfig::AmountTransferredField,
    &TCSVConfig::CurrencyField,
    &TCSVConfig::BankIDField,
    &TCSVConfig::ColumnTypeField,
    &TCSVConfig::BalanceField,
    &TCSVConfig::NameField,
    &TCSVConfig::NameTypeField,
    &TCSVConfig::EntryField,
    &TCSVConfig::AdjustmentField,
    &TCSVConfig::NotesField,
    &TCSVConfig::DescriptionField,
    &TCSVConfig::BillableField,
    &TCSVConfig::ParentAccountNameField,
    &TCSVConfig::ParentAccountTypeField,
    &TCSVConfig::ParentAccountIDField,
    &TCSVConfig::ParentClassField,
    &TCSVConfig::InvItemFIeld,
    &TCSVConfig::TickerField,
};

// Leaving an empty value out loses nothing, since a missing name is loaded as an empty string.
void Put(QStringList& lines, const QString& name, const QString& value) {
  if (!value.isEmpty()) lines.append(name + u'=' + value);
}

// The name=value pairs of a profile file, keyed by upper-cased name; the first line of a
// name counts.
class ProfileValues {
 public:
  explicit ProfileValues(const QStringList& lines) {
    for (const QString& line : lines) {
      // The first '=' ends the name and later ones belong to the value: "MEMO=a=b" gives MEMO the
      // value "a=b". A line without '=' is skipped.
      const qsizetype eq = line.indexOf(u'=');
      if (eq < 0) continue;
      const QString name = AnsiUpperCase(line.left(eq));
      // QHash::insert replaces an existing value, so without this test the last line of a name
      // would win.
      if (!values_.contains(name)) values_.insert(name, line.mid(eq + 1));
      NoteSplitIndex(name);
    }
  }
  // A missing name gives an empty string, the same as a name stored with nothing after the '='.
  QString Value(const QString& name) const { return values_.value(name); }
  bool Has(const QString& name) const { return values_.contains(name); }
  int HighestSplit() const { return highestSplit_; }

 private:
  // Keeps the highest number that follows either split prefix, which LoadCSVConfig uses as an
  // upper limit for the stored count.
  void NoteSplitIndex(const QString& name) {
    // The longer prefix comes first because "SPLITCATEGORY3" also starts with "SPLIT"; tested that
    // way round, the rest would be "CATEGORY3" and the 3 would be missed.
    for (const QString& prefix : {QStringLiteral("SPLITCATEGORY"), QStringLiteral("SPLIT")}) {
      if (!name.startsWith(prefix)) continue;
      int n = 0;
      const QString digits = name.mid(prefix.size());
      // Names such as SPLITCOUNT and SPLITAMOUNTPATTERN share the prefix but leave letters behind
      // it, and a bare "SPLIT" leaves nothing; neither is an index.
      bool allDigits = !digits.isEmpty();
      for (QChar c : digits) allDigits = allDigits && c >= u'0' && c <= u'9';
      if (allDigits && TryStrToInt(digits, n) && n > highestSplit_) highestSplit_ = n;
      return;
    }
  }
  QHash<QString, QString> values_;
  int highestSplit_ = 0;
};

// Titles that differ only in case or outer blanks count as the same name. The key serves
// comparison alone; the title itself keeps its spelling.
QString NameKey(const QString& name) { return AnsiUpperCase(Trim(name)); }

// Numbers the repeats of a column name by their 0-based index (Amount, Amount3), each
// column compared with the later ones in turn. Indexed by name so a header of thousands of
// columns is not compared pair by pair.
void NumberRepeatedNames(QStringList& names) {
  // Most headers repeat no name, and then there is nothing to number and no table to make.
  {
    // Sorting brings equal keys side by side, so one pass over neighbours finds out whether any
    // name repeats.
    std::vector<QString> keys;
    keys.reserve(std::size_t(names.size()));
    for (const QString& name : names) keys.push_back(NameKey(name));
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) == keys.end()) return;
  }
  // The sets keep indices in ascending order, which lets upper_bound(i) pick out just the columns
  // to the right of i.
  QHash<QString, std::set<int>> byName;
  for (int i = 0; i < names.size(); ++i) byName[NameKey(names[i])].insert(i);
  for (int i = 0; i < names.size(); ++i) {
    const QString key = NameKey(names[i]);
    std::vector<int> later;
    {
      // The later columns are copied out and removed before renaming, because their new names
      // belong under other keys.
      std::set<int>& same = byName[key];
      later.assign(same.upper_bound(i), same.end());
      same.erase(same.upper_bound(i), same.end());
    }
    // Inserting may grow the table, so no reference into it is held here.
    for (int j : later) {
      names[j] += IntToStr(j);
      // A new name may equal a title further on, so it is entered under its new key and compared
      // when its turn comes. For "Amount,Amount,Amount1", column 1 becomes "Amount1", and column
      // 2, now a repeat of it, becomes "Amount12".
      byName[NameKey(names[j])].insert(j);
    }
  }
}

}  // namespace

void ResetCSVConfig(TCSVConfig& config) {
  const QString entry = config.EntryField;
  const QString adjustment = config.AdjustmentField;
  const QString billable = config.BillableField;
  const QString iifType = config.OutputAccountIIFType;
  // Assigning a fresh record clears every member, including ones added to the struct later;
  // whatever has to survive must be copied out above this line.
  config = TCSVConfig();
  config.EntryField = entry;
  config.AdjustmentField = adjustment;
  config.BillableField = billable;
  config.OutputAccountIIFType = iifType;
  config.CHasHeader = true;
  config.StartLine = 1;
  config.CFieldSeparator = FormatSettings().ListSeparator;
  config.CDateFormat = TDateHelper::GetCurrentDateFormat();
  config.ReadyWithoutReview = false;
  config.SplitCount = 0;
  config.SplitAmountPattern = QStringLiteral("Split");
  config.SplitCategoryPattern = QStringLiteral("SplitCategory");
}

void ResetCSVConfigKeepLayout(const TCSVConfig& source, TCSVConfig& target) {
  // Copied first: source and target may be the same record.
  const int startLine = source.StartLine;
  const QChar separator = source.CFieldSeparator;
  const bool hasHeader = source.CHasHeader;
  const QString dateFormat = source.CDateFormat;
  // The Entry, Adjustment, Billable and IIF type values that survive this call are the target's
  // own, not the source's.
  ResetCSVConfig(target);
  target.StartLine = startLine;
  target.CFieldSeparator = separator;
  target.CHasHeader = hasHeader;
  target.CDateFormat = dateFormat;
}

// The tables overwrite their members even when the file lacks the name, so the Entry, Adjustment
// and Billable columns kept by the reset do not survive loading. OutputAccountIIFType does, as no
// table lists it.
void LoadCSVConfig(const QStringList& lines, TCSVConfig& config) {
  ResetCSVConfig(config);
  const ProfileValues values(lines);
  for (const NamedField& f : kLeadingColumns) config.*f.field = values.Value(QString::fromUtf16(f.name));
  for (const NamedField& f : kOutputTexts) config.*f.field = values.Value(QString::fromUtf16(f.name));
  for (const NamedField& f : kTrailingColumns) config.*f.field = values.Value(QString::fromUtf16(f.name));

  int splitCount = 0;
  // A missing, unreadable or negative count means no splits, even if SPLIT1 is present.
  if (!TryStrToInt(values.Value(QStringLiteral("SPLITCOUNT")), splitCount) || splitCount < 0) splitCount = 0;
  // A count beyond the last split the file names adds only empty splits; capping it keeps
  // a damaged count (2000000000) from allocating and looping without end.
  if (splitCount > values.HighestSplit()) splitCount = values.HighestSplit();
  // Each split is a column of the statement, and no sheet has more columns than this; a
  // profile naming split 2147483647 must not make that many empty ones.
  constexpr int kMaxSplits = 16384;
  if (splitCount > kMaxSplits) splitCount = kMaxSplits;
  // The count is now the smallest of the stored count, the highest split named and kMaxSplits:
  // SPLITCOUNT=5 with SPLIT2 as the highest gives 2.
  config.SplitCount = splitCount;
  for (int n = 1; n <= splitCount; ++n) {
    // Both lists get one entry per split, empty where the file has no line, so index n - 1 is
    // split n in each. With SPLIT1 and SPLIT3 alone, the middle entry is empty.
    config.SplitFields.append(values.Value(QStringLiteral("SPLIT") + IntToStr(n)));
    config.SplitCategoryFields.append(values.Value(QStringLiteral("SPLITCATEGORY") + IntToStr(n)));
  }

  config.BalanceField = values.Value(QStringLiteral("BALANCE"));
  // PAYEE is accepted in place of a missing or empty NAME. Saving writes the column back as NAME.
  if (config.NameField.isEmpty()) config.NameField = values.Value(QStringLiteral("PAYEE"));
  const QString separator = values.Value(QStringLiteral("FIELDSEPARATOR"));
  // Only the first character counts; without a stored separator the locale's, set by the reset,
  // stays.
  if (!separator.isEmpty()) config.CFieldSeparator = separator[0];
  // Anything but exactly "1" turns the header off, a missing line included, although the reset had
  // turned it on.
  config.CHasHeader = values.Value(QStringLiteral("HASHEADER")) == QStringLiteral("1");
  int startLine = 1;
  if (!TryStrToInt(values.Value(QStringLiteral("STARTLINE")), startLine) || startLine <= 0) startLine = 1;
  config.StartLine = startLine;
  // Missing patterns load as empty; the defaults "Split" and "SplitCategory" from the reset do not
  // stay.
  config.SplitAmountPattern = values.Value(QStringLiteral("SPLITAMOUNTPATTERN"));
  config.SplitCategoryPattern = values.Value(QStringLiteral("SPLITCATEGORYPATTERN"));
}

void SaveCSVConfig(const TCSVConfig& config, QStringList& lines) {
  lines.clear();
  for (const NamedField& f : kLeadingColumns) Put(lines, QString::fromUtf16(f.name), config.*f.field);
  lines.append(QStringLiteral("SPLITCOUNT=") + IntToStr(config.SplitCount));
  for (int n = 1; n <= config.SplitCount; ++n) {
    const qsizetype i = n - 1;
    // SplitCount is a separate member and may exceed the length of either list, so the index is
    // checked and a missing entry is treated as empty.
    Put(lines, QStringLiteral("SPLIT") + IntToStr(n),
        i < config.SplitFields.size() ? config.SplitFields[i] : QString());
    Put(lines, QStringLiteral("SPLITCATEGORY") + IntToStr(n),
        i < config.SplitCategoryFields.size() ? config.SplitCategoryFields[i] : QString());
  }
  Put(lines, QStringLiteral("BALANCE"), config.BalanceField);
  lines.append(QStringLiteral("HASHEADER=") +
               (config.CHasHeader ? QStringLiteral("1") : QStringLiteral("0")));
  lines.append(QStringLiteral("STARTLINE=") + IntToStr(config.StartLine));
  Put(lines, QStringLiteral("FIELDSEPARATOR"), QString(config.CFieldSeparator));
  for (const NamedField& f : kOutputTexts) Put(lines, QString::fromUtf16(f.name), config.*f.field);
  for (const NamedField& f : kTrailingColumns) Put(lines, QString::fromUtf16(f.name), config.*f.field);
  Put(lines, QStringLiteral("SPLITAMOUNTPATTERN"), config.SplitAmountPattern);
  Put(lines, QStringLiteral("SPLITCATEGORYPATTERN"), config.SplitCategoryPattern);
}

bool GetColumnNames(const QStringList& lines, QStringList& names, const TCSVConfig& config) {
  names.clear();
  const qsizetype count = lines.size();
  // StartLine is 1-based, so a start line of 3 needs at least three lines. On failure names is
  // left empty.
  if (config.StartLine > 0 && count < config.StartLine) return false;
  QStringList fields;
  SplitCSVLine(config.StartLine > 0 ? lines[config.StartLine - 1] : QString(), fields,
               config.CFieldSeparator);
  for (qsizetype i = 0; i < fields.size(); ++i) {
    // Columns without a title are named by their 1-based position: "Date,,Amount" gives Date,
    // Field2, Amount. Without a header, every column is named so.
    if (config.CHasHeader && !fields[i].isEmpty())
      names.append(fields[i]);
    else
      names.append(QStringLiteral("Field") + IntToStr(i + 1));
  }
  // A first data line wider than the header names its extra columns too.
  if (count > qsizetype(config.StartLine) + 1) {
    // As StartLine is 1-based and the list 0-based, this is the line after the start line. With
    // StartLine 0 it is the first line of the file, whose width then supplies the names.
    SplitCSVLine(lines[config.StartLine], fields, config.CFieldSeparator);
    while (names.size() < fields.size()) names.append(QStringLiteral("Field") + IntToStr(names.size() + 1));
  }
  // Runs after the made-up names are in place, because a real title "Field2" can collide with one
  // of them.
  NumberRepeatedNames(names);
  return true;
}

void ListMappedColumns(const TCSVConfig& config, QStringList& list) {
  // The list is appended to, not cleared, and a column mapped to two fields appears twice.
  // DetectColumnsByContent takes the listed columns as having a role, so a new column field must
  // be added to kMappedOrder or its column is treated as free.
  for (Member m : kMappedOrder)
    if (!(config.*m).isEmpty()) list.append(config.*m);
  for (int i = 0; i < config.SplitCount; ++i) {
    if (i < config.SplitFields.size() && !config.SplitFields[i].isEmpty()) list.append(config.SplitFields[i]);
    if (i < config.SplitCategoryFields.size() && !config.SplitCategoryFields[i].isEmpty())
      list.append(config.SplitCategoryFields[i]);
  }
}

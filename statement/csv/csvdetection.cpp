#include "statement/csv/csvdetection.h"

#include "statement/csv/cardcolumn.h"
#include "statement/csv/csvlines.h"
#include "statement/csv/runningbalance.h"
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/titlewords.h"

#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Lines past this index are not scored as header candidates; a header sits near the top.
constexpr int kMaxHeaderSearchLine = 1000;

// Marker words of debit/credit columns, each followed by a comma so that "V," can be
// searched in the text.
const QString kMarkerWords = QStringLiteral(
    "CRDITO,DBITO,CRŽDITO,DŽBITO,DÉBIT,CRÉDIT,DEBIT,CREDIT,CHARGE,CR,DR,KREDIT,D,BIJ,AF,CRÉDITO,DÉBITO,CHK,"
    "DEP,");
const QString kMarkerWordsWithPos = kMarkerWords + QStringLiteral("POS,");
const QString kCurrencyWords = QStringLiteral("EUR,USD,CAD,AUD,GBP,");
// A column that its title made the marker column keeps that role with these values too:
// C/D (credit/debit) and D/K (debetas/kreditas) exports mark a row with one letter.
// S/H (Soll/Haben), D/H (Debe/Haber) and Wn/Ma (Winien/Ma) likewise.
const QString kTitledMarkerWords = kMarkerWords + QStringLiteral("C,K,S,H,SOLL,HABEN,DEBE,HABER,WN,MA,");

// Titles of the table's further lists that make a line look like a header, and those of
// them that do so only as a whole field ("In", "Ut" are parts of many words).
// Groups of the title table, whose texts and phrases the compiler writes: the first header
// search of a start-up neither joins the lists nor takes the joined text apart.
const QString& MoreHeaderWords() { return TitleGroup(TTitleGroup::MoreHeaderWords); }

const QString& ExactHeaderWords() { return TitleGroup(TTitleGroup::ExactHeaderWords); }

bool StartsWithAny(const QString& pattern, std::initializer_list<const char16_t*> prefixes) {
  for (const char16_t* p : prefixes)
    if (pattern.startsWith(QString::fromUtf16(p))) return true;
  return false;
}

bool AllBlank(const QStringList& fields) {
  for (const QString& f : fields)
    if (!Trim(f).isEmpty()) return false;
  return true;
}

bool IsDateOrAmount(const QString& s) { return CSVIsDate(s) || CSVIsAmount(s); }

// Starts-with tests need only the head of a line; normalising a huge line whole costs time.
QString LineHead(const QString& line) {
  return line.size() > kMaxValueLength ? line.left(kMaxValueLength) : line;
}

bool IsNumberEnd(QChar c, bool closing) {
  if (c.isDigit() || c == u'(' || c == u'-') return true;
  return closing && c == u')';
}

int FirstDataLine(const TCSVConfig& config) {
  return (config.CHasHeader ? 1 : 0) + (config.StartLine > 1 ? config.StartLine - 1 : 0);
}

// Roles of the title search, in search order.
enum Role {
  rIgnored,
  rDate,
  rCredit,
  rDebit,
  rAmount,
  rCheck,
  rPayee,
  rMemo,
  rBalance,
  rCurrency,
  rAccountType,
  rAddress,
  rBankID,
  rGross,
  rFee,
  rMarker,
  rCleared,
  rReference,
  rReimbursed,
  rInvestmentAction,
  rPrice,
  rSecurity,
  rQuantity,
  rCommission,
  rTransferred,
  rItem,
  rTicker,
  rRoleCount
};

struct RoleSearch {
  QString phrases;
  QString refused;  // titles holding one of these never take the role
};

RoleSearch SearchFor(int role, int pass) {
  switch (role) {
    case rIgnored:
      return {IgnoredColumnMatches, {}};
    case rDate: {
      const QString lists[] = {DateColumnMatches, DateColumnShortMatches, DateColumnAltMatches};
      return {lists[pass] + u',' + TitleList(TTitleList::MoreDate) +
                  (pass == 0 ? u',' + TitleList(TTitleList::ExactDate) : QString()),
              MoneyColumnMatches};
    }
    case rCredit:
      return {CreditColumnMatches + u',' + TitleList(TTitleList::MoreCredit) +
                  (pass == 0 ? u',' + TitleList(TTitleList::ExactCredit) + u',' +
                                   TitleList(TTitleList::SheetCredit)
                             : QString()),
              {}};
    case rDebit:
      return {DebitColumnMatches + u',' + TitleList(TTitleList::MoreDebit) +
                  (pass == 0 ? u',' + TitleList(TTitleList::ExactDebit) + u',' +
                                   TitleList(TTitleList::SheetDebit)
                             : QString()),
              QStringLiteral("\"METHOD\"")};
    case rAmount:
      return {AmountColumnMatches +
                  QStringLiteral(",\"EUR\",\"GBP\",\"CAD\",\"AUD\",\"USD\",\"NZD\",\"BRL\",\"AED\",") +
                  TitleList(TTitleList::MoreAmount),
              // The amount in the currency paid, beside the amount booked, which a card
              // export leaves empty on rows paid in the account's own currency.
              QStringLiteral("\"FOREIGN\",\"FREMDWÄHRUNG\",\"DEVISE\",\"DIVISA\"")};
    case rCheck:
      return {CheckColumnMatches, AccountWordMatches};
    case rPayee:
      return {PayeeColumnMatches + u',' + TitleList(TTitleList::MorePayee), {}};
    case rMemo:
      return {DescriptionColumnMatches + u',' + TitleList(TTitleList::MoreDescription), {}};
    case rBalance:
      return {BalanceColumnMatches + u',' + TitleList(TTitleList::MoreBalance), {}};
    case rCurrency:
      return {CurrencyColumnMatches, {}};
    case rAccountType:
      return {TitleList(TTitleList::AccountType), {}};
    case rAddress:
      return {QStringLiteral("\"ADDRESS\""), {}};
    case rBankID:
      return {QStringLiteral("\"BANKID\""), {}};
    case rGross:
      return {QStringLiteral("\"GROSS\""), {}};
    case rFee:
      return {QStringLiteral("\"FEE\""), {}};
    case rMarker:
      return {TitleList(TTitleList::Marker) +
                  (pass == 0 ? u',' + TitleList(TTitleList::ExactMarker) : QString()),
              QStringLiteral("\"TAX\"")};
    case rCleared:
      return {QStringLiteral("\"CLEARED\",\"RECONCILED\""), {}};
    case rReference:
      return {TitleList(TTitleList::Reference), {}};
    case rReimbursed:
      return {QStringLiteral("\"reimbursed\""), {}};
    // "Transaction Time" or "Card Used For Transaction" holds "action" only inside
    // "transaction" and is no investment action.
    case rInvestmentAction:
      return {QStringLiteral("\"investmentaction\",\"action\""), QStringLiteral("\"TRANSACTION\"")};
    case rPrice:
      return {QStringLiteral("\"price\",\"COURS\",\"unit value\""), {}};
    case rSecurity:
      return {QStringLiteral("\"security name\",\"symbol\",\"fund\",\"investment option\",\"security\""), {}};
    case rQuantity:
      return {QStringLiteral("\"quantity\",\"qty\",\"shares\",\"QUANTITE\",\"UNITS\""), {}};
    case rCommission:
      return {QStringLiteral("\"commission\",\"fees\""), {}};
    case rTransferred:
      return {QStringLiteral("\"transferred\""), {}};
    case rItem:
      return {QStringLiteral("\"ITEM\""), {}};
    case rTicker:
      return {QStringLiteral("\"TICKER\",\"SYMBOL\""), {}};
    default:
      return {};
  }
}

// Data lines looked at to tell whether a column holds dates.
constexpr int kDateProbeLines = 1000;

// The data lines the date searches look at, each split when first asked for and kept: a
// sheet of many columns would otherwise be split again for every column asked about, and the
// first column asked about mostly needs its first line only.
class TProbedLines {
 public:
  TProbedLines(const QStringList& lines, const TCSVConfig& config)
      : FLines(lines),
        FSeparator(config.CFieldSeparator),
        FFirst(FirstDataLine(config)),
        FCount(std::max(0, std::min<int>(int(lines.size()), FFirst + kDateProbeLines) - FFirst)) {}
  int Count() const { return FCount; }
  const QStringList& Fields(int k) {
    while (int(FSplit.size()) <= k) {
      QStringList fields;
      SplitCSVLine(FLines[FFirst + int(FSplit.size())], fields, FSeparator);
      FSplit.push_back(std::move(fields));
    }
    return FSplit[std::size_t(k)];
  }

 private:
  const QStringList& FLines;
  QChar FSeparator;
  int FFirst;
  int FCount;
  std::vector<QStringList> FSplit;
};

// True when the first value of the column in the data lines reads as a date; false for a
// column that is empty in every line looked at.
bool ColumnHoldsDates(TProbedLines& probed, const TCSVConfig& config, int column) {
  for (int k = 0; k < probed.Count(); ++k) {
    const QStringList& fields = probed.Fields(k);
    if (column >= fields.size()) continue;
    const QString v = Trim(fields[column]);
    if (v.isEmpty()) continue;
    double d = 0;
    return CSVConvertDate(v, d, config.CDateFormat);
  }
  return false;
}

// True when some value of the column in the data lines is a negative amount.
bool ColumnHoldsSigns(const QStringList& lines, const TCSVConfig& config, int column) {
  QStringList fields;
  for (int i = FirstDataLine(config); i < lines.size(); ++i) {
    SplitCSVLine(lines[i], fields, config.CFieldSeparator);
    if (column >= fields.size()) continue;
    double value = 0;
    if (CSVTryConvertAmount(Trim(fields[column]), value, false) && value < 0) return true;
  }
  return false;
}

// Of the titles that name a signed amount in one pass, the first whose values carry signs
// (an amount in the account's currency beside one in the currency of the operation, which
// a card export writes unsigned); the first title when none does. -1 when no title matches.
int SignedAmountColumn(const QStringList& lines, const TCSVConfig& config, const QStringList& names,
                       const RoleSearch& search, bool exact, bool startsWith, const QStringList& exclude) {
  QStringList probed = exclude;
  int first = -1;
  for (;;) {
    const int i =
        TMatchHelper::MatchList(names, search.phrases, exact, startsWith, QString(), &probed, search.refused);
    if (i < 0) return first;
    if (first < 0) first = i;
    if (ColumnHoldsSigns(lines, config, i)) return i;
  }
}

// Columns of money paired up in the search for a running balance; a statement has a few.
constexpr std::size_t kMaxMoneyColumns = 8;
// Data lines that show how a balance follows an amount, and the columns without a role
// looked at (a statement is narrower; a hostile file of thousands of columns costs no more).
constexpr int kBalanceProbeLines = 1000;
constexpr std::size_t kMaxBalanceProbeColumns = 64;

// Of the columns without a role that hold money (every value an amount with decimals, in
// two rows at least), an amount column and the running balance that follows it, by their
// positions; {-1, -1} when no two columns are so related. The balance is never the amount.
std::pair<int, int> AmountAndBalance(const QStringList& lines, const TCSVConfig& config,
                                     const QStringList& names, const QStringList& roles) {
  std::vector<int> columns;
  for (int c = 0; c < names.size() && columns.size() < kMaxBalanceProbeColumns; ++c)
    if (!roles.contains(names[c])) columns.push_back(c);
  const double kNone = std::nan("");
  std::vector<std::vector<double>> values(columns.size());
  std::vector<bool> money(columns.size(), true);
  QStringList fields;
  const int first = FirstDataLine(config);
  const int last = std::min<int>(int(lines.size()), first + kBalanceProbeLines);
  for (int li = first; li < last; ++li) {
    if (TMatchHelper::Match(lines[li], QStringLiteral("\"OPENING BALANCE\""))) continue;
    SplitCSVLine(lines[li], fields, config.CFieldSeparator);
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const QString v = columns[k] < fields.size() ? Trim(fields[columns[k]]) : QString();
      double value = 0;
      if (!money[k]) continue;
      if (v.isEmpty()) {
        values[k].push_back(kNone);
      } else if (v.size() <= kMaxValueLength && (v.contains(u'.') || v.contains(u',')) &&
                 CSVTryConvertAmount(v, value, true)) {
        values[k].push_back(value);
      } else {
        money[k] = false;
        values[k].clear();
      }
    }
  }
  std::vector<std::size_t> moneyColumns;
  for (std::size_t k = 0; k < columns.size() && moneyColumns.size() < kMaxMoneyColumns; ++k) {
    std::size_t filled = 0;
    for (double v : values[k]) filled += std::isnan(v) ? 0 : 1;
    if (money[k] && filled >= 2) moneyColumns.push_back(k);
  }
  for (std::size_t a : moneyColumns) {
    for (std::size_t b : moneyColumns) {
      if (a == b) continue;
      std::vector<double> amounts, balances;
      for (std::size_t r = 0; r < values[a].size(); ++r) {
        if (std::isnan(values[a][r]) || std::isnan(values[b][r])) continue;
        amounts.push_back(values[a][r]);
        balances.push_back(values[b][r]);
      }
      if (RunningBalanceOf(amounts, balances) != TRunningBalance::None) return {columns[a], columns[b]};
    }
  }
  return {-1, -1};
}

// A statement with two date columns (a booking date and a value date) may leave the one
// the titles chose empty: the dates are then in another column whose title names a date.
// Returns that column, or -1 when none holds dates.
int DatedDateColumn(TProbedLines& probed, const TCSVConfig& config, const QStringList& names,
                    const std::array<int, rRoleCount>& found) {
  auto taken = [&](int column) { return std::find(found.begin(), found.end(), column) != found.end(); };
  for (int pass = 0; pass < 3; ++pass) {
    const RoleSearch search = SearchFor(rDate, pass);
    for (int i = 0; i < names.size(); ++i) {
      if (taken(i)) continue;
      if (TMatchHelper::MatchList(QStringList{names[i]}, search.phrases, pass == 0, pass == 1, QString(),
                                  nullptr, MoneyColumnMatches) != 0)
        continue;
      if (ColumnHoldsDates(probed, config, i)) return i;
    }
  }
  return -1;
}

// The first column no role took whose values, every one of them on the data lines looked
// at, are dates.
int UntitledDateColumn(TProbedLines& probed, const TCSVConfig& config, const QStringList& names,
                       const std::array<int, rRoleCount>& found) {
  for (int column = 0; column < names.size(); ++column) {
    if (std::find(found.begin(), found.end(), column) != found.end()) continue;
    int dates = 0;
    bool other = false;
    for (int k = 0; k < probed.Count() && !other; ++k) {
      const QStringList& fields = probed.Fields(k);
      if (column >= fields.size()) continue;
      const QString v = Trim(fields[column]);
      if (v.isEmpty()) continue;
      double d = 0;
      if (CSVConvertDate(v, d, config.CDateFormat))
        ++dates;
      else
        other = true;
    }
    if (dates > 0 && !other) return column;
  }
  return -1;
}

// Whole numbers of at most this many digits, unsigned, are record or type codes when
// another column holds amounts with decimals.
constexpr int kMaxCodeDigits = 3;

bool IsSmallCode(const QString& v) {
  if (v.isEmpty() || v.size() > kMaxCodeDigits) return false;
  for (const QChar c : v)
    if (c < u'0' || c > u'9') return false;
  return true;
}

bool HasDecimals(const QString& v) {
  const qsizetype mark = std::max(v.lastIndexOf(u'.'), v.lastIndexOf(u','));
  if (mark < 1 || v.size() - mark != 3) return false;
  double amount = 0;
  return v[mark + 1].isDigit() && v[mark + 2].isDigit() && CSVTryConvertAmount(v, amount, false);
}

// Columns that hold record codes ("10" opening balance, "20" entry, "86" closing, untitled
// beside the account number): every value a small unsigned whole number, while another
// column has amounts with decimals. Such a column is never the amount.
std::vector<bool> CodeColumns(const QStringList& lines, const TCSVConfig& config, qsizetype columns) {
  std::vector<bool> code(std::size_t(columns), false);
  std::vector<bool> seen(std::size_t(columns), false);
  std::vector<bool> other(std::size_t(columns), false);
  std::vector<bool> decimals(std::size_t(columns), false);
  QStringList fields;
  const int first = FirstDataLine(config);
  const int last = std::min<int>(int(lines.size()), first + kDateProbeLines);
  for (int i = first; i < last; ++i) {
    SplitCSVLine(lines[i], fields, config.CFieldSeparator);
    for (qsizetype c = 0; c < std::min(columns, fields.size()); ++c) {
      const QString v = Trim(fields[c]);
      if (v.isEmpty()) continue;
      const std::size_t k = std::size_t(c);
      if (IsSmallCode(v))
        seen[k] = true;
      else
        other[k] = true;
      if (!decimals[k] && v.size() <= kMaxValueLength && HasDecimals(v)) decimals[k] = true;
    }
  }
  const bool anyDecimals = std::find(decimals.begin(), decimals.end(), true) != decimals.end();
  for (std::size_t k = 0; k < code.size(); ++k) code[k] = anyDecimals && seen[k] && !other[k];
  return code;
}

// A column whose text repeats on this many data lines and more, with no other value, names
// the account or its product rather than each transaction.
constexpr int kMinRepeatedLines = 3;

// Counts the non-empty values of a column over the data lines looked at, and whether they
// are all one text.
struct TColumnTexts {
  int count = 0;
  bool oneText = true;
  bool words = false;  // a value holds a letter
};

TColumnTexts ColumnTexts(const QStringList& lines, const TCSVConfig& config, int column) {
  TColumnTexts texts;
  QStringList fields;
  QString first;
  const int from = FirstDataLine(config);
  const int last = std::min<int>(int(lines.size()), from + kDateProbeLines);
  for (int i = from; i < last && texts.oneText; ++i) {
    SplitCSVLine(lines[i], fields, config.CFieldSeparator);
    if (column >= fields.size()) continue;
    const QString v = Trim(fields[column]);
    if (v.isEmpty()) continue;
    if (texts.count == 0)
      first = v;
    else if (v != first)
      texts.oneText = false;
    if (!texts.words) texts.words = std::any_of(v.begin(), v.end(), [](QChar c) { return c.isLetter(); });
    ++texts.count;
  }
  return texts;
}

bool ColumnRepeatsOneText(const QStringList& lines, const TCSVConfig& config, int column) {
  const TColumnTexts texts = ColumnTexts(lines, config, column);
  return texts.oneText && texts.count >= kMinRepeatedLines;
}

// A description that names the transactions: texts that differ from line to line.
bool ColumnHoldsVaryingTexts(const QStringList& lines, const TCSVConfig& config, int column) {
  if (column < 0) return false;
  const TColumnTexts texts = ColumnTexts(lines, config, column);
  return !texts.oneText && texts.words;
}

// An account number as a value: an IBAN ("DE89370400440532013000", also in groups of four)
// or a masked card number ("4111********1111"). A column of them names accounts, never the
// transaction, however long its values are.
bool IsAccountNumberValue(const QString& upper) {
  QString v;
  for (const QChar c : upper)
    if (c != u' ') v += c;
  auto letter = [](QChar c) { return c >= u'A' && c <= u'Z'; };
  auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  if (v.size() >= 15 && v.size() <= 34 && letter(v[0]) && letter(v[1]) && digit(v[2]) && digit(v[3])) {
    bool plain = true;
    for (const QChar c : v) plain = plain && (letter(c) || digit(c));
    if (plain) return true;
  }
  int digits = 0, masks = 0;
  for (const QChar c : v) {
    if (digit(c))
      ++digits;
    else if (c == u'*' || c == u'X')
      ++masks;
    else if (c != u'-')
      return false;
  }
  return masks > 0 && digits >= 4 && digits + masks >= 12;
}

// Every value of the column looked at is an account number (and there is one at least).
bool ColumnHoldsAccountNumbers(const QStringList& lines, const TCSVConfig& config, int column) {
  QStringList fields;
  int count = 0;
  const int from = FirstDataLine(config);
  const int last = std::min<int>(int(lines.size()), from + kDateProbeLines);
  for (int i = from; i < last; ++i) {
    SplitCSVLine(lines[i], fields, config.CFieldSeparator);
    if (column >= fields.size()) continue;
    const QString v = Trim(fields[column]);
    if (v.isEmpty()) continue;
    if (!IsAccountNumberValue(v.toUpper())) return false;
    ++count;
  }
  return count > 0;
}

// Titles that name the account a line belongs to, not its counterparty.
const QString kAccountTitleWords = QStringLiteral(
    "\"ACCOUNT\",\"KONTO\",\"COMPTE\",\"CUENTA\",\"CONTO\",\"CONTA\",\"RACHUNEK\",\"RACHUNKU\","
    "\"СЧЕТ\",\"СЧЁТ\",\"РАХУНОК\",\"SZÁMLA\",\"SĄSKAITA\"");

// A line of transaction values: its date column reads as a date (any line counts when the
// profile has no date column yet).
bool IsDataLine(const QStringList& fields, const QStringList& names, const TCSVConfig& config) {
  if (config.DateField.isEmpty()) return true;
  const int column = int(names.indexOf(config.DateField));
  if (column < 0 || column >= fields.size()) return true;
  return CSVIsDate(Trim(fields[column]));
}

}  // namespace

int FindHeaderLine(const QStringList& lines, QChar separator) {
  const TDottedDatesScope dotted;  // a column of dotted dates beside slashed ones is still dates
  if (NoBodyDetection()) return 0;
  ResetCSVDateCache();
  int bestScore = 0;
  int result = 0;
  bool dateRuleApplied = false;
  QStringList fields;
  QStringList previous;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (TMatchHelper::Match(LineHead(line), QStringLiteral("\"OPENING BALANCE\""), false, true)) continue;
    if (line.size() > 5 && (line[5] == u' ' || line[5] == u':') &&
        TMatchHelper::Match(LineHead(line), QStringLiteral("\"TOTAL\""), false, true))
      continue;
    SplitCSVLine(line, fields, separator);
    // A line of values right after a short title line (an account number and a date, a
    // title and a date) starts the data of a file without header.
    if (i > 0 && !dateRuleApplied) {
      if (!fields.isEmpty()) dateRuleApplied = true;
      SplitCSVLine(lines[i - 1], previous, separator);
      const QString before = FieldTypePattern(previous, u'E');
      const QString here = FieldTypePattern(fields, u'E');
      if (StartsWithAny(before, {u"ND", u"SD", u"SSSD"}) && here.startsWith(u'D')) {
        result = i;
        continue;
      }
    }
    if (AllBlank(fields)) continue;
    int score = 0;
    for (const QString& raw : fields) {
      const QString f = Trim(raw);
      if (f.isEmpty()) continue;
      if (IsDateOrAmount(f)) {
        score = -1000;
        break;
      }
      const qsizetype colon = f.indexOf(u':');
      if (colon >= 0) {
        const QString after = Trim(f.mid(colon + 1));
        if (IsDateOrAmount(after)) {
          score = -1000;
          break;
        }
      }
      if (f.size() <= kMaxValueLength &&
          (TMatchHelper::Match(f, HeaderWordMatches) || TMatchHelper::Match(f, MoreHeaderWords()) ||
           TMatchHelper::Match(f, ExactHeaderWords(), true)))
        ++score;
    }
    if (score > bestScore && score > 2) {
      bestScore = score;
      result = i;
    }
    if (i > kMaxHeaderSearchLine) break;
  }
  return result;
}

bool IsHeaderLine(const QStringList& lines, QChar separator, int n) {
  const TDottedDatesScope dotted;  // a column of dotted dates beside slashed ones is still dates
  if (n < 1 || lines.size() < n) return false;
  const QString& line = lines[n - 1];
  QString stripped = line;
  stripped.remove(separator);
  if (Trim(stripped).isEmpty()) return false;
  QStringList fields;
  SplitCSVLine(line, fields, separator);
  for (const QString& f : fields) {
    if (f.isEmpty()) continue;
    if (IsNumberEnd(f.front(), false) && IsNumberEnd(f.back(), true)) return false;
  }
  return true;
}

void DetectCSVConfig(const QStringList& lines, const QString& dateFormat, TCSVConfig& config) {
  const TDottedDatesScope dotted;  // a column of dotted dates beside slashed ones is still dates
  ResetCSVDateCache();
  ResetCSVConfig(config);
  config.CDateFormat = dateFormat;
  config.CFieldSeparator = DetectFieldSeparator(lines, FormatSettings().ListSeparator);
  config.StartLine = NoBodyDetection() ? 0 : FindHeaderLine(lines, config.CFieldSeparator) + 1;
  config.CHasHeader =
      config.StartLine == 0 ? false : IsHeaderLine(lines, config.CFieldSeparator, config.StartLine);
  if (config.CHasHeader) {
    MatchColumnsByHeader(lines, config);
    DetectColumnsByContent(lines, config);
    config.ReadyWithoutReview = true;
  } else {
    config.ReadyWithoutReview = DetectColumnsByContent(lines, config);
  }
}

// A value that names an account by its number: digits, in groups or not, or an IBAN, with
// four digits at least ("0532013000", "0049 1500 05", "PL61 1090 1014 ...", and IBANs whose
// national part holds letters, "IT60X0542811101000000123456").
bool IsOwnAccountNumber(const QString& value) {
  auto letter = [](QChar c) { return c >= u'A' && c <= u'Z'; };
  auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  const bool iban =
      value.size() >= 15 && letter(value[0]) && letter(value[1]) && digit(value[2]) && digit(value[3]);
  int digits = 0;
  qsizetype k = 0;
  for (const QChar c : value) {
    if (digit(c)) {
      ++digits;
    } else if (letter(c) && k < 2) {
      if (digits > 0) return false;
    } else if (letter(c) && iban && k >= 4) {
      // a letter of the IBAN's national part
    } else if (c != u' ' && c != u'-') {
      return false;
    }
    ++k;
  }
  return digits >= 4 && value.size() <= 42;
}

// The column that names the statement's own account on every row, by a whole title of its
// own ("Konto", "Account Number", "Счёт", "Account Name"), no other role taken: each of its
// accounts then gives a statement of its own. A number title needs numbers under it on
// every row, a name title a text on every row; two such columns of the same kind are left
// alone, as one cannot tell which is the statement's.
template <std::size_t N>
void FindOwnAccountColumn(const QStringList& lines, TCSVConfig& config, const QStringList& names,
                          const std::array<int, N>& found) {
  auto taken = [&](int column) { return std::find(found.begin(), found.end(), column) != found.end(); };
  auto find = [&](TTitleList list) {
    int column = -1;
    for (int i = 0; i < int(names.size()); ++i) {
      if (taken(i) || !TMatchHelper::Match(names[i], TitleList(list), true)) continue;
      if (column >= 0) return -1;
      column = i;
    }
    return column;
  };
  auto every = [&](int column, bool numbers) {
    QStringList fields;
    int count = 0;
    const int from = FirstDataLine(config);
    const int last = std::min<int>(int(lines.size()), from + kDateProbeLines);
    for (int i = from; i < last; ++i) {
      SplitCSVLine(lines[i], fields, config.CFieldSeparator);
      if (AllBlank(fields) || fields.size() < names.size()) continue;
      const QString v = Trim(fields[column]).toUpper();
      if (v.isEmpty() || (numbers ? !IsOwnAccountNumber(v) : CSVIsAmount(v) || CSVIsDate(v))) return false;
      ++count;
    }
    return count > 0;
  };
  const int number = find(TTitleList::OwnAccountNumber);
  const int name = find(TTitleList::OwnAccountName);
  if (number >= 0 && every(number, true)) config.AccountIDField = names[number];
  if (name >= 0 && every(name, false)) config.AccountField = names[name];
  config.AccountColumnsFound = !config.AccountIDField.isEmpty() || !config.AccountField.isEmpty();
}

void MatchColumnsByHeader(const QStringList& lines, TCSVConfig& config) {
  const TDottedDatesScope dotted;  // a column of dotted dates beside slashed ones is still dates
  TCSVConfig fresh;
  ResetCSVConfigKeepLayout(config, fresh);
  config = fresh;
  if (lines.isEmpty()) return;

  QStringList names;
  GetColumnNames(lines, names, config);
  QStringList exclude;

  // Split column pairs: "Split1" with "SplitCategory1", and so on while they last.
  QStringList splitAmounts;
  QStringList splitCategories;
  for (int n = 1;; ++n) {
    const QString digits = IntToStr(n);
    const int amount = TMatchHelper::MatchList(names, QStringLiteral("\"SPLIT\""), false, true, QString(),
                                               &exclude, QStringLiteral("\"CAT\""), false, digits);
    if (amount < 0) break;
    const int category = TMatchHelper::MatchList(names, QStringLiteral("\"SPLIT\""), false, true, QString(),
                                                 &exclude, QString(), false, digits);
    splitAmounts.append(names[amount]);
    splitCategories.append(category >= 0 ? names[category] : QString());
  }

  // Value-date columns take no role in the search ("Date valeur" holds "EUR", "Wertstellung"
  // holds "WERT"); the first of them is the date only where no other column is titled one.
  std::vector<int> valueDates;
  for (int i = 0; i < names.size(); ++i) {
    if (!TMatchHelper::Match(names[i], TitleListOfRole(TTitleRole::ValueDate))) continue;
    valueDates.push_back(i);
    exclude.append(UpperCase(AnsiUpperCase(names[i])));
  }
  std::array<int, rRoleCount> found;
  found.fill(-1);
  for (int pass = 0; pass < 3; ++pass) {
    const bool exact = pass == 0;
    const bool startsWith = pass == 1;
    for (int role = 0; role < rRoleCount; ++role) {
      if (found[role] >= 0) continue;
      const RoleSearch search = SearchFor(role, pass);
      if (role == rAmount) {
        // With both a credit and a debit column the file has no signed amount column.
        if (found[rCredit] >= 0 && found[rDebit] >= 0) continue;
        if (TMatchHelper::MatchList(names, search.phrases, exact, startsWith, QString(), &exclude,
                                    search.refused, false, QString(), true) < 0)
          continue;
        found[rAmount] = SignedAmountColumn(lines, config, names, search, exact, startsWith, exclude);
        TMatchHelper::MatchList(QStringList{names[found[rAmount]]}, search.phrases, exact, startsWith,
                                QString(), &exclude);
        found[rCredit] = -1;
        found[rDebit] = -1;
        continue;
      }
      found[role] = TMatchHelper::MatchList(names, search.phrases, exact, startsWith, QString(), &exclude,
                                            search.refused);
    }
  }
  if (found[rDate] < 0 && !valueDates.empty()) found[rDate] = valueDates.front();
  // The payee and the description are the texts of each transaction: a column that holds
  // one text on every line (the account's name, its product "Compte personnel ...") or
  // whose title names the account gives way to another column of its role, and a payee
  // column gives way to the description altogether.
  auto accountText = [&](int role) {
    const int column = found[role];
    if (column < 0) return false;
    return ColumnRepeatsOneText(lines, config, column) ||
           (role == rPayee && TMatchHelper::Match(names[column], kAccountTitleWords));
  };
  for (const int role : {rMemo, rPayee}) {
    if (!accountText(role)) continue;
    // A payee that only repeats (one buyer on a sales listing) may still be the one
    // counterparty: it gives way to a description, never to another column of names.
    const bool searchOther = role == rMemo || TMatchHelper::Match(names[found[role]], kAccountTitleWords);
    int other = -1;
    for (int pass = 0; searchOther && pass < 3 && other < 0; ++pass) {
      const RoleSearch search = SearchFor(role, pass);
      // Each title found is excluded, so the search moves on to the next one of the pass.
      for (;;) {
        const int candidate = TMatchHelper::MatchList(names, search.phrases, pass == 0, pass == 1, QString(),
                                                      &exclude, search.refused);
        if (candidate < 0) break;
        if (ColumnHoldsVaryingTexts(lines, config, candidate) &&
            !(role == rPayee && TMatchHelper::Match(names[candidate], kAccountTitleWords))) {
          other = candidate;
          break;
        }
      }
    }
    if (other >= 0)
      found[role] = other;
    else if (role == rPayee && ColumnHoldsVaryingTexts(lines, config, found[rMemo]))
      found[role] = -1;
  }
  TProbedLines probed(lines, config);
  if (found[rDate] >= 0 && !ColumnHoldsDates(probed, config, found[rDate])) {
    int dated = DatedDateColumn(probed, config, names, found);
    // A title that only starts like a date title ("transfer", "Trans. code") holding no date
    // gives way to an untitled column of dates ("created"), as if it had no title at all.
    if (dated < 0) dated = UntitledDateColumn(probed, config, names, found);
    if (dated >= 0) found[rDate] = dated;
  }
  // A card's number is never money, though its title may read as one ("Kreditkarte").
  if (const int cardColumn = CardNumberColumn(names); cardColumn >= 0)
    for (const int role : {rCredit, rDebit, rAmount})
      if (found[role] == cardColumn) found[role] = -1;
  // A counterparty's IBAN under a title such as "Number" is no check number: taken as one,
  // it would make every line a check with a cut-off account number.
  if (found[rCheck] >= 0 && ColumnHoldsAccountNumbers(lines, config, found[rCheck])) found[rCheck] = -1;
  // A lone debit or credit column carries the signed amount.
  if ((found[rCredit] >= 0) != (found[rDebit] >= 0) && found[rAmount] < 0) {
    found[rAmount] = found[rCredit] >= 0 ? found[rCredit] : found[rDebit];
    found[rCredit] = -1;
    found[rDebit] = -1;
  }

  auto name = [&](int role) { return found[role] >= 0 ? names[found[role]] : QString(); };
  config.DateField = name(rDate);
  config.MemoField = name(rMemo);
  config.CheckField = name(rCheck);
  config.AmountField = name(rAmount);
  config.AmountInField = name(rCredit);
  config.AmountOutField = name(rDebit);
  config.ReferenceField = name(rReference);
  config.AccountTypeField = name(rAccountType);
  config.AddressField = name(rAddress);
  config.ClearedField = name(rCleared);
  config.ReimbursedField = name(rReimbursed);
  config.InvestmentActionField = name(rInvestmentAction);
  config.SecurityNameField = name(rSecurity);
  config.PriceField = name(rPrice);
  config.QuantityField = name(rQuantity);
  config.CommissionField = name(rCommission);
  config.AmountTransferredField = name(rTransferred);
  config.CurrencyField = name(rCurrency);
  config.BankIDField = name(rBankID);
  config.ColumnTypeField = name(rMarker);
  config.BalanceField = name(rBalance);
  config.NameField = name(rPayee);
  config.InvItemFIeld = name(rItem);
  config.TickerField = name(rTicker);
  FindOwnAccountColumn(lines, config, names, found);
  // A gross and a fee column become two splits of the net amount.
  if (found[rGross] >= 0 && found[rFee] >= 0) {
    splitAmounts = QStringList{name(rGross), name(rFee)};
    splitCategories = QStringList{QString(), QString()};
  }
  config.SplitCount = int(splitAmounts.size());
  config.SplitFields = splitAmounts;
  config.SplitCategoryFields = splitCategories;
}

// The words of the program's languages for the two sides of an account, as a kind column
// writes them on every row ("Obciążenie" / "Uznanie", "Списание" / "Зачисление").
const QStringList kDebitSideWords{QStringLiteral("DEBIT"),      QStringLiteral("DÉBIT"),
                                  QStringLiteral("CARGO"),      QStringLiteral("ADDEBITO"),
                                  QStringLiteral("OBCIĄŻENIE"), QStringLiteral("СПИСАНИЕ"),
                                  QStringLiteral("СПИСАННЯ"),   QStringLiteral("ДЕБЕТ")};
const QStringList kCreditSideWords{QStringLiteral("CREDIT"),      QStringLiteral("CRÉDIT"),
                                   QStringLiteral("ABONO"),       QStringLiteral("ACCREDITO"),
                                   QStringLiteral("UZNANIE"),     QStringLiteral("ЗАЧИСЛЕНИЕ"),
                                   QStringLiteral("ЗАРАХУВАННЯ"), QStringLiteral("КРЕДИТ")};

// Whether column c says the side of every data row in those words, both sides appearing: a
// column that names a side on some rows only (a refund's "Accredito") is no marker column.
bool ColumnOfSideWords(const QStringList& lines, const TCSVConfig& config, const QStringList& names, int c,
                       int first) {
  bool debit = false, credit = false;
  QStringList fields;
  for (int li = first; li < lines.size(); ++li) {
    SplitCSVLine(lines[li], fields, config.CFieldSeparator);
    if (!IsDataLine(fields, names, config)) continue;
    const QString v = c < fields.size() ? AnsiUpperCase(Trim(fields[c])) : QString();
    if (kDebitSideWords.contains(v))
      debit = true;
    else if (kCreditSideWords.contains(v))
      credit = true;
    else
      return false;
  }
  return debit && credit;
}

// Of the columns without a role, the one whose values on every data line are the running
// balance of a debit and a credit column (out and in): its balance. -1 where none is.
int BalanceBesideDebitCredit(const QStringList& lines, const TCSVConfig& config, const QStringList& names,
                             const QStringList& roles, int out, int in) {
  const int first = FirstDataLine(config);
  const int last = std::min<int>(int(lines.size()), first + kBalanceProbeLines);
  QStringList fields;
  for (int b = 0; b < names.size(); ++b) {
    if (b == out || b == in || roles.contains(names[b])) continue;
    std::vector<double> amounts, balances;
    bool every = true;
    for (int li = first; li < last && every; ++li) {
      SplitCSVLine(lines[li], fields, config.CFieldSeparator);
      if (!IsDataLine(fields, names, config)) continue;
      auto value = [&](int c, bool needed, double& v) {
        const QString text = c < fields.size() ? Trim(fields[c]) : QString();
        v = 0;
        if (text.isEmpty()) return !needed;
        return text.size() <= kMaxValueLength && CSVTryConvertAmount(text, v, true);
      };
      double debit = 0, credit = 0, balance = 0;
      every = value(out, false, debit) && value(in, false, credit) && value(b, true, balance);
      amounts.push_back(credit - std::fabs(debit));
      balances.push_back(balance);
    }
    if (every && RunningBalanceOf(amounts, balances) != TRunningBalance::None) return b;
  }
  return -1;
}

bool DetectColumnsByContent(const QStringList& lines, TCSVConfig& config) {
  const TDottedDatesScope dotted;  // a column of dotted dates beside slashed ones is still dates
  if (lines.isEmpty()) return false;
  ResetCSVDateCache();
  QStringList names;
  GetColumnNames(lines, names, config);
  const int first = FirstDataLine(config);
  // Without columns nothing can get a role, and "every column has one" would be vacuous.
  if (names.isEmpty() || first >= lines.size()) return false;

  QStringList roles;
  ListMappedColumns(config, roles);
  QString amountFirst;
  int amountFirstIndex = -1;
  QString amountSecond;
  QString textCandidate;
  qsizetype textLength = 0;
  bool markerDropped = false;
  const std::vector<bool> codeColumns = CodeColumns(lines, config, names.size());
  std::vector<bool> sideWordsTried(std::size_t(names.size()), false);
  const QChar decimal = FormatSettings().DecimalSeparator;
  QStringList fields;

  for (int li = first; li < lines.size(); ++li) {
    const QString& line = lines[li];
    if (TMatchHelper::Match(line, QStringLiteral("\"OPENING BALANCE\""))) continue;
    SplitCSVLine(line, fields, config.CFieldSeparator);
    while (fields.size() < names.size()) fields.append(QString());
    bool lineAmount = false;
    for (int c = 0; c < names.size(); ++c) {
      const QString v = AnsiUpperCase(Trim(fields[c]));
      if (v.isEmpty()) continue;
      const QString& n = names[c];
      bool hasRole = roles.contains(n);
      // A marker column holding other words than debit and credit markers is no marker
      // column (bank transaction code columns excepted). Only data lines count: a title line
      // repeated at the end of the file, or a note, says nothing about the column.
      if (hasRole && n == config.ColumnTypeField && !kTitledMarkerWords.contains(v + u',') &&
          !((v == u"-" || v == u"+") && IsSignColumnTitle(n)) &&
          IsDataLine(fields, names, config)) {
        const QString upperName = UpperCase(n);
        if (!upperName.contains(QStringLiteral("BAI")) && !upperName.contains(QStringLiteral("CODE"))) {
          config.ColumnTypeField.clear();
          roles.removeOne(n);
          markerDropped = true;
          hasRole = roles.contains(n);
        }
      }
      if (hasRole) continue;

      const bool shortValue = v.size() <= kMaxValueLength;
      // A plain number comes out of the clean-up as it went in.
      const QString cleaned = !shortValue        ? QString()
                              : IsPlainNumber(v) ? v
                                                 : TAmountHelper::AmountCleanup(v);
      double amount = 0;
      const bool isAmount =
          shortValue && !HasHyphenBetweenDigits(v) && CSVTryConvertAmount(cleaned, amount, true);

      TDateTime date = 0;
      if (CSVConvertDate(v, date)) {
        if (config.DateField.isEmpty()) {
          config.DateField = n;
          roles.append(n);
        }
        continue;
      }

      const bool amountMapped = !config.AmountField.isEmpty() || !config.AmountInField.isEmpty() ||
                                !config.AmountOutField.isEmpty();
      if (!amountMapped && isAmount && !codeColumns[std::size_t(c)] &&
          !(!amountFirst.isEmpty() && !amountSecond.isEmpty()) && !lineAmount) {
        const qsizetype length = cleaned.size();
        const bool twoDecimals = length == Pos(QStringLiteral("."), cleaned) + 2 ||
                                 length == Pos(QStringLiteral(","), cleaned) + 2;
        const bool nextToFirst = amountFirstIndex >= 0 && c == amountFirstIndex + 1 && c > 1;
        const bool localDecimals = decimal != u'.' && v.size() == Pos(QString(decimal), cleaned) + 2;
        if (twoDecimals || nextToFirst || localDecimals) {
          if (n == amountFirst || n == amountSecond) {
            lineAmount = true;
          } else if (amountFirst.isEmpty()) {
            amountFirst = n;
            amountFirstIndex = c;
            lineAmount = true;
          } else if (amountSecond.isEmpty() && n != amountFirst) {
            amountSecond = n;
            lineAmount = true;
          }
        }
        continue;
      }

      if (v == QStringLiteral("*") && config.ClearedField.isEmpty()) {
        config.ClearedField = n;
        roles.append(n);
        continue;
      }
      if (v.size() == 3 && kCurrencyWords.contains(v + u',') && config.CurrencyField.isEmpty()) continue;
      const bool amountKnown = amountMapped || !amountFirst.isEmpty();
      if (kMarkerWordsWithPos.contains(v + u',') && amountKnown && config.ColumnTypeField.isEmpty() &&
          !markerDropped && !TMatchHelper::Match(n, QStringLiteral("\"METHOD\",\"TAX\""), false, true)) {
        config.ColumnTypeField = n;
        roles.append(n);
        continue;
      }
      // Each column is looked through once: a long file's kind column need not be read again
      // on every row.
      if (amountKnown && config.ColumnTypeField.isEmpty() && !markerDropped && !sideWordsTried[std::size_t(c)] &&
          (kDebitSideWords.contains(v) || kCreditSideWords.contains(v))) {
        sideWordsTried[std::size_t(c)] = true;
        if (ColumnOfSideWords(lines, config, names, c, first)) {
          config.ColumnTypeField = n;
          roles.append(n);
          continue;
        }
      }
      // A value that failed the date test above fails it here too, so it is not repeated.
      if (isAmount || (shortValue && TAmountHelper::isThisEAmount(v)) ||
          (!markerDropped && UpperCase(n).contains(QStringLiteral("TYPE"))) ||
          TMatchHelper::Match(n, QStringLiteral("\"FLAG\",\"AMOUNT\",\"DATE\",\"METHOD\"")) ||
          !config.MemoField.isEmpty() || !config.NameField.isEmpty() || IsAccountNumberValue(v))
        continue;
      if (v.size() > textLength) {
        textCandidate = n;
        textLength = v.size();
      }
    }
    if (roles.size() >= names.size()) return true;
  }

  // Two money columns of which one is the running balance of the other: the other is the
  // amount, whichever stands first.
  if (config.AmountField.isEmpty() && config.AmountInField.isEmpty() && config.AmountOutField.isEmpty() &&
      config.BalanceField.isEmpty()) {
    const auto [amount, balance] = AmountAndBalance(lines, config, names, roles);
    if (amount >= 0) {
      config.AmountField = names[amount];
      config.BalanceField = names[balance];
      amountFirst.clear();
      amountSecond.clear();
      if (textCandidate == config.AmountField || textCandidate == config.BalanceField) textCandidate.clear();
    }
  }
  if (!amountFirst.isEmpty() && !amountSecond.isEmpty()) {
    if (config.BalanceField.isEmpty()) {
      const int balance = BalanceBesideDebitCredit(lines, config, names, roles, int(names.indexOf(amountFirst)),
                                                   int(names.indexOf(amountSecond)));
      if (balance >= 0) {
        config.BalanceField = names[balance];
        if (textCandidate == config.BalanceField) textCandidate.clear();
      }
    }
    config.AmountOutField = amountFirst;
    config.AmountInField = amountSecond;
  } else if (!amountFirst.isEmpty()) {
    config.AmountField = amountFirst;
  }
  if (config.MemoField.isEmpty() && !textCandidate.isEmpty()) {
    config.MemoField = textCandidate;
  } else if (config.NameField.isEmpty() && !textCandidate.isEmpty() &&
             !TMatchHelper::Match(textCandidate, QStringLiteral("\"REFERENCE\",\"TYPE\",\"TRANCODE\""), false,
                                  true)) {
    config.NameField = textCandidate;
  }
  return false;
}

bool JoinGroupedTitles(QStringList& lines, QChar separator) {
  if (NoBodyDetection() || lines.size() < 3) return false;
  const int header = FindHeaderLine(lines, separator);
  if (header + 2 >= lines.size()) return false;
  QStringList upper, lower;
  SplitCSVLine(lines[header], upper, separator);
  SplitCSVLine(lines[header + 1], lower, separator);
  bool spills = false;  // a lower title stands under an empty upper field: a merged group title
  bool any = false;
  for (qsizetype i = 0; i < lower.size(); ++i) {
    const QString f = Trim(lower[i]);
    if (f.isEmpty()) continue;
    if (f.size() > kMaxValueLength || IsDateOrAmount(f)) return false;
    if (!TMatchHelper::Match(f, HeaderWordMatches) && !TMatchHelper::Match(f, MoreHeaderWords()) &&
        !TMatchHelper::Match(f, ExactHeaderWords(), true))
      return false;
    any = true;
    // The group's first column holds its title; the columns after it under the same
    // group are empty above, and a title to their left heads them.
    if (i < upper.size() ? Trim(upper[i]).isEmpty() : true) {
      bool titled = false;
      for (qsizetype k = std::min(i, upper.size()) - 1; k >= 0 && !titled; --k) titled = !Trim(upper[k]).isEmpty();
      if (!titled) return false;
      spills = true;
    }
  }
  if (!any || !spills) return false;
  QStringList joined = upper;
  while (joined.size() < lower.size()) joined.append(QString());
  for (qsizetype i = 0; i < lower.size(); ++i)
    if (!Trim(lower[i]).isEmpty()) joined[i] = lower[i];
  QString line;
  for (qsizetype i = 0; i < joined.size(); ++i) {
    if (i > 0) line += separator;
    QString f = joined[i];
    if (f.contains(separator) || f.contains(u'"')) f = u'"' + f.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    line += f;
  }
  lines[header] = line;
  // The lower line stays as an empty one, so the rows below keep their line numbers.
  lines[header + 1] = QString();
  return true;
}

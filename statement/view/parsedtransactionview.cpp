#include "statement/view/parsedtransactionview.h"

#include "statement/model/parsedtransaction.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactioncolumnnames.h"

#include "platform/pictureformat.h"
#include "platform/textutil.h"

#include <array>
#include <functional>

namespace {

// Whether the header starts with the check-mark column. The application identity never
// asks for it in this system, so the list has no such column.
constexpr bool kCheckColumn = false;

struct Formats {
  QString date;
  QString amount;
  QString price;
  QString quantity;
};

struct ViewState {
  bool initialized = false;
  bool headerBuilt = false;
  bool rightBuilt = false;
  QStringList header;
  QStringList right;
  std::array<std::uint8_t, static_cast<std::size_t>(TColumnKind::Count)> index{};
  Formats view;
  Formats output;
  Formats inForce;
};

ViewState& State() {
  static ViewState state;
  if (!state.initialized) {
    state.initialized = true;
    TParsedTransactionView::Initialize();
  }
  return state;
}

std::uint8_t& Index(TColumnKind kind) { return State().index[static_cast<std::size_t>(kind)]; }

QString YesNo(bool v) { return v ? QStringLiteral("yes") : QStringLiteral("no"); }

QString Amount(double v) { return FormatFloat(TParsedTransactionView::AmountFormat(), v); }

using CellRule = std::function<QString(const TParsedTransaction&)>;

// A date of 0 is no date (a text that did not read as one): its cell stays empty rather
// than showing the day the count starts from.
QString DateCell(const QString& format, TDateTime d) {
  return d == 0 ? QString() : FormatDateTime(format, d);
}

// The cell rules in the order their columns are looked up; the first kind whose position
// equals the asked one decides.
const std::vector<std::pair<TColumnKind, CellRule>>& CellRules() {
  using K = TColumnKind;
  using T = const TParsedTransaction&;
  static const std::vector<std::pair<TColumnKind, CellRule>> rules = {
      {K::RowNumber, [](T t) { return IntToStr(t.Row()); }},
      {K::Checked, [](T t) { return t.Selected() ? QStringLiteral("True") : QStringLiteral("False"); }},
      {K::Date, [](T t) { return DateCell(TParsedTransactionView::ViewDateFormat(), t.Date()); }},
      {K::EntryNumber, [](T t) { return t.Entry(); }},
      {K::Adjustment, [](T t) { return YesNo(t.IsAdjustment()); }},
      {K::AccountName, [](T t) { return t.AccountName(); }},
      {K::AccountNumber, [](T t) { return t.AccountID(); }},
      {K::AccountType, [](T t) { return t.AccountRawType(); }},
      {K::Amount, [](T t) { return Amount(t.Amount()); }},
      {K::Withdrawal, [](T t) { return t.AmountOut() == 0 ? QString() : Amount(t.AmountOut()); }},
      {K::Deposit, [](T t) { return t.AmountIn() == 0 ? QString() : Amount(t.AmountIn()); }},
      {K::Memo, [](T t) { return t.Memo(); }},
      {K::Description, [](T t) { return t.Description(); }},
      {K::Notes, [](T t) { return t.Notes(); }},
      {K::Payee, [](T t) { return t.MappedPayee(); }},
      {K::NameType, [](T t) { return t.NameType(); }},
      {K::Billable, [](T t) { return YesNo(t.Billable()); }},
      {K::CheckNumber, [](T t) { return t.CheckNum(); }},
      {K::UniqueTransactionId, [](T t) { return t.Reference(); }},
      {K::Reference, [](T t) { return t.Reference2(); }},
      {K::Currency, [](T t) { return t.Currency(); }},
      {K::BankID, [](T t) { return t.BankID(); }},
      {K::DebitCredit, [](T t) { return t.TransType(); }},
      {K::Category, [](T t) { return t.MappedCategory(); }},
      {K::Tags, [](T t) { return t.RawTag(); }},
      {K::Class, [](T t) { return t.RawClass(); }},
      {K::Address, [](T t) { return t.Address(); }},
      {K::Address2, [](T t) { return t.Address2(); }},
      {K::Cleared, [](T t) { return t.Cleared(); }},
      {K::Reimbursed, [](T t) { return t.Reimbursed(); }},
      {K::InvestmentAction, [](T t) { return t.InvestmentAction(); }},
      {K::SecurityID, [](T t) { return t.SecurityID(); }},
      {K::SecurityName, [](T t) { return t.SecurityName(); }},
      {K::Ticker, [](T t) { return t.Ticker(); }},
      {K::Price, [](T t) { return FormatFloat(TParsedTransactionView::PriceFormat(), t.Price()); }},
      {K::Rate, [](T t) { return FormatFloat(TParsedTransactionView::PriceFormat(), t.Rate()); }},
      {K::Quantity, [](T t) { return FormatFloat(TParsedTransactionView::QuantityFormat(), t.Quantity()); }},
      {K::Commission, [](T t) { return Amount(t.Commission()); }},
      {K::Balance, [](T t) { return Amount(t.Balance()); }},
      {K::Initiated, [](T t) { return DateCell(TParsedTransactionView::DateFormat(), t.InitiatedDate()); }},
      {K::SettleDate, [](T t) { return DateCell(TParsedTransactionView::DateFormat(), t.SettleDate()); }},
      {K::TradeDate, [](T t) { return DateCell(TParsedTransactionView::DateFormat(), t.TradeDate()); }},
      {K::ParentAccountID, [](T t) { return t.ParentAccountID(); }},
      {K::ParentAccountName, [](T t) { return t.ParentAccountName(); }},
      {K::ParentClass, [](T t) { return t.ParentClass(); }},
      {K::InvItem, [](T t) { return t.InvItem(); }},
      {K::Splits, [](T t) { return TParsedTransactionView::SplitsString(t); }},
  };
  return rules;
}

}  // namespace

void TParsedTransactionView::Initialize() {
  ViewState& s = State();
  s.headerBuilt = false;
  s.rightBuilt = false;
  s.header.clear();
  s.right.clear();
  s.index.fill(kNoColumn);
  // The date picture is stored with its slashes quoted, so they print as slashes whatever
  // the locale's date separator.
  s.view = {QStringLiteral("MM\"/\"DD\"/\"YYYY"), QStringLiteral(",0.00;-,0.00"),
            QStringLiteral(",0.000000;-,0.000000"), QStringLiteral(",0.000000;-,0.000000")};
  s.output = {s.view.date, QStringLiteral("0.00;-0.00"), QStringLiteral("0.000000;-0.000000"),
              QStringLiteral("0.000000;-0.000000")};
  s.inForce = s.view;
}

const QStringList& TParsedTransactionView::Header() {
  ViewState& s = State();
  if (s.headerBuilt) return s.header;
  s.headerBuilt = true;
  const TParsedTransactionColumnNames& n = ColumnNames();
  auto add = [&s](TColumnKind kind, const QString& title) {
    Index(kind) = static_cast<std::uint8_t>(s.header.size());
    s.header.append(title);
  };
  if (kCheckColumn) add(TColumnKind::Checked, n.Checked);
  add(TColumnKind::RowNumber, n.RowNumber);
  add(TColumnKind::Date, n.Date);
  add(TColumnKind::Amount, n.Amount);
  add(TColumnKind::Deposit, n.Deposit);
  add(TColumnKind::Withdrawal, n.Withdrawal);
  add(TColumnKind::Payee, n.Payee);
  add(TColumnKind::Memo, n.Memo);
  add(TColumnKind::CheckNumber, n.CheckNumber);
  add(TColumnKind::Balance, n.Balance);
  add(TColumnKind::UniqueTransactionId, n.UniqueTransactionId);
  add(TColumnKind::Currency, n.Currency);
  add(TColumnKind::BankID, n.BankID);
  add(TColumnKind::DebitCredit, n.DebitCredit);
  add(TColumnKind::AccountType, n.AccountType);
  add(TColumnKind::AccountNumber, n.AccountNumber);
  return s.header;
}

const QStringList& TParsedTransactionView::RightColumns() {
  ViewState& s = State();
  if (s.rightBuilt) return s.right;
  s.rightBuilt = true;
  const TParsedTransactionColumnNames& n = ColumnNames();
  s.right = {n.RowNumber, n.Debit,      n.Credit,     n.Amount,  n.Price,  n.Rate,
             n.Quantity,  n.Commission, n.Withdrawal, n.Deposit, n.Balance};
  return s.right;
}

QStringList TParsedTransactionView::DateAmountColumns() {
  // Built anew on each call, with the right-aligned titles, from the titles in force.
  State().rightBuilt = false;
  QStringList titles = RightColumns();
  const TParsedTransactionColumnNames& n = ColumnNames();
  titles << n.Date << n.SettleDate << n.TradeDate << n.Initiated;
  return titles;
}

std::uint8_t TParsedTransactionView::ColumnIndex(TColumnKind kind) {
  if (kind >= TColumnKind::Count) return kNoColumn;
  return Index(kind);
}

QString TParsedTransactionView::ColumnValue(const TParsedTransaction& t, int column) {
  // 255 marks "no such column", so no position from 255 on can name one.
  if (column < 0 || column >= kNoColumn) return QString();
  for (const auto& [kind, rule] : CellRules())
    if (Index(kind) == column) return rule(t);
  return QString();
}

void TParsedTransactionView::CSVRow(const TParsedTransaction& t, bool output, QStringList& row) {
  const QStringList& header = Header();
  SetFormats(output);
  row.clear();
  const int checked = ColumnIndex(TColumnKind::Checked);
  for (int i = 0; i < header.size(); ++i) {
    if (kCheckColumn && i == checked) continue;
    row.append(ColumnValue(t, i));
  }
}

QStringList TParsedTransactionView::CSVRow(const TParsedTransaction& t, bool output) {
  QStringList row;
  CSVRow(t, output, row);
  return row;
}

void TParsedTransactionView::SetFormats(bool output) {
  ViewState& s = State();
  s.inForce = output ? s.output : s.view;
}

void TParsedTransactionView::SetViewDateFormat(const QString& format) {
  State().view.date = TDateHelper::NormalizeDateFormat(format);
}
void TParsedTransactionView::SetViewAmountFormat(const QString& format) { State().view.amount = format; }
void TParsedTransactionView::SetViewPriceFormat(const QString& format) { State().view.price = format; }
void TParsedTransactionView::SetViewQuantityFormat(const QString& format) { State().view.quantity = format; }
void TParsedTransactionView::SetOutputDateFormat(const QString& format) { State().output.date = format; }
void TParsedTransactionView::SetOutputAmountFormat(const QString& format) { State().output.amount = format; }
void TParsedTransactionView::SetOutputPriceFormat(const QString& format) { State().output.price = format; }
void TParsedTransactionView::SetOutputQuantityFormat(const QString& format) {
  State().output.quantity = format;
}

const QString& TParsedTransactionView::DateFormat() { return State().inForce.date; }
const QString& TParsedTransactionView::AmountFormat() { return State().inForce.amount; }
const QString& TParsedTransactionView::PriceFormat() { return State().inForce.price; }
const QString& TParsedTransactionView::QuantityFormat() { return State().inForce.quantity; }
const QString& TParsedTransactionView::ViewDateFormat() { return State().view.date; }
const QString& TParsedTransactionView::ViewAmountFormat() { return State().view.amount; }
const QString& TParsedTransactionView::ViewPriceFormat() { return State().view.price; }
const QString& TParsedTransactionView::ViewQuantityFormat() { return State().view.quantity; }
const QString& TParsedTransactionView::OutputDateFormat() { return State().output.date; }
const QString& TParsedTransactionView::OutputAmountFormat() { return State().output.amount; }
const QString& TParsedTransactionView::OutputPriceFormat() { return State().output.price; }
const QString& TParsedTransactionView::OutputQuantityFormat() { return State().output.quantity; }

QString TParsedTransactionView::SplitsString(const TParsedTransaction& t) {
  QString out;
  for (const auto& split : t.Splits()) {
    if (!out.isEmpty()) out += QStringLiteral(", ");
    out += split->RawCategory() + QStringLiteral(": ") +
           FormatFloat(AmountFormat(), split->Amount());
  }
  return out;
}

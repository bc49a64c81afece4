// The delimited export of transactions: a file per target layout, or TAB-separated text on
// the clipboard for pasting into a batch-entry grid.

#include "statement/csv/csvhelper.h"
#include "statement/model/parsedtransaction.h"
#include "statement/text/decimalscope.h"
#include "statement/text/utils.h"
#include "statement/view/parsedtransactionview.h"

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/formatsettings.h"
#include "platform/textutil.h"

#include <QSaveFile>

namespace {

using View = TParsedTransactionView;

constexpr const char16_t* kTargets[] = {
    u"Regular CSV",
    u"XLSX Excel",
    u"XLS Excel",
    u"CSV Quickbooks Online",
    u"CSV Xero",
    u"Quicken Mac (CSV Mint)",
    u"POSH",
    u"Quickbooks Batch Checks",
    u"Quickbooks Batch Deposits",
    u"Quickbooks Batch CCard",
    u"Positive Pay",
    u"Clipboard",
    u"FreeAgent",
    u"CSV with Splits",
};
constexpr int kTargetCount = static_cast<int>(std::size(kTargets));

QStringList& Targets() {
  static QStringList targets;
  return targets;
}

// Digit runs longer than this stay text in a spreadsheet (account and card numbers).
constexpr qsizetype kMaxPlainDigits = 11;

bool AllDigits(const QString& s) {
  for (const QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return !s.isEmpty();
}

// A sign, digits and separators only: an amount, which a spreadsheet reads as a number.
bool PlainNumber(const QString& s) {
  qsizetype i = (s.startsWith(u'-') || s.startsWith(u'+')) ? 1 : 0;
  if (i >= s.size() || s[i] < u'0' || s[i] > u'9') return false;
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    if ((c < u'0' || c > u'9') && c != u'.' && c != u',') return false;
  }
  return true;
}

// Text a spreadsheet program would run as a formula when it opens the file.
bool RunsAsFormula(const QString& s) {
  if (s.isEmpty()) return false;
  const QChar c = s[0];
  const bool lead = c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
  return lead && !PlainNumber(s);
}

// A clipboard field goes into one cell of a pasted grid: its own tabs and line breaks
// would open new cells and rows.
QString ClipboardField(const QString& field) {
  QString s = field;
  for (QChar& c : s)
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  return s;
}

// A leading apostrophe makes a spreadsheet program show the text instead of running it;
// enclosing quotes alone do not stop it.
QString Guarded(const QString& field) { return RunsAsFormula(field) ? u'\'' + field : field; }

QString EnclosedField(const QString& field) {
  QString s = field;
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

// The rows of T in the target's layout; empty when the target writes none for it.
std::vector<QStringList> TargetRows(int target, const TParsedTransaction& t) {
  switch (target) {
    case ctMint:
      return {View::MintRow(t)};
    case ctQuickBooksOnline:
      return {View::QBRow(t)};
    case ctXero:
      return {View::XeroRow(t)};
    case ctPOSH:
      return {View::POSHRow(t)};
    case ctFreeAgent:
      return {View::FreeAgentRow(t)};
    case ctPositivePay: {
      int check = 0;
      if (t.Amount() < 0 && TryStrToInt(Trim(t.CheckNum()), check) && check >= 1)
        return {View::PositivePayRow(t)};
      return {};
    }
    case ctQBBatchChecks:
      return {View::QBBatchCheckRow(t)};
    case ctQBBatchCCard:
      return {View::QBBatchCCRow(t)};
    case ctQBBatchDeposits:
      return {View::QBBatchDepositRow(t)};
    case ctCSVWithSplits: {
      std::vector<QStringList> rows = {View::CSVSplitsRow(t)};
      for (const auto& s : t.Splits()) rows.push_back(View::CSVSplitsRow(*s));
      return rows;
    }
    default:
      return {View::CSVRow(t, true)};
  }
}

QStringList HeaderOf(int target) {
  switch (target) {
    case ctMint:
      return View::MintHeader();
    case ctQuickBooksOnline:
      return View::QBHeader();
    case ctXero:
      return View::XeroHeader();
    case ctPOSH:
      return View::POSHHeader();
    case ctCSVWithSplits:
      return View::CSVSplitsHeader();
    default:
      return View::CSVHeader();
  }
}

QString JoinFields(int target, const QStringList& fields, QChar c) {
  const QString separator(c);
  // The list's columns on the clipboard are pasted into a spreadsheet, which runs formulas
  // as it would from a file; the batch rows go into the accounting program's own entry grid,
  // where an apostrophe would become part of the name.
  if (target == ctClipboard)
    return JoinStrings(separator, fields, [](const QString& f) { return Guarded(ClipboardField(f)); });
  if (!TCSVHelper::IsFile(target)) return JoinStrings(separator, fields, ClipboardField);
  if (target == ctCSVWithSplits)
    return JoinStrings(separator, fields, [](const QString& f) { return EnclosedField(Guarded(f)); });
  return JoinStrings(separator, fields, [c](const QString& f) { return TCSVHelper::QuoteCSVField(f, c); });
}

}  // namespace

void TCSVHelper::FillCSVTargets(QStringList* list) {
  QStringList& targets = Targets();
  if (targets.isEmpty())
    for (const char16_t* name : kTargets) targets.append(QString::fromUtf16(name));
  if (list) *list = targets;
}

const QStringList& TCSVHelper::CSVTargets() {
  FillCSVTargets();
  return Targets();
}

bool TCSVHelper::IsFile(int CSVTarget) {
  return CSVTarget != ctClipboard && CSVTarget != ctQBBatchChecks && CSVTarget != ctQBBatchDeposits &&
         CSVTarget != ctQBBatchCCard;
}

bool TCSVHelper::HasHeader(int CSVTarget) {
  return CSVTarget != ctPositivePay && CSVTarget != ctFreeAgent && CSVTarget != ctQBBatchChecks &&
         CSVTarget != ctQBBatchDeposits && CSVTarget != ctQBBatchCCard;
}

QString TCSVHelper::QuoteCSVField(const QString& field, QChar separator) {
  const QString s = Guarded(field);
  const bool enclose = s.contains(u'\n') || s.contains(u'\r') || s.contains(u'"') ||
                       s.contains(FormatSettings().ListSeparator) || s.contains(separator) ||
                       (s.size() > kMaxPlainDigits && AllDigits(s));
  if (!enclose) return s;
  return EnclosedField(s);
}

void TCSVHelper::TransactionToCSV(int CSVTarget, const TParsedTransaction& T, QStringList& lines, QChar c) {
  for (const QStringList& row : TargetRows(CSVTarget, T)) lines.append(JoinFields(CSVTarget, row, c));
}

bool TCSVHelper::CreateCSV(int CSVTarget, const std::vector<TParsedTransaction*>& tlist,
                           const QString& filename, int Encoding) {
  if (CSVTarget < 0 || CSVTarget >= kTargetCount) return false;
  if (CSVTarget == ctXLSX || CSVTarget == ctXLS) return CreateExcel(CSVTarget, tlist, filename);
  const bool file = IsFile(CSVTarget);
  if (file && filename.isEmpty()) return false;
  const QChar separator = file ? u',' : u'\t';
  const TDecimalSeparatorScope decimal(u'.');

  QStringList lines;
  if (HasHeader(CSVTarget))
    lines.append(
        JoinFields(CSVTarget == ctCSVWithSplits ? ctRegularCSV : CSVTarget, HeaderOf(CSVTarget), separator));
  for (const TParsedTransaction* t : tlist) {
    if (!t) continue;
    // A split line that stands in the list beside its parent is written under the parent.
    if (CSVTarget == ctCSVWithSplits && t->SplitOwner()) continue;
    TransactionToCSV(CSVTarget, *t, lines, separator);
  }

  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  if (!file) return ClipboardService().SetText(text);

  QByteArray bytes;
  // The byte-order mark tells spreadsheet programs that the file is Unicode.
  if (Encoding == codepage::kUtf8) bytes = QByteArrayLiteral("\xEF\xBB\xBF");
  if (Encoding == codepage::kUtf16LE) bytes = QByteArrayLiteral("\xFF\xFE");
  if (Encoding == codepage::kUtf16BE) bytes = QByteArrayLiteral("\xFE\xFF");
  if (!codepage::IsSupported(Encoding)) return false;
  bytes += codepage::Encode(text, Encoding);
  // Written beside the target and renamed over it once every byte is on disk.
  QSaveFile out(filename);
  if (!out.open(QIODevice::WriteOnly)) return false;
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

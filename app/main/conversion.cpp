#include "app/main/conversion.h"

#include "app/dialogs/uiutils.h"
#include "platform/formatsettings.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactionview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <climits>

#include <sys/stat.h>

QString ExtractFileExt(const QString& fileName) {
  const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot < 0 || dot < slash) return QString();
  return fileName.mid(dot);
}

QString ExtractFileName(const QString& fileName) {
  const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
  return fileName.mid(slash + 1);
}

bool SameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const QFileInfo fa(a), fb(b);
  const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
  if (!ca.isEmpty() && !cb.isEmpty()) {
    if (ca == cb) return true;
    struct stat sa {}, sb {};
    return stat(QFile::encodeName(ca).constData(), &sa) == 0 && stat(QFile::encodeName(cb).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString PathLengthProblem(const QString& path) {
  // The system refuses such a name before it looks for the file, so "not found" would
  // send the user looking for a file that may well be there.
  const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
  const auto shown = [&path] {
    constexpr qsizetype kEnd = 40;  // characters shown of each end of a long name
    return path.size() <= 2 * kEnd + 1 ? path : path.left(kEnd) + QStringLiteral("...") + path.right(kEnd);
  };
  if (absolute.size() >= PATH_MAX)
    return QStringLiteral("the path is longer than the system allows (%1 bytes, at most %2): ")
               .arg(absolute.size())
               .arg(PATH_MAX - 1) +
           shown();
  for (const QByteArray& part : absolute.split('/'))
    if (part.size() > NAME_MAX)
      return QStringLiteral("a name in the path is longer than the system allows (%1 bytes, at most %2): ")
                 .arg(part.size())
                 .arg(NAME_MAX) +
             shown();
  return QString();
}

QString SameInputTwice(const QStringList& inputs) {
  // One look at each file: by its identity when it exists, else by its absolute path.
  QHash<QString, qsizetype> seen;
  for (qsizetype i = 0; i < inputs.size(); ++i) {
    const QFileInfo info(inputs[i]);
    QString key = QStringLiteral("path:") + QDir::cleanPath(info.absoluteFilePath());
    const QString canonical = info.canonicalFilePath();
    struct stat st {};
    if (!canonical.isEmpty() && stat(QFile::encodeName(canonical).constData(), &st) == 0)
      key = QStringLiteral("file:%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
    if (const auto it = seen.constFind(key); it != seen.constEnd())
      return QStringLiteral("the same input is given twice: ") + inputs[it.value()] + QStringLiteral(" and ") +
             inputs[i];
    seen.insert(key, i);
  }
  return QString();
}

QString TConversion::ProposeOutputName(const QString& loadedFileName) {
  const QString name = ExtractFileName(Trim(loadedFileName));
  if (name.isEmpty()) return QStringLiteral("file1.qbo");
  const QString ext = ExtractFileExt(name);
  const QString base = name.left(name.size() - ext.size());
  QString proposal = base + QStringLiteral(".qbo");
  if (SameText(proposal, name)) proposal = base + QStringLiteral("-new.qbo");
  return proposal;
}

QString TConversion::FinalOutputName(const QString& chosen) {
  const QString ext = ExtractFileExt(chosen);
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
    if (!t || t->Date() != 0 || t->Amount() == 0) continue;
    if (!first) first = t;
    ++count;
  }
  if (!first) return QString();
  QString text = IntToStr(static_cast<std::int64_t>(count)) +
                 (count == 1 ? QStringLiteral(" transaction has") : QStringLiteral(" transactions have")) +
                 QStringLiteral(" no date that could be read (row ") + IntToStr(first->Row());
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
  const bool newestFirst = first->Date() > last->Date();
  const TParsedTransaction* found = nullptr;
  for (const TParsedTransaction* t : transactions) {
    if (!t || t->SplitPart() || t->Date() == 0 || !t->HasBalance()) continue;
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

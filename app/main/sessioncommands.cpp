/*
 * Carries out window commands as free functions that keep no state between calls, working on the
 * session, settings or texts handed to them. The two loads clear the session before they read
 * anything into it, and the dialog functions only prepare options for the caller to show. The view
 * formats and the list separator are shared beyond the session, so a change made here is seen by
 * other code that reads them.
 */
#include "app/main/sessioncommands.h"

#include "app/dialogs/uiutils.h"
#include "app/dialogs/windowtexts.h"
#include "platform/filenames.h"
#include "app/main/iifconversion.h"
#include "app/main/mainsession.h"
#include "app/main/maintexts.h"
#include "app/main/profilestore.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "platform/folders.h"
#include "platform/formatsettings.h"
#include "platform/messagebox.h"
#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactionview.h"

#include <QFileInfo>

#include <exception>

QStringList PDFLibraryModuleFiles() {
  return {QStringLiteral("libtallyvane_pdfchar.so"), QStringLiteral("libtallyvane_pdfblock.so")};
}

bool PDFLibraryMissing(const QString& programFolder) {
  // The first missing module ends the check, so the message and the page appear once even when
  // both are gone.
  for (const QString& f : PDFLibraryModuleFiles()) {
    if (!QFileInfo::exists(programFolder + f)) {
      ShowMessage(DownloadCompleteVersionText(programFolder));
      ShellOpenURL(MyApp().DownloadWebURL);
      return true;
    }
  }
  return false;
}

TFileDialogOptions StatementOpenDialog(const QString& current, const QString& lastRun) {
  TFileDialogOptions dialog;
  dialog.Title = sOpenDialogTitle;
  dialog.Filter = StatementOpenFilter();
  dialog.AllowMultiSelect = true;
  QString text = current;
  // Only lastRun has to exist as a file. A typed name is kept even when there is no such file, so
  // its folder and name still fill the dialog.
  if (text.isEmpty() && QFileInfo(lastRun).isFile()) text = lastRun;
  if (!text.isEmpty()) {
    const QString folder = ExtractFilePath(text);
    dialog.InitialDir = (!folder.isEmpty() && QFileInfo(folder).isDir()) ? folder : DownloadsFolder();
    dialog.FileName = ExtractFileName(text);
  } else {
    dialog.InitialDir = DownloadsFolder();
  }
  return dialog;
}

bool LoadTypedFile(TMainSession& session) {
  // A copy, because the session is cleared before the name is put back and loaded.
  const QString f = session.FileName;
  if (f.isEmpty() || !QFileInfo(f).isFile()) return false;
  session.ClearForNewSelection();
  session.FileName = f;
  session.LoadFileByExtension(f);
  return true;
}

void LoadPastedText(TMainSession& session, const QString& text) {
  session.ClearForNewSelection();
  // The separator is a shared setting, so the old one is kept here and put back after the catch. A
  // paste that fails with a std::exception therefore doesn't leave TAB in force for later reads.
  const QChar listSeparator = FormatSettings().ListSeparator;
  FormatSettings().ListSeparator = u'\t';
  try {
    session.LoadFromClipboard(text);
  } catch (const std::exception&) {
    ShowMessageBox(sClipboardNotParsed, MB_ICONERROR);
  }
  FormatSettings().ListSeparator = listSeparator;
}

bool KeepMappingProfile(TMainSession& session, TStorage& s, const QString& name, const TCSVConfig& conf) {
  QString error;
  // Saving comes first: when it fails, neither the stored setting nor the options name the
  // profile.
  if (!TProfileStore::Save(session.ProfilesFolder, name, conf, error)) {
    ShowMessageBox(error, MB_ICONERROR);
    return false;
  }
  s.WriteString(QStringLiteral("CurrentProfile"), name);
  session.Options.ProfileName = name;
  return true;
}

bool ApplyViewDecimals(TMainSession& session) {
  const TMainOptions& o = session.Options;
  // The formats are set before the test for an empty list, so they also hold for transactions
  // loaded later.
  TParsedTransactionView::SetViewAmountFormat(TAmountHelper::PrepareAmountFormat(std::uint8_t(o.DecimalAmounts)));
  TParsedTransactionView::SetViewPriceFormat(TAmountHelper::PrepareAmountFormat(std::uint8_t(o.DecimalShares)));
  if (session.Transactions().empty()) return false;
  session.UpdateTransactionsView();
  return true;
}

void ApplyViewDates(TMainSession& session) {
  TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(session.Options.ShowDates));
  session.RepopulateItems();
}

TFileDialogOptions IIFOpenDialog() {
  TFileDialogOptions dialog;
  dialog.Title = QStringLiteral("Select a transaction file(s)");
  dialog.Filter = IIFOpenFilter();
  dialog.InitialDir = DownloadsFolder();
  return dialog;
}

void ConvertIIFFiles(const QStringList& files) {
  for (const QString& input : files) {
    const QString output = TIIFConversion::TargetName(input);
    // A refusal ends the whole run, not just this file: with three inputs and a "no" at the
    // second, the first stays converted and the third is not tried.
    if (QFileInfo::exists(output) && !AskYesNo(FileExistsOverwriteText(output))) return;
    QString error;
    if (!TIIFConversion::Convert(input, output, error)) {
      ShowMessageBox(sCannotOpenExcel + QStringLiteral("\n\n") + error, MB_ICONINFORMATION);
      return;
    }
    ShowMessageBox(FileCreatedText(output), MB_ICONINFORMATION);
  }
}

TFileDialogOptions FiDirOpenDialog(const QString& folder) {
  TFileDialogOptions dialog;
  dialog.Title = sSelectFiDirTitle;
  dialog.Filter = FiDirOpenFilter();
  dialog.InitialDir = folder;
  return dialog;
}

std::pair<QString, QString> MappingRuleCells(const QString& rule) {
  // The first "=" ends the key, so "A=B=C" gives "A" and "B=C", and a value may hold further ones.
  const qsizetype eq = rule.indexOf(u'=');
  if (eq < 0) return {rule, QString()};
  return {rule.left(eq), rule.mid(eq + 1)};
}

QStringList MappingRules(const std::vector<std::pair<QString, QString>>& rows) {
  QStringList rules;
  for (const auto& [key, value] : rows) {
    if (!key.isEmpty()) rules.append(QString(key).replace(u'=', u' ') + u'=' + value);
  }
  // This must follow the replacement, which can make keys equal: "A=B" and "a b" both count as "A
  // B", and the upper row wins.
  TReviewList::KeepUniqueKeys(rules);
  return rules;
}

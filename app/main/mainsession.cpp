#include "app/main/mainsession.h"

#include "app/dialogs/uiutils.h"
#include "app/main/conversion.h"
#include "app/main/maintexts.h"
#include "platform/filedialog.h"
#include "platform/filenames.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/textutil.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"
#include "statement/text/datehelper.h"

#include <QFileInfo>

#include <algorithm>

bool TMainSession::LoadSelection(const QStringList& files,
                                 const std::function<void(const QString&)>& beforeEach) {
  ClearForNewSelection();
  if (const QString twice = SameInputTwice(files); !twice.isEmpty()) {
    ShowMessageBox(twice, MB_ICONWARNING);
    return false;
  }
  for (const QString& f : files) {
    // An OFX or QIF reading replaces the list: after other files it would drop their
    // transactions without a word, so the selection stops here with the command line's words.
    const QString refusal = ReplacingFileRefusal(f);
    if (!refusal.isEmpty()) {
      ShowMessageBox(refusal, MB_ICONWARNING);
      return false;
    }
    if (beforeEach) beforeEach(f);
    FileName = f;
    LoadFileByExtension(f);
  }
  NoteRepeatedTransactions(true);
  return true;
}

QString TMainSession::NewMappingName() const {
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("Mapping") + IntToStr(n);
    if (!QFileInfo::exists(ProfileFileName(name))) return name;
  }
}

void TMainSession::SetYear(int year) {
  DefaultYear = year;
  Options.Year = year;
  if (!FLoadedFiles.isEmpty()) ReloadLoadedFiles();
  TDateHelper::SetCurrentYear(year);
  TReviewList::AdjustYear(FTransactions, year);
  UpdateTransactionsView();
}

TConvertOutcome TMainSession::Convert() {
  FConvertText.clear();
  if (Trim(Options.INTUBID).isEmpty()) {
    // The bank-ID lookup is not part of this build; the user types the id.
    ShowMessageBox(sSelectINTUBID, MB_ICONINFORMATION);
    return TConvertOutcome::NoINTUBID;
  }
  TConversion::SetOutputDateFormat(Options);
  const std::vector<TParsedTransaction*> list = FReview.PrepareTransactionList();
  if (list.empty()) {
    // Convert always answers: nothing loaded, or nothing checked.
    ShowMessageBox(FTransactions.empty() ? sNothingToConvert : sNothingCheckedToConvert, MB_ICONINFORMATION);
    return TConvertOutcome::NothingChecked;
  }
  const QString undated = TConversion::UndatedTransactions(list);
  if (!undated.isEmpty()) {
    ShowMessageBox(undated, MB_ICONWARNING);
    return TConvertOutcome::Refused;
  }
  // An account id the file cannot carry, or one two accounts share, is said before any
  // file is chosen: the user changes it under the account mapping.
  if (const QString problem = TAccountMapping::AccountIDProblem(list); !problem.isEmpty()) {
    ShowMessageBox(problem, MB_ICONWARNING);
    return TConvertOutcome::Refused;
  }

  TFileDialogOptions dialog;
  dialog.Title = sSaveDialogTitle;
  dialog.Filter = QStringLiteral("(*.qbo)|*.qbo");
  dialog.DefaultExt = QStringLiteral("qbo");
  dialog.OverwritePrompt = true;
  if (SaveInitialDir.isEmpty() && !FileName.isEmpty()) SaveInitialDir = ExtractFilePath(FileName);
  dialog.InitialDir = SaveInitialDir;
  dialog.FileName = TConversion::ProposeOutputName(FileName);
  QString chosen;
  if (!FileDialogService().SaveFile(dialog, chosen) || chosen.isEmpty()) return TConvertOutcome::Cancelled;
  SaveFileName = chosen;
  SaveInitialDir = ExtractFilePath(chosen);

  // The dialog asked about the name the user chose; the name written may differ, so ask
  // again for that one, and never write over a statement that is loaded.
  const QString output = TConversion::FinalOutputName(chosen);
  for (const QString& input : FLoadedFiles) {
    if (SameFile(input, output)) {
      ShowMessageBox(sOutputIsInput, MB_ICONWARNING);
      return TConvertOutcome::Refused;
    }
  }
  if (output != chosen && QFileInfo::exists(output) && !AskYesNo(FileExistsOverwriteText(output)))
    return TConvertOutcome::Refused;

  TConversion::ApplyWriterOptions(Options);
  const bool written = TConversion::SaveOFXFile(output, list, Options);
  if (written) {
    FConvertText = TransactionsWrittenText(
        static_cast<int>(std::count_if(list.begin(), list.end(), TOFXParser::WritesTransaction)), output);
    FHelpText = FConvertText;
  }
  // The list keeps every name as the statement wrote it; the file says so once.
  if (written && TOFXParser::LastTransliteratedCount() > 0)
    ShowMessageBox(NamesTransliteratedText(TOFXParser::LastTransliteratedCount()), MB_ICONINFORMATION);
  if (written && Options.OpenAfterSave) ShellOpenFile(output);
  FMapping.MemorizeAccountMapping();
  return written ? TConvertOutcome::Written : TConvertOutcome::Failed;
}

bool ReparsePDF(TMainSession& session) {
  const QString file = session.FileName;
  if (UpperCase(ExtractFileExt(file)) != u".PDF" || !QFileInfo(file).isFile()) return false;
  session.ClearListView();
  session.LoadFileByExtension(file);
  return true;
}

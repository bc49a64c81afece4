#include "app/main/statementselection.h"

#include "app/dialogs/uiutils.h"
#include "app/main/conversion.h"
#include "app/main/maintexts.h"
#include "platform/clock.h"
#include "platform/filenames.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/loading/rowreport.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"
#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactionview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>
#include <unordered_map>

namespace {

constexpr std::uint32_t kPumpInterval = 200;  // milliseconds
constexpr unsigned kRowsPerClockRead = 64;

}  // namespace

TStatementSelection::TStatementSelection(std::unique_ptr<TStatementReaders> readers)
    : FLoader(std::move(readers)) {}

TStatementSelection::~TStatementSelection() { FreeLoaded(); }

bool TStatementSelection::Throttle() {
  const std::uint32_t now = GetTickCount();
  if (now - FLastTick <= kPumpInterval) return false;
  FLastTick = now;
  return true;
}

void TStatementSelection::FreeLoaded() {
  FReview.Clear();
  FMapping.Clear();
  FLoaded.Clear();
  FRepeated.clear();
  TParsedTransaction::FreeAll(FTransactions);
  FTransactions.clear();
  // An OFX or QIF reader empties the list before filling it, so accounts may still own
  // transactions the list no longer names: free the accounts with all they own.
  // Newest first: each one is then found at the end of the store, so 100,000 accounts of
  // one file are freed in linear time.
  const std::vector<TParsedAccount*> accounts = TParsedAccount::Accounts();
  for (auto it = accounts.rbegin(); it != accounts.rend(); ++it) TParsedAccount::Free(*it);
  TParsedAccount::ClearAccounts();
}

void TStatementSelection::ClearListView() {
  FreeLoaded();
  FLoadList.clear();
  FLoadedFiles.clear();
  FLoader.ForgetDelimitedSources();
  FShowSourcePage = false;
}

void TStatementSelection::DropAllLoaded() {
  // Memory ran out: nothing here may need more. Accounts free what they own from the back
  // of their lists, which allocates nothing, where freeing the listed transactions would.
  FReview.Clear();
  FMapping.Clear();
  FLoaded = TLoadedStatements();
  FRepeated = {};
  FTransactions = {};
  TParsedAccount::FreeAccounts();
  FLoadList = {};
  FLoadedFiles = {};
  FLoader.DropAll();
}

void TStatementSelection::ClearForNewSelection() {
  ClearListView();
  UndoProfileOutputs();
  FLoadReport.Forget();
  FLoader.ForgetSourceText();
}

void TStatementSelection::ReportLoad(const QString& fileName, const QString& text, unsigned flags) {
  SetHint(text);
  FLoadReported = true;
  if (FLoadReport.FirstTime(fileName, text)) ShowMessageBox(text, flags);
}

TLoadOutcome TStatementSelection::LoadFileByExtension(const QString& fileName) {
  // The one place where a file that needs more memory than there is ends its load: what
  // it loaded goes, and the program goes on.
  try {
    return LoadFileByExtensionUnguarded(fileName);
  } catch (const std::bad_alloc&) {
    FByExtension = false;
    DropAllLoaded();
    FReadFailure = QStringLiteral("not enough memory to read ") + fileName;
    ShowMessageBox(NotEnoughMemoryText(fileName), MB_ICONERROR);
    return TLoadOutcome::Unreadable;
  }
}

TLoadOutcome TStatementSelection::LoadFileByExtensionUnguarded(const QString& fileName) {
  FLoadReported = false;
  FByExtension = true;
  const std::size_t before = FTransactions.size();
  FLoaded.BeforeLoad();
  const TStatementLoad load = FLoader.Load(fileName, LoadOptions(), FTransactions, *this);
  FByExtension = false;
  const TLoadOutcome outcome = load.Outcome;
  if (!load.ReadFailure.isEmpty()) FReadFailure = load.ReadFailure;
  if (!load.LoadError.isEmpty() || load.Road == TStatementRoad::PDF) FLoadError = load.LoadError;
  if (!load.PDFPassword.isEmpty()) Options.PDFPassword = load.PDFPassword;
  if (outcome == TLoadOutcome::Loaded && !FReloading) FLoadedFiles.append(fileName);
  // The help panel tells what this file gave; the delimited road says it itself. An OFX
  // or QIF file replaces the list, a PDF adds to it.
  const bool replaces = load.Road == TStatementRoad::OFXOrQIF;
  if (outcome == TLoadOutcome::Loaded) FLoaded.AfterLoad(fileName, FTransactions, replaces ? 0 : before);
  if (outcome == TLoadOutcome::Loaded && (replaces || load.Road == TStatementRoad::PDF) && !FLoadReported) {
    const std::size_t now = FTransactions.size();
    SetLoadResultHint(static_cast<int>(replaces ? now : now - std::min(before, now)));
  }
  // Filling the rows applies the payee options; the new table rows have no values yet, so
  // they change no row and the list need not be filled twice.
  UpdateTransactionsView();
  // The empty rules for new payees and categories are for the window's tables; a conversion
  // without a window never shows or keeps them, and rules without a value change nothing.
  if (!FWindowless) TReviewList::FillPayeeCategoryMapping(FTransactions, Options, true);
  UpdateAccountMapping();
  return outcome;
}

TStatementLoadOptions TStatementSelection::LoadOptions() const {
  TStatementLoadOptions o;
  o.InputEncoding = Options.InputEncoding;
  o.InputDateFormat = Options.InputDateFormat;
  o.Year = Options.Year;
  o.PDFLibrary = Options.PDFLibrary;
  o.PDFPassword = Options.PDFPassword;
  o.NoBodyDetection = Options.NoBodyDetection;
  o.ProfileName = CurrentProfileName();
  if (ProfileExists(o.ProfileName)) o.ProfileFile = ProfileFileName(o.ProfileName);
  o.Windowless = FWindowless;
  o.Quiet = FQuietLoad;
  o.KeepSource = !FReloading;
  return o;
}

int TStatementSelection::ParseDelimited(const QString& label, const QStringList& lines, bool remapOnEmpty) {
  return FLoader.ParseDelimited(label, lines, LoadOptions(), FTransactions, *this, remapOnEmpty);
}

// --- what the loader tells -------------------------------------------------------------

void TStatementSelection::ReaderNotAvailable(TStatementRoad road) {
  ShowMessageBox(road == TStatementRoad::Delimited  ? sCSVNotAvailable
                 : road == TStatementRoad::Workbook ? sExcelNotAvailable
                                                    : sStatementFileNotAvailable,
                 MB_ICONINFORMATION);
}

void TStatementSelection::ReadFailed(const QString& fileName, TStatementText::TReadFailure failure,
                                     const QString& reason) {
  // A file there but not readable names the system's reason (a PDF before its library looks
  // at it). Otherwise a file another program holds open is the common case; the other
  // reasons are said as they are.
  if (!reason.isEmpty()) {
    ReportLoad(fileName, WindowFailureText(failure, fileName) + u'\n' + reason, MB_ICONERROR);
    return;
  }
  ReportLoad(fileName,
             failure == TStatementText::TReadFailure::CannotOpen ? sCannotOpenFile
                                                                 : WindowFailureText(failure, fileName),
             MB_ICONERROR);
}

void TStatementSelection::WorkbookRefused(const QString& fileName, const QString& reason) {
  ReportLoad(fileName, sCannotOpenExcel + QStringLiteral("\n\n") + reason, MB_ICONINFORMATION);
  // The message tells the user to paste the sheet: the window shows its Paste button.
  if (!FQuietLoad && !FWindowless) FOffersPaste = true;
}

void TStatementSelection::NoTransactionTable(const QString&) {
  FNoTransactionTable = true;
  ShowMessage(sNoTransactionTable);
}

void TStatementSelection::PDFRefused(const QString& fileName, const QString& message) {
  ReportLoad(fileName, TranslatedPDFMessage(message), MB_ICONERROR);
}

void TStatementSelection::PDFWithoutTransactions(const QString& fileName, const QString& text) {
  ReportLoad(fileName, text, MB_ICONINFORMATION);
}

QString TStatementSelection::AskPDFPassword() { return ::AskPDFPassword(); }

void TStatementSelection::StatementRefused(const QString& fileName, const QString& text) {
  FreeLoaded();
  FReadFailure = text;
  ReportLoad(fileName, text, MB_ICONERROR);
}

void TStatementSelection::ReplacingTransactions() { ClearListView(); }

void TStatementSelection::PDFProgress() {
  if (PumpMessages) PumpMessages();
}

void TStatementSelection::StatementProgress(int stage, int count) {
  if (LoadProgress) LoadProgress(count);
  if (stage == kLoadProgress && Throttle() && PumpMessages) PumpMessages();
}

void TStatementSelection::DelimitedRow(unsigned rowNumber) {
  // Rows come microseconds apart: the clock is read at every 64th.
  if (++FRowsSinceClock < kRowsPerClockRead) return;
  FRowsSinceClock = 0;
  if (Throttle()) {
    SetHint(sLoadedRow + IntToStr(rowNumber));
    if (PumpMessages) PumpMessages();
  }
}

void TStatementSelection::DelimitedParsed(const TDelimitedParse& parse) {
  if (parse.ProfileDropped) Options.ProfileName.clear();
  if (Options.CreditCardSwitch == 1) {
    for (std::size_t i = parse.Before; i < FTransactions.size(); ++i) {
      if (FTransactions[i]) TReviewList::NegateAmounts(*FTransactions[i]);
    }
  }
  // A load by extension fills the list once at its end.
  if (!FByExtension) UpdateTransactionsView();
  if (parse.RemapOnEmpty && parse.Count == 0) ShowMessage(sNoTransactionsCheckSource);
  UpdateAccountMapping();
  const TCSVProfileOutputs outputs = Readers().ProfileOutputs();
  ApplyProfileOutputs(outputs);
  FLoadList.append(IntToStr(static_cast<std::int64_t>(FTransactions.size())));
  FShowSourcePage = parse.Count < 1;
  SetLoadResultHint(parse.Count);
}

void TStatementSelection::ApplyProfileOutputs(const TCSVProfileOutputs& outputs) {
  UndoProfileOutputs();
  const auto apply = [](TProfileSetting& kept, QString& option, const QString& value) {
    if (value.isEmpty()) return;
    kept.Before = option;
    kept.Set = value;
    kept.Active = true;
    option = value;
  };
  apply(FProfileBankID, Options.BankID, outputs.OutputBankID);
  apply(FProfileBranchID, Options.BranchID, outputs.OutputBranchID);
  if (TAmountHelper::IsCurrency(outputs.OutputCurrency))
    apply(FProfileCurrency, Options.Currency, outputs.OutputCurrency);
}

void TStatementSelection::UndoProfileOutputs() {
  // What a profile set belongs to the files read with it; the value from before comes
  // back, unless the user has chosen another one since.
  const auto undo = [](TProfileSetting& kept, QString& option) {
    if (kept.Active && option == kept.Set) option = kept.Before;
    kept = TProfileSetting();
  };
  undo(FProfileBankID, Options.BankID);
  undo(FProfileBranchID, Options.BranchID);
  undo(FProfileCurrency, Options.Currency);
}

void TStatementSelection::SetLoadResultHint(int count) {
  FHelpText = count < 1 ? sFileLoadedNoTransactions
                        : QString(sFileLoadedTransactions).replace(QStringLiteral("%d"), IntToStr(count));
  FLoadResultCount = std::max(0, count);
}

void TStatementSelection::RetranslateHelpText() {
  if (FLoadResultCount >= 0) SetLoadResultHint(FLoadResultCount);
}

int TStatementSelection::LoadFromClipboard(const QString& text) {
  if (!Readers().CSVAvailable()) return 0;
  FileName.clear();
  const int count = FLoader.ParsePastedText(text, LoadOptions(), FTransactions, *this);
  UpdateTransactionsView();
  TReviewList::FillPayeeCategoryMapping(FTransactions, Options, true);
  UpdateAccountMapping();
  return count;
}

QString TStatementSelection::ReplacingFileRefusal(const QString& fileName) const {
  if (FTransactions.empty() || !ReplacesListedTransactions(fileName)) return QString();
  return QStringLiteral("cannot convert ") + fileName +
         QStringLiteral(" together with the files before it: its transactions would replace theirs");
}

void TStatementSelection::NoteRepeatedTransactions(bool tell) {
  FRepeated = FLoaded.RepeatedTransactions(FTransactions);
  if (!FRepeated.empty()) {
    // The rows must stand for the transactions now listed before one is unchecked.
    UpdateTransactionsView();
    const std::vector<TReviewRow>& rows = FReview.Rows();
    for (const TRepeatedTransaction& r : FRepeated) {
      const int row = r.Repeat->Row() - 1;
      if (row >= 0 && std::size_t(row) < rows.size() && rows[std::size_t(row)].T == r.Repeat)
        FReview.SetChecked(row, false);
    }
  }
  if (!tell || FQuietLoad) return;
  QStringList said;
  if (!FRepeated.empty()) {
    // Named one by one up to a few; the list shows them all, unchecked.
    constexpr std::size_t kNamed = 5;
    QStringList named;
    for (std::size_t i = 0; i < FRepeated.size() && i < kNamed; ++i) {
      const TParsedTransaction& t = *FRepeated[i].Repeat;
      named.append(FormatDateTime(TParsedTransactionView::ViewDateFormat(), t.Date()) + u' ' +
                   FormatFloat(QStringLiteral("0.00"), t.Amount()) + u' ' +
                   (t.RawName().isEmpty() ? t.RawMemo() : t.RawName()));
    }
    if (FRepeated.size() > kNamed) named.append(QStringLiteral("..."));
    const QString count = IntToStr(static_cast<std::int64_t>(FRepeated.size()));
    said.append(
        ExtractFileName(FRepeated.front().RepeatFile) + QStringLiteral(" repeats ") + count +
        (FRepeated.size() == 1 ? QStringLiteral(" transaction of ") : QStringLiteral(" transactions of ")) +
        ExtractFileName(FRepeated.front().OriginalFile) +
        QStringLiteral(" (the same date, amount, name and reference): ") + named.join(QStringLiteral("; ")) +
        QStringLiteral(". Each is written once; check the repeated rows to write both."));
  }
  if (const QString shared = FLoaded.SharedAccountsText(); !shared.isEmpty()) said.append(shared);
  if (said.isEmpty()) return;
  const QString text = said.join(QStringLiteral("\n\n"));
  FHelpText = text;
  FLoadResultCount = -1;
  ShowMessageBox(text, MB_ICONINFORMATION);
}

QStringList TStatementSelection::LeftOutRows() const {
  std::unordered_map<const TParsedTransaction*, const TRepeatedTransaction*> repeated;
  for (const TRepeatedTransaction& r : FRepeated) repeated.emplace(r.Repeat, &r);
  // Each transaction's place in the list, made at the first row left out: most conversions
  // leave none out, and a large statement would pay for a table of all its rows.
  std::unordered_map<const TParsedTransaction*, std::size_t> index;
  bool indexed = false;
  // A row's line where its reader kept it, else its place among its file's transactions.
  const auto place = [this](const TParsedTransaction& t, std::size_t at) {
    return t.SourceLine() > 0 ? RowPlace(t)
                              : QStringLiteral(" transaction ") +
                                    IntToStr(static_cast<std::int64_t>(FLoaded.PlaceInFile(at)));
  };
  QStringList lines;
  for (const TReviewRow& row : FReview.Rows()) {
    const TParsedTransaction* t = row.T;
    if (!t || (row.Checked && !t->IsUnreadable())) continue;
    if (!indexed) {
      indexed = true;
      for (std::size_t i = 0; i < FTransactions.size(); ++i) index.emplace(FTransactions[i], i);
    }
    const auto at = index.find(t);
    const QString file = at == index.end() ? FileName : FLoaded.FileOf(at->second);
    const QString where = at == index.end() ? RowPlace(*t) : place(*t, at->second);
    QString why;
    if (t->IsUnreadable()) {
      why = UnreadableReason(*t);
    } else if (const auto r = repeated.find(t); r != repeated.end()) {
      why = QStringLiteral("the same transaction as ") + r->second->OriginalFile +
            place(*r->second->Original, r->second->OriginalIndex) +
            QStringLiteral(" (date, amount, name and reference)");
    } else if (!t->NotPosted().isEmpty()) {
      why = QStringLiteral("not yet posted (") + t->NotPosted() + u')';
    } else {
      why = QStringLiteral("not checked");
    }
    lines.append(file + where + QStringLiteral(": ") + why + QStringLiteral("; left out"));
  }
  return lines;
}

void TStatementSelection::ReloadFile() {
  // A selection that mixes delimited text with other files (a PDF and a CSV) is read again
  // whole: parsing only the delimited lines would drop the other files' transactions.
  const bool mixed = !FLoader.DelimitedSources().empty() &&
                     std::any_of(FLoadedFiles.cbegin(), FLoadedFiles.cend(),
                                 [](const QString& f) { return !IsDelimitedFileName(f); });
  if (mixed) {
    ReloadLoadedFiles();
    return;
  }
  // Text pasted from the clipboard has no file name and reloads as delimited text.
  if (IsDelimitedFileName(FileName) || (FileName.isEmpty() && !FLoader.DelimitedSources().empty())) {
    ReloadCSVFile();
  } else if (UpperCase(ExtractFileExt(FileName)) == u".PDF") {
    UpdateTransactionsView();
  } else if (!FLoadedFiles.isEmpty()) {
    ReloadLoadedFiles();
  }
}

void TStatementSelection::ReloadCSVFile() {
  if (FLoader.DelimitedSources().empty()) return;
  // Every delimited text of the selection is parsed again, not only the last one.
  const std::vector<TStatementLoader::TDelimitedSource> sources = FLoader.DelimitedSources();
  const QStringList files = FLoadedFiles;
  ClearListView();
  FLoader.SetDelimitedSources(sources);
  FLoadedFiles = files;
  FReloading = true;
  for (const TStatementLoader::TDelimitedSource& source : sources) {
    const std::size_t before = FTransactions.size();
    FLoaded.BeforeLoad();
    ParseDelimited(source.Label, source.Lines, false);
    FLoaded.AfterLoad(source.Label, FTransactions, before);
  }
  FReloading = false;
  NoteRepeatedTransactions(false);
}

void TStatementSelection::ReloadLoadedFiles() {
  const QStringList files = FLoadedFiles;
  ClearListView();
  for (const QString& f : files) LoadFileByExtension(f);
  NoteRepeatedTransactions(false);
}

QString TStatementSelection::ProfileFileName(const QString& profile) const {
  return ProfilesFolder + profile + QStringLiteral(".csvmap");
}

bool TStatementSelection::ProfileExists(const QString& profile) const {
  if (profile.isEmpty() || ProfilesFolder.isEmpty()) return false;
  // A profile is a name, never a path into another folder.
  if (profile.contains(u'/') || profile.contains(u'\\') || profile == u"." || profile == u"..") return false;
  return QFileInfo(ProfileFileName(profile)).isFile();
}

QStringList TStatementSelection::ProfileItems() const {
  QStringList items;
  if (ProfilesFolder.isEmpty()) return items;
  const QStringList files =
      QDir(ProfilesFolder)
          .entryList({QStringLiteral("*.csvmap")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  if (files.isEmpty()) return items;
  items.append(AutoProfileItem());
  for (const QString& f : files) items.append(f.left(f.size() - 7));
  return items;
}

void TStatementSelection::UpdateTransactionsView() { FReview.UpdateTransactionsView(FTransactions, Options); }

void TStatementSelection::RepopulateItems() { FReview.RepopulateItems(Options); }

void TStatementSelection::UpdateAccountMapping() {
  const TCSVProfileOutputs outputs = Readers().ProfileOutputs();
  FMapping.UpdateAccountMapping(FTransactions, FLoader.DelimitedLoaded() ? &outputs : nullptr);
  // Every load shows the end balance of what it loaded: a balance typed for an earlier
  // statement does not stay for this one. An account several statements went into closes
  // with the one that ends latest, whichever file was read last.
  FLoaded.Resolve();
  Options.StatementBalance = TConversion::ApplyStatementBalances(
      [this](const TParsedAccount& a, double& value) { return FLoaded.ChosenBalance(a, value); });
  Options.Balance = Options.StatementBalance;
}

TQuietResult TStatementSelection::LoadFromCommandLine(const QStringList& args, bool setupModeFailed) {
  try {
    return LoadFromCommandLineUnguarded(args, setupModeFailed);
  } catch (const std::bad_alloc&) {
    DropAllLoaded();
    TQuietResult result;
    result.Converted = true;
    result.Error = QStringLiteral("not enough memory to convert ") + args.join(u' ');
    return result;
  }
}

TQuietResult TStatementSelection::LoadFromCommandLineUnguarded(const QStringList& args,
                                                               bool setupModeFailed) {
  TQuietResult result;
  const TCommandLineSplit split =
      TCommandLine::Split(args, setupModeFailed, [this](const QString& p) { return ProfileExists(p); });
  if (!split.Profile.isEmpty()) {
    Options.ProfileName = split.Profile;
    ReloadFile();
  }
  if (split.Output.isEmpty()) {
    // A windowed start loads what the command line names and skips what does not exist. A
    // file named twice is loaded once, and the user is told, as a conversion would refuse it.
    QStringList distinct;
    QString twice;
    for (const QString& f : split.Inputs) {
      if (!QFileInfo(f).isFile()) continue;
      if (const QString same = SameInputTwice(distinct + QStringList{f}); !same.isEmpty()) {
        if (twice.isEmpty()) twice = same;
        continue;
      }
      distinct.append(f);
    }
    if (!twice.isEmpty()) ShowMessageBox(twice, MB_ICONWARNING);
    for (const QString& f : distinct) {
      FileName = f;
      LoadFileByExtension(f);
    }
    if (TCommandLine::IsCommandLineQuiet(args, setupModeFailed))
      result.Error = QStringLiteral("no input file before the output name ") + args.last() +
                     QStringLiteral("; nothing written");
    return result;
  }

  // A conversion writes everything it was given or nothing: a missing, unreadable or empty
  // input stops it before any output exists.
  result.Converted = true;
  FWindowless = true;
  FReview.KeepCells = false;
  FQuietLoad = true;
  const QString& output = split.Output;
  // A first argument that names neither a file nor a statement is a profile name mistyped:
  // say so, with the names there are, rather than that an input is missing.
  if (split.Profile.isEmpty() && split.Inputs.size() >= 2 &&
      TCommandLine::LooksLikeProfileName(split.Inputs[0]) && !QFileInfo::exists(split.Inputs[0])) {
    QStringList names = ProfileItems();
    if (!names.isEmpty()) names.removeFirst();  // "[auto]"
    result.Error =
        QStringLiteral("no mapping profile named ") + split.Inputs[0] +
        (names.isEmpty() ? QStringLiteral("; there are no mapping profiles in ") + ProfilesFolder
                         : QStringLiteral("; the mapping profiles are: ") + names.join(QStringLiteral(", ")));
    return result;
  }
  for (const QString& f : split.Inputs) {
    const QFileInfo info(f);
    if (!info.exists()) {
      const QString tooLong = PathLengthProblem(f);
      result.Error = tooLong.isEmpty() ? QStringLiteral("input file not found: ") + f
                                       : QStringLiteral("cannot open the input file: ") + tooLong;
      return result;
    }
    if (!info.isFile()) {
      result.Error = TStatementText::FailureText(TStatementText::TReadFailure::NotRegular, f);
      return result;
    }
    if (SameFile(f, output)) {
      result.Error = QStringLiteral("the output file is also an input: ") + f;
      return result;
    }
  }
  if (const QString twice = SameInputTwice(split.Inputs); !twice.isEmpty()) {
    result.Error = twice;
    return result;
  }
  const QFileInfo target(output);
  if (const QString tooLong = PathLengthProblem(output); !tooLong.isEmpty()) {
    result.Error = QStringLiteral("cannot write the output file: ") + tooLong;
    return result;
  }
  if (target.isDir()) {
    result.Error = QStringLiteral("the output name is a folder: ") + output;
    return result;
  }
  // A pipe or a device in the output's place would be replaced by a plain file.
  if (target.exists() && !target.isFile()) {
    result.Error = QStringLiteral("the output is not a regular file (a pipe or device): ") + output;
    return result;
  }
  for (qsizetype i = 0; i < split.Inputs.size(); ++i) {
    const QString& f = split.Inputs[i];
    const std::size_t before = FTransactions.size();
    result.Error = ReplacingFileRefusal(f);
    if (!result.Error.isEmpty()) return result;
    FileName = f;
    FReadFailure.clear();
    FLoadError.clear();
    FNoTransactionTable = false;
    const TLoadOutcome outcome = LoadFileByExtension(f);
    if (outcome == TLoadOutcome::Ignored) {
      result.Error = QStringLiteral("no reader for this file type: ") + f;
      return result;
    }
    if (outcome == TLoadOutcome::NotAvailable) {
      result.Error = QStringLiteral("this build cannot read this file type: ") + f;
      return result;
    }
    const QString reason = FLoadError.isEmpty() ? QString() : QStringLiteral(": ") + FLoadError;
    if (outcome != TLoadOutcome::Loaded) {
      result.Error =
          FReadFailure.isEmpty() ? QStringLiteral("cannot read input file: ") + f + reason : FReadFailure;
      return result;
    }
    if (FNoTransactionTable) {
      result.Error = QStringLiteral("no transaction table found in ") + f;
      return result;
    }
    if (FTransactions.size() <= before) {
      result.Error = QStringLiteral("no transactions found in ") + f + reason;
      return result;
    }
  }
  // As in the window, the readable rows are written and every row left out is named with
  // its line and reason (a row that cannot be read, one an earlier input holds too), so a
  // script tells "written" from "written, rows left out" by the exit status.
  NoteRepeatedTransactions(false);
  TConversion::SetOutputDateFormat(Options);
  const std::vector<TParsedTransaction*> list = FReview.PrepareTransactionList();
  if (list.empty()) {
    const auto unreadable = std::find_if(FTransactions.begin(), FTransactions.end(),
                                         [](const TParsedTransaction* t) { return t && t->IsUnreadable(); });
    result.Error = unreadable == FTransactions.end()
                       ? QStringLiteral("no transactions to convert; nothing written")
                       : UnreadableReport(FLoaded.FileOf(std::size_t(unreadable - FTransactions.begin())),
                                          FTransactions, std::size_t(unreadable - FTransactions.begin()));
    return result;
  }
  // The writer gets the same options the window's Convert hands it, from the stored
  // settings: otherwise the same account would get another bank id from the command line
  // and the accounting program would see two accounts.
  TConversion::ApplyWriterOptions(Options);
  // A QBO without one transaction is no conversion; the old file stays.
  if (std::none_of(list.begin(), list.end(), TOFXParser::WritesTransaction)) {
    result.Error = QStringLiteral("no transactions to convert (every amount is zero); nothing written");
    return result;
  }
  result.Error = TConversion::UndatedTransactions(list);
  if (!result.Error.isEmpty()) return result;
  if (const QString problem = TAccountMapping::AccountIDProblem(list); !problem.isEmpty()) {
    result.Error = problem + QStringLiteral(" Nothing written.");
    return result;
  }
  bool saved = false;
  try {
    saved = TConversion::SaveOFXFile(output, list, Options);
  } catch (const std::bad_alloc&) {
    result.Error = QStringLiteral("not enough memory to write the output file: ") + output;
    return result;
  }
  if (!saved) {
    const QString reason = TOFXParser::LastWriteError();
    result.Error = QStringLiteral("cannot write the output file: ") + output +
                   (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + u')');
    return result;
  }
  result.Written = true;
  result.LeftOut = LeftOutRows();
  if (const int changed = TOFXParser::LastTransliteratedCount(); changed > 0)
    result.Note =
        IntToStr(changed) + QStringLiteral(
                                " names or memos written in Latin letters: the encoding cannot hold them "
                                "(\"Unicode\" keeps them as written)");
  return result;
}

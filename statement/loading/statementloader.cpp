#include "statement/loading/statementloader.h"

#include "platform/filenames.h"
#include "platform/formatsettings.h"
#include "platform/largepages.h"
#include "platform/textutil.h"
#include "statement/csv/csvconfig.h"
#include "statement/csv/csvhelper.h"
#include "statement/csv/csvlines.h"
#include "statement/loading/excelload.h"
#include "statement/loading/pdfload.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/ofx/ofxparser.h"
#include "statement/text/datehelper.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

bool ReplacesListedTransactions(const QString& fileName) {
  const QString ext = UpperCase(ExtractFileExt(fileName));
  return ext == u".QBO" || ext == u".QIF" || ext == u".OFX" || ext == u".QFX";
}

bool IsDelimitedFileName(const QString& fileName) {
  const QString ext = UpperCase(ExtractFileExt(fileName));
  return TCSVHelper::IsExcelExtension(ext) || ext == u".CSV" || ext == u".TXT";
}

TStatementLoader::TStatementLoader(std::unique_ptr<TStatementReaders> readers)
    : FReaders(std::move(readers)) {
  if (!FReaders) FReaders = MakeStatementReaders();
}

TStatementLoader::~TStatementLoader() = default;

void TStatementLoader::ForgetDelimitedSources() {
  FDelimitedSources.clear();
  FDelimitedLoaded = false;
}

void TStatementLoader::ForgetSourceText() {
  FSourceLines.clear();
  FSourceHeader.clear();
  FSourceRows.clear();
}

void TStatementLoader::DropAll() {
  FDelimitedSources = {};
  FDelimitedLoaded = false;
  FSourceLines = {};
  FSourceHeader = {};
  FSourceRows = {};
}

TStatementLoad TStatementLoader::Load(const QString& fileName, const TStatementLoadOptions& options,
                                      std::vector<TParsedTransaction*>& transactions,
                                      TStatementLoadListener& listener) {
  TStatementLoad load;
  if (!QFileInfo(fileName).isFile()) return load;
  load.Outcome = TLoadOutcome::Ignored;
  // The name picks the reader, unless the bytes say the file is delimited text or a
  // workbook under the other's name.
  const TStatementReaderChoice choice = ChooseStatementReader(fileName);
  const TStatementContent content = choice.ContentDecided ? choice.Content : TStatementContent::Unreadable;
  load.Road = choice.Road;
  // A statement of some thousand lines fits in the pages the allocator holds already; for it,
  // large pages would only cost the first touch of 2 MB and the look through the mappings.
  // A bigger one, whatever its kind, fills many: its file's text, a workbook's model or an OFX
  // file's pieces freed along the way are taken again for the records, so the large pages
  // are asked for before the file is read.
  constexpr qint64 kLargePagesFrom = qint64(1) << 20;  // bytes of the file
  if (QFileInfo(fileName).size() >= kLargePagesFrom) platform::AllocateSmallBlocksOnLargePages();
  switch (choice.Road) {
    case TStatementRoad::Workbook:
      load.Outcome = LoadWorkbook(fileName, options, content, transactions, listener, load);
      break;
    case TStatementRoad::Delimited:
      load.Outcome = LoadDelimited(fileName, options, content, transactions, listener, load);
      break;
    case TStatementRoad::PDF:
      load.Outcome = LoadPDF(fileName, options, transactions, listener, load);
      break;
    case TStatementRoad::OFXOrQIF:
      load.Outcome = LoadStatementFile(fileName, options, transactions, listener, load);
      break;
    case TStatementRoad::None:
      break;
  }
  return load;
}

TLoadOutcome TStatementLoader::LoadDelimited(const QString& fileName, const TStatementLoadOptions& options,
                                             TStatementContent content,
                                             std::vector<TParsedTransaction*>& transactions,
                                             TStatementLoadListener& listener, TStatementLoad& load) {
  if (!FReaders->CSVAvailable()) {
    listener.ReaderNotAvailable(TStatementRoad::Delimited);
    return TLoadOutcome::NotAvailable;
  }
  QStringList lines;
  TStatementText::TReadFailure failure;
  if (!TStatementText::ReadLines(fileName, options.InputEncoding, lines, &failure)) {
    load.ReadFailure = TStatementText::FailureText(failure, fileName);
    listener.ReadFailed(fileName, failure, QString());
    return TLoadOutcome::Unreadable;
  }
  const QChar separator = FReaders->DetectFieldSeparator(lines, FormatSettings().ListSeparator);
  FReaders->JoinBrokenLines(lines, separator);
  FReaders->TrimLeadingEmptyLines(lines);
  if (UpperCase(ExtractFileExt(fileName)) == u".TXT") TStatementText::ApplyReportColumns(lines);
  if (options.ProfileName.isEmpty()) FReaders->JoinGroupedTitles(lines, separator);
  FSourceLines = lines;
  lines = QStringList();
  const int count = ParseSourceLines(ExtractFileName(fileName), options, transactions, listener, true);
  if (count == 0 && content != TStatementContent::Unreadable)
    load.LoadError = QStringLiteral("the file holds ") + DescribeStatementContent(content) +
                     QStringLiteral(", not a workbook");
  // Nobody shows the source of a conversion without a window: its text goes before the
  // output is written.
  if (options.Windowless) FSourceLines = QStringList();
  return TLoadOutcome::Loaded;
}

TLoadOutcome TStatementLoader::LoadWorkbook(const QString& fileName, const TStatementLoadOptions& options,
                                            TStatementContent content,
                                            std::vector<TParsedTransaction*>& transactions,
                                            TStatementLoadListener& listener, TStatementLoad& load) {
  if (!FReaders->CSVAvailable()) {
    listener.ReaderNotAvailable(TStatementRoad::Workbook);
    return TLoadOutcome::NotAvailable;
  }
  const QChar listSeparator = FormatSettings().ListSeparator;
  QStringList lines;
  QString reason;
  bool plainRows = false;
  // Where the layout is detected, a workbook whose active sheet holds no table (an account
  // summary) is read from its first other sheet that holds one. The test detects the layout
  // as the parse below would, and leaves the date recogniser as it found it.
  const TExcelLoad::TTableTest holdsTable = [this, listSeparator](const QStringList& sheet) {
    QStringList probe = sheet;
    const QChar separator = FReaders->DetectFieldSeparator(probe, listSeparator);
    FReaders->JoinBrokenLines(probe, separator);
    FReaders->TrimLeadingEmptyLines(probe);
    TExcelLoad::DropEmptySheetLines(probe, separator);
    const TDateHelperState saved = TDateHelper::SaveState();
    FReaders->DetectProfile(probe, TDateHelper::GetCurrentDateFormat());
    TDateHelper::RestoreState(saved);
    const TCSVConfig profile = FReaders->Profile();
    return !profile.DateField.isEmpty() &&
           (!profile.AmountField.isEmpty() || !profile.AmountInField.isEmpty() || !profile.AmountOutField.isEmpty());
  };
  bool dates1904 = false;
  const bool read = options.ProfileName.isEmpty()
                        ? TExcelLoad::ReadTableSheetLines(fileName, listSeparator, holdsTable, lines, &reason,
                                                          &plainRows, &dates1904)
                        : TExcelLoad::ReadSheetLines(fileName, listSeparator, lines, &reason, &plainRows, &dates1904);
  if (!read) {
    // A workbook under another name says what it was found to be.
    if (content != TStatementContent::Unreadable)
      reason = DescribeStatementContent(content) + QStringLiteral(" named ") + ExtractFileExt(fileName) +
               QStringLiteral(": ") + reason;
    load.ReadFailure = QStringLiteral("cannot read input file: ") + fileName + QStringLiteral(": ") + reason;
    listener.WorkbookRefused(fileName, reason);
    return TLoadOutcome::Unreadable;
  }
  const QChar separator = FReaders->DetectFieldSeparator(lines, listSeparator);
  // Rows written with the separator they are read by, whose cells hold no quote, line break
  // or odd space, give lines that no joining, unwrapping or blanking changes, and whose
  // quotes only enclose fields.
  const char16_t s = separator.unicode();
  const bool plain =
      plainRows && separator == listSeparator && s > u' ' && s != u'"' && s != 0x009D && s != 0x00A0;
  if (!plain) FReaders->JoinBrokenLines(lines, separator);
  FReaders->TrimLeadingEmptyLines(lines);
  TExcelLoad::DropEmptySheetLines(lines, separator);
  if (options.ProfileName.isEmpty()) FReaders->JoinGroupedTitles(lines, separator);
  FSourceLines = lines;
  lines = QStringList();
  const std::size_t before = transactions.size();
  std::optional<TPlainlyQuotedLinesScope> plainQuotes;
  if (plain) plainQuotes.emplace();
  // The sheet's date column may hold day numbers; no other text's does.
  struct TDaySerialsScope {
    TStatementReaders& Readers;
    ~TDaySerialsScope() { Readers.SetSheetDaySerials(TSheetDaySerials::None); }
  } daySerials{*FReaders};
  FReaders->SetSheetDaySerials(dates1904 ? TSheetDaySerials::From1904 : TSheetDaySerials::From1900);
  const int count = ParseSourceLines(ExtractFileName(fileName), options, transactions, listener, false);
  plainQuotes.reset();
  // A sheet without a statement table (nothing read, or no column of amounts and no row that
  // moves money: a schedule, a list of names) is said to be one, rather than left to Convert
  // to find every amount zero.
  const TCSVConfig profile = FReaders->Profile();
  const bool amountColumn =
      !profile.AmountField.isEmpty() || !profile.AmountInField.isEmpty() || !profile.AmountOutField.isEmpty();
  const bool movesMoney = std::any_of(transactions.begin() + std::ptrdiff_t(before), transactions.end(),
                                      TOFXParser::WritesTransaction);
  if (count == 0 || (!amountColumn && !movesMoney)) {
    load.NoTransactionTable = true;
    listener.NoTransactionTable(fileName);
  }
  if (options.Windowless) FSourceLines = QStringList();
  return TLoadOutcome::Loaded;
}

TLoadOutcome TStatementLoader::LoadPDF(const QString& fileName, const TStatementLoadOptions& options,
                                       std::vector<TParsedTransaction*>& transactions,
                                       TStatementLoadListener& listener, TStatementLoad& load) {
  // A statement's pages are read, typed and turned into records in one sweep whose memory is
  // mostly alive until its end: first touches of ordinary pages were a quarter of its time.
  platform::AllocateSmallBlocksOnLargePages();
  // A file there but not readable (no permission, locked) is no missing file: the message
  // names it with the system's reason before any PDF library looks at it.
  if (QFileInfo(fileName).isFile()) {
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly)) {
      const QString reason = probe.errorString();
      load.ReadFailure = TStatementText::FailureText(TStatementText::TReadFailure::CannotOpen, fileName) +
                         QStringLiteral(" (") + reason + u')';
      if (!options.Quiet) listener.ReadFailed(fileName, TStatementText::TReadFailure::CannotOpen, reason);
      return TLoadOutcome::Unreadable;
    }
  }
  return LoadPDFStatement(fileName, options, transactions, load.LoadError, load.PDFPassword, listener);
}

TLoadOutcome TStatementLoader::LoadStatementFile(const QString& fileName,
                                                 const TStatementLoadOptions& options,
                                                 std::vector<TParsedTransaction*>& transactions,
                                                 TStatementLoadListener& listener, TStatementLoad& load) {
  if (!QFileInfo(fileName).isFile()) return TLoadOutcome::NoFile;
  if (!FReaders->StatementFilesAvailable()) {
    listener.ReaderNotAvailable(TStatementRoad::OFXOrQIF);
    return TLoadOutcome::NotAvailable;
  }
  QStringList lines;
  TStatementText::TReadFailure failure;
  // Without a window nobody sees the lines: an OFX text comes in pieces the reader lets go
  // of as it reads them.
  const bool pieces = options.Windowless && IsOFXFileName(fileName);
  if (!(pieces ? TStatementText::ReadMarkupPieces(fileName, lines, &failure)
               : TStatementText::ReadLines(fileName, QStringLiteral("[auto]"), lines, &failure))) {
    load.ReadFailure = TStatementText::FailureText(failure, fileName);
    listener.ReadFailed(fileName, failure, QString());
    return TLoadOutcome::Unreadable;
  }
  if (!options.Windowless) FSourceLines = lines;
  // The reader replaces the list; what the earlier files of the selection loaded goes with
  // its accounts and mapping rows, so no stale account is written or proposed.
  listener.ReplacingTransactions();
  TLoadCallback progress = [&transactions, &listener](int stage, int) {
    listener.StatementProgress(stage, static_cast<int>(transactions.size()));
    return true;
  };
  // A QIF file's dates that read in either order go the way the same dates of a delimited
  // text go: by the input date order, never by the locale.
  TDateHelper::SetPreferredDateFormat(options.InputDateFormat);
  FReaders->ParseStatementByExtension(fileName, lines, transactions, progress);
  // A statement that ends before its structure does (a download that broke off) or whose
  // balance is no amount would convert to fewer transactions or another balance than the
  // bank's: none of it is kept, and the reason is said.
  if (const QString problem = FReaders->StatementReadProblem(); !problem.isEmpty()) {
    load.ReadFailure =
        fileName + QStringLiteral(": ") + problem + QStringLiteral("; nothing is read from it");
    listener.StatementRefused(fileName, load.ReadFailure);
    return TLoadOutcome::Unreadable;
  }
  if (TDateHelper::RescanNeeded()) {
    TDateHelper::SetConfirmedAsPreferredDateFormat();
    for (TParsedTransaction* t : transactions) {
      TDateTime d = 0;
      if (t && TDateHelper::ConvertDate(t->RawDate(), d, 0)) t->SetDate(d);
    }
    // A range only widens while dates are set: the statement's first and last dates are
    // taken again from the dates now read.
    for (TParsedAccount* a : TParsedAccount::Accounts())
      if (a) a->RefreshMinMaxDate();
  }
  // What no reading dated is shown as unreadable, never dated by the day of the conversion.
  for (TParsedTransaction* t : transactions) {
    if (!t || t->Date() != 0) continue;
    constexpr qsizetype kMaxQuoted = 40;  // characters
    t->AddUnreadable(t->RawDate().isEmpty()
                         ? QStringLiteral("date (missing)")
                         : QStringLiteral("date \"") + t->RawDate().left(kMaxQuoted) + u'"');
  }
  return TLoadOutcome::Loaded;
}

int TStatementLoader::ParseDelimited(const QString& label, const QStringList& lines,
                                     const TStatementLoadOptions& options,
                                     std::vector<TParsedTransaction*>& transactions,
                                     TStatementLoadListener& listener, bool remapOnEmpty) {
  FSourceLines = lines;
  return ParseSourceLines(label, options, transactions, listener, remapOnEmpty);
}

int TStatementLoader::ParsePastedText(const QString& text, const TStatementLoadOptions& options,
                                      std::vector<TParsedTransaction*>& transactions,
                                      TStatementLoadListener& listener) {
  QStringList lines = TStatementText::SplitLines(text);
  FReaders->TrimLeadingEmptyLines(lines);
  return ParseDelimited(QStringLiteral("Clipboard"), lines, options, transactions, listener, true);
}

int TStatementLoader::ParseSourceLines(const QString& label, const TStatementLoadOptions& options,
                                       std::vector<TParsedTransaction*>& transactions,
                                       TStatementLoadListener& listener, bool remapOnEmpty) {
  QStringList& lines = FSourceLines;
  FReaders->SetNoBodyDetection(options.NoBodyDetection);
  // A conversion without a window parses each text once and never shows it.
  FReaders->SetReleaseReadLines(options.Windowless);
  TDateHelper::SetPreferredDateFormat(options.InputDateFormat);
  TDateHelper::ConsiderDotAsSeparator(true);
  TDateHelper::DateDotSeparatorConfirmed(false);
  FDelimitedLoaded = true;
  if (!options.ProfileName.isEmpty()) {
    if (!options.ProfileFile.isEmpty())
      FReaders->LoadProfile(options.ProfileFile, TDateHelper::GetCurrentDateFormat());
  } else {
    FReaders->DetectProfile(lines, TDateHelper::GetCurrentDateFormat());
  }
  // A conversion without a window never reloads and shows no source table.
  if (options.KeepSource && !options.Windowless) FDelimitedSources.push_back({label, lines});

  TDelimitedParse parse;
  parse.Before = transactions.size();
  parse.RemapOnEmpty = remapOnEmpty;
  auto header = [this](const QStringList& h) {
    FSourceHeader = h;
    FSourceRows.clear();
  };
  auto row = [this, &options, &listener](unsigned rowNumber, const QStringList&, const QStringList& fields) {
    listener.DelimitedRow(rowNumber);
    if (!options.Windowless) FSourceRows.push_back(fields);
  };
  parse.Count = FReaders->ParseCSVLines(lines, label, header, row, transactions);
  if (parse.Count == 0) {
    parse.ProfileDropped = true;
    FReaders->DetectProfile(lines, TDateHelper::GetCurrentDateFormat());
    parse.Count = FReaders->ParseCSVLines(lines, label, header, row, transactions);
  }
  listener.DelimitedParsed(parse);
  return parse.Count;
}

#include "app/main/pdfload.h"

#include "app/dialogs/uiutils.h"
#include "platform/filenames.h"
#include "app/main/maintexts.h"
#include "pdf/tables/parserstate.h"
#include "app/main/windowreport.h"
#include "pdf/tables/pdfstatementparser.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "platform/messagebox.h"
#include "platform/textutil.h"

#include <QFileInfo>
#include "statement/text/datehelper.h"

QString sNoPDFTransactions = QStringLiteral(
    "I could not find any transactions in this PDF file. It may not be a statement, or its layout is not one "
    "I "
    "can read.");

const QStringList& PDFLibraryDisplayNames() {
  // "Foxit" is read by the block-level module over MuPDF, "PDFium" by the character-level
  // module over poppler.
  static const QStringList names{QStringLiteral("MuPDF"), QStringLiteral("poppler")};
  return names;
}

TLoadOutcome LoadPDFStatement(const QString& fileName, TMainOptions& options,
                              std::vector<TParsedTransaction*>& transactions, bool quiet, QString& error,
                              const std::function<void()>& pumpMessages,
                              const std::function<void(const QString& text, unsigned flags)>& report) {
  error.clear();
  auto show = [&](const QString& text, unsigned flags) {
    if (quiet) return;
    if (report) {
      report(text, flags);
    } else {
      ShowMessageBox(text, flags);
    }
  };
  TDateHelper::SetCurrentYear(options.Year);
  TDateHelper::SetPreferredDateFormat(options.InputDateFormat);
  // Each statement names its own year and date separator; what the one loaded before it
  // said does not carry over. The year box is the year of a statement that names none.
  DefaultYear = options.Year > 0 ? options.Year : TDateHelper::CurrentYear();
  DefaultMonth = 0;
  TDateHelper::DateDotSeparatorConfirmed(false);
  SetLastPDFPassword(options.PDFPassword);
  QStringList libraries;
  TPDFStatementParser::FillPDFLibraries(libraries);
  // An index of -1 (nothing chosen) arrives as 255 and reads with the block library.
  TPDFStatementParser parser(static_cast<std::uint8_t>(options.PDFLibrary));
  std::vector<TParsedTransaction*> found;
  // A quiet conversion has nobody to ask: a protected file opens with the remembered
  // password or not at all.
  TPDFAskForPassword ask;
  if (!quiet) ask = [] { return AskPDFPassword(); };
  auto progress = [&](int, const QString&) {
    if (pumpMessages) pumpMessages();
  };
  if (!parser.Parse(fileName, found, progress, ask, {})) {
    error = parser.LastMessage();
    show(TranslatedPDFMessage(error), MB_ICONERROR);
    return TLoadOutcome::Unreadable;
  }
  // A statement the parser took for a card statement (its card words) is a card account,
  // unless the statement named another type.
  if (StatementType == stCreditCard)
    for (TParsedTransaction* t : found)
      if (t && t->Account() && t->Account()->AccountType() == 0) t->Account()->SetAccountType(atCreditCard);
  transactions.insert(transactions.end(), found.begin(), found.end());
  if (!found.empty()) {
    if (!GetLastPDFPassword().isEmpty()) options.PDFPassword = GetLastPDFPassword();
    return TLoadOutcome::Loaded;
  }
  error = parser.Outcome() == TPDFParseOutcome::NoText ? sNoPDFText : sNoPDFTransactions;
  show(error, MB_ICONINFORMATION);
  return TLoadOutcome::Loaded;
}

bool ReparsePDF(TMainSession& session) {
  const QString file = session.FileName;
  if (UpperCase(ExtractFileExt(file)) != u".PDF" || !QFileInfo(file).isFile()) return false;
  session.ClearListView();
  session.LoadFileByExtension(file);
  return true;
}

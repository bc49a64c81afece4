#include "app/main/maintexts.h"

#include "app/dialogs/windowtexts.h"
#include "app/services/myapp.h"
#include "platform/textutil.h"
#include "statement/model/parsedaccount.h"
#include "statement/view/parsedtransactioncolumnnames.h"
#include "statement/view/parsedtransactionview.h"

#include <QUrl>

#include <utility>

QString sTransactions = QStringLiteral("Transactions");
QString sFileLoadedNoTransactions =
    QStringLiteral("The file is loaded, but no bank or credit card transactions are found.");
QString sFileLoadedTransactions =
    QStringLiteral("The file is loaded and %d bank or credit card transactions are found.");
QString sCannotOpenFile =
    QStringLiteral("Cannot open the file. If you have it opened in Excel, please close it first.");
QString sAllFiles = QStringLiteral("All Files");
QString sSelectFolder = QStringLiteral("Select a folder to save data file");
QString sFileNamePlaceholder = QStringLiteral("Type a file name here or browse and load...");
QString sAuto = QStringLiteral("auto");

QString sLoadedRow = QStringLiteral("Loaded row: ");
QString sNoTransactionsCheckSource =
    QStringLiteral("I could not find any transactions in this file. Please check the source tab.");
QString sCannotOpenExcel = QStringLiteral(
    "It looks like I cannot open this excel file. Please make sure it is not opened in Excel right now, "
    "otherwise save it as CSV or copy to clipboard (press CTRL+A, then CTRL+C) and click Paste from "
    "clipboard here.");
QString sSelectINTUBID =
    QStringLiteral("Please select allowed INTU.BID or enter default value 3000 for US and 2 for Canada.");
const QString sDownloadCompleteVersion = QStringLiteral("Please download complete version from ");
QString sExcelNotAvailable = QStringLiteral(
    "Excel workbooks cannot be read by this build. Please save the sheet as CSV and load that file.");
QString sCSVNotAvailable = QStringLiteral("CSV and TXT statements cannot be read by this build.");
QString sStatementFileNotAvailable =
    QStringLiteral("OFX, QFX, QBO and QIF statements cannot be read by this build.");
QString sMappingDialogNotAvailable =
    QStringLiteral("The mapping editor is not available in this build.");
QString sUpdatesNotInThisBuild = QStringLiteral("Checking for updates is not available in this build.");
QString sDuplicateMappingKey =
    QStringLiteral("The table already has a rule for \"%1\". Each input is listed once: change that rule instead.");
QString DuplicateMappingKeyText(const QString& key) { return QString(sDuplicateMappingKey).replace(QStringLiteral("%1"), key); }
QString sOutputIsInput =
    QStringLiteral("This file is one of the loaded statements. Please choose another name for the QBO file.");

QString sNoTransactionTable = QStringLiteral(
    "No transaction table found in this workbook: no column of dates and amounts. Please check the source "
    "tab.");
QString sNamesTransliterated = QStringLiteral(
    "%d names or memos were written in Latin letters because the chosen encoding cannot hold them. Choose "
    "the encoding \"Unicode\" to keep them as written.");

QString NamesTransliteratedText(int count) {
  return QString(sNamesTransliterated).replace(QStringLiteral("%d"), IntToStr(count));
}

QString sFileExistsOverwrite = QStringLiteral("File %s exists. Overwrite?");
QString sFileCreated = QStringLiteral("%s is created.");

namespace {
// The name goes in once, where the text has %s; a name holding "%s" itself stays as it is.
QString WithName(const QString& format, const QString& fileName) {
  const qsizetype at = format.indexOf(QStringLiteral("%s"));
  if (at < 0) return format + u' ' + fileName;
  return format.left(at) + fileName + format.mid(at + 2);
}
}  // namespace

QString FileExistsOverwriteText(const QString& fileName) { return WithName(sFileExistsOverwrite, fileName); }

QString FileCreatedText(const QString& fileName) { return WithName(sFileCreated, fileName); }

QString AutoProfileItem() { return u'[' + sAuto + u']'; }

QString sOpenDialogTitle = QStringLiteral("Select a transaction file(s)");
QString sSaveDialogTitle = QStringLiteral("Save data to...");
QString sClipboardNotParsed = QStringLiteral("Could not parse what is in clipboard");
QString sClipboardEmpty =
    QStringLiteral("Clipboard appears to be empty. Please your data to clipboard first");
QString sAddEditTranslation = QStringLiteral("Add/Edit translation...");
QString sSubmitTranslation = QStringLiteral("Submit selected translation");

QString TransactionsTabText(int count) { return sTransactions + QStringLiteral(" (") + IntToStr(count) + u')'; }

QString AccountMappingTitle(const QString& label) {
  return label == TParsedAccount::GetAccountLabel(QString(), QString(), QString()) ? sDefaultAccountTitle : label;
}

QString DownloadCompleteVersionText(const QString& programFolder) {
  const QString host = QUrl(MyApp().DownloadWebURL).host();
  return sDownloadCompleteVersion + (host.isEmpty() ? MyApp().DownloadWebURL : host) + QStringLiteral(", ") +
         programFolder;
}

QStringList ListColumnTitles() {
  // The view's columns under the titles in force, so a translation renames them.
  static const std::pair<TColumnKind, QString TParsedTransactionColumnNames::*> kTitles[] = {
      {TColumnKind::RowNumber, &TParsedTransactionColumnNames::RowNumber},
      {TColumnKind::Date, &TParsedTransactionColumnNames::Date},
      {TColumnKind::Amount, &TParsedTransactionColumnNames::Amount},
      {TColumnKind::Deposit, &TParsedTransactionColumnNames::Deposit},
      {TColumnKind::Withdrawal, &TParsedTransactionColumnNames::Withdrawal},
      {TColumnKind::Payee, &TParsedTransactionColumnNames::Payee},
      {TColumnKind::Memo, &TParsedTransactionColumnNames::Memo},
      {TColumnKind::CheckNumber, &TParsedTransactionColumnNames::CheckNumber},
      {TColumnKind::Balance, &TParsedTransactionColumnNames::Balance},
      {TColumnKind::UniqueTransactionId, &TParsedTransactionColumnNames::UniqueTransactionId},
      {TColumnKind::Currency, &TParsedTransactionColumnNames::Currency},
      {TColumnKind::BankID, &TParsedTransactionColumnNames::BankID},
      {TColumnKind::DebitCredit, &TParsedTransactionColumnNames::DebitCredit},
      {TColumnKind::AccountType, &TParsedTransactionColumnNames::AccountType},
      {TColumnKind::AccountNumber, &TParsedTransactionColumnNames::AccountNumber},
  };
  QStringList titles = TParsedTransactionView::Header();
  for (const auto& [kind, member] : kTitles) {
    const int i = TParsedTransactionView::ColumnIndex(kind);
    if (i < titles.size()) titles[i] = ColumnNames().*member;
  }
  return titles;
}

QString StatementOpenFilter() {
  return QStringLiteral(
             "(CSV, Excel, PDF, QIF, QFX, OFX, QBO, "
             "QMTF)|*.CSV;*.TXT;*.XLS*;*.PXL;*.HTM*;*.TAB;*.PDF;*.QFX;*.QBO;*.OFX;"
             "*.QIF;*.OFC;*.QMTF|%s (*.*)|*.*")
      .replace(QStringLiteral("%s"), sAllFiles);
}

QString FiDirOpenFilter() {
  return sFiDirFilterName + QStringLiteral(" (fidir*.txt)|fidir*.txt|") + sAllFiles + QStringLiteral(" (*.*)|*.*");
}

QString IIFOpenFilter() { return QStringLiteral("(CSV, Excel)|*.CSV;*.XLS*;*.PXL|") + sAllFiles + QStringLiteral(" (*.*)|*.*"); }

QString NoBankDirectoryText(const QString& notFound, const QStringList& searched) {
  return notFound + QStringLiteral("\n\n") + sLookedForFiDirIn + u'\n' + searched.join(u'\n') +
         QStringLiteral("\n\n") + sChooseFiDirFile;
}

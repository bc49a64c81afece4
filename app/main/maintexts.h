#pragma once
// The texts the main window shows. Those with a translation key are process-wide so that
// the window's translation can replace them.

#include <QString>
#include <QStringList>

extern QString sTransactions;              // 10015
extern QString sFileLoadedNoTransactions;  // 10027
extern QString sFileLoadedTransactions;    // 10028, %d is the count
extern QString sCannotOpenFile;            // 10049
extern QString sAllFiles;                  // 10066
extern QString sSelectFolder;              // 10092
extern QString sFileNamePlaceholder;       // 10211
extern QString sAuto;                      // 10421, shown as "[" + text + "]"

// Texts keyed in the block of windowtexts.h (10581 and on); the missing-library notice is
// shown before any language is chosen and stays as it is.
extern QString sLoadedRow;
extern QString sNoTransactionsCheckSource;
extern QString sCannotOpenExcel;
extern QString sSelectINTUBID;
extern const QString sDownloadCompleteVersion;
// What this build says for a file whose reader it does not have.
extern QString sExcelNotAvailable;
extern QString sCSVNotAvailable;
extern QString sStatementFileNotAvailable;
extern QString sMappingDialogNotAvailable;
extern QString sUpdatesNotInThisBuild;
// A key typed into a mapping table that another row of it holds already.
extern QString sDuplicateMappingKey;
QString DuplicateMappingKeyText(const QString& key);
// The save dialog chose a loaded statement as the output.
extern QString sOutputIsInput;
// "File " + name + " exists. Overwrite?"; the translatable form holds %s for the name.
extern QString sFileExistsOverwrite;
QString FileExistsOverwriteText(const QString& fileName);
// name + " is created."
extern QString sFileCreated;
QString FileCreatedText(const QString& fileName);

// A workbook whose sheet holds no table of transactions (no amount column, nothing that
// moves money).
extern QString sNoTransactionTable;
// After Convert: %d names and memos were written in Latin letters because the chosen
// encoding cannot hold them.
extern QString sNamesTransliterated;
QString NamesTransliteratedText(int count);

// "[auto]" from the translatable text.
QString AutoProfileItem();

// Titles of the open and save dialogs, and the clipboard messages.
extern QString sOpenDialogTitle;     // 10043
extern QString sSaveDialogTitle;     // 10044
extern QString sClipboardNotParsed;  // 10203
extern QString sClipboardEmpty;      // 10204
// The fixed entries of the Language menu, which is made again each time it opens.
extern QString sAddEditTranslation;  // 10037
extern QString sSubmitTranslation;   // 10048

// The first tab while a load runs: "Transactions (n)" with the transactions listed so far.
QString TransactionsTabText(int count);
// The title of an account's mapping row: its label, in the language in force for the
// account that has no name, id or type.
QString AccountMappingTitle(const QString& label);
// The notice of a missing PDF library: where to download the complete version (the maker's
// site by its host name) and the folder the libraries belong in.
QString DownloadCompleteVersionText(const QString& programFolder);
// The list's column titles in the language in force, in the view's column order.
QStringList ListColumnTitles();
// The filters of the statement open dialog, of the bank-ID directory's and of the IIF
// command's.
QString StatementOpenFilter();
QString FiDirOpenFilter();
QString IIFOpenFilter();
// No accounting program's bank-ID directory was found: notFound, the places looked in, and
// the offer to name the file.
QString NoBankDirectoryText(const QString& notFound, const QStringList& searched);

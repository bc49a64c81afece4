#pragma once
// What the main window says after the user did something: the count of the status bar,
// the outcome of a conversion, a load failure (shown once as a message, then only in the
// help panel), and the address of a link the desktop could not open. No widgets: the
// window shows the texts, tests read them.

#include "app/main/reviewlist.h"
#include "statement/loading/statementtext.h"

#include <QString>
#include <QStringList>

#include <set>
#include <utility>
#include <vector>

// The status bar: "11 of 12 checked"; %1 the checked, %2 the listed transactions.
extern QString sCheckedCount;           // 10640
// After Convert: %1 the transactions written, %2 the file.
extern QString sTransactionsWritten;    // 10641
// Convert with nothing loaded, and with every row unchecked.
extern QString sNothingToConvert;       // 10642
extern QString sNothingCheckedToConvert;  // 10643
// A web address or a folder the desktop could not open, followed by it on a line of its own.
extern QString sCannotOpenAddress;      // 10644
extern QString sCannotOpenFolder;       // 10645

// Why a file could not be read, as the window says it; %1 is the file. The command line
// keeps the plain English of TStatementText::FailureText.
extern QString sFileNotFound;           // 10651
extern QString sFileNotRegular;         // 10652
extern QString sFileTooBig;             // 10653
extern QString sFileCannotOpenReason;   // 10654
extern QString sFileReadError;          // 10655
extern QString sFileNotText;            // 10656
extern QString sFileNotReadable;        // 10657
// The PDF libraries' messages; %1 is the library's own reason.
extern QString sPDFNotFound;            // 10658
extern QString sPDFLibraryMissing;      // 10659
extern QString sPDFPasswordRefused;     // 10660
extern QString sPDFDamaged;             // 10661
extern QString sPDFNotRead;             // 10662
extern QString sNotEnoughMemoryToRead;  // 10663, %1 is the file
extern QString sPDFUnsupportedEncryption;  // 10664
extern QString sPDFNoPages;             // 10665
// A refused page: %1 its number, %2 its size ("1e+20 x 1").
extern QString sPDFPageSizeRefused;     // 10666
extern QString sPDFPageTextRefused;     // 10667, %1 the page

QString WindowFailureText(TStatementText::TReadFailure failure, const QString& fileName);
// A message of the PDF import in the language in force; a message it does not know stays.
QString TranslatedPDFMessage(const QString& message);
QString NotEnoughMemoryText(const QString& fileName);

QString CheckedCountText(int checked, int listed);
// The same over the review list's rows.
QString CheckedCountText(const std::vector<TReviewRow>& rows);
QString TransactionsWrittenText(int count, const QString& fileName);
QString CannotOpenAddressText(const QString& address);
QString CannotOpenFolderText(const QString& folder);

// Opens address with the desktop; when it cannot, says so in a message whose text shows the
// address, so the user can copy it. True when the desktop took it.
bool OpenAddressOrShow(const QString& address);
// The same for a folder of the file manager.
bool ExploreFolderOrShow(const QString& folder);

// The messages of loads: a failure of a file is shown in a message box the first time it
// comes; a reload of the same file (another date order or PDF library) gives the same
// failure again, which then goes only to the help panel. A new selection of files forgets
// what was shown.
class TLoadReport {
 public:
  // True when the message is to be shown as a box (the first time for this file and text).
  bool FirstTime(const QString& fileName, const QString& text);
  void Forget() { FShown.clear(); }

 private:
  std::set<std::pair<QString, QString>> FShown;
};

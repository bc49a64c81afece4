#pragma once
// The values of the main window's input, review and output controls that the load,
// review, mapping and conversion logic works with. The window keeps its controls and this
// record in step; the quiet conversion fills it from the settings alone.

#include <QString>
#include <QStringList>

// The supported account types a bank is assumed to accept until the lookup says otherwise.
inline const QString kDefaultINTUBIDSupports =
    QStringLiteral("CHECKING,SAVINGS,CREDITLINE,CREDITCARD,INVESTMENT");

struct TMainOptions {
  // --- input ---
  QString ProfileName;  // empty: "[auto]"
  QString InputDateFormat = QStringLiteral("M/D/Y");
  int Year = 0;  // "Set year if missing"; 0 until creation sets it
  int PDFLibrary = 0;
  QString PDFPassword;
  QString InputEncoding = QStringLiteral("[auto]");
  int CreditCardSwitch = 0;      // 0 Negative, 1 Positive
  bool NoBodyDetection = false;  // "Parse as is"
  // --- review ---
  bool SwitchPayeeMemo = false;
  bool AllowEmptyName = false;
  bool DuplicateMemoPayee = true;  // "Get Memo from Name"
  QString ShowDates = QStringLiteral("MM/DD/YYYY");
  int DecimalAmounts = 2;
  int DecimalShares = 6;
  QStringList PayeeMapping;  // name=value rules
  QStringList PayeeCategoryMapping;
  QStringList CategoryMapping;
  // --- output ---
  QString INTUBID;
  QString INTUBIDSupports = kDefaultINTUBIDSupports;
  QString Currency = QStringLiteral("USD");
  bool ForceCurrency = false;
  QString Balance = QStringLiteral("0.00");
  // The end balance the last load took from the statement, as the box showed it: a box
  // that still shows it leaves every account its own closing balance.
  QString StatementBalance = QStringLiteral("0.00");
  QString BankID;
  QString BranchID;
  QString OutputEncoding = QStringLiteral("Western");
  bool DeterministicReference = false;
  bool RegenerateReferences = false;
  bool DecimalComma = false;
  bool OpenAfterSave = false;
  QString OutputCSVDateFormat = QStringLiteral("YYYY-MM-DD");
};

// The entries of the window's fixed choice boxes.
const QStringList& InputDateFormatItems();  // "M/D/Y", "D/M/Y", "Y/M/D"
const QStringList& InputEncodingItems();    // "[auto]", "Western (ANSI)", ...
const QStringList& ShowDatesItems();        // "MM/DD/YYYY", ...
const QStringList& OutputEncodingItems();   // "Western", "Unicode", "Hebrew", "Japanese"
const QStringList& PDFLibraryItems();       // "Foxit", "PDFium"

// The country defaults of the "US" and "Canada" buttons.
void ApplyUSDefaults(TMainOptions& o);
void ApplyCanadaDefaults(TMainOptions& o);

#pragma once
// The PDF road of the main window and of the quiet conversion: a statement PDF read through
// the chosen library into transactions appended to the window's list.

#include "app/main/mainoptions.h"
#include "app/main/mainsession.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TParsedTransaction;

// The names shown for the two library choices, in the order of the stored values "Foxit"
// and "PDFium": the libraries this build really reads PDFs with.
const QStringList& PDFLibraryDisplayNames();

// Reads fileName with options' library and password and appends what it finds to
// transactions. In the window a protected file asks for its password; in a quiet
// conversion (quiet true) nothing is asked and nothing shown: a failure leaves its reason
// in error. The password that opened the file goes back into options. A message of the
// window goes to report when given, else to a message box.
TLoadOutcome LoadPDFStatement(const QString& fileName, TMainOptions& options,
                              std::vector<TParsedTransaction*>& transactions, bool quiet, QString& error,
                              const std::function<void()>& pumpMessages,
                              const std::function<void(const QString& text, unsigned flags)>& report = {});

// When the session's file is an existing PDF: clears the list and reads the file again with
// the current options (another library or date order). False when there is no PDF.
bool ReparsePDF(TMainSession& session);

// Shown when a PDF has text but no statement table was found in it.
extern QString sNoPDFTransactions;

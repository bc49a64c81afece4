#pragma once
// The PDF road of the statement loader: a statement PDF read through the chosen library into
// transactions appended to the list.

#include "statement/loading/statementload.h"

#include <QString>
#include <QStringList>

#include <vector>

class TParsedTransaction;

// The names shown for the two library choices, in the order of the stored values "Foxit"
// and "PDFium": the libraries this build really reads PDFs with.
const QStringList& PDFLibraryDisplayNames();

// Reads fileName with options' library and password and appends what it finds to
// transactions. Outside a quiet load a protected file asks the listener for its password and
// a failure is told to it; in a quiet load nothing is asked and nothing told. A failure
// leaves its reason in error. The password that opened the file goes into password.
TLoadOutcome LoadPDFStatement(const QString& fileName, const TStatementLoadOptions& options,
                              std::vector<TParsedTransaction*>& transactions, QString& error,
                              QString& password, TStatementLoadListener& listener);

// Shown when a PDF has no text, and when it has text but no statement table was found in it.
extern QString sNoPDFText;
extern QString sNoPDFTransactions;

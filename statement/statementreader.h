#pragma once
// Chooses the reader for the lines of a loaded statement file by the file's extension.

#include "statement/model/loadcallback.h"

#include <QString>
#include <QStringList>

#include <vector>

class TParsedTransaction;

// OFX, QFX, OFC, QBO and ASO files go to the OFX reader, QIF and QMTF files to the QIF
// reader (extensions compared without regard to case). Returns the number of transactions
// read; 0, with transactions untouched, for any other extension. aDateFormat and aCurrency
// are passed to the QIF reader only.
int ParseStatementByExtension(const QString& aFileName, const QStringList& list,
                              std::vector<TParsedTransaction*>& transactions,
                              const TLoadCallback& LoadCallback, const QString& aDateFormat,
                              const QString& aCurrency);
// As above; the OFX reader lets go of each line once read, and list is left empty.
int ParseStatementByExtension(const QString& aFileName, QStringList&& list,
                              std::vector<TParsedTransaction*>& transactions,
                              const TLoadCallback& LoadCallback, const QString& aDateFormat,
                              const QString& aCurrency);
// Whether the file name's extension takes it to the OFX reader.
bool IsOFXFileName(const QString& aFileName);

#include "statement/statementreader.h"

#include "statement/ofx/ofxparser.h"
#include "statement/qif/qifparser.h"

#include "platform/textutil.h"

#include <QFileInfo>

bool IsOFXFileName(const QString& aFileName) {
  // The whole extension must match: a name ending in "FX" or "C" is no OFX file, and its
  // reader would empty the caller's list.
  const QString ext = UpperCase(QFileInfo(aFileName).suffix());
  static const QStringList kOFX = {QStringLiteral("OFX"), QStringLiteral("QFX"), QStringLiteral("OFC"),
                                   QStringLiteral("QBO"), QStringLiteral("ASO")};
  return kOFX.contains(ext);
}

int ParseStatementByExtension(const QString& aFileName, QStringList&& list,
                              std::vector<TParsedTransaction*>& transactions,
                              const TLoadCallback& LoadCallback, const QString& aDateFormat,
                              const QString& aCurrency) {
  if (IsOFXFileName(aFileName)) return TOFXParser::ParseStrings(std::move(list), transactions, LoadCallback);
  const QStringList lines = std::move(list);
  list = QStringList();
  return ParseStatementByExtension(aFileName, lines, transactions, LoadCallback, aDateFormat, aCurrency);
}

int ParseStatementByExtension(const QString& aFileName, const QStringList& list,
                              std::vector<TParsedTransaction*>& transactions,
                              const TLoadCallback& LoadCallback, const QString& aDateFormat,
                              const QString& aCurrency) {
  const QString ext = UpperCase(QFileInfo(aFileName).suffix());
  if (IsOFXFileName(aFileName)) return TOFXParser::ParseStrings(list, transactions, LoadCallback);
  if (ext == u"QIF" || ext == u"QMTF")
    return TQIFParser::ParseStrings(list, transactions, LoadCallback, aDateFormat, aCurrency);
  return 0;
}

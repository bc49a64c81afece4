#include "statement/loading/statementreader.h"

#include "statement/ofx/ofxparser.h"
#include "statement/qif/qifparser.h"

#include "platform/textutil.h"

#include <QFile>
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

namespace {

// Enough of the start to tell text from a workbook: a text statement has no NUL in its first
// lines, a workbook has one in its first record.
constexpr qint64 kSniffBytes = 4096;

}  // namespace

TStatementContent SniffStatementContent(const QString& fileName) {
  // Read straight into a block on the stack: the file's own read buffer and a block for
  // the bytes would be fresh memory that every conversion faults in for a few bytes.
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return TStatementContent::Unreadable;
  char bytes[kSniffBytes];
  qint64 got = 0;
  while (got < kSniffBytes) {
    const qint64 n = file.read(bytes + got, kSniffBytes - got);
    if (n <= 0) break;
    got += n;
  }
  const QByteArray head = QByteArray::fromRawData(bytes, qsizetype(got));
  if (head.isEmpty()) return TStatementContent::Empty;
  const auto starts = [&](const char* magic, qsizetype n) { return head.size() >= n && head.startsWith(QByteArray(magic, n)); };
  if (starts("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return TStatementContent::Ole2;
  if (starts("PK\x03\x04", 4)) return TStatementContent::Package;
  if (starts("%PDF-", 5)) return TStatementContent::PDF;
  // A BOF record: type 0x09 in its low byte, then binary version and length bytes.
  if (head.at(0) == '\x09' && head.left(8).contains('\0')) return TStatementContent::Records;
  if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) return TStatementContent::Text;
  return head.contains('\0') ? TStatementContent::Binary : TStatementContent::Text;
}

bool IsWorkbookContent(TStatementContent content) {
  return content == TStatementContent::Ole2 || content == TStatementContent::Package ||
         content == TStatementContent::Records;
}

TStatementReaderChoice ChooseStatementReader(const QString& fileName) {
  TStatementReaderChoice choice;
  const QString ext = UpperCase(QFileInfo(fileName).suffix());
  const bool excelName = ext.contains(QStringLiteral("XLS")) || ext == u"PXL";
  const bool delimitedName = ext == u"CSV" || ext == u"TXT";
  if (excelName || delimitedName) {
    choice.Content = SniffStatementContent(fileName);
    if (excelName && choice.Content == TStatementContent::Text) {
      choice.Road = TStatementRoad::Delimited;
      choice.ContentDecided = true;
    } else if (delimitedName && IsWorkbookContent(choice.Content)) {
      choice.Road = TStatementRoad::Workbook;
      choice.ContentDecided = true;
    } else {
      choice.Road = excelName ? TStatementRoad::Workbook : TStatementRoad::Delimited;
    }
    return choice;
  }
  if (ext == u"PDF") choice.Road = TStatementRoad::PDF;
  else if (ext == u"QBO" || ext == u"QIF" || ext == u"OFX" || ext == u"QFX") choice.Road = TStatementRoad::OFXOrQIF;
  return choice;
}

QString DescribeStatementContent(TStatementContent content) {
  switch (content) {
    case TStatementContent::Empty:
      return QStringLiteral("an empty file");
    case TStatementContent::Text:
      return QStringLiteral("delimited text");
    case TStatementContent::Ole2:
      return QStringLiteral("an XLS workbook (an OLE2 compound file)");
    case TStatementContent::Package:
      return QStringLiteral("an XLSX workbook (a ZIP package)");
    case TStatementContent::Records:
      return QStringLiteral("an older XLS workbook (a record stream)");
    case TStatementContent::PDF:
      return QStringLiteral("a PDF document");
    case TStatementContent::Binary:
      return QStringLiteral("binary data that is neither text nor a workbook");
    case TStatementContent::Unreadable:
      break;
  }
  return QStringLiteral("a file that cannot be opened");
}

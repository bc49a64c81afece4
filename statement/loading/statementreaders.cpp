/*
 * Implements the reader interface the loader works through by forwarding to the free functions for
 * delimited text, OFX and QIF. A mapping profile is loaded, detected or set first, and
 * ParseCSVLines then reads the lines by it, so a parse depends on the last of those calls. Body
 * detection and day serials are passed on to the library's own setters, while the release flag
 * stays in the object until the next delimited parse.
 */
#include "statement/loading/statementreaders.h"

#include "statement/loading/statementtext.h"
#include "statement/csv/csvconfig.h"
#include "statement/csv/csvdetection.h"
#include "statement/csv/csvlines.h"
#include "statement/csv/csvparser.h"
#include "statement/ofx/ofxparser.h"
#include "statement/loading/statementreader.h"

namespace {

// The readers of the statement library, with the mapping profile of the last delimited text.
class TLibraryStatementReaders : public TStatementReaders {
 public:
  TLibraryStatementReaders() { ResetCSVConfig(FConf); }

  bool CSVAvailable() const override { return true; }
  QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator) override {
    // The leading :: is needed here and in the calls like it: the member of the same name hides
    // the library function.
    return ::DetectFieldSeparator(lines, defaultSeparator);
  }
  void JoinBrokenLines(QStringList& lines, QChar separator) override { ::JoinBrokenLines(lines, separator); }
  void TrimLeadingEmptyLines(QStringList& lines) override { ::TrimLeadingEmptyLines(lines); }
  void SetNoBodyDetection(bool value) override { ::SetNoBodyDetection(value); }
  void SetReleaseReadLines(bool value) override { FReleaseReadLines = value; }
  void SetSheetDaySerials(TSheetDaySerials serials) override { ::SetSheetDaySerials(serials); }
  bool JoinGroupedTitles(QStringList& lines, QChar separator) override {
    return ::JoinGroupedTitles(lines, separator);
  }
  bool LoadProfile(const QString& fileName, const QString& dateOrder) override {
    QStringList lines;
    // A profile file that cannot be read returns false before FConf is touched, so the earlier
    // profile stays in force.
    if (!TStatementText::ReadLines(fileName, QStringLiteral("[auto]"), lines)) return false;
    LoadCSVConfig(lines, FConf);
    // Set after the profile is read, so the caller's date order wins over one the file may have
    // given.
    FConf.CDateFormat = dateOrder;
    return true;
  }
  void DetectProfile(const QStringList& lines, const QString& dateOrder) override {
    DetectCSVConfig(lines, dateOrder, FConf);
  }
  TCSVProfileOutputs ProfileOutputs() const override {
    return {FConf.OutputBankID, FConf.OutputBranchID, FConf.OutputCurrency, FConf.OutputAccountID,
            FConf.OutputAccountOFXType};
  }
  TCSVConfig Profile() const override { return FConf; }
  void SetProfile(const TCSVConfig& config) override { FConf = config; }
  int ParseCSVLines(QStringList& lines, const QString& label, const TCSVHeaderSink& header, const TCSVRowSink& row,
                    std::vector<TParsedTransaction*>& transactions) override {
    TCSVHeaderCallback onHeader = [&](const QStringList& h) {
      // An empty sink is skipped, so a caller may pass none for the header or the rows.
      if (header) header(h);
    };
    TCSVRowCallback onRow = [&](unsigned n, const QStringList& h, const QStringList& r, const TCSVConfig&,
                                const QString&) {
      if (row) row(n, h, r);
      return true;
    };
    return ::ParseCSVLines(lines, FConf, nullptr, &transactions, onHeader, onRow, label, FReleaseReadLines);
  }

  bool StatementFilesAvailable() const override { return true; }
  int ParseStatementByExtension(const QString& fileName, QStringList& lines,
                                std::vector<TParsedTransaction*>& transactions,
                                const TLoadCallback& callback) override {
    const int count =
        ::ParseStatementByExtension(fileName, std::move(lines), transactions, callback, QString(), QString());
    // Taken after every parse and blank for a name outside the OFX group: a QIF file read after a
    // broken OFX file does not inherit its problem and get refused.
    FReadProblem = IsOFXFileName(fileName) ? TOFXParser::LastReadProblem() : QString();
    return count;
  }
  QString StatementReadProblem() const override { return FReadProblem; }

 private:
  TCSVConfig FConf;
  bool FReleaseReadLines = false;
  QString FReadProblem;
};

}  // namespace

std::unique_ptr<TStatementReaders> MakeStatementReaders() {
  // Each call gives a separate object with its own profile, owned by the caller.
  return std::make_unique<TLibraryStatementReaders>();
}

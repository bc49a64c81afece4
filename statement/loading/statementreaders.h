#pragma once
// The statement readers the main window's load road calls: the delimited-text reader with
// its layout detection and mapping profile, and the dispatch of OFX, QFX, QBO and QIF
// files. They stand behind this interface so that the window's logic builds and runs in a
// build that lacks a reader (the road then says the file type cannot be read) and so that
// tests can watch what the road hands a reader.
//
// The delimited-text reader keeps the current mapping profile: the one detected or loaded
// for the last delimited text, which later reloads and the account mapping read.

#include "statement/csv/csvconfig.h"
#include "statement/csv/csvlines.h"
#include "statement/model/loadcallback.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TParsedTransaction;

// The output values of a mapping profile that the window applies after a load.
struct TCSVProfileOutputs {
  QString OutputBankID;
  QString OutputBranchID;
  QString OutputCurrency;
  QString OutputAccountID;
  QString OutputAccountOFXType;
};

// The column names of a delimited text, and one parsed row with its 0-based line number.
using TCSVHeaderSink = std::function<void(const QStringList& header)>;
using TCSVRowSink =
    std::function<void(unsigned rowNumber, const QStringList& header, const QStringList& row)>;

class TStatementReaders {
 public:
  virtual ~TStatementReaders() = default;

  // --- delimited text (.CSV, .TXT, and the text of an Excel sheet) ----------------------
  virtual bool CSVAvailable() const = 0;
  virtual QChar DetectFieldSeparator(const QStringList& lines, QChar defaultSeparator) = 0;
  virtual void JoinBrokenLines(QStringList& lines, QChar separator) = 0;
  virtual void TrimLeadingEmptyLines(QStringList& lines) = 0;
  // When set, no header line is searched: the data start at the first line.
  virtual void SetNoBodyDetection(bool value) = 0;
  // Whether ParseCSVLines may free the lines it has read once it made a transaction.
  virtual void SetReleaseReadLines(bool) {}
  // Whether the lines parsed next are a workbook sheet's, whose date column may hold day
  // numbers, and the date system they count in.
  virtual void SetSheetDaySerials(TSheetDaySerials) {}
  // Joins a header of two lines under a merged group title into one (JoinGroupedTitles).
  virtual bool JoinGroupedTitles(QStringList&, QChar) { return false; }
  // Reads a saved profile into the current profile and gives it dateOrder; false (the
  // current profile unchanged) when the file cannot be read.
  virtual bool LoadProfile(const QString& fileName, const QString& dateOrder) = 0;
  // Detects the layout of lines into the current profile.
  virtual void DetectProfile(const QStringList& lines, const QString& dateOrder) = 0;
  virtual TCSVProfileOutputs ProfileOutputs() const = 0;
  // The current profile whole, for the mapping dialog; a build without the reader has none.
  virtual TCSVConfig Profile() const { return {}; }
  virtual void SetProfile(const TCSVConfig& config) {}
  // Parses lines with the current profile, appending to transactions; the number appended.
  virtual int ParseCSVLines(QStringList& lines, const QString& label, const TCSVHeaderSink& header,
                            const TCSVRowSink& row, std::vector<TParsedTransaction*>& transactions) = 0;

  // --- OFX, QFX, QBO, QIF -----------------------------------------------------------------
  virtual bool StatementFilesAvailable() const = 0;
  // The reader empties transactions and fills it; the number read (0 when none applies).
  // lines are used up: the reader lets go of them as it reads.
  virtual int ParseStatementByExtension(const QString& fileName, QStringList& lines,
                                        std::vector<TParsedTransaction*>& transactions,
                                        const TLoadCallback& callback) = 0;
  // Why the file last read by ParseStatementByExtension is not a whole statement (cut short,
  // a balance that is no amount); empty when it is.
  virtual QString StatementReadProblem() const { return {}; }
};

// Answers "not available" for every road; what a build without the readers uses.
class TUnavailableStatementReaders : public TStatementReaders {
 public:
  bool CSVAvailable() const override { return false; }
  QChar DetectFieldSeparator(const QStringList&, QChar defaultSeparator) override { return defaultSeparator; }
  void JoinBrokenLines(QStringList&, QChar) override {}
  void TrimLeadingEmptyLines(QStringList&) override {}
  void SetNoBodyDetection(bool) override {}
  bool LoadProfile(const QString&, const QString&) override { return false; }
  void DetectProfile(const QStringList&, const QString&) override {}
  TCSVProfileOutputs ProfileOutputs() const override { return {}; }
  int ParseCSVLines(QStringList&, const QString&, const TCSVHeaderSink&, const TCSVRowSink&,
                    std::vector<TParsedTransaction*>&) override {
    return 0;
  }
  bool StatementFilesAvailable() const override { return false; }
  int ParseStatementByExtension(const QString&, QStringList&, std::vector<TParsedTransaction*>&,
                                const TLoadCallback&) override {
    return 0;
  }
};

// The readers of this build: the real ones where the build has them.
std::unique_ptr<TStatementReaders> MakeStatementReaders();

// Every real statement the program converts keeps giving the transactions it gave when
// the table was recorded (data/corpus/record_expected.py): date, signed amount and name of
// each, read back from the QBO by independent readers. A mended reading rule that changes
// one of them must change its table on purpose.

#include "tests/app/main/programrun.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

namespace {

const char kFolder[] = "app/main/data/corpus/";

std::vector<std::string> ListedFiles() {
  std::vector<std::string> files;
  QFile list(TestDataPath(QString::fromLatin1(kFolder) + QStringLiteral("files.txt")));
  if (!list.open(QIODevice::ReadOnly)) return files;
  for (const QByteArray& line : list.readAll().split('\n')) {
    const QByteArray name = line.trimmed();
    if (!name.isEmpty() && !name.startsWith('#')) files.push_back(name.toStdString());
  }
  return files;
}

// The table's spelling of the dates the run itself supplies (one without years is dated in
// this year) and of a date that is the run's day.
QString TableDate(const QString& date) {
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
  if (date == today) return QStringLiteral("today");
  if (date.left(4) == today.left(4)) return QStringLiteral("year") + date.mid(4);
  return date;
}

class CorpusResultsTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusResultsTest, GivesTheRecordedTransactions) {
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString file = QString::fromStdString(GetParam());
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({TestDataPath(file), output}, folder + QStringLiteral("/config"),
                                       QStringLiteral("ofxoutputencoding=Unicode"));
  const QString expected = QString::fromUtf8(
      ReadTestData(QString::fromLatin1(kFolder) + QStringLiteral("expected/") + QFileInfo(file).fileName() + ".txt"));
  // A file refused on purpose keeps being refused for the same reason.
  if (expected.startsWith(QStringLiteral("refused:"))) {
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Errors.trimmed().endsWith(expected.mid(8).trimmed())) << run.Errors.toStdString();
    return;
  }
  // Written; rows that do not read are left out, each named on a line of its own.
  const QStringList said = run.Errors.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(run.ExitCode, said.isEmpty() ? 0 : 2) << run.Errors.toStdString();
  for (const QString& line : said) EXPECT_TRUE(line.endsWith(QStringLiteral("; left out"))) << line.toStdString();
  EXPECT_QBO_READS_BACK(output, check);
  QStringList rows;
  for (QString line : TransactionLines(check)) {
    const qsizetype tab = line.indexOf(u'\t');
    rows.append(TableDate(line.left(tab)) + line.mid(tab));
  }
  rows.sort();
  EXPECT_EQ(rows, expected.split(u'\n', Qt::SkipEmptyParts));
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusResultsTest, ::testing::ValuesIn(ListedFiles()), [](const auto& info) {
  std::string n;
  for (char ch : info.param.substr(info.param.rfind('/') + 1)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

}  // namespace

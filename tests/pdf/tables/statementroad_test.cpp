// Whole statements through both PDF libraries (fixtures and their expected transactions
// made by data/make_statements.py and data/make_layout_statements*.py): the parse gives the
// (date, signed amount) list beside each file, and fills an account of the statement's type
// with its printed closing balance (a card's as owed, negative).
// Names and memos are compared on the written file (tests/app/main/pdfload_test.cpp).
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

#include "tablestestsupport.h"
#include "tests/pdf/tables/expectedstatement.h"
#include "tests/pdf/tables/layoutstatements.h"
#include "tests/support/test_support.h"

namespace {

struct RoadCase {
  const char* name;
  int library;  // an index of FillPDFLibraries: 0 the block library, 1 the character library
};

std::string CaseName(const ::testing::TestParamInfo<RoadCase>& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (ch == '-') ch = '_';
  return n + (info.param.library == 1 ? "_chars" : "_blocks");
}

struct TExpected {
  QStringList Rows;  // "YYYY-MM-DD amount"
  QString Type;
  QString Balance;
};

TExpected Expected(const char* name) {
  const TExpectedStatement e = ReadExpectedStatement(QString::fromUtf8(name));
  TExpected out{{}, e.Type, e.Balance};
  for (const QString& line : e.Rows) out.Rows << line.section(u'\t', 0, 0) + u' ' + line.section(u'\t', 1, 1);
  return out;
}

class StatementRoadTest : public TablesTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(StatementRoadTest, GivesTheExpectedTransactions) {
  QStringList libraries;
  TPDFStatementParser::FillPDFLibraries(libraries);
  TPDFStatementParser parser(static_cast<std::uint8_t>(GetParam().library));
  const QString file = TestDataPath(QStringLiteral("pdf/tables/data/") + QString::fromUtf8(GetParam().name) +
                                    QStringLiteral(".pdf"));
  ASSERT_TRUE(parser.Parse(file, found, {}, {}, {})) << parser.LastMessage().toStdString();
  const TExpected expected = Expected(GetParam().name);
  EXPECT_EQ(Summary(), expected.Rows) << Memos().join(u'|').toStdString();
  ASSERT_FALSE(found.empty());
  const TParsedAccount* account = found.front()->Account();
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(
      account->AccountType() == atCreditCard ? QStringLiteral("CREDITCARD") : QStringLiteral("CHECKING"),
      expected.Type);
  if (expected.Balance != u"-") {
    EXPECT_EQ(QString::asprintf("%.2f", account->Balance()), expected.Balance);
  }
}

// Every generated statement, once with each library.
std::vector<RoadCase> RoadCases() {
  std::vector<RoadCase> cases;
  auto add = [&cases](const auto& names) {
    for (const char* name : names)
      for (int library : {0, 1}) cases.push_back({name, library});
  };
  add(layoutstatements::kGenerated);
  add(layoutstatements::kTableLayouts);
  add(layoutstatements::kRowLayouts);
  add(layoutstatements::kSignLayouts);
  add(layoutstatements::kHeaderLayouts);
  add(layoutstatements::kValueLayouts);
  add(layoutstatements::kBankLayouts);
  add(layoutstatements::kUnseenLayouts);
  add(layoutstatements::kSectionLayouts);
  add(layoutstatements::kCloseRowLayouts);
  add(layoutstatements::kTwoAccountFiles);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(BothLibraries, StatementRoadTest, ::testing::ValuesIn(RoadCases()), CaseName);

// The memos expected of the row, title, value and bank layouts, read against an extraction of
// their own:
// every word of each memo stands in poppler's pdftotext text of the file (ligatures spelled
// out as Unicode's compatibility forms give them, accents off and other scripts in Latin as
// the written file has them).
TEST(StatementRoadText, TheMemoWordsStandInPdftotextsText) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  // Memos in another script are written in Latin letters: ICU's transliteration of
  // pdftotext's text gives the words to find them in.
  const QString uconv = QStandardPaths::findExecutable(QStringLiteral("uconv"));
  std::vector<const char*> names(std::begin(layoutstatements::kRowLayouts),
                                 std::end(layoutstatements::kRowLayouts));
  names.insert(names.end(), std::begin(layoutstatements::kHeaderLayouts),
               std::end(layoutstatements::kHeaderLayouts));
  names.insert(names.end(), std::begin(layoutstatements::kValueLayouts),
               std::end(layoutstatements::kValueLayouts));
  names.insert(names.end(), std::begin(layoutstatements::kBankLayouts),
               std::end(layoutstatements::kBankLayouts));
  names.insert(names.end(), std::begin(layoutstatements::kUnseenLayouts),
               std::end(layoutstatements::kUnseenLayouts));
  names.insert(names.end(), std::begin(layoutstatements::kSectionLayouts),
               std::end(layoutstatements::kSectionLayouts));
  for (const char* name : names) {
    QProcess p;
    p.start(pdftotext, {TestDataPath(QStringLiteral("pdf/tables/data/") + QString::fromUtf8(name) +
                                     QStringLiteral(".pdf")),
                        QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(-1)) << name;
    const QByteArray extracted = p.readAllStandardOutput();
    QString text = QString::fromUtf8(extracted).normalized(QString::NormalizationForm_KD);
    text.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (!uconv.isEmpty()) {
      // The text as extracted, its marks kept: "й" is a letter of its own in Latin ("j").
      QProcess latin;
      latin.start(uconv, {QStringLiteral("-x"), QStringLiteral("Any-Latin; Latin-ASCII")});
      latin.write(extracted);
      latin.closeWriteChannel();
      ASSERT_TRUE(latin.waitForFinished(-1)) << name;
      words += QString::fromUtf8(latin.readAllStandardOutput())
                   .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    // A row of dots leading from a description to its amount runs into the last word.
    static const QRegularExpression leader(QStringLiteral("\\.{4,}$"));
    for (qsizetype w = 0, n = words.size(); w < n; ++w)
      if (words[w].contains(leader)) words += QString(words[w]).remove(leader);
    const QSet<QString> printed(words.begin(), words.end());
    // An account number printed against an amount, touching it, comes out of pdftotext as one
    // word with the amount or its first group ("481121 722,00"): the number heads a word of digits.
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    static const QRegularExpression money(QStringLiteral("^-?\\d[\\d.,']*$"));
    const auto touchingAmount = [&](const QString& word) {
      if (!digits.match(word).hasMatch()) return false;
      for (const QString& w : words)
        if (w.size() > word.size() && w.startsWith(word) && money.match(w.mid(word.size())).hasMatch()) return true;
      return false;
    };
    const TExpectedStatement e = ReadExpectedStatement(QString::fromUtf8(name));
    ASSERT_FALSE(e.Rows.isEmpty()) << name;
    for (const QString& row : e.Rows)
      for (const QString& word : row.section(u'\t', 3, 3).split(u' ', Qt::SkipEmptyParts))
        EXPECT_TRUE(printed.contains(word) || touchingAmount(word)) << name << ": " << word.toStdString();
  }
}

}  // namespace

/*
 * Checks that ParseStatementByExtension picks the reader from the file name, not from the text,
 * and returns the number of transactions read. Names and texts are combined freely, so a wrong
 * choice shows as a wrong count. Further tests cover the caller's list when no reader fits, and
 * the date order and currency handed on to the QIF reader.
 */
#include "statement/loading/statementreader.h"

#include "tests/statement/support/readerfixture.h"

namespace {

class StatementDispatchTest : public StatementReaderTest {};

// One statement in the OFX form and one in the QIF form; each reader finds only its own.
const char* const kOFX = "<OFX><STMTRS><STMTTRN><DTPOSTED>20190101<TRNAMT>1</STMTTRN></STMTRS></OFX>";
const char* const kQIF = "!Type:Bank\nD01/01/2019\nT1\n^\nD01/02/2019\nT2\n^";

// Case does not matter and only the part after the last dot counts: x.ofx.txt gives 0, and so do
// the shortened x.fx and x.qi.
TEST_F(StatementDispatchTest, ChoosesTheReaderByExtension) {
  const struct {
    const char* Name;
    int FromOFX;  // transactions read from the OFX text
    int FromQIF;
  } cases[] = {
      {"statement.qbo", 1, 0},
      {"STATEMENT.QFX", 1, 0},
      {"x.ofc", 1, 0},
      {"x.aso", 1, 0},
      {"/a/b.c/x.Ofx", 1, 0},
      {"x.qif", 0, 2},
      {"x.QMTF", 0, 2},
      {"x.csv", 0, 0},
      {"x", 0, 0},
      {"x.fx", 0, 0},
      {"x.bo", 0, 0},
      {"x.c", 0, 0},
      {"x.", 0, 0},
      {"x.ofx.txt", 0, 0},
      {"x.qi", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        ParseStatementByExtension(QString::fromUtf8(c.Name), Lines(kOFX), list_, {}, QString(), QString()),
        c.FromOFX)
        << c.Name;
    EXPECT_EQ(
        ParseStatementByExtension(QString::fromUtf8(c.Name), Lines(kQIF), list_, {}, QString(), QString()),
        c.FromQIF)
        << c.Name;
  }
}

TEST_F(StatementDispatchTest, UnknownExtensionsLeaveTheListAlone) {
  TParsedTransaction kept;
  for (const char* name : {"x.csv", "x.fx", "x.c", "noextension"}) {
    // Refilled on each round, so an entry lost for one name does not spoil the check of the next.
    list_ = {&kept};
    EXPECT_EQ(
        ParseStatementByExtension(QString::fromUtf8(name), Lines(kOFX), list_, {}, QString(), QString()), 0);
    ASSERT_EQ(list_.size(), 1u) << name;
    EXPECT_EQ(list_[0], &kept);
  }
}

TEST_F(StatementDispatchTest, PassesDateOrderAndCurrencyToTheQIFReader) {
  ASSERT_EQ(ParseStatementByExtension(QStringLiteral("x.qif"), Lines("D02/01/2019\nT1\n^"), list_, {},
                                      QStringLiteral("d/m/y"), QStringLiteral("GBP")),
            1);
  // With d/m/y, 02/01/2019 is 2 January; month first would give 1 February. The text holds no
  // time, so the 13:00 comes from the reading.
  EXPECT_EQ(DumpDate(list_[0]->Date()), "2019-01-02 13:00:00");
  EXPECT_EQ(list_[0]->Account()->Currency(), "GBP");
}

}  // namespace

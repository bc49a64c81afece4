// Statement lines written straight from a record's stored bytes: every file must be the one
// the general writer makes, whatever the texts and options, since a record the fast road
// leaves alone is written the general way.

#include "platform/formatsettings.h"
#include "platform/pictureformat.h"
#include "statement/ofx/ofxwritertext.h"
#include "statement/text/amounthelper.h"
#include "tests/statement/ofx/ofxwriterfixture.h"
#include "tests/statement/ofx/qbocheck.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

// What the writer's amount picture gives through the general renderer.
QString RendererAmount(double value, int decimals, char separator) {
  TFormatSettings settings;
  settings.DecimalSeparator = QChar(char16_t(separator));
  return FormatFloat(TAmountHelper::PrepareAmountFormat(static_cast<std::uint8_t>(decimals)), value, settings);
}

// Runs the fast formatter on a buffer of the size it asks for. The returned size bounds the text,
// and a negative one means it declined the value. The words put in its place can't equal a
// rendered number, so declining a finite value fails the comparison with the renderer.
QString PlainAmount(double value, int decimals, char separator) {
  char out[ofxwriter::kPlainAmountRoom];
  const int size = ofxwriter::PlainAmountText(value, decimals, separator, out);
  return size < 0 ? QStringLiteral("(left to the renderer)") : QString::fromLatin1(out, size);
}

}  // namespace

TEST(PlainAmountText, WritesWhatTheRendererWrites) {
  // Values where two ways of rounding could part. 1.005 and 2.675 are stored slightly below the
  // half, so at two decimals the stored value and the written one suggest different results. 9.995
  // and 99.995 may carry into a new leading digit. From 2^52 on a double has no fraction left, so
  // 4503599627370496.5 is stored as 4503599627370496. The largest and the smallest doubles mark
  // the ends of the range.
  std::vector<double> values = {0.0,      -0.0,     1.005,     2.675,     -1.005,   0.005,    -0.005,   0.004999,
                                0.5,      -0.5,     9.995,     -9.995,    99.995,   999999.995, 1e-9,   -1e-9,
                                1e15,     -1e15,    123456789012345.67, 4503599627370496.5, 1e17, 1.7976931348623157e308,
                                5e-324,   -5e-324,  0.1,       0.2,       0.30000000000000004, 1234.5,  -80.19,  100};
  std::mt19937_64 random(31);
  std::uniform_int_distribution<std::int64_t> cents(-100000000, 100000000);
  std::uniform_real_distribution<double> wide(-1e7, 1e7);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(static_cast<double>(cents(random)) / 100.0);
    // Three decimals, so about one value in ten ends in 5 and lies at a half cent when written
    // with two, as 1234 gives 1.234 but 1235 gives 1.235.
    values.push_back(static_cast<double>(cents(random)) / 1000.0);
    values.push_back(wide(random));
  }
  for (const double v : values)
    for (const int decimals : {0, 1, 2, 3, 4, 13})
      for (const char separator : {'.', ','})
        ASSERT_EQ(PlainAmount(v, decimals, separator), RendererAmount(v, decimals, separator))
            << v << " at " << decimals << " decimals";
  // Not finite: the renderer's own words.
  for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_EQ(PlainAmount(v, 2, '.'), QStringLiteral("(left to the renderer)"));
}

// One row: a record, and the options it is written under.
struct TByteRoadCase {
  const char* what;
  int typeCode;
  // Rows fill this by position: date, amount, name, memo, reference, check number, second
  // reference. An empty check number therefore has to be written out to reach the second
  // reference.
  TTx tx;
  // From here on the members have defaults, and a row names only as many as it needs. They too go
  // by position: the decimal comma row must spell out the four before it, and exchanging two of
  // the flags would still compile.
  const char* encoding = "Western";
  int memoLimit = 155;
  bool closeAllTags = false;
  bool uniqueReferences = false;
  bool decimalComma = false;
};

TEST_F(OFXWriterTest, StoredBytesWriteWhatTheGeneralWriterWrites) {
  const QString longText = QString(300, u'W') + QStringLiteral(" & tail");
  // The name's cut is tried from both sides: after 31 letters the ampersand is the 32nd character,
  // after 32 letters and a blank it is the 34th. In longText it follows 300 letters and a blank,
  // well beyond the memo limit of 155.
  const TByteRoadCase cases[] = {
      {"plain record", 1, {At13(2019, 9, 5), -45.67, "COFFEE SHOP", "POS PURCHASE COFFEE SHOP", "REF1"}},
      {"credit", 1, {At13(2019, 9, 5), 1500, "PAYROLL", "ACH DEPOSIT", "REF2"}},
      {"generated FITID", 1, {At13(2019, 9, 5), -3.1, "SHOP", "MEMO"}},
      {"check", 1, {At13(2019, 9, 5), -10, "CHECK", "", "", "1042"}},
      {"blank check number", 1, {At13(2019, 9, 5), -10, "CHECK", "", "", " "}},
      {"long check number", 1, {At13(2019, 9, 5), -10, "CHECK", "", "", "12345678901234567"}},
      {"check number with markup", 1, {At13(2019, 9, 5), -10, "CHECK", "", "", "12<br>"}},
      {"check on a card", 2, {At13(2019, 9, 5), -10, "CARD", "", "", "77"}},
      {"investment cash line", 4, {At13(2019, 9, 5), -10, "FEE", "ACCOUNT FEE", "REF3"}},
      {"ampersands", 1, {At13(2019, 9, 5), -1, "A & B", "M&M  & ", "R&D<1>", "", "X & <Y>"}},
      {"blanks around", 1, {At13(2019, 9, 5), -1, "   PADDED   ", "  memo  ", "  REF  ", "", "  second  "}},
      {"only a second reference", 1, {At13(2019, 9, 5), -1, "NAME", "", "REF", "", "ONLY"}},
      {"long name and memo", 1, {At13(2019, 9, 5), -1, longText, longText, "REF"}},
      {"long reference", 1, {At13(2019, 9, 5), -1, "NAME", "MEMO", longText}},
      {"markup", 1, {At13(2019, 9, 5), -1, "NAME<br>MORE", "a <b> memo", "REF"}},
      {"control characters", 1, {At13(2019, 9, 5), -1, "TAB\tNAME", "LINE\nBREAK", "R\tEF"}},
      {"non-ASCII", 1, {At13(2019, 9, 5), -1, u8"CAFÉ ÆRØ", u8"naïve – memo", "REF"}},
      {"no payee", 1, {At13(2019, 9, 5), -1, "", "MEMO ONLY", "REF"}},
      {"half cent", 1, {At13(2019, 9, 5), -1.005, "ROUNDED", "", "REF"}},
      {"tiny amount", 1, {At13(2019, 9, 5), 0.004, "TINY", "", "REF"}},
      {"undated", 1, {0, -2, "UNDATED", "", "REF"}},
      {"Unicode file", 1, {At13(2019, 9, 5), -1, "NAME  ", "MEMO", "REF"}, "Unicode"},
      {"Japanese file", 1, {At13(2019, 9, 5), -1, "NAME", "MEMO", "REF"}, "Japanese"},
      {"short memo limit", 1, {At13(2019, 9, 5), -1, "NAME", "A MEMO LONGER THAN TEN", "REF"}, "Western", 10},
      {"no memo at all", 1, {At13(2019, 9, 5), -1, "NAME", "MEMO", "REF", "", "SECOND"}, "Western", 0},
      {"every tag closed", 1, {At13(2019, 9, 5), -1, "NAME", "MEMO", "REF", "12"}, "Western", 155, true},
      {"references made anew", 1, {At13(2019, 9, 5), -1, "NAME", "MEMO", "REF"}, "Western", 155, false, true},
      {"decimal comma", 1, {At13(2019, 9, 5), -1234.5, "NAME", "MEMO", "REF"}, "Western", 155, false, false, true},
      // Each text is looked at once; these rows put the bytes that need work where a skipped
      // look would miss them.
      {"only ampersands", 1, {At13(2019, 9, 5), -1, "&", "& &", "REF", "1&2"}},
      {"ampersand at the name's cut", 1, {At13(2019, 9, 5), -1, QString(31, u'N') + QStringLiteral("& X"), "M", "REF"}},
      {"ampersand past the name's cut", 1, {At13(2019, 9, 5), -1, QString(32, u'N') + QStringLiteral(" &"), "M", "REF"}},
      {"memo ending in an ampersand, second reference", 1,
       {At13(2019, 9, 5), -1, "NAME", "MEMO &", "REF", "", "S&<T>"}},
      {"second reference of control characters", 1, {At13(2019, 9, 5), -1, "NAME", "", "REF", "", "\t\x01"}},
      {"reference with blanks and controls", 1, {At13(2019, 9, 5), -1, "NAME", "MEMO", "\tR\x01" "E F\t"}},
      {"reference of markup only", 1, {At13(2019, 9, 5), -1, "NAME", "MEMO", "<>"}},
      {"investment line, every tag closed", 4, {At13(2019, 9, 5), -1, "N&", "M", "R&", "7"}, "Western", 155, true},
      {"Unicode file with ampersands", 1, {At13(2019, 9, 5), -1, "A&B", "C & D", "E&F", "", "G&"}, "Unicode"},
  };
  for (const TByteRoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    list_.clear();
    // These settings outlive a case, so all four are set each time, defaults included; otherwise
    // the memo limit of 0 from one row would still hold in the next.
    TOFXParser::SetEncoding(QString::fromLatin1(c.encoding));
    TOFXParser::SetLimitMemo(true, c.memoLimit);
    TOFXParser::SetCloseAllTags(c.closeAllTags);
    TOFXParser::SetGenerateUniqueReference(c.uniqueReferences);
    TParsedAccount* a = Account(c.typeCode, QStringLiteral("12345678"));
    Tx(a, c.tx);
    // A plain record without a reference follows the one under test, so anything the first leaves
    // behind, such as a moved reference counter, shows up in the second.
    Tx(a, {At13(2019, 9, 6), 2.5, "SECOND RECORD", "", ""});
    // Both writers must start from the same count. Without the second reset below, the references
    // generated by Write would carry on from those of CreateOFX and the files would differ.
    OFXReferenceCounter() = 0;
    QStringList lines;
    TOFXParser::CreateOFX(0, list_, lines, QString(), QString(), QStringLiteral("3000"), c.decimalComma, 2, 4);
    const QByteArray general = ofxwriter::EncodeOFXLines(lines, OFXWriterOptions().Encoding);
    OFXReferenceCounter() = 0;
    Write(QStringLiteral("3000"), c.decimalComma);
    // The comparison is byte for byte after encoding, and a mismatch doesn't end the loop: the
    // trace names the row and the remaining ones still run.
    EXPECT_EQ(bytes_, general);
  }
}

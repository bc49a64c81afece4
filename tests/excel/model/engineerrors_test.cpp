/*
 * Checks the numbered error messages, the exceptions that carry them, the fixed texts for cell
 * errors and formulas, record header sizes, float text and error tracing. The raise functions fill
 * a message's placeholders from an argument list and throw an exception holding both number and
 * text, and the tests compare the two exactly. The tracing test works on a process-wide listener
 * and switch, so it sets them at the start and puts them back at the end.
 */
#include "excel/model/engineerrors.h"
#include "excel/model/enginetrace.h"
#include "excel/model/xfrecords.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>

namespace xls {
namespace {

// The last argument of RaiseCoreError is the index of the last usable argument, not a count: four
// arguments go with 3. With -1 nothing is substituted, so the same call that yields "5" leaves
// "{0}" in the text.
TEST(EngineErrors, RaiseCoreErrorCarriesNumberAndText) {
  struct Case {
    int number;
    TVarRecs arguments;
    int lastIndex;
    QString expected;
  };
  const Case cases[] = {
      {2, {}, -1, QStringLiteral("There is no open file.")},
      {3, {5}, 0, QStringLiteral("Invalid row index: \"5\"")},
      {3, {5}, -1, QStringLiteral("Invalid row index: \"{0}\"")},
      {5,
       {QStringLiteral("Position"), 1.5, 0, 1},
       3,
       QStringLiteral("Invalid value for parameter \"Position\": 1.5 is not on the range 0 - 1")},
      {10, {QStringLiteral("=A1")}, 0, QStringLiteral("Formula too long: \"=A1\"'")},
  };
  for (const Case& c : cases) {
    try {
      RaiseCoreError(c.number, c.arguments, c.lastIndex);
      // FAIL returns from the whole test, so the remaining cases are not run once a call fails to
      // throw.
      FAIL() << "no exception for " << c.number;
    } catch (const EEngineCoreException& e) {
      EXPECT_EQ(e.ErrorNumber, c.number);
      EXPECT_EQ(e.Message(), c.expected);
    }
  }
}

TEST(EngineErrors, AdapterMessages) {
  EXPECT_EQ(GetXlsAdapterMessage(34, {0, 1, 3}, 2),
            QStringLiteral("Sheet number \"0\" is invalid. Must be between 1 and 3"));
  EXPECT_EQ(GetXlsAdapterMessage(46), QStringLiteral("Sheet"));
  // Without an explicit last index the arguments given are still substituted. This message writes
  // its number in hexadecimal, so 171 appears as 0xAB.
  EXPECT_EQ(
      GetXlsAdapterMessage(61, {0xAB}),
      QStringLiteral("The Pocket Excel file (pxl) is not on a format this engine can understand. Unknown "
                     "Token: \"0xAB\" "));
  EXPECT_EQ(
      GetXlsAdapterMessage(65),
      QStringLiteral("The file is not on any on the formats supported by this engine (Excel 2 or newer, pxl, "
                     "text or xlsx).\" "));
  try {
    RaiseXlsAdapterError(5, {QStringLiteral("a.xls")});
    FAIL();
  } catch (const EEngineXlsAdapterException& e) {
    EXPECT_EQ(e.ErrorNumber, 5);
    EXPECT_EQ(e.Message(), QStringLiteral("File \"a.xls\" is password protected"));
  }
  // The count is the first number out of range and count - 1 the last valid one, so a bad number
  // raises ERangeError instead of giving an empty text.
  EXPECT_THROW(GetCoreMessage(kCoreMessageCount), ERangeError);
  EXPECT_THROW(GetXlsAdapterMessage(-1), ERangeError);
  EXPECT_NO_THROW(GetCoreMessage(kCoreMessageCount - 1));
  EXPECT_NO_THROW(GetXlsAdapterMessage(kAdapterMessageCount - 1));
}

// The refusals of the style and fill lists end a load with their own text, not an empty one.
TEST(EngineErrors, StyleAndFillRefusalsHaveTexts) {
  TStyleRecordList styles;
  try {
    styles.SetStyle(QString(), 0);
    FAIL();
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.ErrorNumber, 155);
    EXPECT_EQ(e.Message(), QStringLiteral("The name cannot be empty."));
  }
  try {
    // One character over the limit of 255 named in the message.
    styles.SetStyle(QString(256, u'n'), 0);
    FAIL();
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.ErrorNumber, 156);
    EXPECT_EQ(e.Message(), QStringLiteral("The name cannot have more than 255 characters."));
  }
  TPatternList patterns;
  TXlFillPattern gradient;
  // Only the pattern kind is set. The list refuses such a fill when it is added, so the problem
  // shows up here and not at a later use.
  gradient.Pattern = kPatternGradient;
  try {
    patterns.Add(gradient);
    FAIL();
  } catch (const EEngineXlsAdapterException& e) {
    EXPECT_EQ(e.ErrorNumber, 86);
    EXPECT_EQ(e.Message(), QStringLiteral("If you specify a Gradient pattern style, then you need to ensure "
                                          "Pattern.Gradient property is not null."));
  }
}

TEST(EngineErrors, ErrorTexts) {
  struct Case {
    int code;
    QString text;
  };
  // An unused code such as 1 gives an empty text, while 99 and -1, which lie outside the known
  // codes, give #N/A.
  const Case cases[] = {
      {0, QStringLiteral("#NULL!")}, {7, QStringLiteral("#DIV/0!")},        {15, QStringLiteral("#VALUE!")},
      {23, QStringLiteral("#REF!")}, {29, QStringLiteral("#NAME?")},        {36, QStringLiteral("#NUM!")},
      {42, QStringLiteral("#N/A")},  {43, QStringLiteral("#GETTING_DATA")}, {1, QString()},
      {99, QStringLiteral("#N/A")},  {-1, QStringLiteral("#N/A")},
  };
  for (const Case& c : cases) EXPECT_EQ(GetErrorText(c.code), c.text) << c.code;

  EXPECT_EQ(ErrorCodeFromText(QStringLiteral("#DIV/0!"), false), 7);
  EXPECT_EQ(ErrorCodeFromText(QStringLiteral("#GETTING_DATA"), true), 43);
  // The lookup is case-sensitive, so "#n/a" matches nothing. With false an unknown text falls back
  // to 42, the code of #N/A; with true, as below, the same text raises error 105.
  EXPECT_EQ(ErrorCodeFromText(QStringLiteral("#n/a"), false), 42);
  try {
    ErrorCodeFromText(QStringLiteral("#n/a"), true);
    FAIL();
  } catch (const EEngineCoreException& e) {
    EXPECT_EQ(e.ErrorNumber, 105);
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid error code: \"#n/a\"."));
  }
}

TEST(EngineErrors, FormulaAndXlTexts) {
  EXPECT_EQ(GetFormulaText(1), QStringLiteral("TRUE"));
  EXPECT_EQ(GetFormulaText(2), QStringLiteral("FALSE"));
  EXPECT_EQ(GetFormulaText(8), QStringLiteral(" "));
  EXPECT_EQ(GetFormulaText(21), QStringLiteral("TABLE"));
  EXPECT_EQ(GetFormulaText(38), QStringLiteral("]"));
  EXPECT_EQ(GetFormulaChar(30), u'<');
  // 38 is the last valid index, so both neighbours of the range, 39 and -1, are refused.
  EXPECT_THROW(GetFormulaText(39), ERangeError);
  EXPECT_THROW(GetFormulaText(-1), ERangeError);
  EXPECT_EQ(GetXlText(2), QStringLiteral("AM"));
  EXPECT_EQ(GetXlText(3), QStringLiteral("PM"));
  EXPECT_THROW(GetXlText(4), ERangeError);
}

// The size is stored in bytes 2 and 3, low byte first: 8233 is 0x2029, giving 0x29 and then 0x20.
// The limit is enforced on reading only: 8234 is written without complaint and GetRecordDataSize
// then throws.
TEST(EngineErrors, RecordHeaderSize) {
  std::array<std::uint8_t, 4> header = {0x09, 0x08, 0, 0};
  SetRecordDataSize(header, 8233);
  EXPECT_EQ(header[2], 0x29);
  EXPECT_EQ(header[3], 0x20);
  EXPECT_EQ(GetRecordDataSize(header), 8233);
  SetRecordDataSize(header, 8234);
  try {
    GetRecordDataSize(header);
    FAIL();
  } catch (const EEngineXlsAdapterException& e) {
    EXPECT_EQ(e.ErrorNumber, 4);
    EXPECT_EQ(e.Message(), QStringLiteral("Error reading Excel records. File invalid"));
  }
}

TEST(EngineErrors, FloatToTextFixed) {
  struct Case {
    double value;
    const char* text;
  };
  // Plain notation covers 0.002 and 12345.678, but 0.001 and 1e14 already take an exponent. The
  // exponent has a sign and at least two digits, as in E-03, and the mantissa is rounded to 15
  // significant digits.
  const Case cases[] = {
      {0, "0"},
      {1.5, "1.5"},
      {0.002, "0.002"},
      {-12345.678, "-12345.678"},
      {0.001, "1E-03"},
      {1e14, "1E+14"},
      {1.5e20, "1.5E+20"},
      {-2.5e-7, "-2.5E-07"},
      {1.23456789012345678e100, "1.23456789012346E+100"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToTextFixed(c.value), QString::fromLatin1(c.text)) << c.text;
}

// Counts live reports, which lets the test see whether TraceError destroyed the one it was handed.
// The counter must outlive every report.
class TCountedReport : public TEngineErrorInfo {
 public:
  TCountedReport(int* alive) : TEngineErrorInfo(ekUnknown, QStringLiteral("report")), alive_(alive) {
    ++*alive_;
  }
  ~TCountedReport() override { --*alive_; }

 private:
  int* alive_;
};

TEST(EngineTrace, ReportsEndInEveryCase) {
  int alive = 0;
  // A null listener clears the registration. With no listener the report has no reader, yet
  // TraceError must still destroy it.
  SetTraceListener(nullptr);
  EXPECT_TRUE(IsTracing());
  EXPECT_FALSE(HasTraceListeners());
  TraceError(std::make_unique<TCountedReport>(&alive));
  EXPECT_EQ(alive, 0);

  QStringList seen;
  // The listener captures seen by reference, so it must be replaced before this test returns. It
  // is called before TraceError returns, which is why seen can be checked straight away.
  SetTraceListener([&](const TEngineErrorInfo& info) { seen.append(info.Message); });
  EXPECT_TRUE(HasTraceListeners());
  TraceError(std::make_unique<TCountedReport>(&alive));
  EXPECT_EQ(seen, QStringList{QStringLiteral("report")});
  EXPECT_EQ(alive, 0);

  // Switching tracing off makes HasTraceListeners false even though the listener is still
  // registered, and the report is dropped without reaching it: seen stays at one entry.
  SetTracing(false);
  EXPECT_FALSE(HasTraceListeners());
  TraceError(std::make_unique<TCountedReport>(&alive));
  EXPECT_EQ(seen.size(), 1);
  SetTracing(true);

  SetTraceListener([](const TEngineErrorInfo&) { throw Exception(QStringLiteral("listener failed")); });
  // The listener's exception passes through TraceError to the caller, and the report is destroyed
  // during unwinding.
  EXPECT_THROW(TraceError(std::make_unique<TCountedReport>(&alive)), Exception);
  EXPECT_EQ(alive, 0);
  // Left in place, the throwing listener would break later traces in the same process.
  SetTraceListener(nullptr);
}

}  // namespace
}  // namespace xls

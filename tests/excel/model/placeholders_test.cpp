/*
 * Checks how FormatPlaceholders substitutes arguments into a pattern. A table covers indexes,
 * hexadecimal forms, argument types and malformed placeholders. A second test changes the decimal
 * separator in the shared format settings and looks for it in the rendered floats.
 */
#include "excel/model/placeholders.h"

#include <gtest/gtest.h>

#include "platform/formatsettings.h"

namespace xls {
namespace {

class TNamedObject : public TEngineObject {
 public:
  // An object argument renders as this text, while the same address passed as PointerValue renders
  // as nothing.
  QString ClassName() const override { return QStringLiteral("TNamedObject"); }
};

TEST(FormatPlaceholders, Table) {
  TNamedObject object;
  struct Case {
    const char* pattern;
    TVarRecs arguments;
    QString expected;
  };
  // A placeholder that can't be resolved loses only its opening brace and the rest is copied as
  // text: "{2}" with two arguments gives "2}". In hexadecimal forms the case of the x sets the
  // case of the digits, a number after it pads with zeros (255 with X4 gives 00FF), and -1 shows
  // as 32 bits.
  const Case cases[] = {
      {"Row {0}, column {1}", {5, 7}, QStringLiteral("Row 5, column 7")},
      {"{}", {QStringLiteral("first")}, QStringLiteral("first")},
      {"{2}", {1, 2}, QStringLiteral("2}")},
      {"{x}", {1}, QStringLiteral("x}")},
      {"{0:X4}", {255}, QStringLiteral("00FF")},
      {"{0:x}", {255}, QStringLiteral("ff")},
      {"{0:X}", {-1}, QStringLiteral("FFFFFFFF")},
      {"{0:Xz}", {10}, QStringLiteral("A")},
      {"{1}{0}", {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("ba")},
      {"{0} {1} {2}", {true, 2.5, std::int64_t{1} << 40}, QStringLiteral("TRUE 2.5 1099511627776")},
      {"[{0}]", {TVarRec::Char('z')}, QStringLiteral("[z]")},
      {"[{0}]", {&object}, QStringLiteral("[TNamedObject]")},
      {"[{0}]", {TVarRec::PointerValue(&object)}, QStringLiteral("[]")},
      {"[{0}]", {TVarRec::Currency(12345)}, QStringLiteral("[1.2345]")},
      {"{0", {1}, QStringLiteral("0")},
      {"{0:abc", {1}, QStringLiteral("0:abc")},
      {"end{", {1}, QStringLiteral("end")},
      {"{101}", {1}, QStringLiteral("101}")},
      {"{1000}", {1}, QStringLiteral("1000}")},
      {"{0}", {}, QStringLiteral("0}")},
      {"no placeholders", {}, QStringLiteral("no placeholders")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatPlaceholders(QString::fromUtf8(c.pattern), c.arguments), c.expected) << c.pattern;
}

TEST(FormatPlaceholders, FloatsUseTheCurrentDecimalSeparator) {
  FormatSettingsScope scope;
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(FormatPlaceholders(QStringLiteral("{0}"), {2.5}), QStringLiteral("2,5"));
  // The point in the format stands for the decimal separator in force, so it comes out as a comma
  // here.
  EXPECT_EQ(FormatPlaceholders(QStringLiteral("{0:0.00}"), {2.5}), QStringLiteral("2,50"));
}

}  // namespace
}  // namespace xls

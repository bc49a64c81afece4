// The hidden IIF command on workbooks: the active sheet saved as TAB-separated ANSI text under
// the ".IIF" name, whole or not at all.

#include "app/main/iifconversion.h"
#include "platform/formatsettings.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "tests/support/qstringprinter.h"

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings the sheets render with, whatever the machine's.
class IIFWorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings().ShortDateFormat = QStringLiteral("MM/DD/YYYY");
    FormatSettings().DateSeparator = u'/';
    FormatSettings().DecimalSeparator = u'.';
    FormatSettings().ThousandSeparator = u',';
    folder = MakeTempFolder();
  }
  FormatSettingsScope restore;
  QString folder;

  // A copy of a test workbook in a folder of its own.
  QString Copy(const char* name) {
    const QString dir = MakeTempFolder();
    const QString to = dir + QStringLiteral("/") + QString::fromLatin1(name);
    QFile::copy(TestDataPath(QStringLiteral("app/main/data/") + QString::fromLatin1(name)), to);
    return to;
  }
};

TEST_F(IIFWorkbookTest, XlsAndXlsxSheetsBecomeTabSeparatedAnsiText) {
  struct Case {
    const char* Input;
    QByteArray Text;
  };
  const Case cases[] = {
      {"statement.xls", QByteArray("Date\tDescription\tAmount\tBalance\r\n"
                                   "01/01/2024\tOpening deposit\t1,000.00\t1,000.00\r\n"
                                   "01/02/2024\tSALARY ACME, INC.\t2,500.00\t3,500.00\r\n"
                                   "01/09/2024\tRent March\t-1,234.56\t2,265.44\r\n"
                                   "01/10/2024\tCoffee \xe9" "clair\t-3.50\t2,261.94\r\n")},
      {"statement.xlsx", QByteArray("Date\tDescription\tAmount\tBalance\r\n"
                                    "01/01/2025\tCOFFEE SHOP\t-4.50\t995.50\r\n"
                                    "01/02/2025\tSALARY ACME, INC.\t2,500.00\t3,495.50\r\n"
                                    "\t\t\t\r\n"
                                    "01/04/2025\t\"RENT \"\"MAIN ST\"\"\"\t-1,234.56\t2,260.94\r\n"
                                    "01/05/2025\tCARD FEE\t-2.00\t2,258.94\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Input);
    const QString input = Copy(c.Input);
    const QString output = TIIFConversion::TargetName(input);
    QString error;
    ASSERT_TRUE(TIIFConversion::Convert(input, output, error)) << error.toStdString();
    // Compared as Latin-1 text, so that a difference reads as text.
    EXPECT_EQ(QString::fromLatin1(ReadBytes(output)), QString::fromLatin1(c.Text));
    // Only the output is left beside the input.
    EXPECT_EQ(QDir(QFileInfo(input).path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }
}

TEST_F(IIFWorkbookTest, AFailedSaveLeavesTheEarlierOutputAsItWas) {
  const QString input = folder + QStringLiteral("/book.xls");
  {
    QFile f(input);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no workbook");
  }
  const QString output = TIIFConversion::TargetName(input);
  {
    QFile f(output);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
  }
  QString error;
  EXPECT_FALSE(TIIFConversion::Convert(input, output, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadBytes(output), QByteArray("earlier"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
  // A good workbook then replaces it.
  QFile::remove(input);
  ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("app/main/data/statement.xls")), input));
  ASSERT_TRUE(TIIFConversion::Convert(input, output, error)) << error.toStdString();
  EXPECT_TRUE(ReadBytes(output).startsWith("Date\tDescription"));
}

}  // namespace

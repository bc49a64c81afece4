/*
 * Checks the output name proposed for a loaded file, the .qbo ending forced on a chosen one, and
 * the reading of a typed end balance.
 */
#include "app/main/conversion.h"

#include "platform/formatsettings.h"

#include <gtest/gtest.h>

namespace {

TEST(Conversion, ProposesTheOutputName) {
  struct Case {
    QString Loaded, Proposal;
  };
  // A loaded .qbo gets -new, so the proposal differs from the name of its own source.
  const Case cases[] = {
      {"/home/u/bank.csv", "bank.qbo"},     {"/home/u/bank.qbo", "bank-new.qbo"},
      {"/home/u/BANK.QBO", "BANK-new.qbo"}, {"", "file1.qbo"},
      {"/home/u/statement", "statement.qbo"}, {"/home/u/a.b/stmt.ofx", "stmt.qbo"},
  };
  for (const Case& c : cases) EXPECT_EQ(TConversion::ProposeOutputName(c.Loaded), c.Proposal) << c.Loaded.toStdString();
}

TEST(Conversion, TheOutputAlwaysEndsInQbo) {
  struct Case {
    QString Chosen, Final;
  };
  // An existing extension is replaced, not added to, and the dot in the folder a.b is no
  // extension.
  const Case cases[] = {{"/t/out.qbo", "/t/out.qbo"}, {"/t/out.txt", "/t/out.qbo"}, {"/t/out", "/t/out.qbo"},
                        {"/t/a.b/out", "/t/a.b/out.qbo"}, {"/t/out.QBO", "/t/out.qbo"}};
  for (const Case& c : cases) EXPECT_EQ(TConversion::FinalOutputName(c.Chosen), c.Final) << c.Chosen.toStdString();
}

TEST(Conversion, ReadsTheEndBalanceInTheLocaleFormat) {
  FormatSettingsScope scope;
  FormatSettings().DecimalSeparator = u'.';
  EXPECT_DOUBLE_EQ(TConversion::BalanceValue("12.50"), 12.5);
  // Unreadable and empty text both give 0, the same as a real zero balance.
  EXPECT_DOUBLE_EQ(TConversion::BalanceValue("abc"), 0);
  EXPECT_DOUBLE_EQ(TConversion::BalanceValue(""), 0);
  // The separator is read at each call, so the change applies at once.
  FormatSettings().DecimalSeparator = u',';
  EXPECT_DOUBLE_EQ(TConversion::BalanceValue("-3,25"), -3.25);
}

}  // namespace

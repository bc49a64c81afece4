#pragma once
// Shared helpers of the page-model tests: a clean recogniser state per test and readable
// texts in failure messages.

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>

#include "pdf/page/page.h"
#include "platform/formatsettings.h"
#include "statement/text/datehelper.h"

#include "tests/support/qstringprinter.h"

// Element typing reads and changes the process-wide date state; every test starts from the
// start-up state with month/day/year dates and en-US separators.
class PageModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings() = TFormatSettings();
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
  }
  void TearDown() override { TDateHelper::Initialize(); }

  // Appends an element to the page's Texts and returns it.
  static TTextElement* AddText(TPage& page, const QString& value, int top, int left, int height, int width) {
    page.Texts.push_back(std::make_unique<TTextElement>(value, top, left, height, width));
    return page.Texts.back().get();
  }
  static TTextElement* AddChar(TPage& page, const QString& value, int top, int left, int height, int width) {
    page.Chars.push_back(std::make_unique<TTextElement>(value, top, left, height, width));
    return page.Chars.back().get();
  }

 private:
  FormatSettingsScope FSaved;
};

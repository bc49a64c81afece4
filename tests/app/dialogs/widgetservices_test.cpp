#include "app/dialogs/widgetservices.h"

#include <gtest/gtest.h>

namespace {

TEST(WidgetServices, FileFilterInTheDialogsForm) {
  struct Case {
    const char* filter;
    const char* expected;
  } cases[] = {
      {"CSV files|*.csv;*.txt|All files|*.*", "CSV files (*.csv *.txt);;All files (*.*)"},
      {"QBO files (*.qbo)|*.qbo", "QBO files (*.qbo)"},
      {"", ""},
      {"Dangling description", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.expected));
}

TEST(WidgetServices, TheOffscreenPlatformHasNoDisplay) {
  // The tests run offscreen: the seams keep their defaults, so nothing can wait for a click.
  EXPECT_FALSE(HasDisplay());
  TFakeMessageService fake;
  MessageServiceScope scope(fake);
  InstallWidgetServices();
  EXPECT_EQ(&MessageService(), &fake);
}

}  // namespace

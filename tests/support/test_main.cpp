// The main of every test program: a Qt application object (with widgets for the window
// tests, on the offscreen platform) and GoogleTest.
#include <gtest/gtest.h>

#include <QtGlobal>
#ifdef TALLYVANE_TEST_WIDGETS
#include "app/main/fmmaintranslation.h"

#include <QApplication>

#include <utility>
#include <vector>
using TestApplication = QApplication;

namespace {

// A window test that switches the language leaves the process-wide message texts in that
// language; every test starts from the texts the program starts with.
class TMessageTextsRestorer : public ::testing::EmptyTestEventListener {
 public:
  TMessageTextsRestorer() {
    for (const TTranslationTarget& target : MainWindowTranslationTargets())
      if (target.Message) saved_.emplace_back(target.Message, *target.Message);
  }
  void OnTestStart(const ::testing::TestInfo&) override {
    for (const auto& [message, text] : saved_) *message = text;
  }

 private:
  std::vector<std::pair<QString*, QString>> saved_;
};

}  // namespace
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
#ifdef TALLYVANE_TEST_WIDGETS
  ::testing::UnitTest::GetInstance()->listeners().Append(new TMessageTextsRestorer);
#endif
  return RUN_ALL_TESTS();
}

// The one-pass keyword answers against TMatchHelper::Match, which asks one list at a time:
// every text, list and mode of the table below gives the same answer both ways.
#include <gtest/gtest.h>

#include "pdf/page/phraselists.h"
#include "pdf/tables/keywordclassifier.h"
#include "pdf/tables/tablelists.h"
#include "statement/text/columnmatches.h"
#include "statement/text/matchhelper.h"

namespace {

TEST(KeywordClassifierTest, AnswersAsMatchDoesForEveryListAndMode) {
  // Phrases that overlap, nest and share suffixes, an empty phrase, letters outside ASCII.
  static const QString nested = QStringLiteral("\"ABC\",\"BCD\",\"B\",\"ABCDE\",\"CDX\"");
  static const QString withEmpty = QStringLiteral("\"TOTAL\",\"\",\"#\"");
  static const QString cyrillic = QStringLiteral("\"Сумма\",\"Дата\",\"Опис\"");
  static const QString dotted = QStringLiteral("\"A.B C\",\"Tel. No\"");
  const QString* lists[] = {&nested,
                            &withEmpty,
                            &cyrillic,
                            &dotted,
                            &SectionTitleMatches(),
                            &HeaderTitleMatches(),
                            &ColumnTitleMatches(),
                            &BalanceTotalPhrases(),
                            &NoticeAndIgnoredPhrases(),
                            &DescriptionColumnMatches,
                            &DateColumnShortMatches,
                            &TotalRowWords(),
                            &JoinedTitleWords()};
  const QString texts[] = {QString(),
                           QStringLiteral(" "),
                           QStringLiteral("abcde"),
                           QStringLiteral("xabcdx"),
                           QStringLiteral("BCDX"),
                           QStringLiteral("b"),
                           QStringLiteral("A-B-C-D"),
                           QStringLiteral("Total"),
                           QStringLiteral("TOTALS"),
                           QStringLiteral("#"),
                           QStringLiteral("Сумма"),
                           QStringLiteral("Описание операции"),
                           QStringLiteral("a.b c"),
                           QStringLiteral("Tel No"),
                           QStringLiteral("Daily ending balance"),
                           QStringLiteral("DAILY BALANCE SUMMARY"),
                           QStringLiteral("Date Description Amount"),
                           QStringLiteral("Post Date"),
                           QStringLiteral("Trans Date Total for card ending 0123"),
                           QStringLiteral("Payment Status"),
                           QStringLiteral("CONTINUED ON THE NEXT PAGE"),
                           QStringLiteral("Ending balance 3,200.97"),
                           QStringLiteral("Buchungstext"),
                           QStringLiteral("OTROS DÉBITOS"),
                           QStringLiteral("checking activity"),
                           QStringLiteral("01/02/2025"),
                           QStringLiteral("1,234.56")};
  TKeywordClassifier classifier;
  // Three times over: questions right after a new list are answered by the plain match until
  // the automaton is linked; the last round answers from the linked automaton and the kept
  // answers alone.
  for (int round = 0; round < 3; ++round)
    for (const QString* list : lists)
      for (const QString& text : texts)
        for (auto mode :
             {TKeywordClassifier::mContains, TKeywordClassifier::mStarts, TKeywordClassifier::mWhole})
          EXPECT_EQ(classifier.Match(text, *list, mode),
                    TMatchHelper::Match(text, *list, mode == TKeywordClassifier::mWhole,
                                        mode == TKeywordClassifier::mStarts))
              << text.toStdString() << " / " << list->left(40).toStdString() << " / mode " << mode
              << " / round " << round;
}

TEST(KeywordClassifierTest, AListMadeForOneQuestionAnswersLikeTheConstantOne) {
  TKeywordClassifier classifier;
  const QString constant = QStringLiteral("\"NEW BALANCE\",\"TOTAL\"");
  EXPECT_TRUE(classifier.Match(QStringLiteral("New balance 12.00"), constant, TKeywordClassifier::mStarts));
  for (int k = 0; k < 3; ++k) {
    const QString made = QStringLiteral("\"NEW BALANCE\",") + QStringLiteral("\"TOTAL\"");
    EXPECT_TRUE(classifier.Match(QStringLiteral("Total"), made, TKeywordClassifier::mWhole));
    EXPECT_FALSE(classifier.Match(QStringLiteral("Totals"), made, TKeywordClassifier::mWhole));
  }
}

// A text read while fewer lists were known is asked about each list that comes after it: the
// automaton is linked with every new list before the questions, so the kept answers of the
// texts read earlier must not stand for the new list.
TEST(KeywordClassifierTest, TextsReadBeforeAListCameAnswerForIt) {
  static const QString totals = QStringLiteral("\"TOTAL\",\"SUBTOTAL\"");
  static const QString balances = QStringLiteral("\"BALANCE\",\"NEW BALANCE\",\"ALANCE\"");
  static const QString dates = QStringLiteral("\"DATE\",\"POST DATE\",\"ATE\"");
  const QString* lists[] = {&totals, &balances, &dates, &SectionTitleMatches(), &BalanceTotalPhrases()};
  const QString texts[] = {QStringLiteral("Total"),       QStringLiteral("New balance 12.00"),
                           QStringLiteral("Post Date"),   QStringLiteral("Subtotal balance"),
                           QStringLiteral("late fee"),    QStringLiteral("Ending balance"),
                           QStringLiteral("Balance Date"), QString()};
  const auto modes = {TKeywordClassifier::mContains, TKeywordClassifier::mStarts, TKeywordClassifier::mWhole};
  TKeywordClassifier classifier;
  for (std::size_t known = 0; known < std::size(lists); ++known) {
    // More questions about the new list than are answered before the automaton is linked.
    for (int k = 0; k < 600; ++k)
      classifier.Match(texts[static_cast<std::size_t>(k) % std::size(texts)], *lists[known],
                       TKeywordClassifier::mContains);
    for (std::size_t l = 0; l <= known; ++l)
      for (const QString& text : texts)
        for (auto mode : modes)
          EXPECT_EQ(classifier.Match(text, *lists[l], mode),
                    TMatchHelper::Match(text, *lists[l], mode == TKeywordClassifier::mWhole,
                                        mode == TKeywordClassifier::mStarts))
              << text.toStdString() << " / list " << l << " of " << known + 1 << " / mode " << mode;
  }
}

}  // namespace

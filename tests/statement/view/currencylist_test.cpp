#include "statement/view/currencylist.h"

#include <gtest/gtest.h>

namespace {

TEST(CurrencyListTest, Descriptions) {
  const struct {
    const char* code;
    const char* description;
  } cases[] = {
      {"EUR", "Euro Member Countries"},
      {"eur", "Euro Member Countries"},
      {"XYZ", ""},
      {"", ""},
      {"MXP", "Mexico Peso (old)"},
      {"PLZ", "Poland Zloty (old)"},
      {"SPL", "Seborga Luigino"},
      {"TVD", "Tuvalu Dollar"},
      {"STD", "São Principe and Tome Dobra"},
      {"TOP", "Tonga Pa'anga"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TCurrencyList::GetDescription(QString::fromUtf8(c.code)).toStdString(), c.description)
        << c.code;
}

TEST(CurrencyListTest, OrderAndSize) {
  const auto& list = TCurrencyList::GetList();
  ASSERT_EQ(list.size(), 166u);
  const char* first[] = {"USD", "GBP", "EUR", "AUD", "CAD", "NZD", "BRL", "AED"};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(list[i].Code.toStdString(), first[i]);
  EXPECT_EQ(list.back().Code.toStdString(), "ZWD");
  // Each code once.
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j) EXPECT_NE(list[i].Code, list[j].Code);
}

TEST(CurrencyListTest, AddingAnExistingCodeOnlySetsItsDescription) {
  const std::size_t before = TCurrencyList::GetList().size();
  const QString saved = TCurrencyList::GetDescription(QStringLiteral("NZD"));
  TCurrencyList::AddCurrency(QStringLiteral("nzd"), QStringLiteral("Kiwi"));
  EXPECT_EQ(TCurrencyList::GetList().size(), before);
  EXPECT_EQ(TCurrencyList::GetDescription(QStringLiteral("NZD")), QStringLiteral("Kiwi"));
  TCurrencyList::AddCurrency(QStringLiteral("NZD"), saved);
  EXPECT_EQ(TCurrencyList::GetList()[5].Code, QStringLiteral("NZD"));
}

}  // namespace

#include "statement/model/compacttexts.h"

#include <gtest/gtest.h>

namespace {

// Every slot comes back exactly as set, whatever the others hold and in whatever order
// they were set.
TEST(CompactTexts, GivesBackEveryTextAsSet) {
  const QString longText = QString(300, u'x') + QStringLiteral("\u00E9");
  const QString cases[] = {
      QString(),
      QStringLiteral("CORNER COFFEE"),
      QStringLiteral("Caf\u00E9 \u20AC 5"),
      QString::fromUtf16(u"\U0001F600 emoji"),
      // Lone surrogates, as a damaged UTF-16 file may give them.
      QString(QChar(0xD800)) + QStringLiteral("a"),
      QStringLiteral("b") + QChar(0xDC00),
      QString(QChar(0xDC00)) + QChar(0xD800),
      QString(QChar(0)),
      longText,
      QString(70000, u'\u00FC'),
  };
  for (const QString& text : cases) {
    for (int slot = 0; slot < TCompactTexts::kSlots; ++slot) {
      TCompactTexts t;
      t.Set(0, QStringLiteral("first"));
      t.Set(TCompactTexts::kSlots - 1, QStringLiteral("last"));
      t.Set(slot, text);
      EXPECT_EQ(t.Get(slot), text) << slot;
      EXPECT_EQ(t.IsEmpty(slot), text.isEmpty()) << slot;
      if (slot != 0) { EXPECT_EQ(t.Get(0), QStringLiteral("first")); }
      if (slot != TCompactTexts::kSlots - 1) { EXPECT_EQ(t.Get(TCompactTexts::kSlots - 1), QStringLiteral("last")); }
    }
  }
}

TEST(CompactTexts, EqualTextsStayApartWhenOneChanges) {
  TCompactTexts t;
  const QString payee = QStringLiteral("PAYROLL ACME");
  const int which[] = {2, 5, 9};
  const QString* texts[] = {&payee, &payee, &payee};
  t.Set(which, texts, 3);
  EXPECT_EQ(t.Get(9), payee);
  t.Set(2, QStringLiteral("other"));
  EXPECT_EQ(t.Get(2), QStringLiteral("other"));
  EXPECT_EQ(t.Get(5), payee);
  EXPECT_EQ(t.Get(9), payee);
  t.Set(5, QString());
  EXPECT_TRUE(t.IsEmpty(5));
  EXPECT_EQ(t.Get(9), payee);
  for (int slot = 0; slot < TCompactTexts::kSlots; ++slot) t.Set(slot, QString());
  for (int slot = 0; slot < TCompactTexts::kSlots; ++slot) EXPECT_TRUE(t.IsEmpty(slot));
}

}  // namespace

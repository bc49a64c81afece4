#include "statement/model/compacttexts.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// Sets every slot at once to its text of initial.
void SetAll(TCompactTexts& t, const QString (&initial)[TCompactTexts::kSlots]) {
  int which[TCompactTexts::kSlots];
  const QString* texts[TCompactTexts::kSlots];
  for (int k = 0; k < TCompactTexts::kSlots; ++k) {
    which[k] = k;
    texts[k] = &initial[k];
  }
  t.Set(which, texts, TCompactTexts::kSlots);
}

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

// Texts set and read between Open and Close come back as they would without the batch,
// before and after the packing, and a batch that changed nothing leaves them as they were.
TEST(CompactTexts, OpenTextsGiveWhatPackedOnesGive) {
  const QString payee = QStringLiteral("PAYROLL ACME");
  const QString cases[] = {
      QString(),
      QStringLiteral(""),
      QStringLiteral("Caf\u00E9 \u20AC 5"),
      QString(QChar(0xD800)) + QStringLiteral("abcdefgh"),
      QString::fromUtf16(u"ABCD\U0001F600EFGH"),
      QString(300, u'y'),
  };
  for (const QString& text : cases) {
    for (int slot : {0, 5, TCompactTexts::kSlots - 1}) {
      TCompactTexts t;
      const int which[] = {2, 5};
      const QString* texts[] = {&payee, &payee};
      t.Set(which, texts, 2);
      ASSERT_TRUE(t.Open());
      EXPECT_FALSE(t.Open());  // a nested batch leaves the packing to the outer one
      EXPECT_EQ(t.Get(5), payee);
      t.Set(slot, text);
      EXPECT_EQ(t.Get(slot), text);
      EXPECT_EQ(t.Get(slot).isNull(), text.isEmpty()) << slot;
      EXPECT_EQ(t.IsEmpty(slot), text.isEmpty());
      t.Close();
      EXPECT_FALSE(t.IsOpen());
      EXPECT_EQ(t.Get(slot), text) << slot;
      EXPECT_EQ(t.Get(2), payee);
      if (slot != 5) { EXPECT_EQ(t.Get(5), payee); }
      ASSERT_TRUE(t.Open());
      t.Close();
      EXPECT_EQ(t.Get(slot), text);
      EXPECT_EQ(t.Get(2), payee);
    }
  }
  TCompactTexts empty;
  ASSERT_TRUE(empty.Open());
  EXPECT_TRUE(empty.IsEmpty(3));
  empty.Close();
  EXPECT_TRUE(empty.IsEmpty(3));
  EXPECT_TRUE(empty.Get(3).isNull());
}

// An open record decodes a slot only when it is read or set, and packs the others back as
// their bytes: whichever slots a run reads or changes, every slot afterwards holds what a
// plain model of the texts says, the slots that shared one text among them.
TEST(CompactTexts, SlotsNotTouchedWhileOpenComeBackUnchanged) {
  const QString shared = QStringLiteral("POS PURCHASE COFFEE");
  const QString initial[TCompactTexts::kSlots] = {
      shared, QString(), QStringLiteral("Caf\u00E9"), shared, QString(300, u'z'), QStringLiteral("4417"),
      QString(), QString(QChar(0xDC00)), shared, QStringLiteral("x"), QString(), QString(), QStringLiteral("y"),
      QString::fromUtf16(u"\U0001F600")};
  const QString changes[] = {QString(), shared, QStringLiteral("OTHER"), QString(260, u'q')};
  for (int touched = 0; touched < TCompactTexts::kSlots; ++touched) {
    for (const QString& change : changes) {
      TCompactTexts t;
      SetAll(t, initial);
      QString model[TCompactTexts::kSlots];
      for (int k = 0; k < TCompactTexts::kSlots; ++k) model[k] = initial[k];
      ASSERT_TRUE(t.Open());
      // Read the slot after the changed one, set one slot, and test emptiness of the rest.
      const int read = (touched + 1) % TCompactTexts::kSlots;
      EXPECT_EQ(t.Get(read), model[read]);
      t.Set(touched, change);
      model[touched] = change;
      for (int k = 0; k < TCompactTexts::kSlots; ++k) EXPECT_EQ(t.IsEmpty(k), model[k].isEmpty()) << k;
      t.Close();
      for (int k = 0; k < TCompactTexts::kSlots; ++k) {
        EXPECT_EQ(t.Get(k), model[k]) << "slot " << k << " after setting " << touched;
        EXPECT_EQ(t.Get(k).isNull(), model[k].isEmpty()) << k;
      }
    }
  }
}

// A slot not read while open is compared with its stored bytes when it is set: a text equal
// to what it holds (in any script) leaves it as it is, one of the same length that differs
// replaces it. The stored bytes are the UTF-8 of each text, and are withheld while open.
TEST(CompactTexts, SetsOfUnreadSlotsAreComparedWithTheirBytes) {
  const QString initial[TCompactTexts::kSlots] = {
      QStringLiteral("POS PURCHASE"), QString(), QStringLiteral("Caf\u00E9"), QStringLiteral("POS PURCHASE"),
      QString(300, u'z'), QStringLiteral("4417"), QString(), QString(QChar(0xDC00)) + QStringLiteral("ab"),
      QStringLiteral("\u20AC 5"), QStringLiteral("x"), QString(), QString(), QStringLiteral("y"),
      QString::fromUtf16(u"\U0001F600 smile")};
  // The same text, and texts of the same length or the same bytes' length that differ.
  const auto variants = [](const QString& text) {
    QString lastChanged = text;
    if (!lastChanged.isEmpty()) lastChanged[lastChanged.size() - 1] = QChar(u'#');
    QString firstWidened = text;
    if (!firstWidened.isEmpty()) firstWidened[0] = QChar(char16_t(0x00E9));
    return std::vector<QString>{text, lastChanged, firstWidened, QString()};
  };
  for (int slot = 0; slot < TCompactTexts::kSlots; ++slot) {
    for (const QString& change : variants(initial[slot])) {
      TCompactTexts t;
      SetAll(t, initial);
      std::string_view bytes[TCompactTexts::kSlots];
      ASSERT_TRUE(t.Open());
      EXPECT_FALSE(t.Bytes(bytes));
      t.Set(slot, change);
      t.Close();
      for (int k = 0; k < TCompactTexts::kSlots; ++k) {
        const QString& expected = k == slot ? change : initial[k];
        EXPECT_EQ(t.Get(k), expected) << "slot " << k << " after setting " << slot;
        ASSERT_TRUE(t.Bytes(bytes));
        // Lone surrogates have no UTF-8 of their own; every other text is stored as its UTF-8.
        if (expected.isValidUtf16()) {
          EXPECT_EQ(QByteArray(bytes[k].data(), qsizetype(bytes[k].size())), expected.toUtf8()) << k;
        }
      }
    }
  }
}

}  // namespace

// Random runs of sets (one slot, several at once, inside and outside a batch) against a plain
// array of strings: texts shared between slots, texts long enough for a long size code in
// any slot, and text outside ASCII. Every slot reads back as the model holds it, packed or
// open, and the stored bytes are the UTF-8 of the model's texts.
TEST(CompactTexts, RandomRunsReadAsAPlainModel) {
  const QString pool[] = {
      QString(),
      QStringLiteral("A"),
      QStringLiteral("POS PURCHASE COFFEE SHOP 100000"),
      QStringLiteral("COFFEE SHOP"),
      QStringLiteral("Caf\u00E9 \u20AC 5"),
      QString::fromUtf16(u"\U0001F600 emoji"),
      QString(239, u'x'),
      QString(240, u'y'),
      QString(1000, u'z') + QStringLiteral("\u00E9"),
  };
  constexpr int kPool = sizeof pool / sizeof pool[0];
  std::uint32_t seed = 31;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int run = 0; run < 300; ++run) {
    TCompactTexts t;
    QString model[TCompactTexts::kSlots];
    for (int step = 0; step < 12; ++step) {
      const bool open = next(3) == 0 && t.Open();
      const int sets = 1 + static_cast<int>(next(4));
      for (int s = 0; s < sets; ++s) {
        if (next(2) == 0) {
          const int slot = static_cast<int>(next(TCompactTexts::kSlots));
          // The same string object in several slots, or a copy of another slot's text.
          const QString& text = next(4) == 0 ? model[next(TCompactTexts::kSlots)] : pool[next(kPool)];
          const QString copy = text;
          t.Set(slot, copy);
          model[slot] = copy;
        } else {
          int which[TCompactTexts::kSlots];
          const QString* texts[TCompactTexts::kSlots];
          const QString& shared = pool[next(kPool)];
          const int count = 1 + static_cast<int>(next(5));
          for (int k = 0; k < count; ++k) {
            which[k] = static_cast<int>(next(TCompactTexts::kSlots));
            texts[k] = next(2) == 0 ? &shared : &pool[next(kPool)];
          }
          t.Set(which, texts, count);
          for (int k = 0; k < count; ++k) model[which[k]] = *texts[k];
        }
      }
      for (int slot = 0; slot < TCompactTexts::kSlots; ++slot) {
        ASSERT_EQ(t.Get(slot), model[slot]) << "run " << run << " slot " << slot;
        ASSERT_EQ(t.IsEmpty(slot), model[slot].isEmpty());
      }
      if (open) t.Close();
      std::string_view bytes[TCompactTexts::kSlots];
      ASSERT_TRUE(t.Bytes(bytes));
      for (int slot = 0; slot < TCompactTexts::kSlots; ++slot) {
        const QByteArray utf8 = model[slot].toUtf8();
        ASSERT_EQ(bytes[slot], std::string_view(utf8.constData(), std::size_t(utf8.size())))
            << "run " << run << " slot " << slot;
        ASSERT_EQ(t.Get(slot), model[slot]) << "run " << run << " slot " << slot;
      }
    }
  }
}

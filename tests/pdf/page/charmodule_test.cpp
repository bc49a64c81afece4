// The character-level module's answers for boxes, checked against the characters one by one.
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/modules/pdfcharmoduleapi.h"
#include "pdf/page/pdfmodules.h"
#include "tests/support/test_support.h"

namespace {

// The UTF-16 text of the characters whose centre lies in the box, in their order.
std::vector<uint16_t> CharactersOneByOne(const TPDFCharModuleApi* api, TPDFCharDocument* doc, double left, double top,
                                         double right, double bottom) {
  std::vector<uint16_t> text;
  for (int i = 0; i < api->CharacterCount(doc); ++i) {
    TPDFCharBox b;
    if (!api->GetCharacterBox(doc, i, &b)) {
      ADD_FAILURE() << "no box for character " << i;
      continue;
    }
    const double x = (b.Left + b.Right) / 2, y = (b.Top + b.Bottom) / 2;
    if (x < std::min(left, right) || x > std::max(left, right) || y < std::min(top, bottom) ||
        y > std::max(top, bottom))
      continue;
    const uint32_t c = api->GetCharacter(doc, i);
    if (c >= 0x10000) {
      text.push_back(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<uint16_t>(c));
    }
  }
  return text;
}

std::vector<uint16_t> TextInBox(const TPDFCharModuleApi* api, TPDFCharDocument* doc, double left, double top,
                                double right, double bottom) {
  const int n = api->TextInRectangle(doc, left, top, right, bottom, nullptr, 0);
  std::vector<uint16_t> text(static_cast<size_t>(n));
  EXPECT_EQ(api->TextInRectangle(doc, left, top, right, bottom, text.data(), n), n);
  return text;
}

// Every run's box, boxes given corner first or last, the whole page, a box across the
// lines of a column, and boxes that hold nothing, on pages with overlapping text.
TEST(CharModuleTest, TextInABoxIsThatOfTheCharactersWhoseCentreLiesInIt) {
  const TPDFCharModuleApi* api = TPDFModules::CharModule();
  ASSERT_NE(api, nullptr);
  for (const char* name : {"bank-clean-columns.pdf", "text-drawn-twice.pdf", "string-spanning-columns.pdf",
                           "rotated-page.pdf", "glyph-per-operator.pdf"}) {
    const QByteArray path = QFile::encodeName(TestDataPath(QStringLiteral("pdf/page/data/") + QString::fromLatin1(name)));
    int status = -1;
    TPDFCharDocument* doc = api->Open(path.constData(), "", &status);
    ASSERT_NE(doc, nullptr) << name;
    for (int page = 1; page <= api->PageCount(doc); ++page) {
      ASSERT_TRUE(api->SelectPage(doc, page));
      const double w = api->PageWidth(doc), h = api->PageHeight(doc);
      std::vector<TPDFCharBox> boxes = {{0, h, w, 0}, {w, 0, 0, h}, {100, h, 200, 0}, {0, h / 2, w, h / 2 - 30},
                                        {-10, -10, -5, -5},   {w / 2, h / 2, w / 2, h / 2}};
      for (int k = 0; k < api->RectangleCount(doc); ++k) {
        TPDFCharBox r;
        ASSERT_TRUE(api->GetRectangle(doc, k, &r));
        boxes.push_back(r);
        boxes.push_back({r.Right, r.Bottom, r.Left, r.Top});
        boxes.push_back({r.Left - 50, r.Top + 20, r.Right + 50, r.Bottom - 20});
      }
      for (const TPDFCharBox& b : boxes)
        EXPECT_EQ(TextInBox(api, doc, b.Left, b.Top, b.Right, b.Bottom),
                  CharactersOneByOne(api, doc, b.Left, b.Top, b.Right, b.Bottom))
            << name << " page " << page << " box " << b.Left << "," << b.Top << "," << b.Right << "," << b.Bottom;
    }
    api->Close(doc);
  }
}

}  // namespace

namespace {

// The page's characters in content order, as Latin-1 ('?' for anything else).
std::string PageCharacters(const char* hostileFile) {
  const TPDFCharModuleApi* api = TPDFModules::CharModule();
  if (!api) return "no module";
  const QByteArray path =
      QFile::encodeName(TestDataPath(QStringLiteral("pdf/page/data/hostile/") + QString::fromLatin1(hostileFile)));
  int status = -1;
  TPDFCharDocument* doc = api->Open(path.constData(), "", &status);
  if (!doc) return "not opened";
  std::string out;
  if (api->SelectPage(doc, 1) == 1) {
    for (int i = 0; i < api->CharacterCount(doc); ++i) {
      const uint32_t c = api->GetCharacter(doc, i);
      out += c < 256 ? static_cast<char>(c) : '?';
    }
  }
  api->Close(doc);
  return out;
}

// A ligature glyph is read as its letters, each with its share of the glyph's box.
TEST(CharModuleTest, LigaturesAreReadAsTheirLetters) {
  const std::string text = PageCharacters("ligatures.pdf");
  for (const char* word : {"Office", "Coffee", "Waffle", "fine", "florist"})
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  EXPECT_EQ(text.find('?'), std::string::npos) << text;
}

// The page's characters in content order, as code points.
std::u32string PageCodePoints(const char* hostileFile) {
  const TPDFCharModuleApi* api = TPDFModules::CharModule();
  if (!api) return U"no module";
  const QByteArray path =
      QFile::encodeName(TestDataPath(QStringLiteral("pdf/page/data/hostile/") + QString::fromLatin1(hostileFile)));
  int status = -1;
  TPDFCharDocument* doc = api->Open(path.constData(), "", &status);
  if (!doc) return U"not opened";
  std::u32string out;
  if (api->SelectPage(doc, 1) == 1)
    for (int i = 0; i < api->CharacterCount(doc); ++i) out += static_cast<char32_t>(api->GetCharacter(doc, i));
  api->Close(doc);
  return out;
}

// Glyphs a font maps to what is no character read as the library gives them to any reader:
// a surrogate pair as the one character it makes, a lone surrogate or a noncharacter as the
// replacement character, a byte-order mark as itself; the words around them and the rows'
// amounts keep every letter.
TEST(CharModuleTest, GlyphsMappedToOddCodePointsKeepTheirWords) {
  const std::u32string text = PageCodePoints("odd-code-points.pdf");
  for (const char32_t* word : {U"Sm\U0001F600ile Toys", U"Bo\uFFFDok Shop", U"Fl\uFFFDorist", U"\uFEFFWine Bar",
                               U"Lo\uFFFDw Cost", U"Caf", U"Mart", U"987.50", U"983.00", U"939.00"})
    EXPECT_NE(text.find(word), std::u32string::npos) << std::u32string(word).size();
  for (const char32_t odd : {U'\0', U'\uFFFE'}) EXPECT_EQ(text.find(odd), std::u32string::npos);
}

// What the library's text interface can tell of what a viewer shows: the size of the text and
// where it lies. Colour, clips, covering boxes and the render mode it does not give.
TEST(CharModuleTest, TextOffThePageOrTooSmallToSeeIsLeftOut) {
  for (const char* file : {"hidden-row-outside-media-box.pdf", "hidden-row-outside-crop-box.pdf",
                           "hidden-row-tiny-text.pdf"}) {
    const std::string text = PageCharacters(file);
    EXPECT_EQ(text.find("HIDDEN"), std::string::npos) << file << "\n" << text;
    EXPECT_NE(text.find("WHITE ON NAVY"), std::string::npos) << file;
    EXPECT_NE(text.find("SMALL PRINT CLIPPED INSIDE"), std::string::npos) << file;
  }
}

}  // namespace

namespace {

// The first character, in content order, whose box widened by the tolerances holds the point.
int FirstCharacterAt(const TPDFCharModuleApi* api, TPDFCharDocument* doc, double x, double y, double tx, double ty) {
  for (int i = 0; i < api->CharacterCount(doc); ++i) {
    TPDFCharBox b;
    if (api->GetCharacterBox(doc, i, &b) && x >= b.Left - tx && x <= b.Right + tx && y >= b.Bottom - ty &&
        y <= b.Top + ty)
      return i;
  }
  return -1;
}

// The character at a point, looked up by the bands of the page, is the one a walk over every
// character finds: at the corners and middles of every run and character box, with and
// without tolerances, across lines and off the page.
TEST(CharModuleTest, TheCharacterAtAPointIsTheFirstWhoseBoxHoldsIt) {
  const TPDFCharModuleApi* api = TPDFModules::CharModule();
  ASSERT_NE(api, nullptr);
  for (const char* name : {"bank-clean-columns.pdf", "text-drawn-twice.pdf", "string-spanning-columns.pdf",
                           "rotated-page.pdf", "glyph-per-operator.pdf"}) {
    const QByteArray path = QFile::encodeName(TestDataPath(QStringLiteral("pdf/page/data/") + QString::fromLatin1(name)));
    int status = -1;
    TPDFCharDocument* doc = api->Open(path.constData(), "", &status);
    ASSERT_NE(doc, nullptr) << name;
    for (int page = 1; page <= api->PageCount(doc); ++page) {
      ASSERT_TRUE(api->SelectPage(doc, page));
      std::vector<TPDFCharBox> boxes;
      for (int k = 0; k < api->RectangleCount(doc); ++k) {
        TPDFCharBox r;
        ASSERT_TRUE(api->GetRectangle(doc, k, &r));
        boxes.push_back(r);
      }
      for (int k = 0; k < api->CharacterCount(doc); k += 3) {
        TPDFCharBox r;
        ASSERT_TRUE(api->GetCharacterBox(doc, k, &r));
        boxes.push_back(r);
      }
      boxes.push_back({0, api->PageHeight(doc), api->PageWidth(doc), 0});
      boxes.push_back({-100, -50, -60, -90});
      int found = 0;
      for (const TPDFCharBox& r : boxes) {
        const double mid = (r.Top + r.Bottom) / 2, half = (r.Top - r.Bottom) / 2;
        const double points[][4] = {{r.Left + 1, r.Bottom + 1, 0, 0}, {r.Left + 1, mid, 0, half},
                                    {r.Left, r.Top, 0, 0},         {r.Right, r.Bottom, 0.5, 0.5},
                                    {(r.Left + r.Right) / 2, mid, 0, 0}, {r.Left + 1, mid, 0, 40},
                                    {r.Left + 1, mid, 3, 200},      {r.Left, r.Bottom - 8, 0, 0}};
        for (const auto& p : points) {
          const int expected = FirstCharacterAt(api, doc, p[0], p[1], p[2], p[3]);
          found += expected >= 0;
          EXPECT_EQ(api->CharacterIndexAtPos(doc, p[0], p[1], p[2], p[3]), expected)
              << name << " page " << page << " at " << p[0] << "," << p[1] << " +-" << p[2] << "," << p[3];
        }
      }
      EXPECT_GT(found, 0) << name << " page " << page;
    }
    api->Close(doc);
  }
}

}  // namespace

namespace {

// The lists a caller walks directly are the characters and boxes the one-by-one calls give,
// for every page of the fixtures; before a page is read there are none.
TEST(CharModuleTest, TheCharacterListsAreThoseGivenOneByOne) {
  const TPDFCharModuleApi* api = TPDFModules::CharModule();
  ASSERT_NE(api, nullptr);
  for (const char* name : {"bank-clean-columns.pdf", "text-drawn-twice.pdf", "string-spanning-columns.pdf",
                           "rotated-page.pdf", "glyph-per-operator.pdf"}) {
    const QByteArray path = QFile::encodeName(TestDataPath(QStringLiteral("pdf/page/data/") + QString::fromLatin1(name)));
    int status = -1;
    TPDFCharDocument* doc = api->Open(path.constData(), "", &status);
    ASSERT_NE(doc, nullptr) << name;
    const uint32_t* chars = reinterpret_cast<const uint32_t*>(1);
    const TPDFCharBox* boxes = reinterpret_cast<const TPDFCharBox*>(1);
    EXPECT_EQ(api->Characters(doc, &chars, &boxes), 0) << name;
    EXPECT_EQ(chars, nullptr);
    EXPECT_EQ(boxes, nullptr);
    for (int page = 1; page <= api->PageCount(doc); ++page) {
      ASSERT_TRUE(api->SelectPage(doc, page));
      const int count = api->Characters(doc, &chars, &boxes);
      ASSERT_EQ(count, api->CharacterCount(doc)) << name << " page " << page;
      ASSERT_GT(count, 0) << name << " page " << page;
      ASSERT_NE(chars, nullptr);
      ASSERT_NE(boxes, nullptr);
      for (int i = 0; i < count; ++i) {
        TPDFCharBox b;
        ASSERT_TRUE(api->GetCharacterBox(doc, i, &b));
        EXPECT_EQ(chars[i], api->GetCharacter(doc, i)) << name << " page " << page << " character " << i;
        EXPECT_EQ(boxes[i].Left, b.Left);
        EXPECT_EQ(boxes[i].Top, b.Top);
        EXPECT_EQ(boxes[i].Right, b.Right);
        EXPECT_EQ(boxes[i].Bottom, b.Bottom);
      }
    }
    api->Close(doc);
  }
}

}  // namespace

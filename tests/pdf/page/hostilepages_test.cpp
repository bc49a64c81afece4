// Both extractors on PDFs whose page trees, page sizes or page contents are hostile (made by
// data/hostile/make_hostile.py): every page that exists is read, or the file is refused with
// its reason; nothing is lost quietly.
#include <QFile>

#include "pagetestsupport.h"
#include "pdf/page/pagegeometry.h"
#include "pdf/page/pdfextractordebenu.h"
#include "pdf/page/pdfextractorpdfium.h"
#include "tests/support/test_support.h"

namespace {

enum class Library { Chars, Blocks };

QString Hostile(const char* name) {
  return TestDataPath(QStringLiteral("pdf/page/data/hostile/") + QString::fromUtf8(name));
}

int CountValue(const TPage& page, const QString& value) {
  int n = 0;
  for (const auto& e : page.Texts) n += e->Value() == value;
  return n;
}

struct THostilePage {
  const char* File;
  Library Lib;
  TPDFExtractResult Result;
  int Pages;             // pages delivered when the file opened
  const char* Message;   // a part of the message when it did not
};

class HostilePageTest : public PageModelTest, public ::testing::WithParamInterface<THostilePage> {};

TEST_P(HostilePageTest, EveryPageIsReadOrTheFileRefused) {
  const THostilePage& c = GetParam();
  std::unique_ptr<TPDFExtractor> x;
  if (c.Lib == Library::Chars)
    x = std::make_unique<TPDFExtractorPDFium>();
  else
    x = std::make_unique<TPDFExtractorDebenu>();
  int asked = 0;
  x->SetFunctionPassword([&] {
    ++asked;
    return QString();
  });
  TPageList pages;
  x->Process(Hostile(c.File), pages, {});
  EXPECT_EQ(x->LastResult(), c.Result) << x->LastResultMessage().toStdString();
  // No password helps a handler the library lacks, so nobody is asked for one.
  EXPECT_EQ(asked, 0);
  if (c.Result == TPDFExtractResult::Opened) {
    ASSERT_EQ(static_cast<int>(pages.size()), c.Pages);
    // The statement's rows are there, upright and in reading order.
    EXPECT_EQ(CountValue(*pages[0], QStringLiteral("03/03/2025")), 1);
    EXPECT_EQ(CountValue(*pages[0], QStringLiteral("PAYROLL DEPOSIT")), 1);
  } else {
    EXPECT_TRUE(x->LastResultMessage().contains(QString::fromUtf8(c.Message)))
        << x->LastResultMessage().toStdString();
  }
}

const char kUnsupported[] = "encrypted with a security handler this program does not support";
const char kNoPages[] = "its page tree holds no page that can be read";
const char kSenseless[] = "page 1 is ";
const char kTooMuchText[] = "page 1 holds more text than this PDF library lays out";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostilePageTest,
    ::testing::Values(
        // MuPDF counts the pages the tree holds; poppler refuses a count above the file's
        // objects and so finds none, which is said as such rather than as a scan.
        THostilePage{"page-count-claim.pdf", Library::Blocks, TPDFExtractResult::Opened, 1, ""},
        THostilePage{"page-count-claim.pdf", Library::Chars, TPDFExtractResult::NoPages, 0, kNoPages},
        THostilePage{"page-tree-loop-claim.pdf", Library::Blocks, TPDFExtractResult::Opened, 1, ""},
        THostilePage{"page-tree-loop-claim.pdf", Library::Chars, TPDFExtractResult::NoPages, 0, kNoPages},
        THostilePage{"media-box-overflow.pdf", Library::Blocks, TPDFExtractResult::PageRefused, 0, kSenseless},
        THostilePage{"media-box-overflow.pdf", Library::Chars, TPDFExtractResult::PageRefused, 0, kSenseless},
        THostilePage{"unknown-security-handler.pdf", Library::Blocks, TPDFExtractResult::UnsupportedEncryption, 0,
                     kUnsupported},
        THostilePage{"unknown-security-handler.pdf", Library::Chars, TPDFExtractResult::UnsupportedEncryption, 0,
                     kUnsupported},
        // A flat tree the block library regroups in memory into nodes of a few dozen pages:
        // every page is still there, the statement's first page first.
        THostilePage{"flat-tree-100-pages.pdf", Library::Blocks, TPDFExtractResult::Opened, 100, ""},
        THostilePage{"flat-tree-100-pages.pdf", Library::Chars, TPDFExtractResult::Opened, 100, ""},
        THostilePage{"rotated-45-degrees.pdf", Library::Blocks, TPDFExtractResult::Opened, 1, ""},
        THostilePage{"rotated-45-degrees.pdf", Library::Chars, TPDFExtractResult::Opened, 1, ""},
        // Few glyphs that read as thousands of words, in files big enough that poppler counts a
        // page's words before its layout: counted by what the glyphs read as, not by the glyphs,
        // the page is still refused.
        THostilePage{"glyphs-each-read-as-four-words.pdf", Library::Blocks, TPDFExtractResult::Opened, 1, ""},
        THostilePage{"glyphs-each-read-as-four-words.pdf", Library::Chars, TPDFExtractResult::PageRefused, 0,
                     kTooMuchText},
        THostilePage{"one-glyph-replaced-by-8000-words.pdf", Library::Blocks, TPDFExtractResult::Opened, 1, ""},
        THostilePage{"one-glyph-replaced-by-8000-words.pdf", Library::Chars, TPDFExtractResult::PageRefused, 0,
                     kTooMuchText}),
    [](const ::testing::TestParamInfo<THostilePage>& info) {
      std::string name = std::string(info.param.Lib == Library::Chars ? "Chars_" : "Blocks_") + info.param.File;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The whole 20,000-row page: MuPDF delivers every row; poppler, whose layout of one page
// grows with the square of its text, refuses the page rather than take minutes over it.
TEST_F(PageModelTest, TallPageIsReadWholeOrRefused) {
  TPDFExtractorDebenu blocks;
  TPageList pages;
  blocks.Process(Hostile("tall-page-20000-rows.pdf"), pages, {});
  ASSERT_EQ(blocks.LastResult(), TPDFExtractResult::Opened);
  ASSERT_EQ(pages.size(), 1u);
  int items = 0;
  for (const auto& e : pages[0]->Texts) items += e->Value().startsWith(QStringLiteral("ITEM "));
  EXPECT_EQ(items, 20000);
  EXPECT_EQ(CountValue(*pages[0], QStringLiteral("ITEM 20000")), 1);

  TPDFExtractorPDFium chars;
  TPageList none;
  chars.Process(Hostile("tall-page-20000-rows.pdf"), none, {});
  EXPECT_EQ(chars.LastResult(), TPDFExtractResult::PageRefused);
  EXPECT_TRUE(chars.LastResultMessage().contains(QStringLiteral("page 1 holds more text than this PDF library")));
}

TEST(PageGeometryTest, ConversionsStayInRange) {
  struct {
    double points;
    int trunc, round;
  } const rows[] = {
      {612, 2549, 2550},
      {-1.5, -6, -6},
      {1e20, kMaxModelCoordinate, kMaxModelCoordinate},
      {-1e20, -kMaxModelCoordinate, -kMaxModelCoordinate},
      {std::numeric_limits<double>::infinity(), kMaxModelCoordinate, kMaxModelCoordinate},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(TruncToModel(r.points), r.trunc) << r.points;
    EXPECT_EQ(RoundToModel(r.points), r.round) << r.points;
  }
  EXPECT_TRUE(PageSideReadable(280100));
  EXPECT_TRUE(PageSideReadable(kMaxPageSidePoints));
  EXPECT_FALSE(PageSideReadable(kMaxPageSidePoints * 1.01));
  EXPECT_FALSE(PageSideReadable(-1));
  EXPECT_FALSE(PageSideReadable(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(PageSizeText(3, 1e20, 1), QStringLiteral("page 3 is 1e+20 x 1 points"));
}

}  // namespace

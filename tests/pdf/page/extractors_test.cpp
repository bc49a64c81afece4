// Both extractors on the generated fixtures (made by data/make_fixtures.py): what they
// deliver, the password sequence through the prompt seam, and bad input.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "pagetestsupport.h"
#include "pdf/modules/pdfblockmoduleapi.h"
#include "pdf/page/applog.h"
#include "pdf/page/pdfextractordebenu.h"
#include "pdf/page/pdfextractorpdfium.h"
#include "pdf/page/pdfmodules.h"
#include "tests/support/test_support.h"

namespace {

// Runs the two PDF extractors over the same fixture files and checks the pages, lines and text
// elements they deliver, in content, place and type. Library is the test parameter: the TEST_P
// cases run once for each value, and MakeExtractor turns it into a fresh extractor, so one set of
// expected values binds both libraries. Values and Described flatten element lists into strings
// that can be compared whole. Date recognition keeps learnt state between runs, so tests that
// compare two runs call TDateHelper::Initialize before they read. The later tests go below the
// extractors, to module loading, the block module's own calls and the block reader's height and
// baseline helpers.
enum class Library { Chars, Blocks };

std::unique_ptr<TPDFExtractor> MakeExtractor(Library lib) {
  if (lib == Library::Chars) return std::make_unique<TPDFExtractorPDFium>();
  return std::make_unique<TPDFExtractorDebenu>();
}

QString Fixture(const char* name) { return TestDataPath(QStringLiteral("pdf/page/data/") + QString::fromUtf8(name)); }

QStringList Values(const TTextElementList& list) {
  QStringList out;
  for (const auto& e : list) out << e->Value();
  return out;
}

// Records the prompts and answers from a fixed list, empty (a cancel) when it runs out.
struct PasswordPrompt {
  QStringList answers;
  int asked = 0;
  // The returned function holds a pointer to this object and advances its counter, so the object
  // must stay where it is for as long as an extractor may ask.
  TPDFAskForPassword Function() {
    return [this] { return asked < answers.size() ? answers[asked++] : (++asked, QString()); };
  }
};

// Run with a name alone goes through the members below; Run with an extractor leaves them
// untouched, for tests that set up a password or several extractors of their own.
class ExtractorTest : public PageModelTest, public ::testing::WithParamInterface<Library> {
 protected:
  TPageList Run(const char* name, TPDFExtractor& x) {
    TPageList pages;
    x.Process(Fixture(name), pages, {});
    return pages;
  }
  TPageList Run(const char* name) {
    // A new extractor replaces that of any earlier run, so LastResult and LastResultMessage speak
    // of the latest run, while prompt.asked adds up over all runs of one test.
    extractor = MakeExtractor(GetParam());
    extractor->SetFunctionPassword(prompt.Function());
    return Run(name, *extractor);
  }
  std::unique_ptr<TPDFExtractor> extractor;
  // It has no answers unless a test gives some, so an unexpected request for a password is
  // answered with a cancel and shows in asked.
  PasswordPrompt prompt;
};

// Content order: title and period, four headings, then six rows of four cells, 30 values in all.
// Tests index into this order, so an added or moved cell shifts them; index 9, for example, is the
// first row's balance, 1,987.50.
const QStringList kCleanColumns = {
    "FIRST EXAMPLE BANK", "Statement period 01/01/2019 to 01/31/2019", "Date", "Description", "Amount", "Balance",
    "01/03/2019", "COFFEE SHOP", "12.50", "1,987.50",
    "01/04/2019", "GROCERY MARKET", "84.20", "1,903.30",
    "01/07/2019", "PAYROLL DEPOSIT", "2,500.00", "4,403.30",
    "01/09/2019", "ELECTRIC COMPANY", "131.75", "4,271.55",
    "01/15/2019", "RENT PAYMENT", "1,234.56", "3,036.99",
    "01/21/2019", "BOOK STORE", "23.10", "3,013.89"};

TEST_P(ExtractorTest, CleanColumnsGiveOneElementPerCell) {
  TPageList pages = Run("bank-clean-columns.pdf");
  EXPECT_EQ(extractor->LastResult(), TPDFExtractResult::Opened);
  EXPECT_EQ(extractor->LastResultMessage(), QString());
  EXPECT_EQ(prompt.asked, 0);
  ASSERT_EQ(pages.size(), 1u);
  const TPage& page = *pages[0];
  EXPECT_EQ(page.Number, 1);
  EXPECT_EQ(page.Width, 2550);
  EXPECT_EQ(page.Height, 3300);
  EXPECT_EQ(page.Filename, Fixture("bank-clean-columns.pdf"));
  // The period line is followed in content order by the header at the left margin; its
  // characters must not run on into the header's.
  EXPECT_EQ(Values(page.Texts), kCleanColumns);
  // The raw pieces already match cell for cell here, so in this fixture the step from Chars to
  // Texts has nothing to merge or split.
  EXPECT_EQ(Values(page.Chars), kCleanColumns);
  ASSERT_EQ(page.Lines.size(), 9u);
  for (size_t i = 3; i < 9; ++i) {
    SCOPED_TRACE(i);
    const TLine& row = *page.Lines[i];
    ASSERT_EQ(row.Texts.size(), 4u);
    EXPECT_EQ(row.Map(), QStringLiteral("DSNN"));
    EXPECT_EQ(row.DateText, row.Texts[0]);
    // A row holds two numbers, the amount and then the balance; AmountText must point to the first
    // of them, at index 2, and to the same element that Texts holds.
    EXPECT_EQ(row.AmountText, row.Texts[2]);
  }
  EXPECT_EQ(page.Texts[9]->AmountValue(), 1987.5);
}

// Left edges agree with poppler's own word boxes (pdftotext -bbox-layout, kept beside the
// fixture); the vertical band of each element holds the word's middle.
TEST_P(ExtractorTest, PositionsAgreeWithPdftotext) {
  QFile f(Fixture("bank-clean-columns.bbox.html"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(f.readAll());
  // The expression relies on the attributes standing in this order and on one word per tag; a word
  // written in another way would be passed over, which the count below catches.
  const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  struct Box {
    double xMin, yMin, xMax, yMax;
    QString text;
  };
  std::vector<Box> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), m.captured(5)});
  }
  // 42 is the word count of kCleanColumns: 3 in the title, 5 in the period line, 4 headings and 6
  // rows of 5 words, as each description has two. Without it, a changed file could leave too few
  // boxes to compare with.
  ASSERT_EQ(words.size(), 42u);

  TPageList pages = Run("bank-clean-columns.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const TPage& page = *pages[0];
  for (const auto& e : page.Texts) {
    SCOPED_TRACE(e->Value().toStdString());
    // An element may hold several words while poppler boxes them singly, so its left edge is
    // checked against its first word and its right edge against its last. For a one-word element
    // both are the same word.
    const QString firstWord = e->Value().section(u' ', 0, 0);
    const QString lastWord = e->Value().section(u' ', -1);
    const Box* first = nullptr;
    const Box* last = nullptr;
    for (const Box& w : words) {
      // The words are in points and the elements in model units, so both axes are scaled before
      // comparing. The middle of the word is used because the two libraries need not agree on how
      // high a letter's box is.
      const double middle = (w.yMin + w.yMax) / 2 * kPointsToModel;
      const bool onLine = middle >= e->Top && middle <= e->Bottom();
      if (onLine && w.text == firstWord && std::abs(w.xMin * kPointsToModel - e->Left) <= 2) first = &w;
      // Right() is the last unit inside the element, whereas xMax is the edge just past the word,
      // hence the 1 added before comparing.
      if (onLine && w.text == lastWord && std::abs(w.xMax * kPointsToModel - (e->Right() + 1)) <= 3) last = &w;
    }
    EXPECT_NE(first, nullptr);
    EXPECT_NE(last, nullptr);
  }
}

// The pieces of one drawn string must come out as separate elements, while a single word space, as
// in COFFEE SHOP, must not split.
TEST_P(ExtractorTest, OneStringAcrossColumnsIsSplitAtTheWideGaps) {
  TPageList pages = Run("string-spanning-columns.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Values(pages[0]->Texts),
            (QStringList{"01/03/2019", "COFFEE SHOP", "12.50", "01/04/2019", "GROCERY MARKET", "84.20", "Date",
                         "Description", "Amount"}));
}

// Each element as text: value, type and box.
QStringList Described(const TTextElementList& list) {
  QStringList out;
  for (const auto& e : list)
    out << QStringLiteral("%1 %2 %3,%4,%5,%6")
               .arg(e->Value(), e->ElementTypeAsString())
               .arg(e->Top)
               .arg(e->Left)
               .arg(e->Height)
               .arg(e->Width);
  return out;
}

// Turning the log on changes nothing read: a run that is split at its gaps is logged, not
// typed, as the recogniser's learnt date state follows what is typed.
TEST_P(ExtractorTest, TheLogChangesNothingRead) {
  for (const char* name : {"bank-clean-columns.pdf", "string-spanning-columns.pdf", "en-dashes.pdf"}) {
    SCOPED_TRACE(name);
    // Both runs must start from the same date state. Without the second reset below, the logged
    // run would begin with whatever the quiet one had learnt, and a difference could not be put
    // down to the log.
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    TPageList quiet = Run(name);
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    QStringList log;
    SetAppLogSink(&log);
    TPageList logged = Run(name);
    // The sink is a pointer to a local list, so it is taken away before the list goes out of
    // scope, and before any ASSERT that could leave the loop body early.
    SetAppLogSink(nullptr);
    ASSERT_EQ(quiet.size(), 1u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(Described(logged[0]->Texts), Described(quiet[0]->Texts));
    EXPECT_FALSE(log.isEmpty());
  }
  // The wording of these log lines is checked for the character reader alone. The run across the
  // first row must be logged once as a split, and the 12.50 cut from it once as a number.
  if (GetParam() == Library::Chars) {
    QStringList log;
    SetAppLogSink(&log);
    Run("string-spanning-columns.pdf");
    SetAppLogSink(nullptr);
    const QRegularExpression split(QStringLiteral("character: p\\. 1:01/03/2019 +COFFEE SHOP;\\(.*;t:split\\)$"));
    EXPECT_EQ(log.filter(split).size(), 1) << log.join(u'\n').toStdString();
    const QRegularExpression whole(QStringLiteral("character: p\\. 1:12\\.50;\\(.*;t:number\\)$"));
    EXPECT_EQ(log.filter(whole).size(), 1) << log.join(u'\n').toStdString();
  }
}

// Glyphs drawn one at a time must be joined again, with spaces where the words part. The second
// line stays one element, although the same date, description and amount are three in
// string-spanning-columns.pdf, where the gaps are wide.
TEST_P(ExtractorTest, OneGlyphPerOperatorReadsAsWords) {
  TPageList pages = Run("glyph-per-operator.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Values(pages[0]->Texts), (QStringList{"STATEMENT", "01/03/2019 COFFEE SHOP 12.50"}));
}

TEST_P(ExtractorTest, TextDrawnTwiceIsDeliveredOnce) {
  TPageList pages = Run("text-drawn-twice.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Values(pages[0]->Texts), (QStringList{"ACCOUNT SUMMARY", "Account 1234", "Opening balance", "TOTAL", "1,234.56"}));
  // The last value must also be recognised as a number, so the second drawing may leave no trace
  // in the text that is typed.
  EXPECT_EQ(pages[0]->Texts.back()->ElementType, tenumber);
}

// The expected strings hold plain ASCII hyphens, so any other dash left in a value fails the
// comparison. Spaces around a dash stay as they are: 01/02-01/31 has none and TRANSFER - SAVINGS
// keeps both.
TEST_P(ExtractorTest, DashesBecomeHyphens) {
  TPageList pages = Run("en-dashes.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Values(pages[0]->Texts), (QStringList{"Period 01/02-01/31", "01/02-01/31", "TRANSFER - SAVINGS"}));
}

TEST_P(ExtractorTest, RotatedPageReadsUpright) {
  TPageList pages = Run("rotated-page.pdf");
  ASSERT_EQ(pages.size(), 2u);
  const TPage& turned = *pages[0];
  // Size and positions are those of the page as it is read upright: the date starts near the left
  // edge at 299, and the amount ends near 2499 of 2550.
  EXPECT_EQ(turned.Width, 2550);
  EXPECT_EQ(turned.Height, 3300);
  EXPECT_EQ(Values(turned.Texts), (QStringList{"LANDSCAPE STATEMENT", "01/03/2019", "COFFEE SHOP", "12.50"}));
  ASSERT_EQ(turned.Lines.size(), 2u);
  EXPECT_EQ(turned.Lines[1]->Map(), QStringLiteral("DSN"));
  EXPECT_EQ(turned.Texts[1]->Left, 299);
  EXPECT_NEAR(turned.Texts[3]->Right(), 2499, 2);
  EXPECT_EQ(pages[1]->Number, 2);
  // The file name is set on the first page of a document and left empty on the one after it.
  EXPECT_TRUE(pages[1]->Filename.isEmpty());
  EXPECT_EQ(pages[1]->Texts.front()->Value(), QStringLiteral("UPRIGHT LINE"));
}

// A page without text is still a page: the result is Opened and the page is delivered with empty
// lists, so callers must not take empty lists for a failure.
TEST_P(ExtractorTest, ScanOpensWithPagesWithoutText) {
  TPageList pages = Run("scan-no-text.pdf");
  EXPECT_EQ(extractor->LastResult(), TPDFExtractResult::Opened);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0]->Chars.empty());
  EXPECT_TRUE(pages[0]->Lines.empty());
  EXPECT_TRUE(pages[0]->Texts.empty());
  EXPECT_EQ(prompt.asked, 0);
}

// A remembered password is tried first, and the prompt is used once if that fails. Whatever the
// prompt returns replaces the remembered password, even when it is refused: nope is kept after a
// wrong entry, and a cancel turns old into an empty string.
TEST_P(ExtractorTest, PasswordSequence) {
  struct Case {
    const char* name;
    const char* remembered;
    QStringList answers;
    bool withPrompt;
    TPDFExtractResult result;
    int asked;
    const char* passwordAfter;
  } cases[] = {
      {"remembered opens without a prompt", "secret", {}, true, TPDFExtractResult::Opened, 0, "secret"},
      {"typed password", "", {"secret"}, true, TPDFExtractResult::Opened, 1, "secret"},
      {"remembered wrong, typed right", "old", {"secret"}, true, TPDFExtractResult::Opened, 1, "secret"},
      {"owner password", "", {"owner-secret"}, true, TPDFExtractResult::Opened, 1, "owner-secret"},
      {"wrong password", "", {"nope"}, true, TPDFExtractResult::PasswordRefused, 1, "nope"},
      {"cancelled prompt", "old", {""}, true, TPDFExtractResult::PasswordRefused, 1, ""},
      {"no prompt at all", "", {}, false, TPDFExtractResult::PasswordRefused, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto x = MakeExtractor(GetParam());
    // Each case has its own prompt and extractor, so neither a count nor a remembered password
    // passes from one case to the next.
    PasswordPrompt p{c.answers};
    x->SetPassword(QString::fromUtf8(c.remembered));
    if (c.withPrompt) x->SetFunctionPassword(p.Function());
    TPageList pages = Run("password-protected.pdf", *x);
    EXPECT_EQ(x->LastResult(), c.result);
    EXPECT_EQ(p.asked, c.asked);
    EXPECT_EQ(x->Password(), QString::fromUtf8(c.passwordAfter));
    if (c.result == TPDFExtractResult::Opened) {
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(Values(pages[0]->Texts), kCleanColumns);
    } else {
      // A refusal gives no pages at all, and the message is the same for a wrong password, a
      // cancel and a missing prompt.
      EXPECT_TRUE(pages.empty());
      EXPECT_EQ(x->LastResultMessage(),
                QStringLiteral("The PDF file is password protected and the password was not accepted."));
    }
  }
}

// Bytes that are no PDF count as damaged, and so does an empty file, while a path that names a
// folder is treated like one that does not exist. None of them may be taken for a locked file, so
// the prompt must stay unasked.
TEST_P(ExtractorTest, BadInputGivesAClearResultWithoutAPrompt) {
  const QString folder = MakeTempFolder();
  const QString empty = QDir(folder).filePath(QStringLiteral("empty.pdf"));
  // Opening for writing creates the file with no bytes, and the temporary QFile closes it at the
  // end of the statement.
  QFile(empty).open(QIODevice::WriteOnly);
  struct Case {
    QString path;
    TPDFExtractResult result;
  } cases[] = {
      {Fixture("random-bytes.pdf"), TPDFExtractResult::Damaged},
      {empty, TPDFExtractResult::Damaged},
      {QDir(folder).filePath(QStringLiteral("missing.pdf")), TPDFExtractResult::FileNotFound},
      {folder, TPDFExtractResult::FileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    auto x = MakeExtractor(GetParam());
    PasswordPrompt p;
    x->SetFunctionPassword(p.Function());
    TPageList pages;
    x->Process(c.path, pages, {});
    EXPECT_EQ(x->LastResult(), c.result);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(p.asked, 0);
  }
  auto x = MakeExtractor(GetParam());
  TPageList pages;
  x->Process(Fixture("random-bytes.pdf"), pages, {});
  EXPECT_EQ(x->LastResultMessage(), QStringLiteral("The PDF file is damaged or is not a PDF file."));
}

// A file that stops part way (an interrupted download) is refused by both libraries, whatever
// either could repair of it: it is never taken for a locked file and gives no pages.
TEST_P(ExtractorTest, TruncatedFileIsRefusedAsCutShort) {
  TPageList pages = Run("truncated.pdf");
  EXPECT_EQ(extractor->LastResult(), TPDFExtractResult::CutShort);
  // The message is checked by two phrases instead of as a whole, so the wording around them may
  // change.
  EXPECT_TRUE(extractor->LastResultMessage().contains(QStringLiteral("cut short"))) << extractor->LastResultMessage().toStdString();
  EXPECT_TRUE(extractor->LastResultMessage().contains(QStringLiteral("end-of-file marker")));
  EXPECT_EQ(prompt.asked, 0);
  EXPECT_TRUE(pages.empty());
}

TEST_P(ExtractorTest, MissingModuleIsReported) {
  auto x = MakeExtractor(GetParam());
  // The folder is new and empty, so the library cannot be found there; it has to be set before
  // Process. The PDF itself is a good one, which leaves the module as the sole cause of the
  // result.
  x->SetModuleFolder(MakeTempFolder());
  TPageList pages;
  x->Process(Fixture("bank-clean-columns.pdf"), pages, {});
  EXPECT_EQ(x->LastResult(), TPDFExtractResult::LibraryMissing);
  EXPECT_TRUE(pages.empty());
}

// The road to the tables lets each page's raw pieces go as its texts are made: the texts,
// their places and their types are those of the whole extraction, on pages of one or more
// lines, merged pieces, text drawn twice and a turned page.
TEST_P(ExtractorTest, TextsAloneAreThoseOfTheWholeExtraction) {
  for (const char* name : {"bank-clean-columns.pdf", "string-spanning-columns.pdf", "glyph-per-operator.pdf",
                           "text-drawn-twice.pdf", "en-dashes.pdf", "rotated-page.pdf"}) {
    SCOPED_TRACE(name);
    TDateHelper::Initialize();
    TPageList whole = Run(name);
    // The second reading must not profit from dates learnt in the first, as the element types
    // compared below could then differ.
    TDateHelper::Initialize();
    TPageList texts;
    MakeExtractor(GetParam())->ProcessTexts(Fixture(name), texts, {});
    ASSERT_EQ(whole.size(), texts.size());
    // Equal sizes alone would also hold for two empty lists, and the loop below would then check
    // nothing.
    ASSERT_FALSE(whole.empty());
    for (size_t i = 0; i < whole.size(); ++i) {
      const TPage& a = *whole[i];
      const TPage& b = *texts[i];
      // Chars and Lines must be gone from the short road's pages. LineNumber is still compared for
      // every text, so the lines have to be worked out before they are let go.
      EXPECT_TRUE(b.Chars.empty());
      EXPECT_TRUE(b.Lines.empty());
      EXPECT_EQ(b.Number, a.Number);
      EXPECT_EQ(b.Width, a.Width);
      EXPECT_EQ(b.Height, a.Height);
      EXPECT_EQ(Values(b.Texts), Values(a.Texts));
      ASSERT_EQ(b.Texts.size(), a.Texts.size());
      for (size_t k = 0; k < a.Texts.size(); ++k) {
        const TTextElement& x = *a.Texts[k];
        const TTextElement& y = *b.Texts[k];
        EXPECT_EQ(std::vector<int>({y.Top, y.Left, y.Height, y.Width, y.LineNumber, int(y.ElementType)}),
                  std::vector<int>({x.Top, x.Left, x.Height, x.Width, x.LineNumber, int(x.ElementType)}))
            << x.Value().toStdString();
      }
    }
  }
}

// The second argument supplies the suffix of each test's name, Chars or Blocks in place of 0 or 1,
// so a failure names the library. GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(BothLibraries, ExtractorTest, ::testing::Values(Library::Chars, Library::Blocks),
                         [](const auto& info) { return info.param == Library::Chars ? "Chars" : "Blocks"; });

TEST(PDFModulesTest, MissingModulesAreNamed) {
  EXPECT_TRUE(TPDFModules::MissingModules().isEmpty());
  // The list is compared in order, the character module first and the block module second.
  EXPECT_EQ(TPDFModules::MissingModules(MakeTempFolder()),
            (QStringList{TPDFModules::CharModuleFileName(), TPDFModules::BlockModuleFileName()}));
  EXPECT_EQ(TPDFModules::CharModule(MakeTempFolder()), nullptr);
  EXPECT_NE(TPDFModules::CharModule(), nullptr);
  EXPECT_NE(TPDFModules::BlockModule(), nullptr);
  // Another file under the module's name is refused, not called.
  const QString folder = MakeTempFolder();
  QFile::copy(TestDataPath(QStringLiteral("pdf/page/data/random-bytes.pdf")),
              QDir(folder).filePath(TPDFModules::CharModuleFileName()));
  EXPECT_EQ(TPDFModules::CharModule(folder), nullptr);
}

// The block module's text of every page of an open document, block by block.
QStringList BlockTexts(const TPDFBlockModuleApi* api, TPDFBlockLibrary* lib, int doc) {
  QStringList out;
  // Pages and blocks count from 1 in this interface, and FindPage must select the page before its
  // blocks are extracted.
  for (int page = 1; page <= api->GetPageCount(lib, doc); ++page) {
    if (api->FindPage(lib, doc, page) != page) {
      // A page that cannot be selected leaves a marker in the list, so it shows up in a comparison
      // instead of silently shortening the result.
      out << QStringLiteral("<page %1 not found>").arg(page);
      continue;
    }
    const int list = api->ExtractPageTextBlocks(lib, doc, page, 3);
    for (int b = 1; b <= api->GetTextBlockCount(lib, list); ++b) {
      // The first call, without a buffer, asks for the length and the second fills the buffer. The
      // minimum of 1 keeps data() pointing at real storage for an empty block; the string is then
      // built from the n that the second call returns.
      std::vector<uint16_t> text(static_cast<size_t>(std::max(1, api->GetTextBlockText(lib, list, b, nullptr, 0))));
      const int n = api->GetTextBlockText(lib, list, b, text.data(), static_cast<int>(text.size()));
      out << QString::fromUtf16(reinterpret_cast<const char16_t*>(text.data()), n);
    }
    // The list belongs to the library until it is released, so each page's list is given back
    // before the next is made.
    api->ReleaseTextBlocks(lib, list);
  }
  return out;
}

// The block module reads a document from its bytes as they were when it was opened: a
// statement that is cut short or replaced on disk meanwhile (a sync client, a second
// download over the first) still gives every block of its pages, none half read.
TEST(PDFModulesTest, BlockModuleReadsTheBytesOfTheFileAsOpened) {
  const TPDFBlockModuleApi* api = TPDFModules::BlockModule();
  ASSERT_NE(api, nullptr);
  for (const char* name : {"bank-clean-columns.pdf", "rotated-page.pdf", "en-dashes.pdf"}) {
    for (const char* change : {"cut to nothing", "replaced by other bytes"}) {
      SCOPED_TRACE(std::string(name) + ", " + change);
      const QString copy = QDir(MakeTempFolder()).filePath(QStringLiteral("statement.pdf"));
      ASSERT_TRUE(QFile::copy(Fixture(name), copy));
      TPDFBlockLibrary* lib = api->CreateLibrary();
      ASSERT_NE(lib, nullptr);
      const QByteArray path = QFile::encodeName(copy);
      // The expected text comes from the fixture itself, through the same library object, so that
      // the copy is first read after it has been changed.
      const int untouched = api->OpenFileReadOnly(lib, QFile::encodeName(Fixture(name)).constData(), "");
      ASSERT_GT(untouched, 0);
      const QStringList expected = BlockTexts(api, lib, untouched);
      ASSERT_FALSE(expected.isEmpty());
      const int doc = api->OpenFileReadOnly(lib, path.constData(), "");
      ASSERT_GT(doc, 0);
      QFile file(copy);
      // ReadWrite keeps the existing content, so the file is changed in place under the open
      // document and not created anew.
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      if (std::string(change) == "cut to nothing") {
        ASSERT_TRUE(file.resize(0));
      } else {
        // The replacement has the same length as the original, so a check of the file's size alone
        // would not notice the change.
        const QByteArray other(static_cast<int>(file.size()), 'x');
        ASSERT_EQ(file.write(other), other.size());
      }
      // Closing flushes the write, so the new bytes are in the file before the document is read.
      file.close();
      EXPECT_EQ(BlockTexts(api, lib, doc), expected);
      api->FreeLibrary(lib);
    }
  }
}

TEST(PDFModulesTest, ExtractorsAgreeOnTheFixtures) {
  for (const char* name : {"bank-clean-columns.pdf", "string-spanning-columns.pdf", "glyph-per-operator.pdf",
                           "text-drawn-twice.pdf", "en-dashes.pdf", "rotated-page.pdf"}) {
    SCOPED_TRACE(name);
    TDateHelper::Initialize();
    TPageList a, b;
    TPDFExtractorPDFium chars;
    TPDFExtractorDebenu blocks;
    chars.Process(Fixture(name), a, {});
    blocks.Process(Fixture(name), b, {});
    ASSERT_EQ(a.size(), b.size());
    // Page 2 of the rotated fixture holds a sideways line that only the block reader drops.
    const size_t pages = std::string(name) == "rotated-page.pdf" ? 1 : a.size();
    for (size_t i = 0; i < pages; ++i) {
      EXPECT_EQ(Values(a[i]->Texts), Values(b[i]->Texts));
      ASSERT_EQ(a[i]->Texts.size(), b[i]->Texts.size());
      for (size_t k = 0; k < a[i]->Texts.size(); ++k) {
        // The libraries measure glyphs in their own ways, so left edges may differ by 2 units,
        // while values and types must match exactly.
        EXPECT_NEAR(a[i]->Texts[k]->Left, b[i]->Texts[k]->Left, 2);
        EXPECT_EQ(a[i]->Texts[k]->ElementType, b[i]->Texts[k]->ElementType);
      }
    }
  }
}

TEST(DebenuExtractorTest, RotatedBlocksAreDropped) {
  TPDFExtractorDebenu x;
  TPageList pages;
  x.Process(Fixture("rotated-page.pdf"), pages, {});
  ASSERT_EQ(pages.size(), 2u);
  // The raw Chars are checked, not the finished Texts: the sideways line must be gone before any
  // elements are merged or typed.
  EXPECT_EQ(Values(pages[1]->Chars), QStringList{"UPRIGHT LINE"});
  EXPECT_EQ(TPDFExtractorDebenu::alphaonly(QStringLiteral("(12) 3-4 5")), QStringLiteral("12345"));
}

}  // namespace

namespace {

// The box height is bounded by the width per character. The first two cases share width 100 and
// length 20, so both give 33 although one box is 8 points high and the other 40. With 8 points
// giving 33, a point is a little over 4 units: a height of 1 point is raised to 8, and one of 30
// points is held at 100. A block without width gives 1.
TEST(DebenuExtractorTest, BlockHeights) {
  const double f = kPointsToModel;
  struct Case {
    const char* name;
    double heightPt, widthPt;
    int length, expected;
  } cases[] = {
      {"one line", 8, 100, 20, 33},
      {"several lines run together", 40, 100, 20, 33},
      {"one point high", 1, 100, 20, 8},
      {"no width", 40, 0, 20, 1},
      {"a tall title", 30, 2000, 10, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The helper takes whole model units, cut off and not rounded, so the expected values hold for
    // truncated input.
    const int h = static_cast<int>(std::trunc(c.heightPt * f));
    const int w = static_cast<int>(std::trunc(c.widthPt * f));
    EXPECT_EQ(DebenuBlockHeight(h, w, c.length), c.expected);
  }
}

// Blocks measured from their baselines: rows printed closer than their letters are high, whose
// boxes cover each other, are laid out as the lines their baselines are; blocks that only touch,
// stand side by side or are of another size keep their boxes.
TEST(DebenuCloseBaselines, SplitsOnlyLinesWhoseBoxesCoverAnotherBaseline) {
  struct TBlock {
    const char* text;
    int top, left, height, width;
  };
  struct Case {
    const char* name;
    std::vector<TBlock> blocks;
    int lines;                 // after PostParsePage
    std::vector<int> heights;  // the blocks' heights after the split, in order
  };
  // A line of 9-point text is 34 model units high; the usual row pitch is 58.
  const std::vector<Case> cases = {
      {"a row 4 points under the row above",
       {{"12.03.2025", 673, 250, 34, 214}, {"-430,50", 673, 1690, 34, 145},
        {"18.03.2025", 690, 250, 34, 214}, {"-990,00", 690, 1690, 34, 145}},
       2,
       {17, 17, 17, 17}},
      {"the close row's date only under the date above",
       {{"12.03.2025", 673, 250, 34, 214}, {"Apteka", 673, 583, 34, 200}, {"18.03.2025", 690, 250, 34, 214},
        {"Kniznyj", 690, 900, 34, 200}},
       2,
       {17, 17, 17, 17}},
      {"rows at their usual pitch", {{"12.03.2025", 673, 250, 34, 214}, {"18.03.2025", 731, 250, 34, 214}}, 2,
       {34, 34}},
      {"wrapped lines that touch", {{"Kartenzahlung", 673, 583, 34, 300}, {"Baeckerei", 706, 583, 34, 250}}, 2,
       {34, 34}},
      {"words of one baseline side by side", {{"Magazin", 673, 583, 34, 200}, {"Romaska", 673, 790, 34, 200}}, 1,
       {34, 34}},
      {"a bold double drawn half a unit lower", {{"Saldo", 673, 583, 34, 120}, {"Saldo", 674, 584, 34, 120}}, 1,
       {34, 34}},
      {"a small note reaching into a title", {{"KONTOAUSZUG", 600, 250, 80, 900}, {"Seite 1", 640, 900, 34, 150}}, 2,
       {80, 34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPage page;
    for (const TBlock& b : c.blocks)
      page.Chars.push_back(std::make_unique<TTextElement>(QString::fromUtf8(b.text), b.top, b.left, b.height, b.width));
    SeparateCloseBaselines(page.Chars, 0);
    std::vector<int> heights;
    for (const auto& e : page.Chars) heights.push_back(e->Height);
    EXPECT_EQ(heights, c.heights);
    // The bottom edge stands for the baseline and must not move; a shorter block gives up height
    // at its top. The edge is inclusive, hence the 1 taken off: 673 + 34 - 1 = 706.
    for (size_t k = 0; k < c.blocks.size(); ++k)
      EXPECT_EQ(page.Chars[k]->Bottom(), c.blocks[k].top + c.blocks[k].height - 1) << c.blocks[k].text;
    // The split runs before the lines are formed, because blocks that still cover each other could
    // be gathered into one line. The bold double shows the other side: its baselines are 1 unit
    // apart, and it must stay a single line.
    TPDFExtractor::PostParsePage(page);
    EXPECT_EQ(static_cast<int>(page.Lines.size()), c.lines);
  }
}

}  // namespace

// The block module's own text device, asked for everything drawn, must see a page exactly as
// MuPDF's structured-text device does (with spaces inhibited, as the module asked for them before): the same lines
// in the same order, and in each the same characters with bit-for-bit the same sizes,
// origins and boxes. Every PDF under tests/ is read both ways, text-shapes-type0.pdf among
// them (every text rendering mode, bold drawn twice, turned, slanted and vertical text, one
// glyph read as three letters).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf/modules/blockmodule/mupdftextdevice.h"

namespace {

struct TStats {
  int Pages = 0, Lines = 0, Glyphs = 0, VerticalLines = 0, TurnedLines = 0, SharedOrigins = 0;
};

bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

fz_stext_page* StructuredText(fz_context* ctx, fz_page* page) {
  fz_stext_page* volatile text = nullptr;
  fz_stext_options options{};
  options.flags = FZ_STEXT_INHIBIT_SPACES;
  fz_try(ctx) { text = fz_new_stext_page_from_page(ctx, page, &options); }
  fz_catch(ctx) { text = nullptr; }
  return text;
}

fz_page* LoadPage(fz_context* ctx, fz_document* doc, int index) {
  fz_page* volatile page = nullptr;
  fz_try(ctx) { page = fz_load_page(ctx, doc, index); }
  fz_catch(ctx) { page = nullptr; }
  return page;
}

fz_document* OpenPdf(fz_context* ctx, const char* path) {
  fz_document* volatile doc = nullptr;
  fz_try(ctx) { doc = fz_open_document(ctx, path); }
  fz_catch(ctx) { doc = nullptr; }
  return doc;
}

int PageCount(fz_context* ctx, fz_document* doc) {
  volatile int n = 0;
  fz_try(ctx) { n = fz_needs_password(ctx, doc) ? 0 : fz_count_pages(ctx, doc); }
  fz_catch(ctx) { n = 0; }
  return n;
}

// An empty string when the page reads the same both ways, else where it first differs.
std::string ComparePage(fz_context* ctx, fz_page* page, TStats& stats) {
  TPageText mine;
  const bool read = ReadPageText(ctx, page, mine, TTextSelection::Everything);
  fz_stext_page* theirs = StructuredText(ctx, page);
  if (!theirs) return read && !mine.Lines.empty() ? "only the device read the page" : "";
  if (!read) {
    fz_drop_stext_page(ctx, theirs);
    return "the device failed where MuPDF read the page";
  }
  std::string diff;
  size_t k = 0;
  for (const fz_stext_block* b = theirs->first_block; b && diff.empty(); b = b->next) {
    if (b->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (const fz_stext_line* line = b->u.t.first_line; line && diff.empty(); line = line->next, ++k) {
      if (k >= mine.Lines.size()) {
        diff = "line " + std::to_string(k) + " missing";
        break;
      }
      const TPageTextLine& l = mine.Lines[k];
      if (l.WMode != line->wmode || !SameBits(&l.Dir, &line->dir, sizeof l.Dir)) {
        diff = "line " + std::to_string(k) + ": direction";
        break;
      }
      size_t j = 0;
      for (const fz_stext_char* ch = line->first_char; ch; ch = ch->next, ++j) {
        if (j >= l.Count) {
          diff = "line " + std::to_string(k) + ": glyph " + std::to_string(j) + " missing";
          break;
        }
        const TPageGlyph& g = mine.Glyphs[l.First + j];
        if (g.C != ch->c || !SameBits(&g.Size, &ch->size, sizeof g.Size) ||
            !SameBits(&g.Origin, &ch->origin, sizeof g.Origin) || !SameBits(&g.Quad, &ch->quad, sizeof g.Quad)) {
          diff = "line " + std::to_string(k) + ": glyph " + std::to_string(j) + " (" + std::to_string(ch->c) + ")";
          break;
        }
        if (j > 0 && SameBits(&g.Origin, &mine.Glyphs[l.First + j - 1].Origin, sizeof g.Origin)) ++stats.SharedOrigins;
        ++stats.Glyphs;
      }
      if (diff.empty() && j != l.Count) diff = "line " + std::to_string(k) + ": extra glyphs";
      ++stats.Lines;
      if (l.WMode == 1) ++stats.VerticalLines;
      if (l.WMode == 0 && (std::fabs(l.Dir.y) > 0.1f || l.Dir.x < 0)) ++stats.TurnedLines;
    }
  }
  if (diff.empty() && k != mine.Lines.size()) diff = "extra lines";
  fz_drop_stext_page(ctx, theirs);
  ++stats.Pages;
  return diff;
}

TEST(MuPDFTextDevice, ReadsEveryTestPdfAsTheStructuredTextDevice) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  ASSERT_NE(ctx, nullptr);
  fz_set_warning_callback(ctx, [](void*, const char*) {}, nullptr);
  fz_set_error_callback(ctx, [](void*, const char*) {}, nullptr);
  fz_register_document_handlers(ctx);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TALLYVANE_TEST_DATA))
    if (entry.is_regular_file() && entry.path().extension() == ".pdf") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  ASSERT_GT(files.size(), 40u);
  TStats stats;
  for (const std::string& file : files) {
    fz_document* doc = OpenPdf(ctx, file.c_str());
    if (!doc) continue;
    const int pages = std::min(PageCount(ctx, doc), 50);
    for (int i = 0; i < pages; ++i) {
      fz_page* page = LoadPage(ctx, doc, i);
      if (!page) continue;
      EXPECT_EQ(ComparePage(ctx, page, stats), "") << file << " page " << i + 1;
      fz_drop_page(ctx, page);
    }
    fz_drop_document(ctx, doc);
  }
  fz_drop_context(ctx);
  // The files hold the shapes the comparison is for.
  EXPECT_GT(stats.Pages, 50);
  EXPECT_GT(stats.Glyphs, 20000);
  EXPECT_GT(stats.VerticalLines, 0);
  EXPECT_GT(stats.TurnedLines, 0);
  EXPECT_GT(stats.SharedOrigins, 0);  // the letters of one glyph stand at one point
}

// The text of a page's first page as the device reads it, lines joined by newlines.
std::string PageText(const std::string& file, TTextSelection selection) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (!ctx) return "no context";
  fz_set_warning_callback(ctx, [](void*, const char*) {}, nullptr);
  fz_set_error_callback(ctx, [](void*, const char*) {}, nullptr);
  fz_register_document_handlers(ctx);
  std::string out = "not read";
  if (fz_document* doc = OpenPdf(ctx, file.c_str())) {
    if (fz_page* page = LoadPage(ctx, doc, 0)) {
      TPageText text;
      if (ReadPageText(ctx, page, text, selection)) {
        out.clear();
        for (const TPageTextLine& line : text.Lines) {
          for (size_t k = line.First; k < line.First + line.Count; ++k)
            out += text.Glyphs[k].C < 128 ? static_cast<char>(text.Glyphs[k].C) : '?';
          out += '\n';
        }
      }
      fz_drop_page(ctx, page);
    }
    fz_drop_document(ctx, doc);
  }
  fz_drop_context(ctx);
  return out;
}

// Each fixture draws a statement's rows that a viewer shows (among them white on a dark band,
// dark on a pale box drawn first, small print inside its clip, white letters outlined in
// black) and one row hidden as its name says; only the hidden one is left out.
TEST(MuPDFTextDevice, KeepsOnlyTextAViewerShows) {
  const char* const kinds[] = {"outside-media-box", "outside-crop-box", "white-on-white", "clipped-away",
                               "under-a-filled-box", "tiny-text", "render-mode-3"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const std::string file = std::string(TALLYVANE_TEST_DATA "/pdf/page/data/hostile/hidden-row-") + kind + ".pdf";
    const std::string shown = PageText(file, TTextSelection::Shown);
    for (const char* row : {"PAYROLL DEPOSIT", "WHITE ON NAVY", "ON A GREY BAND", "SMALL PRINT CLIPPED INSIDE",
                            "OUTLINED LETTERS"})
      EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;
    EXPECT_EQ(shown.find("HIDDEN"), std::string::npos) << shown;
    // Drawn it is, so the structured-text reading has it.
    EXPECT_NE(PageText(file, TTextSelection::Everything).find("HIDDEN TRANSFER"), std::string::npos);
  }
}

// A scan's recognised text is drawn invisibly over the scan's image: it is what the page
// shows, in words.
TEST(MuPDFTextDevice, KeepsInvisibleTextOverAnImage) {
  const std::string shown =
      PageText(TALLYVANE_TEST_DATA "/pdf/page/data/hostile/ocr-layer-over-image.pdf", TTextSelection::Shown);
  EXPECT_NE(shown.find("PAYROLL DEPOSIT"), std::string::npos) << shown;
  EXPECT_NE(shown.find("COFFEE SHOP"), std::string::npos) << shown;
}

}  // namespace

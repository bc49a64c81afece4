#pragma once
// A MuPDF device that keeps only what the block module reads of a page's text: each glyph's
// character, size, origin and box, gathered into lines as they are drawn. It groups glyphs
// into lines by the same rules as MuPDF's structured-text device (with spaces inhibited), but
// keeps no fonts, colours, blocks or per-character pool nodes, and its arrays are reused from
// page to page.
#include <mupdf/fitz.h>

#include <cstddef>
#include <vector>

struct TPageGlyph {
  int C = 0;
  float Size = 0;
  fz_point Origin{0, 0};
  fz_quad Quad{};
};

struct TPageTextLine {
  fz_point Dir{1, 0};  // unit vector of the writing direction
  int WMode = 0;       // 0 horizontal, 1 vertical
  size_t First = 0;    // index of its first glyph in TPageText::Glyphs
  size_t Count = 0;
};

struct TPageText {
  std::vector<TPageGlyph> Glyphs;
  std::vector<TPageTextLine> Lines;
  void Clear() {
    Glyphs.clear();
    Lines.clear();
  }
};

// Runs the page's contents (not its annotations) into text; false when MuPDF failed or
// memory ran out, and then text holds nothing.
bool ReadPageText(fz_context* ctx, fz_page* page, TPageText& text);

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
  // Drawn invisibly (text render mode 3): shown only as the text of an image it lies on,
  // as a scan's recognised text is.
  bool Invisible = false;
  bool Covered = false;  // an opaque box was drawn over it afterwards
};

// Something drawn under later text: an opaque box of one colour, or anything whose colour
// cannot be told (an image, a shading, a pattern, a shape that is no box).
struct TBackdrop {
  fz_rect Box{0, 0, 0, 0};
  bool Known = false;
  bool Image = false;
  float Rgb[3] = {1, 1, 1};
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
  std::vector<TBackdrop> Backdrops;  // in drawing order
  // Scratch of the device: clips and groups in force (1 for one that lets what lies under
  // show through), and the glyphs of the last text object left unseen by their colour.
  std::vector<unsigned char> Clips;
  std::vector<unsigned char> Groups;
  std::vector<unsigned char> HiddenByColour;
  void Clear() {
    Glyphs.clear();
    Lines.clear();
    Backdrops.clear();
    Clips.clear();
    Groups.clear();
    HiddenByColour.clear();
  }
};

// The box of a glyph's quad, as fz_rect_from_quad makes it, in line: a page asks for it
// glyph by glyph.
inline fz_rect QuadBox(const fz_quad& q) {
  fz_rect r;
  r.x0 = fz_min(fz_min(q.ll.x, q.lr.x), fz_min(q.ul.x, q.ur.x));
  r.y0 = fz_min(fz_min(q.ll.y, q.lr.y), fz_min(q.ul.y, q.ur.y));
  r.x1 = fz_max(fz_max(q.ll.x, q.lr.x), fz_max(q.ul.x, q.ur.x));
  r.y1 = fz_max(fz_max(q.ll.y, q.lr.y), fz_max(q.ul.y, q.ur.y));
  return r;
}

// Runs the page's contents (not its annotations) into text; false when MuPDF failed or
// memory ran out, and then text holds nothing. Only text a viewer shows is kept: not text
// outside the page's box or its clip, drawn in the colour of what lies under it, covered by
// a box drawn later, too small to see, or drawn invisibly other than over an image. With
// everything, all text drawn is kept, as MuPDF's structured-text device keeps it.
enum class TTextSelection { Shown, Everything };
bool ReadPageText(fz_context* ctx, fz_page* page, TPageText& text, TTextSelection selection = TTextSelection::Shown);

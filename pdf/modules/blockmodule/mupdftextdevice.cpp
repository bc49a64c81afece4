// MuPDF calls the device from C and reports errors by longjmp, so the callbacks hold no C++
// object with a destructor while they call MuPDF, and no C++ exception leaves them: running
// out of memory marks the page failed instead.
#include "pdf/modules/blockmodule/mupdftextdevice.h"

#include <mupdf/ucdn.h>

#include <cfloat>
#include <cmath>

namespace {

// Distances as fractions of the glyph size, the same as the structured-text device's, so the
// lines come out as they did when the page was read through it.
constexpr float kSpaceDist = 0.15f;     // a smaller move along the line continues it
constexpr float kSpaceMaxDist = 0.8f;   // a larger move along the line starts a new one
constexpr float kBaselineDist = 0.8f;   // a larger move off the baseline starts a new line
constexpr float kSameDirection = 0.999f;  // cosine above which two directions are one

struct TTextDevice {
  fz_device Super;  // first: MuPDF sees a plain device
  TPageText* Out;
  fz_point Pen;
  int CurDir;
  int LastChar;
  fz_text* LastText;
  int Failed;
};

bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int DirectionFromBidiClass(int bidiclass, int curdir) {
  switch (bidiclass) {
    case UCDN_BIDI_CLASS_L:
      return 1;
    case UCDN_BIDI_CLASS_R:
    case UCDN_BIDI_CLASS_AL:
      return -1;
    case UCDN_BIDI_CLASS_EN:
    case UCDN_BIDI_CLASS_ES:
    case UCDN_BIDI_CLASS_ET:
    case UCDN_BIDI_CLASS_AN:
    case UCDN_BIDI_CLASS_CS:
    case UCDN_BIDI_CLASS_NSM:
    case UCDN_BIDI_CLASS_BN:
    case UCDN_BIDI_CLASS_B:
    case UCDN_BIDI_CLASS_S:
    case UCDN_BIDI_CLASS_WS:
    case UCDN_BIDI_CLASS_ON:
      return curdir;
    default:  // embeddings, overrides and pops are not followed
      return 0;
  }
}

// What every glyph of one span shares: its matrix differs from glyph to glyph only by its
// origin, so the writing direction, size and the font's ascender and descender as vectors
// on the page are worked out once per span.
struct TSpanMetrics {
  fz_point Dir, NDir;
  float Size;
  int WMode;
  fz_point Ascent, Descent;
};

// The box's edges as vectors from the baseline: the font's ascender and descender; in
// vertical writing one em to the right of the glyph's origin.
void EdgeVectors(fz_context* ctx, fz_font* font, int wmode, fz_matrix trm, fz_point& a, fz_point& d) {
  if (wmode == 0) {
    a = fz_make_point(0, fz_font_ascender(ctx, font));
    d = fz_make_point(0, fz_font_descender(ctx, font));
  } else {
    a = fz_make_point(1, 0);
    d = fz_make_point(0, 0);
  }
  a = fz_transform_vector(a, trm);
  d = fz_transform_vector(d, trm);
}

TSpanMetrics SpanMetrics(fz_context* ctx, fz_font* font, int wmode, fz_matrix trm) {
  TSpanMetrics m;
  m.WMode = wmode;
  m.Dir = fz_transform_vector(wmode == 0 ? fz_make_point(1, 0) : fz_make_point(0, -1), trm);
  m.NDir = fz_normalize_vector(m.Dir);
  m.Size = fz_matrix_expansion(trm);
  EdgeVectors(ctx, font, wmode, trm, m.Ascent, m.Descent);
  return m;
}

// Appends a glyph from p to q to the last line.
void AddGlyph(fz_context* ctx, TTextDevice* dev, const TSpanMetrics& m, fz_matrix trm, fz_font* font, int c,
              fz_point p, fz_point q) {
  TPageTextLine& line = dev->Out->Lines.back();
  fz_point a = m.Ascent, d = m.Descent;
  // A glyph joined to a line of the other writing mode is measured in the line's mode.
  if (line.WMode != m.WMode) EdgeVectors(ctx, font, line.WMode, trm, a, d);
  TPageGlyph g;
  g.C = c;
  g.Size = m.Size;
  g.Origin = p;
  g.Quad.ll = fz_make_point(p.x + d.x, p.y + d.y);
  g.Quad.ul = fz_make_point(p.x + a.x, p.y + a.y);
  g.Quad.lr = fz_make_point(q.x + d.x, q.y + d.y);
  g.Quad.ur = fz_make_point(q.x + a.x, q.y + a.y);
  try {
    dev->Out->Glyphs.push_back(g);
    ++line.Count;
  } catch (...) {
    dev->Failed = 1;
  }
}

bool StartLine(TTextDevice* dev, fz_point dir, int wmode) {
  try {
    TPageTextLine line;
    line.Dir = dir;
    line.WMode = wmode;
    line.First = dev->Out->Glyphs.size();
    dev->Out->Lines.push_back(line);
    return true;
  } catch (...) {
    dev->Failed = 1;
    return false;
  }
}

// One character at trm, advancing by adv along its writing direction.
void AddCharacter(fz_context* ctx, TTextDevice* dev, const TSpanMetrics& m, fz_font* font, int c, int glyph,
                  fz_matrix trm, float adv) {
  if (dev->Failed) return;
  // Every ASCII character but a letter keeps the direction, as its bidirectional class says.
  dev->CurDir = c >= 0 && c < 128 ? (IsAsciiLetter(c) ? 1 : dev->CurDir)
                        : DirectionFromBidiClass(ucdn_get_bidi_class(static_cast<uint32_t>(c)), dev->CurDir);
  const int wmode = m.WMode;
  const fz_point dir = m.Dir;
  const fz_point ndir = m.NDir;
  const float size = m.Size;
  // p is where the glyph starts and q where it ends: its origin and the origin moved by its
  // advance (in vertical writing the glyph hangs below where the pen came from).
  fz_point p, q;
  if (wmode == 0) {
    p = fz_make_point(trm.e, trm.f);
    q = fz_make_point(trm.e + adv * dir.x, trm.f + adv * dir.y);
  } else {
    p = fz_make_point(trm.e - adv * dir.x, trm.f - adv * dir.y);
    q = fz_make_point(trm.e, trm.f);
  }
  std::vector<TPageTextLine>& lines = dev->Out->Lines;
  const TPageTextLine* current = lines.empty() ? nullptr : &lines.back();
  if (current && glyph < 0) {
    // The second character of one glyph (a ligature taken apart) stands at the pen.
    AddGlyph(ctx, dev, m, trm, font, c, dev->Pen, dev->Pen);
    dev->LastChar = c;
    return;
  }
  bool newLine = true;
  if (current && current->WMode == wmode && !(ndir.x * current->Dir.x + ndir.y * current->Dir.y < kSameDirection)) {
    // The same glyph drawn again where the last one ended (simulated bold) is kept once.
    if (std::fabs(q.x - dev->Pen.x) < FLT_EPSILON && std::fabs(q.y - dev->Pen.y) < FLT_EPSILON &&
        c == dev->LastChar)
      return;
    const float dx = p.x - dev->Pen.x;
    const float dy = p.y - dev->Pen.y;
    const float spacing = ndir.x * dx + ndir.y * dy;
    const float baseOffset = -ndir.y * dx + ndir.x * dy;
    if (std::fabs(baseOffset) < size * kBaselineDist) {
      // Right-to-left text never starts a line of its own by its spacing.
      if (dev->CurDir >= 0)
        newLine = !(std::fabs(spacing) < size * kSpaceDist) && std::fabs(spacing) > size * kSpaceMaxDist;
      else
        newLine = false;
    }
  }
  if (newLine && !StartLine(dev, ndir, wmode)) return;
  AddGlyph(ctx, dev, m, trm, font, c, p, q);
  dev->LastChar = c;
  dev->Pen = q;
}

// Ligatures are read as their letters and every kind of blank as a space, as the
// structured-text device reads them by default.
void AddUnicode(fz_context* ctx, TTextDevice* dev, const TSpanMetrics& m, fz_font* font, int c, int glyph,
                fz_matrix trm, float adv) {
  if (c == -1) return;  // one of several glyphs of one character
  auto parts = [&](int first, int second, int third) {
    AddCharacter(ctx, dev, m, font, first, glyph, trm, adv);
    AddCharacter(ctx, dev, m, font, second, -1, trm, 0);
    if (third) AddCharacter(ctx, dev, m, font, third, -1, trm, 0);
  };
  switch (c) {
    case 0xFB00:
      return parts('f', 'f', 0);
    case 0xFB01:
      return parts('f', 'i', 0);
    case 0xFB02:
      return parts('f', 'l', 0);
    case 0xFB03:
      return parts('f', 'f', 'i');
    case 0xFB04:
      return parts('f', 'f', 'l');
    case 0xFB05:
    case 0xFB06:
      return parts('s', 't', 0);
    case 0x0009:
    case 0x0020:
    case 0x00A0:
    case 0x1680:
    case 0x180E:
    case 0x2000:
    case 0x2001:
    case 0x2002:
    case 0x2003:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      c = ' ';
      break;
    default:
      break;
  }
  AddCharacter(ctx, dev, m, font, c, glyph, trm, adv);
}

void AddSpan(fz_context* ctx, TTextDevice* dev, const fz_text_span* span, fz_matrix ctm) {
  if (span->len <= 0) return;
  fz_matrix tm = span->trm;
  const TSpanMetrics m = SpanMetrics(ctx, span->font, span->wmode, fz_concat(tm, ctm));
  for (int i = 0; i < span->len; ++i) {
    const fz_text_item& item = span->items[i];
    tm.e = item.x;
    tm.f = item.y;
    const fz_matrix trm = fz_concat(tm, ctm);
    const float adv = item.gid >= 0 ? fz_advance_glyph(ctx, span->font, item.gid, span->wmode) : 0;
    AddUnicode(ctx, dev, m, span->font, item.ucs, item.gid, trm, adv);
  }
}

// Filled, stroked, clipping and invisible text are all text of the page; a text object
// drawn twice in a row (filled, then stroked) is read once.
void AddText(fz_context* ctx, fz_device* device, const fz_text* text, fz_matrix ctm) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  if (text == dev->LastText) return;
  for (const fz_text_span* span = text->head; span; span = span->next) AddSpan(ctx, dev, span, ctm);
  fz_drop_text(ctx, dev->LastText);
  dev->LastText = fz_keep_text(ctx, text);
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace*, const float*,
              float, fz_color_params) {
  AddText(ctx, dev, text, ctm);
}
void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*, fz_matrix ctm,
                fz_colorspace*, const float*, float, fz_color_params) {
  AddText(ctx, dev, text, ctm);
}
void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect) {
  AddText(ctx, dev, text, ctm);
}
void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*, fz_matrix ctm,
                    fz_rect) {
  AddText(ctx, dev, text, ctm);
}
void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) { AddText(ctx, dev, text, ctm); }

void DropDevice(fz_context* ctx, fz_device* device) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  fz_drop_text(ctx, dev->LastText);
  dev->LastText = nullptr;
}

fz_device* NewTextDevice(fz_context* ctx, TPageText* out) {
  auto* dev = fz_new_derived_device(ctx, TTextDevice);
  dev->Super.drop_device = DropDevice;
  dev->Super.fill_text = FillText;
  dev->Super.stroke_text = StrokeText;
  dev->Super.clip_text = ClipText;
  dev->Super.clip_stroke_text = ClipStrokeText;
  dev->Super.ignore_text = IgnoreText;
  dev->Out = out;
  dev->Pen = fz_make_point(0, 0);
  dev->CurDir = 1;
  dev->LastChar = ' ';
  dev->LastText = nullptr;
  dev->Failed = 0;
  return &dev->Super;
}

}  // namespace

bool ReadPageText(fz_context* ctx, fz_page* page, TPageText& text) {
  text.Clear();
  fz_device* volatile device = nullptr;
  volatile int ok = 1;
  fz_try(ctx) {
    device = NewTextDevice(ctx, &text);
    fz_run_page_contents(ctx, page, device, fz_identity, nullptr);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) {
    if (device && reinterpret_cast<TTextDevice*>(device)->Failed) ok = 0;
    fz_drop_device(ctx, device);
  }
  fz_catch(ctx) { ok = 0; }
  if (!ok) {
    text.Clear();
    return false;
  }
  return true;
}

// MuPDF calls the device from C and reports errors by longjmp, so the callbacks hold no C++
// object with a destructor while they call MuPDF, and no C++ exception leaves them: running
// out of memory marks the page failed instead.
#include "pdf/modules/blockmodule/mupdftextdevice.h"

#include <mupdf/ucdn.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// Distances as fractions of the glyph size, the same as the structured-text device's, so the
// lines come out as they did when the page was read through it.
constexpr float kSpaceDist = 0.15f;     // a smaller move along the line continues it
constexpr float kSpaceMaxDist = 0.8f;   // a larger move along the line starts a new one
constexpr float kBaselineDist = 0.8f;   // a larger move off the baseline starts a new line
constexpr float kSameDirection = 0.999f;  // cosine above which two directions are one

// What a viewer shows. Text smaller than this (points on the page) is a hairline at most;
// ordinary small print is four points and more.
constexpr float kMinVisibleSize = 1.0f;
// Colours that differ by less than this on every channel (0 to 1) look the same.
constexpr float kSameColour = 0.03f;
// Text drawn this transparent is not seen.
constexpr float kInvisibleAlpha = 0.01f;
// Fills at least this opaque hide what lies under them.
constexpr float kOpaqueAlpha = 0.99f;
// The backdrop under a glyph is looked for among this many of the latest; past them it is
// not known, and the glyph is kept.
constexpr size_t kBackdropsLooked = 1024;
// Glyph tests a page may spend on boxes drawn over its text; past them no more text counts
// as covered. A page of a hundred rows with a box each needs a few hundred thousand.
constexpr size_t kCoverTests = 20000000;
// A path of more rectangles than this is taken as a shape, not as boxes.
constexpr int kMaxPathRects = 64;
// Glyphs below this number have their advance cached (see TTextDevice).
constexpr int kCachedAdvances = 256;

struct TTextDevice {
  fz_device Super;  // first: MuPDF sees a plain device
  TPageText* Out;
  fz_point Pen;
  int CurDir;
  int LastChar;
  fz_text* LastText;
  int Failed;
  int Everything;         // keep all text drawn, shown or not
  fz_rect PageBox;        // the page's crop box: what a viewer shows of it
  int Invisible;          // the text being added is drawn in render mode 3
  int LastHadHidden;      // the last text had glyphs hidden by their colour
  int MaskDefinition;     // inside begin_mask .. end_mask: drawing there only shapes a mask
  int TileDepth;          // inside a pattern's cell, in the pattern's own space
  int SeeThrough;         // soft masks and transparent groups in force: nothing is opaque
  size_t CoverTests;
  // The horizontal advances of the low glyphs of the font drawn last, asked of MuPDF once
  // each: a page asks for them glyph by glyph, each question taking MuPDF's font lock. The
  // font is kept while it is cached, so that no other font takes its address.
  fz_font* AdvanceFont;
  float Advances[kCachedAdvances];
  unsigned char AdvanceKnown[kCachedAdvances];
};

enum class TPaint { Fill, Stroke, Clip, Invisible };

// How one text object is drawn.
struct TTextPaint {
  TPaint Paint;
  int ColourKnown;
  float Rgb[3];
  float Alpha;
  fz_rect Scissor;
  int Again;  // the same text drawn again (filled, then stroked): only glyphs hidden by colour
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

bool Inside(fz_rect r, fz_point p) { return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1; }

fz_point Centre(const fz_quad& q) {
  const fz_rect r = QuadBox(q);
  return fz_make_point((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
}

bool SameColour(const float* a, const float* b) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(a[i] - b[i]) < kSameColour)) return false;
  return true;
}

// The latest backdrop under p; null when it is the page itself, and *unknown set when it
// cannot be told.
const TBackdrop* BackdropAt(const TPageText& text, fz_point p, bool* unknown) {
  *unknown = false;
  const size_t n = text.Backdrops.size();
  const size_t looked = n < kBackdropsLooked ? n : kBackdropsLooked;
  for (size_t k = 0; k < looked; ++k) {
    const TBackdrop& b = text.Backdrops[n - 1 - k];
    if (Inside(b.Box, p)) return &b;
  }
  *unknown = looked < n;
  return nullptr;
}

const float kPageWhite[3] = {1, 1, 1};

enum class TSeen { Shown, Hidden, HiddenByColour };

// Whether a glyph whose box has the centre c and the size size is seen where it is drawn.
TSeen Seen(const TTextDevice* dev, const TTextPaint& paint, float size, fz_point c) {
  if (dev->Everything) return TSeen::Shown;
  if (!(size >= kMinVisibleSize)) return TSeen::Hidden;
  if (!Inside(dev->PageBox, c) || !Inside(paint.Scissor, c)) return TSeen::Hidden;
  if (paint.Paint == TPaint::Fill || paint.Paint == TPaint::Stroke) {
    if (!(paint.Alpha > kInvisibleAlpha)) return TSeen::Hidden;
    if (paint.ColourKnown) {
      bool unknown = false;
      const TBackdrop* under = BackdropAt(*dev->Out, c, &unknown);
      if (!unknown && (under == nullptr || under->Known) &&
          SameColour(paint.Rgb, under ? under->Rgb : kPageWhite))
        return TSeen::HiddenByColour;
    }
  }
  return TSeen::Shown;
}

// Appends a glyph from p to q to the last line. Every glyph of a page comes through here, so
// it is built in line where the character is placed.
[[gnu::always_inline]] inline void AddGlyph(fz_context* ctx, TTextDevice* dev, const TSpanMetrics& m,
                                            const fz_matrix& trm, fz_font* font, int c, fz_point p,
                                            fz_point q) {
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
  g.Invisible = dev->Invisible != 0;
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

// One character at trm, advancing by adv along its writing direction; in line, as AddGlyph.
[[gnu::always_inline]] inline void AddCharacter(fz_context* ctx, TTextDevice* dev, const TSpanMetrics& m,
                                                fz_font* font, int c, int glyph, const fz_matrix& trm,
                                                float adv) {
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
                const fz_matrix& trm, float adv) {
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

// The glyph's centre, measured as AddGlyph measures its box.
fz_point GlyphCentre(const TSpanMetrics& m, fz_matrix trm, float adv) {
  fz_point p = fz_make_point(trm.e, trm.f);
  if (m.WMode != 0) p = fz_make_point(trm.e - adv * m.Dir.x, trm.f - adv * m.Dir.y);
  const float half = adv / 2;
  return fz_make_point(p.x + half * m.Dir.x + (m.Ascent.x + m.Descent.x) / 2,
                       p.y + half * m.Dir.y + (m.Ascent.y + m.Descent.y) / 2);
}

// The glyph's advance, as fz_advance_glyph gives it. Only horizontal advances are cached,
// as MuPDF caches them itself: the answer is its own first one.
float Advance(fz_context* ctx, TTextDevice* dev, fz_font* font, int gid, int wmode) {
  if (gid < 0) return 0;
  if (gid >= kCachedAdvances || wmode != 0) return fz_advance_glyph(ctx, font, gid, wmode);
  if (font != dev->AdvanceFont) {
    fz_drop_font(ctx, dev->AdvanceFont);
    dev->AdvanceFont = fz_keep_font(ctx, font);
    std::fill(dev->AdvanceKnown, dev->AdvanceKnown + kCachedAdvances, 0);
  }
  if (!dev->AdvanceKnown[gid]) {
    dev->Advances[gid] = fz_advance_glyph(ctx, font, gid, wmode);
    dev->AdvanceKnown[gid] = 1;
  }
  return dev->Advances[gid];
}

// item counts the glyphs of the text object across its spans.
void AddSpan(fz_context* ctx, TTextDevice* dev, const fz_text_span* span, fz_matrix ctm, const TTextPaint& paint,
             size_t& item) {
  if (span->len <= 0) return;
  fz_matrix tm = span->trm;
  // The glyphs' matrices differ only by their origins: the rest of tm * ctm is the span's.
  fz_matrix trm = fz_concat(tm, ctm);
  const TSpanMetrics m = SpanMetrics(ctx, span->font, span->wmode, trm);
  std::vector<unsigned char>& hidden = dev->Out->HiddenByColour;
  // A Type 3 font's glyphs are drawn in its own units, which its matrix scales to the size
  // given: one of 1/1000 (the common one) draws them at that size, one of 1 a thousand times
  // as large.
  float seenSize = m.Size;
  if (fz_font_t3_procs(ctx, span->font)) seenSize *= fz_matrix_expansion(span->font->t3matrix) * 1000;
  for (int i = 0; i < span->len; ++i, ++item) {
    const fz_text_item& it = span->items[i];
    if (paint.Again && !(item < hidden.size() && hidden[item])) continue;
    // The origin as fz_concat moves it.
    trm.e = it.x * ctm.a + it.y * ctm.c + ctm.e;
    trm.f = it.x * ctm.b + it.y * ctm.d + ctm.f;
    const float adv = Advance(ctx, dev, span->font, it.gid, span->wmode);
    const TSeen seen = Seen(dev, paint, seenSize, GlyphCentre(m, trm, adv));
    if (!paint.Again && seen == TSeen::HiddenByColour) {
      try {
        if (hidden.size() <= item) hidden.resize(item + 1, 0);
        hidden[item] = 1;
        dev->LastHadHidden = 1;
      } catch (...) {
        dev->Failed = 1;
      }
    }
    if (seen != TSeen::Shown) continue;
    AddUnicode(ctx, dev, m, span->font, it.ucs, it.gid, trm, adv);
  }
}

// Converts a colour to RGB; false when it has none that can be told (a pattern).
int ToRgb(fz_context* ctx, fz_colorspace* cs, const float* colour, fz_color_params params, float* rgb) {
  if (!cs || !colour) return 0;
  volatile int ok = 1;
  fz_try(ctx) { fz_convert_color(ctx, cs, colour, fz_device_rgb(ctx), rgb, nullptr, params); }
  fz_catch(ctx) { ok = 0; }
  return ok;
}

// A text object drawn twice in a row (filled, then stroked) is read once: the second
// drawing adds only the glyphs that the first left unseen by their colour.
void AddText(fz_context* ctx, fz_device* device, const fz_text* text, fz_matrix ctm, TPaint kind,
             fz_colorspace* cs, const float* colour, float alpha, fz_color_params params) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  TTextPaint paint;
  paint.Paint = kind;
  paint.Again = text == dev->LastText;
  if (paint.Again && !dev->LastHadHidden) return;
  paint.ColourKnown = (kind == TPaint::Fill || kind == TPaint::Stroke) ? ToRgb(ctx, cs, colour, params, paint.Rgb) : 0;
  paint.Alpha = alpha;
  paint.Scissor = fz_device_current_scissor(ctx, device);
  if (!paint.Again) {
    dev->LastHadHidden = 0;
    dev->Out->HiddenByColour.clear();
  }
  dev->Invisible = kind == TPaint::Invisible;
  size_t item = 0;
  for (const fz_text_span* span = text->head; span; span = span->next) AddSpan(ctx, dev, span, ctm, paint, item);
  dev->Invisible = 0;
  if (paint.Again) {
    dev->LastHadHidden = 0;
    return;
  }
  fz_drop_text(ctx, dev->LastText);
  dev->LastText = fz_keep_text(ctx, text);
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
              const float* colour, float alpha, fz_color_params params) {
  AddText(ctx, dev, text, ctm, TPaint::Fill, cs, colour, alpha, params);
}
void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*, fz_matrix ctm,
                fz_colorspace* cs, const float* colour, float alpha, fz_color_params params) {
  AddText(ctx, dev, text, ctm, TPaint::Stroke, cs, colour, alpha, params);
}

// Clips and groups in force, each 1 when it lets what lies under show through: a clip that
// ends a soft mask (until its pop_clip), a group with a blend mode or transparency.
void Push(TTextDevice* dev, std::vector<unsigned char>& stack, bool seeThrough) {
  try {
    stack.push_back(seeThrough ? 1 : 0);
    if (seeThrough) ++dev->SeeThrough;
  } catch (...) {
    dev->Failed = 1;
  }
}
void Pop(TTextDevice* dev, std::vector<unsigned char>& stack) {
  if (stack.empty()) return;
  if (stack.back()) --dev->SeeThrough;
  stack.pop_back();
}
void PushClip(TTextDevice* dev, bool seeThrough) { Push(dev, dev->Out->Clips, seeThrough); }

// Text drawn as a clip is kept: a pattern or shading fills it next, and text in render
// mode 7 is too rare to lose pattern-filled text over.
void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect) {
  PushClip(reinterpret_cast<TTextDevice*>(dev), false);
  AddText(ctx, dev, text, ctm, TPaint::Clip, nullptr, nullptr, 1, fz_default_color_params);
}
void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*, fz_matrix ctm,
                    fz_rect) {
  PushClip(reinterpret_cast<TTextDevice*>(dev), false);
  AddText(ctx, dev, text, ctm, TPaint::Clip, nullptr, nullptr, 1, fz_default_color_params);
}
void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  AddText(ctx, dev, text, ctm, TPaint::Invisible, nullptr, nullptr, 1, fz_default_color_params);
}

void ClipPath(fz_context*, fz_device* dev, const fz_path*, int, fz_matrix, fz_rect) {
  PushClip(reinterpret_cast<TTextDevice*>(dev), false);
}
void ClipStrokePath(fz_context*, fz_device* dev, const fz_path*, const fz_stroke_state*, fz_matrix, fz_rect) {
  PushClip(reinterpret_cast<TTextDevice*>(dev), false);
}
void ClipImageMask(fz_context*, fz_device* dev, fz_image*, fz_matrix, fz_rect) {
  PushClip(reinterpret_cast<TTextDevice*>(dev), false);
}
void PopClip(fz_context*, fz_device* device) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  Pop(dev, dev->Out->Clips);
}
void BeginMask(fz_context*, fz_device* dev, fz_rect, int, fz_colorspace*, const float*, fz_color_params) {
  ++reinterpret_cast<TTextDevice*>(dev)->MaskDefinition;
}
void EndMask(fz_context*, fz_device* device) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  if (dev->MaskDefinition > 0) --dev->MaskDefinition;
  PushClip(dev, true);
}
void BeginGroup(fz_context*, fz_device* device, fz_rect, fz_colorspace*, int, int, int blendmode, float alpha) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  Push(dev, dev->Out->Groups, blendmode != FZ_BLEND_NORMAL || !(alpha >= kOpaqueAlpha));
}
void EndGroup(fz_context*, fz_device* device) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  Pop(dev, dev->Out->Groups);
}

void AddBackdrop(TTextDevice* dev, fz_rect box, bool known, const float* rgb, bool image) {
  if (dev->MaskDefinition || dev->TileDepth || fz_is_empty_rect(box)) return;
  TBackdrop b;
  b.Box = box;
  b.Known = known;
  b.Image = image;
  if (rgb) std::copy(rgb, rgb + 3, b.Rgb);
  try {
    dev->Out->Backdrops.push_back(b);
  } catch (...) {
    dev->Failed = 1;
  }
}

// Glyphs drawn before an opaque box whose middle half the box holds are hidden under it.
void Cover(TTextDevice* dev, fz_rect box) {
  for (TPageGlyph& g : dev->Out->Glyphs) {
    if (g.Covered) continue;
    if (++dev->CoverTests > kCoverTests) return;
    const fz_rect r = QuadBox(g.Quad);
    const float w = (r.x1 - r.x0) / 4, h = (r.y1 - r.y0) / 4;
    if (box.x0 <= r.x0 + w && r.x1 - w <= box.x1 && box.y0 <= r.y0 + h && r.y1 - h <= box.y1) g.Covered = true;
  }
}

// The rectangles a path is made of; Count is -1 when it holds anything else.
struct TPathRects {
  int Count;
  int Points;  // of the moveto/lineto outline being read
  fz_point Outline[5];
  fz_rect Rects[kMaxPathRects];
};

void AddPathRect(TPathRects* r, fz_rect box) {
  if (r->Count < 0) return;
  if (r->Count >= kMaxPathRects) {
    r->Count = -1;
    return;
  }
  r->Rects[r->Count++] = box;
}

// An outline of four corners joined by level and upright sides is a rectangle.
void CloseOutline(TPathRects* r) {
  if (r->Count < 0 || r->Points == 0) return;
  int n = r->Points;
  const fz_point* p = r->Outline;
  if (n == 5 && p[4].x == p[0].x && p[4].y == p[0].y) n = 4;
  r->Points = 0;
  if (n != 4) {
    r->Count = -1;
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const fz_point a = p[i], b = p[(i + 1) % 4];
    const bool level = a.y == b.y, upright = a.x == b.x;
    if (level == upright) {
      r->Count = -1;
      return;
    }
  }
  fz_rect box = fz_empty_rect;
  for (int i = 0; i < 4; ++i) box = fz_include_point_in_rect(box, p[i]);
  AddPathRect(r, box);
}

void WalkMove(fz_context*, void* arg, float x, float y) {
  auto* r = static_cast<TPathRects*>(arg);
  CloseOutline(r);
  if (r->Count < 0) return;
  r->Outline[0] = fz_make_point(x, y);
  r->Points = 1;
}
void WalkLine(fz_context*, void* arg, float x, float y) {
  auto* r = static_cast<TPathRects*>(arg);
  if (r->Count < 0) return;
  if (r->Points == 0 || r->Points >= 5) {
    r->Count = -1;
    return;
  }
  r->Outline[r->Points++] = fz_make_point(x, y);
}
void WalkCurve(fz_context*, void* arg, float, float, float, float, float, float) {
  static_cast<TPathRects*>(arg)->Count = -1;
}
void WalkClose(fz_context*, void* arg) { CloseOutline(static_cast<TPathRects*>(arg)); }
void WalkRect(fz_context*, void* arg, float x0, float y0, float x1, float y1) {
  auto* r = static_cast<TPathRects*>(arg);
  CloseOutline(r);
  AddPathRect(r, fz_make_rect(std::fmin(x0, x1), std::fmin(y0, y1), std::fmax(x0, x1), std::fmax(y0, y1)));
}

const fz_path_walker kRectWalker = {WalkMove, WalkLine, WalkCurve, WalkClose, nullptr, nullptr, nullptr, WalkRect};

// A matrix that keeps rectangles rectangles: no turn but by quarters, no slant.
bool KeepsRectangles(fz_matrix m) { return (m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0); }

void FillPath(fz_context* ctx, fz_device* device, const fz_path* path, int evenOdd, fz_matrix ctm, fz_colorspace* cs,
              const float* colour, float alpha, fz_color_params params) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  if (dev->MaskDefinition || dev->TileDepth) return;
  const fz_rect scissor = fz_device_current_scissor(ctx, device);
  TPathRects rects;
  rects.Count = 0;
  rects.Points = 0;
  fz_walk_path(ctx, path, &kRectWalker, &rects);
  CloseOutline(&rects);
  float rgb[3] = {1, 1, 1};
  const bool opaque = alpha >= kOpaqueAlpha && dev->SeeThrough == 0;
  const bool known = opaque && ToRgb(ctx, cs, colour, params, rgb);
  // With the even-odd rule, rectangles that overlap leave holes.
  const bool boxes = rects.Count > 0 && KeepsRectangles(ctm) && (rects.Count == 1 || !evenOdd);
  if (!boxes) {
    AddBackdrop(dev, fz_intersect_rect(fz_bound_path(ctx, path, nullptr, ctm), scissor), false, nullptr, false);
    return;
  }
  for (int i = 0; i < rects.Count; ++i) {
    const fz_rect box = fz_intersect_rect(fz_transform_rect(rects.Rects[i], ctm), scissor);
    AddBackdrop(dev, box, known, rgb, false);
    if (opaque && !fz_is_empty_rect(box)) Cover(dev, box);
  }
}

void FillShade(fz_context* ctx, fz_device* device, fz_shade* shade, fz_matrix ctm, float, fz_color_params) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  AddBackdrop(dev, fz_intersect_rect(fz_bound_shade(ctx, shade, ctm), fz_device_current_scissor(ctx, device)),
              false, nullptr, false);
}
void FillImage(fz_context* ctx, fz_device* device, fz_image*, fz_matrix ctm, float, fz_color_params) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  AddBackdrop(dev, fz_intersect_rect(fz_transform_rect(fz_unit_rect, ctm), fz_device_current_scissor(ctx, device)),
              false, nullptr, true);
}
void FillImageMask(fz_context* ctx, fz_device* device, fz_image*, fz_matrix ctm, fz_colorspace*, const float*,
                   float, fz_color_params) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  AddBackdrop(dev, fz_intersect_rect(fz_transform_rect(fz_unit_rect, ctm), fz_device_current_scissor(ctx, device)),
              false, nullptr, false);
}
// A pattern's cells are drawn in the pattern's own space and then repeated over the area.
int BeginTile(fz_context* ctx, fz_device* device, fz_rect area, fz_rect, float, float, fz_matrix, int) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  AddBackdrop(dev, fz_intersect_rect(area, fz_device_current_scissor(ctx, device)), false, nullptr, false);
  ++dev->TileDepth;
  return 0;
}
void EndTile(fz_context*, fz_device* device) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  if (dev->TileDepth > 0) --dev->TileDepth;
}

void DropDevice(fz_context* ctx, fz_device* device) {
  auto* dev = reinterpret_cast<TTextDevice*>(device);
  fz_drop_text(ctx, dev->LastText);
  dev->LastText = nullptr;
  fz_drop_font(ctx, dev->AdvanceFont);
  dev->AdvanceFont = nullptr;
}

fz_device* NewTextDevice(fz_context* ctx, TPageText* out, fz_rect box, bool everything) {
  auto* dev = fz_new_derived_device(ctx, TTextDevice);
  dev->Super.drop_device = DropDevice;
  dev->Super.fill_text = FillText;
  dev->Super.stroke_text = StrokeText;
  dev->Super.clip_text = ClipText;
  dev->Super.clip_stroke_text = ClipStrokeText;
  dev->Super.ignore_text = IgnoreText;
  dev->Super.fill_path = FillPath;
  dev->Super.clip_path = ClipPath;
  dev->Super.clip_stroke_path = ClipStrokePath;
  dev->Super.fill_shade = FillShade;
  dev->Super.fill_image = FillImage;
  dev->Super.fill_image_mask = FillImageMask;
  dev->Super.clip_image_mask = ClipImageMask;
  dev->Super.pop_clip = PopClip;
  dev->Super.begin_mask = BeginMask;
  dev->Super.end_mask = EndMask;
  dev->Super.begin_group = BeginGroup;
  dev->Super.end_group = EndGroup;
  dev->Super.begin_tile = BeginTile;
  dev->Super.end_tile = EndTile;
  dev->Out = out;
  dev->PageBox = box;
  dev->Everything = everything ? 1 : 0;
  dev->Pen = fz_make_point(0, 0);
  dev->CurDir = 1;
  dev->LastChar = ' ';
  dev->LastText = nullptr;
  dev->Failed = 0;
  dev->Invisible = 0;
  dev->LastHadHidden = 0;
  dev->MaskDefinition = 0;
  dev->TileDepth = 0;
  dev->SeeThrough = 0;
  dev->CoverTests = 0;
  dev->AdvanceFont = nullptr;
  return &dev->Super;
}

// Drops the glyphs that turned out hidden: covered by a later box, or drawn invisibly
// over no image.
void DropHidden(TPageText& text) {
  std::vector<fz_rect> images;
  bool imagesKnown = true;
  for (const TBackdrop& b : text.Backdrops) {
    if (!b.Image) continue;
    if (images.size() >= kBackdropsLooked) {
      imagesKnown = false;
      break;
    }
    images.push_back(b.Box);
  }
  auto shown = [&](const TPageGlyph& g) {
    if (g.Covered) return false;
    if (!g.Invisible || !imagesKnown) return true;
    const fz_point c = Centre(g.Quad);
    for (const fz_rect& r : images)
      if (Inside(r, c)) return true;
    return false;
  };
  size_t to = 0, lineTo = 0;
  for (TPageTextLine& line : text.Lines) {
    const size_t first = to;
    for (size_t k = line.First; k < line.First + line.Count; ++k)
      if (shown(text.Glyphs[k])) {
        if (to != k) text.Glyphs[to] = text.Glyphs[k];
        ++to;
      }
    line.First = first;
    line.Count = to - first;
    if (line.Count > 0) text.Lines[lineTo++] = line;
  }
  text.Glyphs.resize(to);
  text.Lines.resize(lineTo);
}

}  // namespace

bool ReadPageText(fz_context* ctx, fz_page* page, TPageText& text, TTextSelection selection) {
  text.Clear();
  fz_device* volatile device = nullptr;
  volatile int ok = 1;
  fz_try(ctx) {
    device = NewTextDevice(ctx, &text, fz_bound_page(ctx, page), selection == TTextSelection::Everything);
    fz_run_page_contents(ctx, page, device, fz_identity, nullptr);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) {
    if (device && reinterpret_cast<TTextDevice*>(device)->Failed) ok = 0;
    fz_drop_device(ctx, device);
  }
  fz_catch(ctx) { ok = 0; }
  if (ok && selection == TTextSelection::Shown) {
    try {
      DropHidden(text);
    } catch (...) {
      ok = 0;
    }
  }
  if (!ok) {
    text.Clear();
    return false;
  }
  return true;
}

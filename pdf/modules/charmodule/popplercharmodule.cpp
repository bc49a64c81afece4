// The character-level PDF module over poppler. Each selected page is read once into a
// character list and its runs; every call after that answers from those lists. The page's
// words come from poppler's text device itself, in the order of its layout: its C++ wrapper
// would copy each word into a string of its own through a fresh character conversion and
// keep every glyph box twice, only for this module to take them apart again.
#include <GlobalParams.h>
#include <goo/GooString.h>
#include <PDFDoc.h>
#include <Page.h>
#include <TextOutputDev.h>
#include <poppler-global.h>
#include <poppler-rectangle.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "pdf/modules/pdfcharmoduleapi.h"

struct TPDFCharDocument {
  std::unique_ptr<PDFDoc> Doc;
  long long FileBytes = 0;
  int CurrentPage = 0;
  double Width = 0;
  double Height = 0;
  std::vector<uint32_t> Chars;
  std::vector<TPDFCharBox> Boxes;
  std::vector<TPDFCharBox> Runs;
  // The characters' centres, and the characters from the top of the page down by their
  // centre (then by their number): the text of a box is asked for once per run, and a scan
  // of the whole page for each would make a page's cost grow with the square of its
  // characters. Content order mostly runs down the page already.
  // Each entry holds the centre beside the number, so a walk down the index reads one array.
  struct TCentre {
    double Y, X;
    uint32_t Index;
  };
  std::vector<TCentre> ByHeight;
  std::vector<uint32_t> Found;  // scratch of TextInRectangle
  std::vector<TCentre> Merged;  // scratch of IndexPage
  std::vector<size_t> Stretches;  // scratch of IndexPage
  // The characters by the bands of the page their boxes cross (kBand points each, from
  // BandBase up), so that the character at a point is looked for among a few rather than
  // over the page: the extractor asks once for each run. Characters whose boxes span too many
  // bands, or are upside down or not numbers, are in Unbanded and always looked at.
  // Band k holds BandItems[BandStart[k]] up to BandItems[BandStart[k + 1]], in content order.
  double BandBase = 0;
  size_t BandCount = 0;
  std::vector<size_t> BandStart;
  std::vector<uint32_t> BandItems;
  std::vector<size_t> BandFill;  // scratch of BandPage
  std::vector<uint32_t> BandFirst, BandLast;  // scratch of BandPage: a character's bands
  // Scratch of ReadPage: the shown words, a word's code points and its glyph boxes.
  std::vector<const TextWord*> Shown;
  std::vector<poppler::rectf> ShownBoxes;  // their boxes, asked of the library once
  std::vector<unsigned char> Continues;    // whether each continues the run before it
  std::vector<uint32_t> WordText;
  std::vector<poppler::rectf> Glyphs;
  std::vector<uint32_t> Unbanded;
  // The last page read drew more than a page that is laid out at once (see SelectPage).
  bool LastPageDense = false;
};

namespace {

// Set while a document opens when poppler said it lacks the file's security handler: it
// then refuses the file as it refuses a wrong password, and only its message tells them
// apart. The module serves one caller at a time.
bool gHandlerMissing = false;

void IgnorePopplerMessage(ErrorCategory, Goffset, const char* message) {
  // Damaged files make poppler complain on stderr; the extractor reports the result instead.
  if (message && std::strstr(message, "security handler")) gHandlerMissing = true;
}

void CodePoints(const poppler::ustring& s, std::vector<uint32_t>& out) {
  const size_t n = s.size();
  out.resize(n);
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    out[k++] = c;
  }
  out.resize(k);
}

// A word's code points as the library's C++ wrapper gives them: it writes the word out as
// UTF-8 and converts that back to UTF-16, which gives every code point itself except a few
// (none, a lone surrogate, a byte-order mark, or past Unicode); a word holding one of those
// takes the wrapper's road, so it reads as it always did.
bool PlainCodePoint(Unicode c) {
  return (c > 0 && c < 0xD800) || (c >= 0xE000 && c <= 0x10FFFF && c != 0xFEFF && c != 0xFFFE);
}

void WordCodePoints(const TextWord& word, std::vector<uint32_t>& out) {
  const int n = word.getLength();
  out.resize(static_cast<size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    const Unicode c = *word.getChar(i);
    if (!PlainCodePoint(c)) {
      const std::unique_ptr<GooString> utf8(word.getText());
      CodePoints(poppler::ustring::from_utf8(utf8->c_str()), out);
      return;
    }
    out[static_cast<size_t>(i)] = c;
  }
}

// Boxes as the C++ wrapper gives them: corner, then width and height.
poppler::rectf Rect(double xMin, double yMin, double xMax, double yMax) {
  return poppler::rectf(xMin, yMin, xMax - xMin, yMax - yMin);
}
poppler::rectf Rect(const PDFRectangle* r) { return r ? Rect(r->x1, r->y1, r->x2, r->y2) : poppler::rectf(); }

poppler::rectf WordBox(const TextWord& word) {
  double xMin, yMin, xMax, yMax;
  word.getBBox(&xMin, &yMin, &xMax, &yMax);
  return Rect(xMin, yMin, xMax, yMax);
}

// A glyph's box; empty past the word's last glyph.
poppler::rectf GlyphBox(const TextWord& word, size_t i) {
  if (i >= static_cast<size_t>(std::max(word.getLength(), 0))) return poppler::rectf();
  double xMin, yMin, xMax, yMax;
  word.getCharBBox(static_cast<int>(i), &xMin, &yMin, &xMax, &yMax);
  return Rect(xMin, yMin, xMax, yMax);
}

// The page's turn, from its /Rotate (which the library keeps within a full turn).
enum class TTurn { Portrait, Landscape, UpsideDown, Seascape };

TTurn Turn(const Page* page) {
  switch (page->getRotate()) {
    case 90:
      return TTurn::Landscape;
    case 180:
      return TTurn::UpsideDown;
    case 270:
      return TTurn::Seascape;
    default:
      return TTurn::Portrait;
  }
}

// Poppler's boxes have their origin at the top-left corner; the table gives upward y.
TPDFCharBox Upward(const poppler::rectf& r, double pageHeight) {
  return TPDFCharBox{r.left(), pageHeight - r.top(), r.right(), pageHeight - r.bottom()};
}

// A word continues the current run when it lies on the same line, further right.
bool ContinuesRun(const TextWord& prev, const poppler::rectf& a, const TextWord& word, const poppler::rectf& b) {
  if (prev.getRotation() != word.getRotation()) return false;
  const double middle = (b.top() + b.bottom()) / 2;
  if (middle < a.top() || middle > a.bottom()) return false;
  const double slack = std::min(a.height(), b.height()) / 2;
  return b.left() >= a.right() - slack;
}

// The letters of a ligature, which the library gives as the one character its font maps
// the glyph to; 0 ends the list. Empty for any other character.
const char* LigatureLetters(uint32_t c) {
  switch (c) {
    case 0xFB00:
      return "ff";
    case 0xFB01:
      return "fi";
    case 0xFB02:
      return "fl";
    case 0xFB03:
      return "ffi";
    case 0xFB04:
      return "ffl";
    case 0xFB05:
    case 0xFB06:
      return "st";
    default:
      return "";
  }
}

// Appends a character and its box; a ligature becomes its letters, sharing its box.
void AddCharacter(TPDFCharDocument* d, uint32_t c, const TPDFCharBox& box) {
  const char* letters = c >= 0xFB00 && c <= 0xFB06 ? LigatureLetters(c) : "";
  const size_t n = std::strlen(letters);
  if (n == 0) {
    d->Chars.push_back(c);
    d->Boxes.push_back(box);
    return;
  }
  const double step = (box.Right - box.Left) / static_cast<double>(n);
  for (size_t i = 0; i < n; ++i) {
    d->Chars.push_back(static_cast<unsigned char>(letters[i]));
    d->Boxes.push_back(TPDFCharBox{box.Left + step * i, box.Top, box.Left + step * (i + 1), box.Bottom});
  }
}

// Text smaller than this (points) shows as a dot at most; small print is four points and
// more.
constexpr double kMinVisibleSize = 1.0;

// The part of the page a viewer shows, in the frame of the text boxes: they are measured
// down from the top of the media box. Poppler itself leaves out text outside the media box.
struct TShownBox {
  bool Known = false;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

TShownBox ShownBox(const Page* page) {
  TShownBox shown;
  // A turned page's boxes are in the turned frame; its crop box is then not checked.
  if (Turn(page) != TTurn::Portrait) return shown;
  const poppler::rectf media = Rect(page->getMediaBox());
  const poppler::rectf crop = Rect(page->getCropBox());
  // x, y are the box's lower-left corner in the file's upward frame.
  const double mediaTop = media.y() + media.height();
  shown.Left = crop.x() - media.x();
  shown.Right = shown.Left + crop.width();
  shown.Top = mediaTop - (crop.y() + crop.height());
  shown.Bottom = mediaTop - crop.y();
  shown.Known = crop.width() > 0 && crop.height() > 0;
  return shown;
}

// A word is shown when its middle lies on the shown part of the page and it is not too small
// to see, that is when its box is under a point on both sides (asking for the font sizes
// would cost a scan of the page's fonts through the system's font configuration). Whether
// it is drawn in the colour under it, clipped away, covered or drawn invisibly this
// library's text interface does not say.
bool WordShown(const poppler::rectf& b, const TShownBox& shown) {
  if (!(std::max(b.width(), b.height()) >= kMinVisibleSize)) return false;
  if (!shown.Known) return true;
  const double x = b.left() + b.width() / 2, y = b.top() + b.height() / 2;
  return x >= shown.Left && x <= shown.Right && y >= shown.Top && y <= shown.Bottom;
}

// The library's layout of a page's words takes time that grows with the square of the
// page's text blocks: 5,000 words on one long page take a second, 20,000 take minutes, and
// 30,000 letters strewn over a letter page several seconds. A page that may hold that much
// (more than four letter pages' area, or a file of more than 64 KB a page) is first read in
// content order, which costs no layout, and refused past this many words.
constexpr double kCountedPageArea = 4 * 612.0 * 792.0;  // square points
constexpr long long kCountedBytesPerPage = 64 * 1024;
constexpr size_t kMaxLaidOutWords = 6000;

// Poppler's text device, counting on the way a bound of the words a reading of the page in
// content order can give: each such word is made of the code points the page draws and of
// the replacement texts it marks, so a page that draws no more than the limit holds no more
// words than that, and is laid out in the same reading, not read twice. A page that draws
// more is not laid out here; it is counted in content order first.
class TBoundedTextDev : public TextOutputDev {
 public:
  // With mayWait false the page is laid out whatever it draws.
  explicit TBoundedTextDev(bool mayWait) : TextOutputDev(nullptr, false, 0, false, false), FMayWait(mayWait) {}
  void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                CharCode c, int nBytes, const Unicode* u, int uLen) override {
    FUnits += uLen > 0 ? static_cast<size_t>(uLen) : 1;
    TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes, u, uLen);
  }
  void beginActualText(GfxState* state, const GooString* text) override {
    if (text) FUnits += static_cast<size_t>(std::max(text->getLength(), 0));
    TextOutputDev::beginActualText(state, text);
  }
  void endPage() override {
    if (FMayWait && DrewMore()) {
      FLaidOut = false;
      return;
    }
    TextOutputDev::endPage();
  }
  bool LaidOut() const { return FLaidOut; }
  // Whether it drew more than a page laid out at once may.
  bool DrewMore() const { return FUnits > kMaxLaidOutWords; }

 private:
  bool FMayWait;
  size_t FUnits = 0;
  bool FLaidOut = true;
};

// How a page is laid out: at once, as a page whose words are not counted is; at once while
// counting what it draws; or, when it draws more than a page laid out at once may, not yet.
enum class TLayout { Plain, Counting, Waiting };

// Reads the page's words; false when it waited (see TLayout). *dense says whether it drew
// more than a page laid out at once may, when it was counted.
bool ReadPage(TPDFCharDocument* d, int number, Page* page, TLayout layout, bool* dense) {
  // The crop box is the stored box; the text boxes are in the displayed frame, so a page
  // turned by a quarter swaps its sides.
  const poppler::rectf box = Rect(page->getCropBox());
  const TTurn turn = Turn(page);
  const bool turned = turn == TTurn::Landscape || turn == TTurn::Seascape;
  d->Width = turned ? box.height() : box.width();
  d->Height = turned ? box.width() : box.height();

  // The words in reading order, of the whole media box with its annotations, upright at
  // 72 dpi. Every page reads through the document's one object table: a copy for each page
  // would cost the pages times the objects (a minute for 60,000 pages among as many), and
  // would inflate again, page after page, the object streams a copy keeps its own.
  TBoundedTextDev* counted = nullptr;
  std::unique_ptr<TextOutputDev> device;
  if (layout == TLayout::Plain) {
    device = std::make_unique<TextOutputDev>(nullptr, false, 0, false, false);
  } else {
    auto bounded = std::make_unique<TBoundedTextDev>(layout == TLayout::Waiting);
    counted = bounded.get();
    device = std::move(bounded);
  }
  d->Doc->displayPageSlice(device.get(), number, 72, 72, 0, false, false, false, -1, -1, -1, -1, nullptr, nullptr,
                           nullptr, nullptr, false);
  *dense = counted && counted->DrewMore();
  if (counted && !counted->LaidOut()) return false;
  const std::unique_ptr<TextWordList> all = device->makeWordList();
  const TShownBox shown = ShownBox(page);
  std::vector<const TextWord*>& words = d->Shown;
  std::vector<poppler::rectf>& wordBoxes = d->ShownBoxes;
  words.clear();
  wordBoxes.clear();
  const int count = all ? all->getLength() : 0;
  for (int i = 0; i < count; ++i) {
    const TextWord* word = all->get(i);
    const poppler::rectf b = WordBox(*word);
    if (!WordShown(b, shown)) continue;
    words.push_back(word);
    wordBoxes.push_back(b);
  }
  std::vector<unsigned char>& continues = d->Continues;
  continues.assign(words.size(), 0);
  for (size_t k = 1; k < words.size(); ++k)
    continues[k] = ContinuesRun(*words[k - 1], wordBoxes[k - 1], *words[k], wordBoxes[k]);
  std::vector<uint32_t>& text = d->WordText;
  std::vector<poppler::rectf>& glyphBoxes = d->Glyphs;
  for (size_t k = 0; k < words.size(); ++k) {
    const TextWord& word = *words[k];
    WordCodePoints(word, text);
    const TPDFCharBox wordBox = Upward(wordBoxes[k], d->Height);
    if (!continues[k] || d->Runs.empty()) {
      d->Runs.push_back(wordBox);
    } else {
      TPDFCharBox& run = d->Runs.back();
      run.Left = std::min(run.Left, wordBox.Left);
      run.Right = std::max(run.Right, wordBox.Right);
      run.Top = std::max(run.Top, wordBox.Top);
      run.Bottom = std::min(run.Bottom, wordBox.Bottom);
    }
    // An unusual ToUnicode map can give more or fewer code points than glyph boxes; the
    // word's box is then shared out evenly.
    glyphBoxes.clear();
    while (glyphBoxes.size() < text.size()) {
      const poppler::rectf r = GlyphBox(word, glyphBoxes.size());
      if (r.width() == 0 && r.height() == 0 && r.left() == 0 && r.top() == 0) break;
      glyphBoxes.push_back(r);
    }
    const bool oneToOne = glyphBoxes.size() == text.size();
    for (size_t i = 0; i < text.size(); ++i) {
      TPDFCharBox cb;
      if (oneToOne) {
        cb = Upward(glyphBoxes[i], d->Height);
      } else {
        const double step = (wordBox.Right - wordBox.Left) / static_cast<double>(text.size());
        cb = TPDFCharBox{wordBox.Left + step * i, wordBox.Top, wordBox.Left + step * (i + 1), wordBox.Bottom};
      }
      AddCharacter(d, text[i], cb);
    }
    // Words of one run are always set apart by a blank, also across a column-wide gap that
    // poppler does not count as a word space; the blank has no width, so the gap stays.
    const bool nextInRun = k + 1 < words.size() && continues[k + 1];
    if (word.hasSpaceAfter() || nextInRun) {
      d->Chars.push_back(' ');
      d->Boxes.push_back(TPDFCharBox{wordBox.Right, wordBox.Top, wordBox.Right, wordBox.Bottom});
    }
  }
  words.clear();
  return true;
}

void AppendText(void* stream, const char* text, int length) { static_cast<GooString*>(stream)->append(text, length); }

bool WordsCounted(const TPDFCharDocument* d, const Page* page) {
  const poppler::rectf box = Rect(page->getCropBox());
  const int pages = std::max(d->Doc->getNumPages(), 1);
  return box.width() * box.height() > kCountedPageArea || d->FileBytes / pages > kCountedBytesPerPage;
}

bool TooMuchToLayOut(const TPDFCharDocument* d, int number) {
  // The page's text in content order, of its crop box, as UTF-16.
  GooString utf8;
  TextOutputDev device(AppendText, &utf8, false, 0, true, false);
  d->Doc->displayPage(&device, number, 72, 72, 0, false, true, false);
  const poppler::ustring text = poppler::ustring::from_utf8(utf8.c_str());
  size_t words = 0;
  bool inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool blank = text[i] <= u' ';
    if (!blank && !inWord && ++words > kMaxLaidOutWords) return true;
    inWord = !blank;
  }
  return false;
}

double CentreXOf(const TPDFCharBox& c) { return (c.Left + c.Right) / 2; }
double CentreYOf(const TPDFCharBox& c) { return (c.Top + c.Bottom) / 2; }

bool Inside(const TPDFCharBox& c, double left, double top, double right, double bottom) {
  const double x = CentreXOf(c);
  const double y = CentreYOf(c);
  const double lo = std::min(top, bottom), hi = std::max(top, bottom);
  return x >= std::min(left, right) && x <= std::max(left, right) && y >= lo && y <= hi;
}

// A character whose centre is not a number lies in no box, so it stays out of the index.
void IndexPage(TPDFCharDocument* d) {
  using TCentre = TPDFCharDocument::TCentre;
  const size_t n = d->Chars.size();
  std::vector<TCentre>& order = d->ByHeight;
  order.clear();
  order.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const TCentre c{CentreYOf(d->Boxes[i]), CentreXOf(d->Boxes[i]), static_cast<uint32_t>(i)};
    if (!std::isnan(c.X) && !std::isnan(c.Y)) order.push_back(c);
  }
  const auto downward = [](const TCentre& a, const TCentre& b) {
    return a.Y != b.Y ? a.Y > b.Y : a.Index < b.Index;
  };
  // Content order runs down the page in stretches (a column, a block of lines), so the
  // stretches already in order are found and merged pairwise. The order is total (equal
  // heights by number), so this is the one a sort gives.
  std::vector<size_t>& starts = d->Stretches;
  starts.clear();
  starts.push_back(0);
  for (size_t i = 1; i < order.size(); ++i)
    if (downward(order[i], order[i - 1])) starts.push_back(i);
  starts.push_back(order.size());
  d->Merged.resize(order.size());
  while (starts.size() > 2) {
    size_t kept = 1;
    for (size_t k = 0; k + 1 < starts.size(); k += 2) {
      const auto from = order.begin();
      const size_t a = starts[k], b = starts[k + 1], c = k + 2 < starts.size() ? starts[k + 2] : b;
      std::merge(from + a, from + b, from + b, from + c, d->Merged.begin() + a, downward);
      starts[kept++] = c;
    }
    starts.resize(kept);
    order.swap(d->Merged);
  }
}

constexpr double kBand = 8.0;                   // points
constexpr double kMaxBandedHeight = 4 * kBand;  // a box taller than this is not banded
constexpr size_t kMaxBands = 4096;

void BandPage(TPDFCharDocument* d) {
  d->BandCount = 0;
  d->BandStart.clear();
  d->BandItems.clear();
  d->Unbanded.clear();
  const size_t n = d->Chars.size();
  const TPDFCharBox* boxes = d->Boxes.data();
  // Each character's bands, worked out once; kNoBand marks those looked at always. The
  // walks go over plain arrays: a page has thousands of characters and the index is made
  // for every page read.
  constexpr uint32_t kNoBand = UINT32_MAX;
  d->BandFirst.resize(n);
  d->BandLast.resize(n);
  uint32_t* firsts = d->BandFirst.data();
  uint32_t* lasts = d->BandLast.data();
  double low = 0, high = 0;
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const TPDFCharBox& b = boxes[i];
    if (!(std::isfinite(b.Bottom) && std::isfinite(b.Top) && b.Bottom <= b.Top &&
          b.Top - b.Bottom <= kMaxBandedHeight)) {
      firsts[i] = kNoBand;
      continue;
    }
    firsts[i] = 0;
    low = any ? std::min(low, b.Bottom) : b.Bottom;
    high = any ? std::max(high, b.Top) : b.Top;
    any = true;
  }
  const double span = any ? (high - low) / kBand + 1 : 0;
  const size_t bands = span < static_cast<double>(kMaxBands) ? static_cast<size_t>(span) : kMaxBands;
  d->BandBase = low;
  d->BandCount = bands;
  d->BandStart.assign(bands + 1, 0);
  size_t* starts = d->BandStart.data();
  size_t unbanded = 0;
  for (size_t i = 0; i < n; ++i) {
    const TPDFCharBox& b = boxes[i];
    if (firsts[i] == kNoBand || !((b.Top - low) / kBand < static_cast<double>(bands))) {
      firsts[i] = kNoBand;
      ++unbanded;
      continue;
    }
    const auto first = static_cast<uint32_t>((b.Bottom - low) / kBand);
    const auto last = static_cast<uint32_t>((b.Top - low) / kBand);
    firsts[i] = first;
    lasts[i] = last;
    // The bands' sizes first, then their characters, each band in content order.
    for (uint32_t k = first; k <= last; ++k) ++starts[k + 1];
  }
  for (size_t k = 0; k < bands; ++k) starts[k + 1] += starts[k];
  d->BandItems.resize(starts[bands]);
  d->BandFill.assign(d->BandStart.begin(), d->BandStart.end() - 1);
  d->Unbanded.reserve(unbanded);
  uint32_t* items = d->BandItems.data();
  size_t* fill = d->BandFill.data();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t first = firsts[i];
    if (first == kNoBand) {
      d->Unbanded.push_back(static_cast<uint32_t>(i));
      continue;
    }
    for (uint32_t k = first, last = lasts[i]; k <= last; ++k) items[fill[k]++] = static_cast<uint32_t>(i);
  }
}

void ClearPage(TPDFCharDocument* d) {
  d->Chars.clear();
  d->Boxes.clear();
  d->Runs.clear();
  d->ByHeight.clear();
  d->BandCount = 0;
  d->BandStart.clear();
  d->BandItems.clear();
  d->Unbanded.clear();
}

// The numbers, in content order, of the characters whose centre lies in the box.
void CharactersInside(const TPDFCharDocument* d, double left, double top, double right, double bottom,
                      std::vector<uint32_t>& found) {
  found.clear();
  const double lo = std::min(top, bottom), hi = std::max(top, bottom);
  const double xlo = std::min(left, right), xhi = std::max(left, right);
  if (std::isnan(lo) || std::isnan(hi) || std::isnan(xlo) || std::isnan(xhi)) {
    // No index order holds for such a box; the plain test decides, character by character.
    for (size_t i = 0; i < d->Chars.size(); ++i)
      if (Inside(d->Boxes[i], left, top, right, bottom)) found.push_back(static_cast<uint32_t>(i));
    return;
  }
  auto first = std::lower_bound(d->ByHeight.begin(), d->ByHeight.end(), hi,
                                [](const TPDFCharDocument::TCentre& c, double y) { return c.Y > y; });
  for (auto it = first; it != d->ByHeight.end() && it->Y >= lo; ++it)
    if (it->X >= xlo && it->X <= xhi) found.push_back(it->Index);
  // Characters of one height come in content order, so the numbers are mostly in order.
  if (!std::is_sorted(found.begin(), found.end())) std::sort(found.begin(), found.end());
}

TPDFCharDocument* Open(const char* path, const char* password, int* status) {
  int dummy = 0;
  if (status == nullptr) status = &dummy;
  if (path == nullptr) {
    *status = kPdfCharNotFound;
    return nullptr;
  }
  try {
    FILE* probe = std::fopen(path, "rb");
    if (probe == nullptr) {
      *status = kPdfCharNotFound;
      return nullptr;
    }
    long long bytes = 0;
    if (std::fseek(probe, 0, SEEK_END) == 0) bytes = std::ftell(probe);
    std::fclose(probe);
    const std::string pw = password ? password : "";
    gHandlerMissing = false;
    auto doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(path), GooString(pw.c_str()), GooString(pw.c_str()));
    const bool locked = doc->getErrorCode() == errEncrypted;
    if (!doc->isOk() && !locked) {
      *status = gHandlerMissing ? kPdfCharUnsupportedEncryption : kPdfCharDamaged;
      return nullptr;
    }
    if (locked) {
      *status = gHandlerMissing ? kPdfCharUnsupportedEncryption : kPdfCharNeedsPassword;
      return nullptr;
    }
    auto* d = new TPDFCharDocument;
    d->Doc = std::move(doc);
    d->FileBytes = bytes > 0 ? bytes : 0;
    *status = kPdfCharOpened;
    return d;
  } catch (const std::bad_alloc&) {
    *status = kPdfCharFailed;
  } catch (...) {
    *status = kPdfCharFailed;
  }
  return nullptr;
}

void Close(TPDFCharDocument* d) { delete d; }

int PageCount(TPDFCharDocument* d) { return d && d->Doc ? d->Doc->getNumPages() : 0; }

int SelectPage(TPDFCharDocument* d, int number) {
  if (!d || number < 1 || number > PageCount(d)) return 0;
  d->CurrentPage = 0;
  d->Width = d->Height = 0;
  ClearPage(d);
  try {
    Page* page = d->Doc->getPage(number);
    if (!page) return 0;
    // A page whose words are counted is laid out at once when it draws too little to hold too
    // many; one that draws more is counted first. A page after one that drew more is counted
    // first straight away, as dense pages come together.
    bool dense = false;
    if (!WordsCounted(d, page)) {
      ReadPage(d, number, page, TLayout::Plain, &dense);
    } else if (d->LastPageDense || !ReadPage(d, number, page, TLayout::Waiting, &dense)) {
      if (TooMuchToLayOut(d, number)) {
        d->LastPageDense = true;
        return kPdfCharPageTooMuchText;
      }
      ReadPage(d, number, page, TLayout::Counting, &dense);
    }
    d->LastPageDense = dense;
    IndexPage(d);
    BandPage(d);
    d->CurrentPage = number;
    return 1;
  } catch (...) {
    ClearPage(d);
    return 0;
  }
}

double PageWidth(TPDFCharDocument* d) { return d ? d->Width : 0; }
double PageHeight(TPDFCharDocument* d) { return d ? d->Height : 0; }
int RectangleCount(TPDFCharDocument* d) { return d ? static_cast<int>(d->Runs.size()) : 0; }

int GetRectangle(TPDFCharDocument* d, int index, TPDFCharBox* box) {
  if (!d || !box || index < 0 || index >= RectangleCount(d)) return 0;
  *box = d->Runs[static_cast<size_t>(index)];
  return 1;
}

int TextInRectangle(TPDFCharDocument* d, double left, double top, double right, double bottom, uint16_t* buf,
                    int capacity) {
  if (!d) return 0;
  int length = 0;
  auto put = [&](uint16_t u) {
    if (buf && length < capacity) buf[length] = u;
    ++length;
  };
  try {
    CharactersInside(d, left, top, right, bottom, d->Found);
  } catch (...) {
    return 0;
  }
  for (const uint32_t i : d->Found) {
    const uint32_t c = d->Chars[i];
    if (c >= 0x10000 && c <= 0x10FFFF) {
      put(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
      put(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else if (c < 0x10000) {
      put(static_cast<uint16_t>(c));
    }
  }
  return length;
}

int CharacterCount(TPDFCharDocument* d) { return d ? static_cast<int>(d->Chars.size()) : 0; }

uint32_t GetCharacter(TPDFCharDocument* d, int index) {
  if (!d || index < 0 || index >= CharacterCount(d)) return 0;
  return d->Chars[static_cast<size_t>(index)];
}

int GetCharacterBox(TPDFCharDocument* d, int index, TPDFCharBox* box) {
  if (!d || !box || index < 0 || index >= CharacterCount(d)) return 0;
  *box = d->Boxes[static_cast<size_t>(index)];
  return 1;
}

bool AtPos(const TPDFCharBox& b, double x, double y, double tx, double ty) {
  return x >= b.Left - tx && x <= b.Right + tx && y >= b.Bottom - ty && y <= b.Top + ty;
}

int CharacterIndexAtPos(TPDFCharDocument* d, double x, double y, double tx, double ty) {
  if (!d) return -1;
  const double lo = y - ty, hi = y + ty;
  // A box holds the point only where its band range meets [y - ty, y + ty]; a point or a
  // tolerance that is not a plain number is looked for over the page.
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(x) || !std::isfinite(tx) || lo > hi ||
      d->BandCount == 0) {
    for (size_t i = 0; i < d->Chars.size(); ++i)
      if (AtPos(d->Boxes[i], x, y, tx, ty)) return static_cast<int>(i);
    return -1;
  }
  size_t best = d->Chars.size();
  for (const uint32_t i : d->Unbanded)
    if (i < best && AtPos(d->Boxes[i], x, y, tx, ty)) best = i;
  const double count = static_cast<double>(d->BandCount);
  const double first = std::max((lo - d->BandBase) / kBand, 0.0);
  const double last = std::min((hi - d->BandBase) / kBand, count - 1);
  for (double k = std::floor(first); k <= last; k += 1) {
    const size_t band = static_cast<size_t>(k);
    for (size_t j = d->BandStart[band]; j < d->BandStart[band + 1]; ++j) {
      const uint32_t i = d->BandItems[j];
      if (i < best && AtPos(d->Boxes[i], x, y, tx, ty)) best = i;
    }
  }
  return best < d->Chars.size() ? static_cast<int>(best) : -1;
}

int Characters(TPDFCharDocument* d, const uint32_t** chars, const TPDFCharBox** boxes) {
  const int count = CharacterCount(d);
  if (chars) *chars = count > 0 ? d->Chars.data() : nullptr;
  if (boxes) *boxes = count > 0 ? d->Boxes.data() : nullptr;
  return count;
}

const TPDFCharModuleApi kApi = {TALLYVANE_PDFCHAR_ABI,
                                Open,
                                Close,
                                PageCount,
                                SelectPage,
                                PageWidth,
                                PageHeight,
                                RectangleCount,
                                GetRectangle,
                                TextInRectangle,
                                CharacterCount,
                                GetCharacter,
                                GetCharacterBox,
                                CharacterIndexAtPos,
                                Characters};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TPDFCharModuleApi* tallyvane_pdfchar_module(void) {
  // The library's settings, made once for the process; its messages come here from then on.
  static const GlobalParamsIniter settings(IgnorePopplerMessage);
  (void)settings;
  return &kApi;
}

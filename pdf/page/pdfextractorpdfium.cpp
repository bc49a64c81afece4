#include "pdf/page/pdfextractorpdfium.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pdf/page/applog.h"
#include "pdf/page/pagegeometry.h"
#include "pdf/page/pdfmodules.h"
#include "platform/textutil.h"
#include "statement/text/utils.h"

namespace {

// Closes the document however Parse ends.
struct TDocumentCloser {
  const TPDFCharModuleApi* Api;
  TPDFCharDocument* Doc;
  ~TDocumentCloser() {
    if (Doc) Api->Close(Doc);
  }
};

int Trunc(double v) { return TruncModel(v); }

QString RectangleText(const TPDFCharModuleApi* api, TPDFCharDocument* doc, const TPDFCharBox& r,
                      std::vector<uint16_t>& buf) {
  if (buf.size() < 256) buf.resize(256);
  int n = api->TextInRectangle(doc, r.Left, r.Top, r.Right, r.Bottom, buf.data(), static_cast<int>(buf.size()));
  if (n > static_cast<int>(buf.size())) {
    buf.resize(static_cast<size_t>(n));
    n = api->TextInRectangle(doc, r.Left, r.Top, r.Right, r.Bottom, buf.data(), n);
  }
  if (n <= 0) return QString();
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf.data()), std::min<int>(n, buf.size()));
}

QString CharacterText(uint32_t c) {
  if (c == 0) return QString();
  const char32_t cp = c;
  return QString::fromUcs4(&cp, 1);
}

void AppendOtherCharacter(std::u16string& text, uint32_t c) {
  const QString units = CharacterText(c);
  text.append(reinterpret_cast<const char16_t*>(units.constData()), static_cast<size_t>(units.size()));
}

// Appends the units of CharacterText(c) without making a text of it first: a page has
// thousands of characters, and almost all of them are one unit.
[[gnu::always_inline]] inline void AppendCharacter(std::u16string& text, uint32_t c) {
  if (c == 0) return;
  if (c < 0xD800 || (c >= 0xE000 && c < 0x10000)) {
    text.push_back(char16_t(c));
    return;
  }
  AppendOtherCharacter(text, c);
}

bool CentreInside(const TPDFCharBox& c, const TPDFRect& r) {
  const double x = (c.Left + c.Right) / 2, y = (c.Top + c.Bottom) / 2;
  return x >= r.Left && x <= r.Right && y >= r.Bottom && y <= r.Top;
}

// The current page's characters and boxes as the module keeps them (see Characters): the
// runs are taken apart character by character, and a call into the module for each
// character and each box would cost more than the walk itself.
struct TPageChars {
  const uint32_t* Chars = nullptr;
  const TPDFCharBox* Boxes = nullptr;
  int Count = 0;
};

struct TPiece {
  std::u16string Text;
  int Count = 0;
  double Left = 0, Right = 0;
};

std::unique_ptr<TTextElement> PieceElement(const TPiece& piece, int top, int height) {
  const int left = Trunc(piece.Left * kPointsToModel);
  const int width = std::max(Trunc((piece.Right - piece.Left) * kPointsToModel) + 1, 1);
  // The units as they are (fromUtf16 would take a leading U+FEFF for a byte-order mark).
  const QString text(reinterpret_cast<const QChar*>(piece.Text.data()), static_cast<qsizetype>(piece.Text.size()));
  return std::make_unique<TTextElement>(Trim(text), top, left, height, width);
}

// True when two boxes stand on different lines: their bottoms lie more than a quarter of the
// lower box's height apart. The glyphs of one word share their bottom.
bool OtherLine(const TPDFCharBox& a, const TPDFCharBox& b) {
  const double height = std::min(a.Top - a.Bottom, b.Top - b.Bottom);
  return std::fabs(a.Bottom - b.Bottom) > std::max(height, 0.0) / 4;
}

// The first character of a rectangle in content order: the one at its bottom-left corner, or
// else the first one anywhere up its left edge; -1 when none lies there. Where the lines of
// the rectangle are tangled with another's (see TRun::Tangled), a character is taken back
// only from its own line.
int CharacterAtLeftEdge(const TPDFCharModuleApi* api, TPDFCharDocument* doc, const TPageChars& page,
                        const TPDFRect& r, bool tangled) {
  int c = api->CharacterIndexAtPos(doc, r.Left + 1, r.Bottom + 1, 0, 0);
  // A rectangle whose lowest glyph is not its leftmost (an amount printed a little below the
  // rest of its row) has no character at its bottom-left corner: the first character is
  // then looked for anywhere up the left edge.
  if (c < 0) c = api->CharacterIndexAtPos(doc, r.Left + 1, (r.Top + r.Bottom) / 2, 0, (r.Top - r.Bottom) / 2);
  if (c < 0) return -1;
  // A first character narrower than the probe's offset was stepped over; take it back.
  while (c > 0 && c - 1 < page.Count) {
    const TPDFCharBox& box = page.Boxes[c - 1];
    if (!CentreInside(box, r) || !(box.Left >= r.Left - 0.5)) break;
    if (tangled && (c >= page.Count || OtherLine(box, page.Boxes[c]) || box.Left > page.Boxes[c].Left)) break;
    --c;
  }
  return c;
}

// The first character of a run's rectangle in content order, or -1 when the run is not
// looked at again: its text holds no blank or line break, or no character lies at its left
// edge.
int FirstCharacter(const TPDFCharModuleApi* api, TPDFCharDocument* doc, const TPageChars& page,
                   const QString& trimmed, const TPDFRect& r) {
  if (!trimmed.contains(u' ') && !trimmed.contains(u'\r') && !trimmed.contains(u'\n')) return -1;
  return CharacterAtLeftEdge(api, doc, page, r, false);
}

// A run of the module as the page's elements are made of it.
struct TRun {
  std::unique_ptr<TTextElement> Element;  // the run whole, when it is not split again
  int First = -1;                         // else its first character (see FirstCharacter)
  int Top = 0, Left = 0, Height = 0;
  TPDFRect Rect;
  // Its rectangle and another's cover each other on lines of their own: rows printed closer
  // than their letters are high, whose words the library lays out as one line. A rectangle's
  // text then holds the other's letters too, so the run is always taken apart character by
  // character, each piece on its own line.
  bool Tangled = false;
  int Glyphs = 0;  // the characters of its text other than blanks and line breaks
};

bool BoxInside(const TPDFCharBox& c, const TPDFRect& r) {
  return c.Left >= r.Left - 0.5 && c.Right <= r.Right + 0.5 && c.Bottom >= r.Bottom - 0.5 && c.Top <= r.Top + 0.5;
}

// Marks the runs whose rectangles cover one another's by more than half a point each way.
// Runs of one line stand apart (touching words make one run), and so do the runs of rows
// printed at their usual distance; only rows printed closer than their letters are high,
// whose words the library lays out as one line, overlap.
void MarkTangled(std::vector<TRun>& runs) {
  constexpr double kOverlap = 0.5;  // points
  std::vector<size_t> order(runs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return runs[a].Rect.Top > runs[b].Rect.Top; });
  for (size_t i = 0; i < order.size(); ++i) {
    TRun& a = runs[order[i]];
    for (size_t k = i + 1; k < order.size() && runs[order[k]].Rect.Top > a.Rect.Bottom + kOverlap; ++k) {
      TRun& b = runs[order[k]];
      if (std::min(a.Rect.Right, b.Rect.Right) - std::max(a.Rect.Left, b.Rect.Left) <= kOverlap) continue;
      a.Tangled = b.Tangled = true;
    }
  }
}

// Ends the piece being gathered: its element, as high as its glyphs' span, goes to out.
void FlushPiece(TPiece& piece, const TPDFCharBox& span, int pageHeight, TTextElementList& out) {
  if (piece.Count == 0) return;
  const int top = pageHeight - TruncToModel(span.Top);
  const int height = std::max(TruncToModel(span.Top - span.Bottom) + 1, 1);
  auto e = PieceElement(piece, top, height);
  if (!e->Value().isEmpty()) out.push_back(std::move(e));
  piece = TPiece();
}

// A tangled run's pieces (see Resplit), each with the top and height of its own characters.
void ResplitTangled(const TPageChars& page, const TRun& run, const std::vector<int>& starts, int pageHeight,
                    TTextElementList& out) {
  const TPDFRect& r = run.Rect;
  const int count = page.Count;
  TPDFCharBox first{}, span{};
  TPiece piece;
  auto flush = [&] { FlushPiece(piece, span, pageHeight, out); };
  for (int j = run.First; j >= 0 && j < count; ++j) {
    const TPDFCharBox& box = page.Boxes[j];
    if (!BoxInside(box, r)) break;
    if (j != run.First && std::binary_search(starts.begin(), starts.end(), j)) break;
    const uint32_t ch = page.Chars[j];
    if (piece.Count > 0) {
      const double height = std::max(first.Top - first.Bottom, 0.0);
      const bool gap = piece.Count >= 2 && Trunc((box.Left - piece.Right) * kPointsToModel) > TruncToModel(height) + 1;
      if (gap || OtherLine(box, first) || box.Left < piece.Right - height / 2) flush();
    }
    if (piece.Count == 0) {
      if (ch == u' ') continue;
      first = span = box;
      piece.Left = box.Left;
    }
    AppendCharacter(piece.Text, ch);
    ++piece.Count;
    piece.Right = std::max(piece.Right, box.Right);
    span.Top = std::max(span.Top, box.Top);
    span.Bottom = std::min(span.Bottom, box.Bottom);
  }
  flush();
}

// Glyphs of one line share their bottom to far less than this (points); rows a point or less
// apart, which the library lays out as one line, have bottoms further apart than this.
constexpr double kSameBaseline = 0.2;

// True when a tangled run holds glyphs of one size on two baselines closer together than
// OtherLine tells apart, or glyphs of one baseline drawn over one another: rows printed a
// point or less under each other, or at the same height, whose words the library interleaves.
// Glyphs of two sizes (a bold amount beside its text) may stand a little apart on one
// baseline and say nothing of another row.
bool HoldsCloseBaselines(const TPageChars& page, const TRun& run) {
  const TPDFCharBox* first = nullptr;
  const TPDFCharBox* previous = nullptr;
  for (int j = run.First; j >= 0 && j < page.Count; ++j) {
    const TPDFCharBox& box = page.Boxes[j];
    if (!BoxInside(box, run.Rect)) break;
    if (page.Chars[j] == u' ') continue;
    if (!first) {
      first = previous = &box;
      continue;
    }
    const double height = first->Top - first->Bottom;
    const bool sameSize = std::fabs((box.Top - box.Bottom) - height) <= kSameBaseline / 4;
    if (sameSize && std::fabs(box.Bottom - first->Bottom) > kSameBaseline && !OtherLine(box, *first)) return true;
    if (sameSize && std::fabs(box.Bottom - previous->Bottom) <= kSameBaseline && box.Left < previous->Right - height / 2)
      return true;
    previous = &box;
  }
  return false;
}

// The tangled runs of a page of rows a point or less apart, read by their glyphs' baselines:
// every glyph inside a tangled run's rectangle is taken once, the glyphs are grouped by their
// bottoms, and each group is cut into words where its glyphs stand apart or step back over one
// another (two rows' words drawn over each other). The runs' rectangles say nothing here, as
// the library has woven the rows' words into one.
void ResplitByBaselines(const TPageChars& page, const std::vector<TRun>& runs, int pageHeight,
                        TTextElementList& out) {
  std::vector<char> taken(static_cast<size_t>(std::max(page.Count, 0)), 0);
  std::vector<int> glyphs;
  // A run's glyphs follow its first one in content order with the other row's among them;
  // the walk ends when it has met as many as the run's text holds, or has gone well past them.
  for (const TRun& run : runs) {
    if (!run.Tangled || run.First < 0) continue;
    const long long last = std::min<long long>(page.Count, run.First + 4LL * run.Glyphs + 16);
    int met = 0;
    for (int j = run.First; j < last && met < run.Glyphs; ++j) {
      const uint32_t ch = page.Chars[j];
      if (ch == u' ' || ch == u'\r' || ch == u'\n' || ch == 0 || !CentreInside(page.Boxes[j], run.Rect)) continue;
      ++met;
      if (taken[static_cast<size_t>(j)]) continue;
      taken[static_cast<size_t>(j)] = 1;
      glyphs.push_back(j);
    }
  }
  // Highest baseline first, each line's glyphs in content order: the library orders the
  // glyphs of one line from the left, and where two rows' words are drawn over each other at
  // one height, that order still tells the words apart.
  std::sort(glyphs.begin(), glyphs.end());
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [&](int a, int b) { return page.Boxes[a].Bottom > page.Boxes[b].Bottom; });
  size_t i = 0;
  while (i < glyphs.size()) {
    size_t end = i + 1;
    const double bottom = page.Boxes[glyphs[i]].Bottom;
    while (end < glyphs.size() && bottom - page.Boxes[glyphs[end]].Bottom <= kSameBaseline) ++end;
    TPDFCharBox span{};
    TPiece piece;
    auto flush = [&] { FlushPiece(piece, span, pageHeight, out); };
    for (size_t k = i; k < end; ++k) {
      const TPDFCharBox& box = page.Boxes[glyphs[k]];
      if (piece.Count > 0) {
        const double height = std::max(span.Top - span.Bottom, 0.0);
        // A gap of more than a thin space ends the word; JoinTangledWords puts the words of a
        // phrase together again.
        if (box.Left - piece.Right > height / 8 || box.Left < piece.Right - height / 4) flush();
      }
      if (piece.Count == 0) {
        span = box;
        piece.Left = box.Left;
      }
      AppendCharacter(piece.Text, page.Chars[glyphs[k]]);
      ++piece.Count;
      piece.Right = std::max(piece.Right, box.Right);
      span.Top = std::max(span.Top, box.Top);
      span.Bottom = std::min(span.Bottom, box.Bottom);
    }
    flush();
    i = end;
  }
}

// Splits a run at gaps between its characters wider than its height, from its first
// character on. The walk follows the characters of the run's rectangle only: it stops at the
// first character that lies outside the rectangle, whether further right or on another line,
// since the character after a run in content order may start the next line at the left
// margin.
//
// A tangled run's walk keeps to the characters wholly inside its rectangle and stops where
// another tangled run begins; it splits also where a character stands on another line or
// steps back to the left, where a row printed too close under another runs into it
// ("-800,00" and the "22.01.2024" under it). Its pieces stand where their own characters do.
void Resplit(const TPageChars& page, const TRun& run, const std::vector<int>& starts, int pageHeight,
             TTextElementList& out) {
  if (run.Tangled) {
    ResplitTangled(page, run, starts, pageHeight, out);
    return;
  }
  const TPDFRect& r = run.Rect;
  const int count = page.Count;
  TPiece piece;
  for (int j = run.First; j >= 0 && j < count; ++j) {
    const TPDFCharBox& box = page.Boxes[j];
    if (box.Left > r.Right || !CentreInside(box, r)) break;
    const uint32_t ch = page.Chars[j];
    if (piece.Count == 0) {
      piece.Text.clear();
      AppendCharacter(piece.Text, ch);
      piece.Count = 1;
      piece.Left = box.Left;
      piece.Right = box.Right;
    } else if (piece.Count >= 2 && Trunc((box.Left - piece.Right) * kPointsToModel) > run.Height) {
      out.push_back(PieceElement(piece, run.Top, run.Height));
      piece.Text.clear();
      piece.Count = 1;
      piece.Left = box.Left;
      piece.Right = box.Right;
      AppendCharacter(piece.Text, ch);
    } else {
      AppendCharacter(piece.Text, ch);
      ++piece.Count;
      piece.Right = box.Right;
    }
  }
  if (piece.Count > 0) out.push_back(PieceElement(piece, run.Top, run.Height));
}

// Joins the pieces of tangled runs that stand on one line a word space apart or touching:
// one run of the library may end and the next begin within a line's words, where the other
// line's words came between them in its order.
void JoinTangledWords(std::vector<std::unique_ptr<TTextElement>>& pieces) {
  std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
    return a->Bottom() != b->Bottom() ? a->Bottom() < b->Bottom() : a->Left < b->Left;
  });
  std::vector<std::unique_ptr<TTextElement>> joined;
  for (auto& e : pieces) {
    if (!joined.empty()) {
      TTextElement& last = *joined.back();
      const int gap = e->Left - last.Right();
      if (last.Bottom() == e->Bottom() && last.Height == e->Height && gap >= -1 && gap <= e->Height) {
        last.SetValue(last.Value() + (gap > e->Height / 8 ? QStringLiteral(" ") : QString()) + e->Value());
        last.Width = std::max(e->Right() - last.Left + 1, last.Width);
        continue;
      }
    }
    joined.push_back(std::move(e));
  }
  pieces = std::move(joined);
}

// The pieces of tangled runs from index from on stand on lines closer together than their
// letters are high. Each keeps at most twice the distance to the nearest other line over or
// under it as its height, so that the rows read as the lines they are printed on rather than
// as one.
void SeparateTangledLines(TTextElementList& elements, size_t from) {
  std::vector<int> heights;
  for (size_t i = from; i < elements.size(); ++i) {
    const TTextElement& a = *elements[i];
    int nearest = a.Height;
    for (size_t k = from; k < elements.size(); ++k) {
      const TTextElement& b = *elements[k];
      const int apart = std::abs(b.Bottom() - a.Bottom());
      if (k == i || apart == 0 || b.Top > a.Bottom() || a.Top > b.Bottom()) continue;
      nearest = std::min(nearest, apart);
    }
    heights.push_back(2 * nearest < a.Height ? std::max(2 * nearest, 1) : a.Height);
  }
  for (size_t i = from; i < elements.size(); ++i) {
    TTextElement& a = *elements[i];
    const int height = heights[i - from];
    a.Top = a.Bottom() - height + 1;
    a.Height = height;
  }
}

// An element's log line (see ElementLogLine) from its parts.
QString LogLine(const QString& prefix, int pageNumber, const QString& value, int top, int left, int height,
                int width, const QString& type) {
  return prefix + QStringLiteral(": p. ") + IntToStr(pageNumber) + u':' + value + QStringLiteral(";(t:") +
         IntToStr(top) + QStringLiteral(";b:") + IntToStr(top + height - 1) + QStringLiteral(";l:") + IntToStr(left) +
         QStringLiteral(";r:") + IntToStr(left + width - 1) + QStringLiteral(";h:") + IntToStr(height) +
         QStringLiteral(";t:") + type + u')';
}

}  // namespace

QString ElementLogLine(const QString& prefix, int pageNumber, const TTextElement& e) {
  return LogLine(prefix, pageNumber, e.Value(), e.Top, e.Left, e.Height, e.Width, e.ElementTypeAsString());
}

void TPDFExtractorPDFium::Parse(const QString& fileName, TPageList& pages, const TPDFVisualParseCallback&) {
  if (!QFileInfo(fileName).isFile()) {
    SetLastResult(TPDFExtractResult::FileNotFound);
    return;
  }
  const TPDFCharModuleApi* api = TPDFModules::CharModule(ModuleFolder());
  if (!api) {
    SetLastResult(TPDFExtractResult::LibraryMissing);
    return;
  }
  if (!FileFactsAllowReading(fileName)) return;
  const QByteArray path = QFile::encodeName(fileName);
  int status = kPdfCharFailed;
  TPDFCharDocument* doc = api->Open(path.constData(), "", &status);
  // Only a locked document is worth a password: a damaged file or random bytes would fail
  // with any password, and the prompt would tell the user something untrue.
  if (!doc && status == kPdfCharNeedsPassword && !Password().isEmpty())
    doc = api->Open(path.constData(), Password().toUtf8().constData(), &status);
  if (!doc && status == kPdfCharNeedsPassword) {
    const QString typed = AskPassword();
    if (!typed.isEmpty()) doc = api->Open(path.constData(), typed.toUtf8().constData(), &status);
  }
  TDocumentCloser closer{api, doc};
  if (!doc) {
    SetLastResult(status == kPdfCharNeedsPassword            ? TPDFExtractResult::PasswordRefused
                  : status == kPdfCharNotFound                ? TPDFExtractResult::FileNotFound
                  : status == kPdfCharUnsupportedEncryption ? TPDFExtractResult::UnsupportedEncryption
                                                              : TPDFExtractResult::Damaged);
    return;
  }
  SetLastResult(TPDFExtractResult::Opened);

  const int pageCount = api->PageCount(doc);
  if (pageCount <= 0) SetLastResult(TPDFExtractResult::NoPages);
  std::vector<uint16_t> buf;  // a run's text as the module gives it
  std::vector<TRun> runs;     // the current page's
  for (int i = 1; i <= pageCount; ++i) {
    auto page = std::make_unique<TPage>();
    page->Number = i;
    const int selection = api->SelectPage(doc, i);
    // A page that cannot be read whole is not read at all: the file is refused with the
    // reason, rather than converted without that page's rows.
    if (selection == kPdfCharPageTooMuchText) {
      SetLastResult(TPDFExtractResult::PageRefused,
                    QStringLiteral("page %1 holds more text than this PDF library lays out in reasonable time; "
                                   "the other PDF library reads it").arg(i));
      return;
    }
    const bool selected = selection != 0;
    if (selected) {
      const double h = api->PageHeight(doc), w = api->PageWidth(doc);
      if (!PageSideReadable(h) || !PageSideReadable(w)) {
        SetLastResult(TPDFExtractResult::PageRefused, PageSizeText(i, w, h) + QStringLiteral(", a size no page has"));
        return;
      }
      page->Height = RoundToModel(h);
      page->Width = RoundToModel(w);
    }
    if (i == 1) page->Filename = fileName;
    TPage& pg = *page;
    pages.push_back(std::move(page));
    if (!selected) continue;

    // A run that is split again is not typed whole: only its pieces become elements, and the
    // log names it split.
    TPageChars chars;
    chars.Count = api->Characters(doc, &chars.Chars, &chars.Boxes);
    if (!chars.Chars || !chars.Boxes) chars.Count = 0;
    const int rects = api->RectangleCount(doc);
    runs.clear();
    for (int k = 0; k < rects; ++k) {
      TPDFCharBox r;
      if (!api->GetRectangle(doc, k, &r)) continue;
      const QString text = ReplaceOddSpaces(RectangleText(api, doc, r, buf));
      if (text.isEmpty()) continue;
      TRun run;
      run.Top = pg.Height - TruncToModel(r.Top);
      run.Left = TruncToModel(r.Left);
      run.Height = std::max(TruncToModel(r.Top - r.Bottom) + 1, 1);
      const int width = std::max(TruncToModel(r.Right - r.Left) + 1, 1);
      run.Rect = TPDFRect{r.Top, r.Left, r.Bottom, r.Right};
      const QString trimmed = Trim(text);
      for (QChar c : trimmed)
        if (c != u' ' && c != u'\r' && c != u'\n' && !c.isLowSurrogate()) ++run.Glyphs;
      run.First = FirstCharacter(api, doc, chars, trimmed, run.Rect);
      if (run.First < 0) {
        run.Element = std::make_unique<TTextElement>(text, run.Top, run.Left, run.Height, width);
        if (AppLogEnabled()) AppLog(ElementLogLine(QStringLiteral("character"), i, *run.Element));
      } else if (AppLogEnabled()) {
        AppLog(LogLine(QStringLiteral("character"), i, trimmed, run.Top, run.Left, run.Height, width,
                       QStringLiteral("split")));
      }
      runs.push_back(std::move(run));
    }
    MarkTangled(runs);
    std::vector<int> starts;  // the first characters of the tangled runs, in content order
    for (TRun& run : runs) {
      if (!run.Tangled) continue;
      // A run without a character at its left edge keeps the way it was to be read.
      const int first = CharacterAtLeftEdge(api, doc, chars, run.Rect, true);
      if (first < 0) {
        run.Tangled = false;
        continue;
      }
      run.First = first;
      run.Element.reset();
      starts.push_back(first);
    }
    std::sort(starts.begin(), starts.end());
    // Top to bottom, then left to right, equal places in the module's order.
    std::stable_sort(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) {
      return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
    });
    pg.Chars.reserve(runs.size());
    std::vector<std::unique_ptr<TTextElement>> pieces;  // of the tangled runs, after the other elements
    // Rows a point or less apart are read by their glyphs' baselines; rows further apart, by
    // the library's order within each run.
    const bool byBaselines = std::any_of(runs.begin(), runs.end(), [&](const TRun& run) {
      return run.Tangled && HoldsCloseBaselines(chars, run);
    });
    for (TRun& run : runs) {
      if (run.First < 0)
        pg.Chars.push_back(std::move(run.Element));
      else if (run.Tangled && !byBaselines)
        Resplit(chars, run, starts, pg.Height, pieces);
      else if (!run.Tangled)
        Resplit(chars, run, starts, pg.Height, pg.Chars);
    }
    if (byBaselines) ResplitByBaselines(chars, runs, pg.Height, pieces);
    const size_t tangledFrom = pg.Chars.size();
    JoinTangledWords(pieces);
    for (auto& e : pieces) pg.Chars.push_back(std::move(e));
    SeparateTangledLines(pg.Chars, tangledFrom);
  }
}

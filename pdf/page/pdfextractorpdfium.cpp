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

// Appends the units of CharacterText(c) without making a text of it first: a page has
// thousands of characters, and almost all of them are one unit.
void AppendCharacter(std::u16string& text, uint32_t c) {
  if (c == 0) return;
  if (c < 0xD800 || (c >= 0xE000 && c < 0x10000)) {
    text.push_back(char16_t(c));
    return;
  }
  const QString units = CharacterText(c);
  text.append(reinterpret_cast<const char16_t*>(units.constData()), static_cast<size_t>(units.size()));
}

bool CentreInside(const TPDFCharBox& c, const TPDFRect& r) {
  const double x = (c.Left + c.Right) / 2, y = (c.Top + c.Bottom) / 2;
  return x >= r.Left && x <= r.Right && y >= r.Bottom && y <= r.Top;
}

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

// The first character of a run's rectangle in content order, or -1 when the run is not
// looked at again: its text holds no blank or line break, or no character lies at its left
// edge.
int FirstCharacter(const TPDFCharModuleApi* api, TPDFCharDocument* doc, const QString& trimmed,
                   const TPDFRect& r) {
  if (!trimmed.contains(u' ') && !trimmed.contains(u'\r') && !trimmed.contains(u'\n')) return -1;
  int c = api->CharacterIndexAtPos(doc, r.Left + 1, r.Bottom + 1, 0, 0);
  // A rectangle whose lowest glyph is not its leftmost (an amount printed a little below the
  // rest of its row) has no character at its bottom-left corner: the first character is
  // then looked for anywhere up the left edge.
  if (c < 0) c = api->CharacterIndexAtPos(doc, r.Left + 1, (r.Top + r.Bottom) / 2, 0, (r.Top - r.Bottom) / 2);
  if (c < 0) return -1;
  // A first character narrower than the probe's offset was stepped over; take it back.
  TPDFCharBox box;
  while (c > 0 && api->GetCharacterBox(doc, c - 1, &box) && CentreInside(box, r) && box.Left >= r.Left - 0.5) --c;
  return c;
}

// A run of the module as the page's elements are made of it.
struct TRun {
  std::unique_ptr<TTextElement> Element;  // the run whole, when it is not split again
  int First = -1;                         // else its first character (see FirstCharacter)
  int Top = 0, Left = 0, Height = 0;
  TPDFRect Rect;
};

// Splits a run at gaps between its characters wider than its height, from its first
// character on. The walk follows the characters of the run's rectangle only: it stops at the
// first character that lies outside the rectangle, whether further right or on another line,
// since the character after a run in content order may start the next line at the left
// margin.
void Resplit(const TPDFCharModuleApi* api, TPDFCharDocument* doc, const TRun& run, TTextElementList& out) {
  const TPDFRect& r = run.Rect;
  const int count = api->CharacterCount(doc);
  TPDFCharBox box;
  TPiece piece;
  for (int j = run.First; j < count; ++j) {
    if (!api->GetCharacterBox(doc, j, &box)) break;
    if (box.Left > r.Right || !CentreInside(box, r)) break;
    const uint32_t ch = api->GetCharacter(doc, j);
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
      run.First = FirstCharacter(api, doc, trimmed, run.Rect);
      if (run.First < 0) {
        run.Element = std::make_unique<TTextElement>(text, run.Top, run.Left, run.Height, width);
        run.Element->OriginalRect = run.Rect;
        if (AppLogEnabled()) AppLog(ElementLogLine(QStringLiteral("character"), i, *run.Element));
      } else if (AppLogEnabled()) {
        AppLog(LogLine(QStringLiteral("character"), i, trimmed, run.Top, run.Left, run.Height, width,
                       QStringLiteral("split")));
      }
      runs.push_back(std::move(run));
    }
    // Top to bottom, then left to right, equal places in the module's order.
    std::stable_sort(runs.begin(), runs.end(), [](const TRun& a, const TRun& b) {
      return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
    });
    pg.Chars.reserve(runs.size());
    for (TRun& run : runs) {
      if (run.First < 0)
        pg.Chars.push_back(std::move(run.Element));
      else
        Resplit(api, doc, run, pg.Chars);
    }
  }
}

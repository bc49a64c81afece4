#include "pdf/page/pdfextractordebenu.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "pdf/page/applog.h"
#include "pdf/page/pagegeometry.h"
#include "pdf/page/pdfextractorpdfium.h"
#include "pdf/page/pdfmodules.h"
#include "platform/textutil.h"
#include "statement/text/utils.h"

namespace {

// Page size given to a page whose size comes back 0, in model units.
constexpr int kUnknownPageSize = 10000;
// Blocks longer than this (characters) are page furniture run together, not table text.
constexpr int kMaxBlockLength = 1000;
// When the library cannot count the blocks, read until an empty one, at most this many.
constexpr int kMaxBlocks = 10000;
// Element heights in model units: at least a line of small print, at most a large title.
constexpr int kMinHeight = 8;
constexpr int kCheckHeightAbove = 10;
constexpr int kMaxHeight = 100;

int Trunc(double v) { return TruncModel(v); }
int RoundEven(double v) { return RoundModel(v); }

// buf is kept from block to block: a page has thousands of blocks, nearly all short.
QString BlockText(const TPDFBlockModuleApi* api, TPDFBlockLibrary* lib, int list, int block,
                  std::vector<uint16_t>& buf) {
  if (buf.size() < 256) buf.resize(256);
  int n = api->GetTextBlockText(lib, list, block, buf.data(), static_cast<int>(buf.size()));
  if (n > static_cast<int>(buf.size())) {
    buf.resize(static_cast<size_t>(n));
    n = api->GetTextBlockText(lib, list, block, buf.data(), n);
  }
  if (n <= 0) return QString();
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf.data()), std::min<int>(n, buf.size()));
}

}  // namespace

// A block taller than two lines of its own average character width is usually several
// lines run together; it gets the height of one.
int DebenuBlockHeight(int h, int width, int length) {
  if (h < kMinHeight) h = kMinHeight;
  if (h > kCheckHeightAbove) {
    const double v = length > 0 ? static_cast<double>(width) / length * 8 / 5 : 0;
    if (v <= 0 || h / v > 2) {
      h = RoundEven(v);
      if (h == 0) h = 1;
    }
  }
  return std::min(h, kMaxHeight);
}

// The module measures every block from its baseline by its font size, so blocks of one size
// on one baseline share their bottom, and two blocks of one size whose bottoms lie apart
// stand on lines apart however far their boxes reach into each other. A row printed closer
// under the row above than its letters are high has boxes that cover the boxes of that row:
// laid out by their boxes, the two rows would be one line. Where blocks of two baselines
// cover each other, every block of those baselines keeps its bottom and gets the distance to
// the nearest such baseline as its height, so that the boxes no longer meet and each row is
// the line its baseline is.
void SeparateCloseBaselines(TTextElementList& elements, size_t from) {
  if (elements.size() < from + 2) return;
  // The blocks of each bottom, by their left edges.
  std::map<int, std::vector<TTextElement*>> lines;
  for (size_t i = from; i < elements.size(); ++i) lines[elements[i]->Bottom()].push_back(elements[i].get());
  for (auto& [bottom, line] : lines)
    std::sort(line.begin(), line.end(), [](const TTextElement* a, const TTextElement* b) { return a->Left < b->Left; });
  // Boxes that meet by less than this (model units, about half a point) each way only touch.
  constexpr int kOverlap = 2;
  // Two blocks of heights further apart than this ratio are of different sizes (a title, a
  // note), whose boxes say nothing of each other's baselines.
  constexpr double kSameSize = 1.5;
  auto sameSize = [&](const TTextElement* a, const TTextElement* b) {
    return a->Height <= b->Height * kSameSize && b->Height <= a->Height * kSameSize;
  };
  // Whether a block of upper and one of lower (sorted by their left edges) cover each other.
  auto cover = [&](const std::vector<TTextElement*>& upper, const std::vector<TTextElement*>& lower) {
    size_t k = 0;
    for (const TTextElement* a : upper) {
      while (k < lower.size() && lower[k]->Right() < a->Left + kOverlap) ++k;
      for (size_t j = k; j < lower.size() && lower[j]->Left <= a->Right() - kOverlap; ++j) {
        const TTextElement* b = lower[j];
        if (b->Top <= a->Bottom() - kOverlap && sameSize(a, b) &&
            std::min(a->Right(), b->Right()) - std::max(a->Left, b->Left) >= kOverlap &&
            (b->Bottom() - a->Bottom()) * 4 > std::min(a->Height, b->Height))
          return true;
      }
    }
    return false;
  };
  // The distance from each bottom to the nearest bottom whose blocks cover its own.
  std::map<int, int> nearest;
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    int tallest = 0;
    for (const TTextElement* e : it->second) tallest = std::max(tallest, e->Height);
    for (auto next = std::next(it); next != lines.end() && next->first - it->first < tallest; ++next) {
      if (!cover(it->second, next->second)) continue;
      const int apart = next->first - it->first;
      for (int b : {it->first, next->first}) {
        auto [at, added] = nearest.emplace(b, apart);
        if (!added) at->second = std::min(at->second, apart);
      }
    }
  }
  for (const auto& [bottom, apart] : nearest)
    for (TTextElement* e : lines[bottom]) {
      if (e->Height <= apart) continue;
      e->Top = bottom - apart + 1;
      e->Height = apart;
    }
}

TPDFBlockLibraryHandle::~TPDFBlockLibraryHandle() {
  if (FApi && FLib) FApi->FreeLibrary(FLib);
}

std::unique_ptr<TPDFBlockLibraryHandle> TPDFExtractorDebenu::QPFactory(const QString& folder) {
  const TPDFBlockModuleApi* api = TPDFModules::BlockModule(folder);
  if (!api) return nullptr;
  TPDFBlockLibrary* lib = api->CreateLibrary();
  if (!lib) return nullptr;
  auto handle = std::make_unique<TPDFBlockLibraryHandle>(api, lib);
  static const int kOptions[][2] = {{1, 0}, {2, 0}, {3, 0}, {6, 0}, {7, 0}, {8, 1},
                                    {9, 1}, {10, 0}, {11, 0}, {12, 1}, {13, 0}};
  for (const auto& o : kOptions) api->SetTextExtractionOptions(lib, o[0], o[1]);
  api->SetMeasurementUnits(lib, 0);
  api->SetTextExtractionWordGap(lib, 0.2);
  return handle;
}

QString TPDFExtractorDebenu::alphaonly(const QString& s) {
  QString r;
  for (QChar c : s)
    if (c != u' ' && c != u'(' && c != u')' && c != u'-') r += c;
  return r;
}

void TPDFExtractorDebenu::Parse(const QString& fileName, TPageList& pages, const TPDFVisualParseCallback&) {
  if (!QFileInfo(fileName).isFile()) {
    SetLastResult(TPDFExtractResult::FileNotFound);
    return;
  }
  std::unique_ptr<TPDFBlockLibraryHandle> handle = QPFactory(ModuleFolder());
  if (!handle) {
    SetLastResult(TPDFExtractResult::LibraryMissing);
    return;
  }
  if (!FileFactsAllowReading(fileName)) return;
  const TPDFBlockModuleApi* api = handle->Api();
  TPDFBlockLibrary* lib = handle->Lib();
  const QByteArray path = QFile::encodeName(fileName);

  int doc = api->OpenFileReadOnly(lib, path.constData(), "");
  int error = doc ? kPdfBlockNoError : api->LastErrorCode(lib);
  if (!doc && error == kPdfBlockPasswordError && !Password().isEmpty()) {
    doc = api->OpenFileReadOnly(lib, path.constData(), Password().toUtf8().constData());
    error = doc ? kPdfBlockNoError : api->LastErrorCode(lib);
  }
  if (!doc && error == kPdfBlockPasswordError) {
    const QString typed = AskPassword();
    if (!typed.isEmpty()) {
      doc = api->OpenFileReadOnly(lib, path.constData(), typed.toUtf8().constData());
      error = doc ? kPdfBlockNoError : api->LastErrorCode(lib);
    }
  }
  if (!doc) {
    SetLastResult(error == kPdfBlockPasswordError           ? TPDFExtractResult::PasswordRefused
                  : error == kPdfBlockNotFound              ? TPDFExtractResult::FileNotFound
                  : error == kPdfBlockUnsupportedEncryption ? TPDFExtractResult::UnsupportedEncryption
                                                            : TPDFExtractResult::Damaged);
    return;
  }
  SetLastResult(TPDFExtractResult::Opened);

  const int pageCount = api->GetPageCount(lib, doc);
  if (pageCount <= 0) SetLastResult(TPDFExtractResult::NoPages);
  std::vector<uint16_t> buffer;
  for (int i = 1; i <= pageCount; ++i) {
    const int ref = api->FindPage(lib, doc, i);
    api->NormalizePage(lib, doc, ref, 0);
    if (ref <= 0) continue;
    auto page = std::make_unique<TPage>();
    page->Number = i;
    const double h = api->GetPageHeight(lib, doc, ref), w = api->GetPageWidth(lib, doc, ref);
    // A page whose size means nothing is refused with the file, rather than read with
    // positions that no longer tell rows apart.
    if (!PageSideReadable(h) || !PageSideReadable(w)) {
      SetLastResult(TPDFExtractResult::PageRefused, PageSizeText(i, w, h) + QStringLiteral(", a size no page has"));
      return;
    }
    page->Height = RoundEven(h * kPointsToModel);
    page->Width = RoundEven(w * kPointsToModel);
    if (page->Height == 0) page->Height = kUnknownPageSize;
    if (page->Width == 0) page->Width = kUnknownPageSize;
    if (i == 1) page->Filename = fileName;
    TPage& pg = *page;
    pages.push_back(std::move(page));

    const int list = api->ExtractPageTextBlocks(lib, doc, ref, 3);
    const size_t firstOfPage = pg.Chars.size();
    if (list > 0) {
      const int count = api->GetTextBlockCount(lib, list);
      const int last = count > 0 ? count : kMaxBlocks;
      for (int b = 1; b <= last; ++b) {
        const QString raw = BlockText(api, lib, list, b, buffer);
        if (count == 0 && raw.isEmpty()) break;
        const QString text = Trim(ReplaceOddSpaces(raw));
        if (text.isEmpty() || text.size() > kMaxBlockLength) continue;
        double v[8];
        for (int k = 0; k < 8; ++k) v[k] = std::fabs(api->GetTextBlockBound(lib, list, b, k + 1) * kPointsToModel);
        const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], x3 = v[4], y3 = v[5], x4 = v[6], y4 = v[7];
        if (x1 != x4) {
          AppLog(text + QStringLiteral(" - skipped, text orientation is not default"));
          continue;
        }
        const double L = std::min(x1, x4);
        // A right edge past the page is clamped to the page, so the block keeps a width
        // measured from its own left edge.
        const double R = std::min(std::max(x2, x3), static_cast<double>(pg.Width));
        const double T = std::min(y1, y2);
        const double B = std::max(y3, y4);
        const int top = pg.Height - Trunc(T);
        const int left = Trunc(L);
        const int width = Trunc(std::fabs(L - R));
        const int height = DebenuBlockHeight(Trunc(std::fabs(T - B)), width, text.size());
        auto e = std::make_unique<TTextElement>(text, top, left, height, width);
        if (AppLogEnabled()) AppLog(ElementLogLine(QStringLiteral("extract"), i, *e));
        pg.Chars.push_back(std::move(e));
      }
    }
    api->ReleaseTextBlocks(lib, list);
    SeparateCloseBaselines(pg.Chars, firstOfPage);
  }
}

#include "pdf/page/pdfextractor.h"

#include <cmath>

#include "pdf/page/applog.h"
#include "pdf/page/pdfextractorguard.h"
#include "pdf/page/stablemergesort.h"
#include "pdf/page/textelementorderings.h"
#include "platform/textutil.h"

namespace {

// Gaps are measured against a fraction of the line height (percent), and never fall below
// a few model units so tiny text still merges.
constexpr int kTolerancePercent = 20;
constexpr int kMinTolerance = 3;
// A piece this many times taller or shorter than the line starts a new one.
constexpr double kHeightRatio = 1.5;

int Tolerance(double height) {
  // Halves round to even, as the line heights are small integers where it matters.
  const double t = std::nearbyint(height * kTolerancePercent / 100.0);
  return t > kMinTolerance ? static_cast<int>(t) : kMinTolerance;
}

bool StartsNewLine(const TLine* line, const TTextElement& e) {
  if (line == nullptr) return true;
  if (e.Top > line->Middle) return true;
  const double h = line->Height();
  if (e.Height > 0 && h / e.Height > kHeightRatio && e.Top > line->Top) return true;
  if (e.Height / h > kHeightRatio && e.Top > line->Top) return true;
  return false;
}

// Only a value that held a dash is set again (and so typed again); setting an unchanged
// value would repeat its date and amount tests for nothing.
void ReplaceDashes(TTextElement& e) {
  if (!e.Value().contains(u'–') && !e.Value().contains(u'—')) return;
  e.SetValue(StringReplace(e.Value(), QStringLiteral("–"), QStringLiteral("-"), rfReplaceAll));
  e.SetValue(StringReplace(e.Value(), QStringLiteral("—"), QStringLiteral("-"), rfReplaceAll));
}

// The same text drawn twice at one position (simulated bold) keeps one element. The values
// are compared as they stand: read as a keyword list, a value with a comma (an amount such
// as 1,234.56) would fall apart into phrases and never match itself.
bool DrawnTwice(const TTextElement& x, const QString& xValue, const TTextElement& y, const QString& yValue) {
  return x.Top == y.Top && x.Left == y.Left && xValue == yValue;
}

void MergeLine(TPage& page, TLine& line) {
  StableMergeSort(line.Texts, CompareTextElementStrictLeft);
  int tol = Tolerance(line.Height());
  TTextElement* r = nullptr;
  // r's value while it is gathered (see kLongTextLength); set and typed when r is done.
  QString gathered;
  bool gathering = false;
  auto valueOf = [&](const TTextElement& x) -> const QString& {
    return gathering && &x == r ? gathered : x.Value();
  };
  auto finish = [&] {
    if (gathering) r->SetValue(gathered);
    gathering = false;
  };
  // r's value followed by sep and e's; values are trimmed, so only an empty e can leave a
  // blank for the setter's trim to take away, and then nothing changes.
  auto join = [&](QChar sep, bool withSep, const TTextElement& e) {
    if (gathering) {
      if (e.Value().isEmpty()) return;
      if (withSep) gathered += sep;
      gathered += e.Value();
      return;
    }
    const QString joined = withSep ? r->Value() + sep + e.Value() : r->Value() + e.Value();
    if (joined.size() > kLongTextLength) {
      gathered = Trim(joined);
      gathering = true;
    } else {
      r->SetValue(joined);
    }
  };
  long long heightSum = 0;
  int heightCount = 0;
  for (TTextElement* e : line.Texts) {
    ReplaceDashes(*e);
    bool merged = false;
    if (r != nullptr && e->isText() && r->isText()) {
      const int gap = e->Left - r->Right();
      if (gap >= 0 && gap < 2 * tol) {
        join(u' ', false, *e);
        merged = true;
      } else if (gap >= 0 && gap < 4 * tol) {
        join(u' ', true, *e);
        merged = true;
      }
      if (merged) r->Width = e->Right() - r->Left + 1;
    }
    if (!merged) {
      finish();
      page.Texts.push_back(std::make_unique<TTextElement>(e->Value(), e->Top, e->Left, e->Height, e->Width));
      r = page.Texts.back().get();
      heightSum = 0;
      heightCount = 0;
    }
    const int receivedHeight = r->Height;
    if (page.Texts.size() > 2) {
      const TTextElement& x = *page.Texts[page.Texts.size() - 1];
      TTextElement& y = *page.Texts[page.Texts.size() - 2];
      if (DrawnTwice(x, valueOf(x), y, valueOf(y))) {
        if (&x == r) gathering = false;
        page.Texts.pop_back();
        r = &y;
      }
    }
    heightSum += page.Texts.size() > 2 ? receivedHeight : e->Height;
    ++heightCount;
    tol = Tolerance(static_cast<double>(heightSum) / heightCount);
  }
  finish();
}

}  // namespace

QString PDFExtractResultMessage(TPDFExtractResult r, const QString& detail) {
  switch (r) {
    case TPDFExtractResult::Opened:
      return QString();
    case TPDFExtractResult::FileNotFound:
      return QStringLiteral("The PDF file was not found.");
    case TPDFExtractResult::LibraryMissing:
      return QStringLiteral("The PDF library is missing from the program folder.");
    case TPDFExtractResult::PasswordRefused:
      return QStringLiteral("The PDF file is password protected and the password was not accepted.");
    case TPDFExtractResult::Damaged:
      return QStringLiteral("The PDF file is damaged or is not a PDF file.");
    case TPDFExtractResult::NoExtractor:
      return QStringLiteral("No PDF library was chosen.");
    case TPDFExtractResult::UnsupportedEncryption:
      return QStringLiteral(
          "The PDF file is encrypted with a security handler this program does not support, so no password "
          "opens it.");
    case TPDFExtractResult::NoPages:
      return QStringLiteral("The PDF file is damaged: its page tree holds no page that can be read.");
    case TPDFExtractResult::PageRefused:
      return QStringLiteral("The PDF file was not read, so that no row of it is lost: ") + detail + u'.';
    case TPDFExtractResult::CutShort:
      return QStringLiteral("The PDF file is cut short (an interrupted download or copy?): ") + detail + u'.';
    case TPDFExtractResult::Oversized:
      return QStringLiteral("The PDF file was not read: ") + detail + u'.';
  }
  return QString();
}

QString TPDFExtractor::LastResultMessage() const { return PDFExtractResultMessage(FLastResult, FLastDetail); }

void TPDFExtractor::Process(const QString& fileName, TPageList& pages,
                            const TPDFVisualParseCallback& visualparsecallback) {
  AppLog(QStringLiteral("parse"));
  Parse(fileName, pages, visualparsecallback);
  AppLog(QStringLiteral("post parse"));
  PostParse(pages, visualparsecallback);
}

void TPDFExtractor::ProcessTexts(const QString& fileName, TPageList& pages,
                                 const TPDFVisualParseCallback& visualparsecallback) {
  AppLog(QStringLiteral("parse"));
  Parse(fileName, pages, visualparsecallback);
  AppLog(QStringLiteral("post parse"));
  // The steps of PostParse in the same order (typing reads and changes the date recogniser's
  // state), but each page lets its raw pieces and the lines over them go as soon as its merged
  // texts are made: the memory freed is taken again for the next page's texts instead of
  // fresh pages, and the peak holds no page's pieces and texts at once.
  for (const std::unique_ptr<TPage>& page : pages) {
    PostParsePage(*page);
    ReleaseRawPieces(*page);
  }
}

void TPDFExtractor::ReleaseRawPieces(TPage& page) {
  // The lines refer into the pieces, so they go first; swapping with empty lists gives back
  // the arrays as well as their elements.
  std::vector<std::unique_ptr<TLine>>().swap(page.Lines);
  TTextElementList().swap(page.Chars);
}

void TPDFExtractor::Parse(const QString&, TPageList&, const TPDFVisualParseCallback&) {
  AppLog(QStringLiteral("no PDFExtractor descendent defined"));
  FLastResult = TPDFExtractResult::NoExtractor;
}

bool TPDFExtractor::FileFactsAllowReading(const QString& fileName) {
  const TPDFFileFacts facts = ReadPDFFileFacts(fileName);
  if (!facts.EndMissing.isEmpty()) {
    SetLastResult(TPDFExtractResult::CutShort, facts.EndMissing);
    return false;
  }
  if (!facts.Oversized.isEmpty()) {
    SetLastResult(TPDFExtractResult::Oversized, facts.Oversized);
    return false;
  }
  return true;
}

QString TPDFExtractor::AskPassword() {
  FPassword = FAskForPassword ? FAskForPassword() : QString();
  return FPassword;
}

void TPDFExtractor::PostParse(TPageList& pages, const TPDFVisualParseCallback&) {
  for (const std::unique_ptr<TPage>& page : pages) PostParsePage(*page);
}

void TPDFExtractor::PostParsePage(TPage& page) {
  AppLog(QStringLiteral("final page:") + IntToStr(page.Number));
  StableMergeSort(page.Chars, [](const std::unique_ptr<TTextElement>& a, const std::unique_ptr<TTextElement>& b) {
    return CompareTextElementChars(a.get(), b.get());
  });

  TLine* current = nullptr;
  int counter = 0;
  for (const std::unique_ptr<TTextElement>& e : page.Chars) {
    if (StartsNewLine(current, *e)) {
      page.Lines.push_back(std::make_unique<TLine>());
      current = page.Lines.back().get();
      current->LineNumber = ++counter;
    }
    current->AddText(e.get());
    e->LineNumber = counter;
  }

  for (const std::unique_ptr<TLine>& line : page.Lines) MergeLine(page, *line);
}

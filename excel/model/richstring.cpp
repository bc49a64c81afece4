#include "excel/model/richstring.h"

#include "excel/model/rtlexceptions.h"

#include <algorithm>

namespace xls {

const TRTFFirstCharComparer& RTFFirstCharComparer() {
  static const TRTFFirstCharComparer instance;
  return instance;
}

TRichString TRichString::CreateFromBiff8Runs(const QString& text, std::span<const std::uint8_t> runBytes,
                                             const IRichTextFonts& fonts) {
  TRTFRuns runs;
  const std::size_t count = runBytes.size() / 4;
  runs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = runBytes.data() + 4 * i;
    const int firstChar = p[0] | (p[1] << 8);
    const int fontIndex = p[2] | (p[3] << 8);
    runs.push_back(TRTFRun::Create(firstChar, fonts.GetFont(fontIndex)));
  }
  return TRichString(text, std::move(runs));
}

TRichString TRichString::Concat(const TRichString& a, const TRichString& b) {
  if (a.text_.isEmpty()) return b;
  if (b.text_.isEmpty()) return a;
  TRTFRuns runs = a.runs_;
  runs.reserve(a.runs_.size() + b.runs_.size());
  const auto shift = static_cast<std::int32_t>(a.text_.size());
  for (const TRTFRun& run : b.runs_) runs.push_back(TRTFRun::Create(run.FirstChar + shift, run.Font));
  return TRichString(a.text_ + b.text_, std::move(runs));
}

void TRichString::SetTextAndRuns(const QString& text, TRTFRuns runs) {
  text_ = text;
  runs_ = std::move(runs);
}

void TRichString::Clear() {
  text_.clear();
  runs_.clear();
}

TRTFRun TRichString::GetRun(std::int32_t index) const {
  if (index < 0 || index >= RunCount()) throw ERangeError();
  return runs_[static_cast<std::size_t>(index)];
}

bool TRichString::Equals(const TRichString& other) const {
  if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
  for (std::size_t i = runs_.size(); i-- > 0;)
    if (!runs_[i].Equals(other.runs_[i])) return false;
  return true;
}

TBytes EncodeBiff8RichTextRuns(IRichTextFonts& fonts, const TRTFRuns& runs, std::int32_t& byteCount) {
  TRTFRuns sorted = runs;
  const TRTFFirstCharComparer& comparer = RTFFirstCharComparer();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const TRTFRun& a, const TRTFRun& b) { return comparer.Compare(a, b) < 0; });
  for (std::size_t i = sorted.size() >= 2 ? sorted.size() - 1 : 0; i-- > 0;)
    if (sorted[i].FirstChar == sorted[i + 1].FirstChar) sorted.erase(sorted.begin() + static_cast<long>(i));
  TBytes bytes(sorted.size() * 4);
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const auto firstChar = static_cast<std::uint16_t>(sorted[i].FirstChar & 0xFFFF);
    const auto fontIndex = static_cast<std::uint16_t>(fonts.AddFont(sorted[i].Font) & 0xFFFF);
    bytes[4 * i] = static_cast<std::uint8_t>(firstChar & 0xFF);
    bytes[4 * i + 1] = static_cast<std::uint8_t>(firstChar >> 8);
    bytes[4 * i + 2] = static_cast<std::uint8_t>(fontIndex & 0xFF);
    bytes[4 * i + 3] = static_cast<std::uint8_t>(fontIndex >> 8);
  }
  byteCount = static_cast<std::int32_t>(bytes.size());
  return bytes;
}

}  // namespace xls

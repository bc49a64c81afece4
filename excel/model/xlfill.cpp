#include "excel/model/xlfill.h"

#include "excel/model/engineerrors.h"
#include "excel/model/hashing.h"

#include <cmath>

namespace xls {

TGradientStop TGradientStop::Create(const TExcelColor& color, double position) {
  // Not-a-number lies on no range either.
  if (!(position >= 0 && position <= 1)) RaiseCoreError(5, {QStringLiteral("Position"), position, 0, 1});
  return TGradientStop{position, color};
}

void TExcelGradient::SetStopCount(std::int32_t count) {
  stops_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

bool TExcelGradient::Equals(const TEngineObject* other) const {
  const auto* g = dynamic_cast<const TExcelGradient*>(other);
  if (g == nullptr || g->gradientType_ != gradientType_) return false;
  if (stops_.size() != g->stops_.size()) return false;
  for (std::size_t i = 0; i < stops_.size(); ++i)
    if (!stops_[i].Equals(g->stops_[i])) return false;
  return true;
}

std::int32_t TExcelGradient::GetHashCode() const {
  std::vector<std::int32_t> parts = {gradientType_};
  for (const TGradientStop& s : stops_) {
    parts.push_back(HashDouble(s.Position));
    parts.push_back(s.Color.GetHashCode());
  }
  return HashInt32Array(parts);
}

TXlFillPattern::TXlFillPattern(const TXlFillPattern& other)
    : Pattern(other.Pattern),
      FgColor(other.FgColor),
      BgColor(other.BgColor),
      gradient_(other.gradient_ ? other.gradient_->Clone() : nullptr) {}

TXlFillPattern& TXlFillPattern::operator=(const TXlFillPattern& other) {
  if (this != &other) {
    Pattern = other.Pattern;
    FgColor = other.FgColor;
    BgColor = other.BgColor;
    gradient_ = other.gradient_ ? other.gradient_->Clone() : nullptr;
  }
  return *this;
}

TXlFillPattern TXlFillPattern::Create() {
  TXlFillPattern f;
  f.Pattern = kPatternNone;
  f.FgColor = TExcelColor::Automatic();
  f.BgColor = TExcelColor::Automatic();
  return f;
}

const TExcelGradient* TXlFillPattern::GetGradient() const {
  return Pattern == kPatternGradient ? gradient_.get() : nullptr;
}

void TXlFillPattern::SetGradient(const TExcelGradient* gradient) {
  if (gradient == nullptr) {
    gradient_.reset();
    return;
  }
  gradient_ = gradient->Clone();
  Pattern = kPatternGradient;
}

bool TXlFillPattern::Equals(const TXlFillPattern& other) const {
  if (Pattern == kPatternNone) return other.Pattern == kPatternNone;
  if (Pattern != other.Pattern) return false;
  if (Pattern == kPatternGradient) {
    const TExcelGradient* a = GetGradient();
    const TExcelGradient* b = other.GetGradient();
    if (a == nullptr || b == nullptr) return a == b;
    return a->Equals(b);
  }
  if (!FgColor.Equals(other.FgColor)) return false;
  return Pattern == kPatternSolid || BgColor.Equals(other.BgColor);
}

std::int32_t TXlFillPattern::GetHashCode() const {
  if (Pattern == kPatternNone) return HashInt32Array({Pattern});
  std::int32_t second;
  if (Pattern == kPatternGradient) {
    // Colours do not take part in the equality of gradient fills, so not in their hash.
    const TExcelGradient* g = GetGradient();
    second = g ? g->GetHashCode() : 0;
  } else if (Pattern == kPatternSolid) {
    // A solid fill shows no background, and equal solid fills may differ in it.
    second = HashInt32Array({FgColor.GetHashCode()});
  } else {
    second = HashInt32Array({FgColor.GetHashCode(), BgColor.GetHashCode()});
  }
  return HashInt32Array({Pattern, second});
}

}  // namespace xls

#pragma once
// Cell fills: no fill, solid, the hatch patterns (with a background colour) and gradients. A
// workbook keeps each distinct fill once, so equal fills always hash alike.

#include "excel/model/comparers.h"
#include "excel/model/engineobject.h"
#include "excel/model/excelcolor.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace xls {

struct TGradientStop {
  double Position = 0;  // 0 to 1
  TExcelColor Color;

  // A position outside 0..1 raises core error 5.
  static TGradientStop Create(const TExcelColor& color, double position);
  bool Equals(const TGradientStop& other) const {
    return Position == other.Position && Color.Equals(other.Color);
  }
};

enum TGradientType : std::int32_t { gtLinear = 0, gtRectangular = 1 };

class TExcelGradient : public TEngineObject {
 public:
  ~TExcelGradient() override = default;
  TGradientType GradientType() const { return gradientType_; }
  void SetStopCount(std::int32_t count);
  const std::vector<TGradientStop>& GetStops() const { return stops_; }
  void SetStops(std::vector<TGradientStop> stops) { stops_ = std::move(stops); }
  // The same class with the same geometry and a copy of the stops.
  virtual std::unique_ptr<TExcelGradient> Clone() const = 0;
  QString ClassName() const override { return QStringLiteral("TExcelGradient"); }
  // The same gradient type and equal stops position by position (geometry does not count).
  bool Equals(const TEngineObject* other) const override;
  std::int32_t GetHashCode() const override;

 protected:
  explicit TExcelGradient(TGradientType type) : gradientType_(type) {}
  TExcelGradient(const TExcelGradient&) = default;

 private:
  TGradientType gradientType_;
  std::vector<TGradientStop> stops_;
};

class TExcelLinearGradient final : public TExcelGradient {
 public:
  TExcelLinearGradient() : TExcelGradient(gtLinear) {}
  std::unique_ptr<TExcelGradient> Clone() const override {
    return std::make_unique<TExcelLinearGradient>(*this);
  }
  QString ClassName() const override { return QStringLiteral("TExcelLinearGradient"); }
  double RotationAngle = 0;  // degrees
};

class TExcelRectangularGradient final : public TExcelGradient {
 public:
  TExcelRectangularGradient() : TExcelGradient(gtRectangular) {}
  std::unique_ptr<TExcelGradient> Clone() const override {
    return std::make_unique<TExcelRectangularGradient>(*this);
  }
  QString ClassName() const override { return QStringLiteral("TExcelRectangularGradient"); }
  double Left = 0, Right = 0, Top = 0, Bottom = 0;  // fractions of the cell
};

// BIFF fill pattern number plus 1: 1 none, 2 solid, 3 to 19 the hatch patterns; 40 gradient.
using TXlPatternStyle = std::int32_t;
inline constexpr TXlPatternStyle kPatternNone = 1;
inline constexpr TXlPatternStyle kPatternSolid = 2;
inline constexpr TXlPatternStyle kPatternGradient = 40;

class TXlFillPattern {
 public:
  TXlFillPattern() = default;
  // A copy never shares a gradient with its source.
  TXlFillPattern(const TXlFillPattern& other);
  TXlFillPattern& operator=(const TXlFillPattern& other);
  TXlFillPattern(TXlFillPattern&&) noexcept = default;
  TXlFillPattern& operator=(TXlFillPattern&&) noexcept = default;

  // No fill, automatic colours.
  static TXlFillPattern Create();
  // The gradient when the pattern is a gradient, else none.
  const TExcelGradient* GetGradient() const;
  // A gradient is cloned and the pattern becomes 40; none drops the gradient and keeps the
  // pattern.
  void SetGradient(const TExcelGradient* gradient);
  void Assign(const TXlFillPattern& source) { *this = source; }
  bool Equals(const TXlFillPattern& other) const;
  std::int32_t GetHashCode() const;

  TXlPatternStyle Pattern = 0;
  TExcelColor FgColor;  // the pattern colour; the colour of a solid fill
  TExcelColor BgColor;  // the background of a hatch pattern

 private:
  std::unique_ptr<TExcelGradient> gradient_;
};

class TPatternEqualityComparer final : public IEqualityComparer<TXlFillPattern> {
 public:
  bool Equals(const TXlFillPattern& a, const TXlFillPattern& b) const override { return a.Equals(b); }
  std::int32_t GetHashCode(const TXlFillPattern& value) const override { return value.GetHashCode(); }
};

}  // namespace xls

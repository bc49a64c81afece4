#include "pdf/page/pagegeometry.h"

#include <charconv>
#include <cmath>

#include "pdf/page/textelement.h"
#include "platform/textutil.h"

namespace {

double Clamp(double v) {
  if (std::isnan(v)) return 0;
  if (v > kMaxModelCoordinate) return kMaxModelCoordinate;
  if (v < -kMaxModelCoordinate) return -kMaxModelCoordinate;
  return v;
}

// Points as the user reads them: whole numbers plainly, huge ones in powers of ten.
QString PointsText(double v) {
  if (std::isfinite(v) && std::fabs(v) < 1e9 && v == std::trunc(v)) return IntToStr(static_cast<std::int64_t>(v));
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
  return QString::fromLatin1(buffer, r.ptr - buffer);
}

}  // namespace

bool PageSideReadable(double points) { return std::isfinite(points) && points >= 0 && points <= kMaxPageSidePoints; }

int TruncModel(double model) { return static_cast<int>(std::trunc(Clamp(model))); }
int RoundModel(double model) { return static_cast<int>(std::nearbyint(Clamp(model))); }
int TruncToModel(double points) { return TruncModel(points * kPointsToModel); }
int RoundToModel(double points) { return RoundModel(points * kPointsToModel); }

QString PageSizeText(int number, double width, double height) {
  return QStringLiteral("page %1 is %2 x %3 points").arg(number).arg(PointsText(width), PointsText(height));
}

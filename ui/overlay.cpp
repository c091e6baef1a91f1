#include "ui/overlay.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::optional<QLineF> ClipSegment(double x1, double y1, double x2, double y2, const QRectF& rect) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return std::nullopt;
  }
  // Liang-Barsky: keep the parameter range [t0, t1] of the segment that lies inside.
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - rect.left(), rect.right() - x1, y1 - rect.top(), rect.bottom() - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return std::nullopt;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      if (t > t1) return std::nullopt;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return std::nullopt;
      if (t < t1) t1 = t;
    }
  }
  return QLineF(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy);
}

QRegion CoveredArea(const LineObject& line, const QRect& rect) {
  if (!line.visible) return {};
  const double pad = line.width / 2.0 + 1.0;
  const QRectF bounds = QRectF(rect).adjusted(-pad, -pad, pad, pad);
  auto clipped = ClipSegment(line.x1, line.y1, line.x2, line.y2, bounds);
  if (!clipped) return {};
  constexpr double kPiece = 48;  // length of one piece of the chain, in pixels
  const int pieces = std::max(1, static_cast<int>(std::ceil(clipped->length() / kPiece)));
  QRegion covered;
  for (int k = 0; k < pieces; ++k) {
    const QPointF a = clipped->pointAt(double(k) / pieces);
    const QPointF b = clipped->pointAt(double(k + 1) / pieces);
    covered += QRectF(a, b).normalized().adjusted(-pad, -pad, pad, pad).toAlignedRect();
  }
  return covered.intersected(rect);
}

}  // namespace ui

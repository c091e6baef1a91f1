#include "ui/overlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

QPen OverlayPen(const LineObject& line) {
  return QPen(QColor(line.colour), line.width, Qt::SolidLine, Qt::RoundCap);
}

QRegion CoveredArea(const LineObject& line, const QRect& rect) {
  if (!line.visible) return {};
  // Half the width, the round ends reaching that far past the ends, with room to spare for
  // the painter's rounding.
  const double pad = line.width * 0.75 + 1.0;
  const QRectF bounds = QRectF(rect).adjusted(-pad, -pad, pad, pad);
  auto clipped = ClipSegment(line.x1, line.y1, line.x2, line.y2, bounds);
  if (!clipped) return {};
  QPointF a = clipped->p1();
  QPointF b = clipped->p2();
  if (a.y() > b.y()) std::swap(a, b);

  // One rectangle per band of kBand rows: the columns that the part of the line near the band
  // reaches. The bands neither overlap nor share rows, so they make a region as they are.
  constexpr int kBand = 16;
  const int firstBand = static_cast<int>(std::floor((a.y() - pad) / kBand));
  const int lastBand = static_cast<int>(std::floor((b.y() + pad) / kBand));
  std::vector<QRect> bands;
  for (int band = firstBand; band <= lastBand; ++band) {
    const double top = band * kBand - pad;
    const double bottom = (band + 1) * kBand + pad;
    double t0 = 0;
    double t1 = 1;
    if (b.y() > a.y()) {
      t0 = std::clamp((top - a.y()) / (b.y() - a.y()), 0.0, 1.0);
      t1 = std::clamp((bottom - a.y()) / (b.y() - a.y()), 0.0, 1.0);
    }
    const double x0 = a.x() + t0 * (b.x() - a.x());
    const double x1 = a.x() + t1 * (b.x() - a.x());
    const int left = static_cast<int>(std::floor(std::min(x0, x1) - pad));
    const int right = static_cast<int>(std::ceil(std::max(x0, x1) + pad));
    const QRect piece = QRect(QPoint(left, band * kBand), QPoint(right, band * kBand + kBand - 1))
                            .intersected(rect);
    if (!piece.isEmpty()) bands.push_back(piece);
  }
  QRegion covered;
  covered.setRects(bands.data(), static_cast<int>(bands.size()));
  return covered;
}

}  // namespace ui

#include "geometry/letter_place.h"

#include <algorithm>
#include <cmath>

#include "geometry/rounded_math.h"

namespace geometry {
namespace {

struct Vec {
  double x, y;
};

Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator*(double k, Vec a) {
  return {k * a.x, k * a.y};
}
// The geometry's own length, so that every target places the letters alike.
double Length(Vec a) {
  return Hypotenuse(a.x, a.y);
}

Vec At(const VertexTable& t, int i) {
  return {t.vertexX[i], t.vertexY[i]};
}

// Even-odd rule: a horizontal ray to the right crosses the outline an odd number of times.
bool Inside(const VertexTable& t, Vec p) {
  bool inside = false;
  for (int i = 0; i < t.vertexCount; ++i) {
    const Vec a = At(t, i), b = At(t, i + 1);
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x > p.x) inside = !inside;
    }
  }
  return inside;
}

// Whether the segment a-b has a point within the rectangle (Liang-Barsky).
bool SegmentMeets(Vec a, Vec b, double left, double top, double right, double bottom) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool ClearOfFigure(const VertexTable& t, Corner corner, const LetterBox& box) {
  const double c = box.clearance;
  const double left = corner.left + box.inkLeft, top = corner.top + box.inkTop;
  for (int i = 0; i < t.vertexCount; ++i) {
    if (SegmentMeets(At(t, i), At(t, i + 1), left - c, top - c, left + box.width + c,
                     top + box.height + c)) {
      return false;
    }
  }
  // No edge comes near the ink, so it lies wholly inside the polygon or wholly outside.
  return !Inside(t, {left + box.width / 2, top + box.height / 2});
}

bool SegmentMeetsBox(double ax, double ay, double bx, double by, double left, double top,
                     double right, double bottom) {
  return SegmentMeets({ax, ay}, {bx, by}, left, top, right, bottom);
}

Corner LetterOnBoard(Corner place, BoxSize size, BoxSize board) {
  const auto along = [](double v, double extent, double room) {
    const double last = std::max(0.0, room - extent);
    if (v < 0) return 0.0;
    if (v > last) return last;
    return v;  // also a NaN, which no comparison holds for
  };
  return {along(place.left, size.width, board.width), along(place.top, size.height, board.height)};
}

Corner PlaceLetter(const VertexTable& t, int vertex, Corner preferred, double wedgeRadius,
                   const LetterBox& box) {
  if (!IsSimple(t) || ClearOfFigure(t, preferred, box)) return preferred;
  const int n = t.vertexCount;
  const Vec v = At(t, vertex);
  const Vec toPrevious = At(t, (vertex + n - 1) % n) - v;
  const Vec toNext = At(t, vertex + 1) - v;
  const double lp = Length(toPrevious), ln = Length(toNext);
  if (lp == 0 || ln == 0) return preferred;
  const Vec u1 = (1 / lp) * toPrevious, u2 = (1 / ln) * toNext;
  Vec out = -1.0 * (u1 + u2);
  // Edges in one line: straight out at a right angle to them.
  if (Length(out) < 1e-9) out = {-u1.y, u1.x};
  out = (1 / Length(out)) * out;
  if (Inside(t, v + 2.0 * out)) out = -1.0 * out;  // a reflex vertex opens the other way
  // The box's centre walks out from the vertex until the box is clear: first beyond the wedge.
  const double start = std::max(0.0, wedgeRadius * 0.5);
  for (double d = start; d <= wedgeRadius + 4 * (box.width + box.height); d += 1) {
    const Vec centre = v + d * out;
    const Corner corner{std::round(centre.x - box.width / 2 - box.inkLeft),
                        std::round(centre.y - box.height / 2 - box.inkTop)};
    if (ClearOfFigure(t, corner, box)) return corner;
  }
  return preferred;
}

}  // namespace geometry

#include "geometry/exact.h"

#include <algorithm>
#include <cmath>

namespace geometry::exact {

void ExactSum::add(double v) {
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    const double sum = v + parts_[i];  // Knuth's two-sum: sum + error is exact
    const double bv = sum - v;
    const double av = sum - bv;
    const double error = (v - av) + (parts_[i] - bv);
    if (error != 0) parts_[kept++] = error;
    v = sum;
  }
  if (v != 0) parts_[kept++] = v;
  count_ = kept;
}

// The sign of the cross product (bx - ax)(cy - ay) - (by - ay)(cx - ax). Multiplied out, every
// term is an exact product of two coordinates (ax * ay cancels), so no difference is rounded.
int Orientation(Exact a, Exact b, Exact c) {
  ExactSum s;
  s.add(b.x * c.y);
  s.add(-(b.x * a.y));
  s.add(-(a.x * c.y));
  s.add(-(b.y * c.x));
  s.add(b.y * a.x);
  s.add(a.y * c.x);
  return s.sign();
}

bool WithinBox(Exact a, Exact b, Exact c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Exact p, Exact q, Exact r, Exact s) {
  // Most pairs of a polygon lie apart; their boxes tell at once.
  if (std::max(p.x, q.x) < std::min(r.x, s.x) || std::max(r.x, s.x) < std::min(p.x, q.x) ||
      std::max(p.y, q.y) < std::min(r.y, s.y) || std::max(r.y, s.y) < std::min(p.y, q.y)) {
    return false;
  }
  const int r1 = Orientation(p, q, r);
  const int s1 = Orientation(p, q, s);
  const int p2 = Orientation(r, s, p);
  const int q2 = Orientation(r, s, q);
  if (r1 * s1 < 0 && p2 * q2 < 0) return true;
  return (r1 == 0 && WithinBox(p, q, r)) || (s1 == 0 && WithinBox(p, q, s)) ||
         (p2 == 0 && WithinBox(r, s, p)) || (q2 == 0 && WithinBox(r, s, q));
}

bool Outline(const VertexTable& table, std::array<Exact, kTableSize>& points) {
  const int n = table.vertexCount;
  if (n < 3 || n > kMaxVertices) return false;
  for (int i = 0; i <= n; ++i) {
    if (!std::isfinite(table.vertexX[i]) || !std::isfinite(table.vertexY[i])) return false;
    points[i] = {table.vertexX[i], table.vertexY[i]};
  }
  return true;
}

}  // namespace geometry::exact

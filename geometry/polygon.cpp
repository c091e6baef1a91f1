#include "geometry/polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace geometry {
namespace {

// The exact predicates below rely on IEEE doubles rounding to nearest: the product of two floats
// (24-bit significands, exponents -149..127) is then exact in a double and far from its overflow
// and underflow, and the error of a sum of two doubles is itself a double.
static_assert(std::numeric_limits<double>::is_iec559);
static_assert(std::numeric_limits<float>::digits * 2 <= std::numeric_limits<double>::digits);

// A sum of doubles kept exactly, as a nonoverlapping expansion (Shewchuk's grow-expansion with
// zero elimination): the parts grow in size and none overlaps the next, so the largest part alone
// has the sign of the whole sum. Sixteen parts hold the sum of sixteen terms.
class ExactSum {
 public:
  void add(double v) {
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
  int sign() const {
    if (count_ == 0) return 0;
    return parts_[count_ - 1] > 0 ? 1 : -1;
  }

 private:
  std::array<double, 2 * kMaxVertices> parts_{};
  int count_ = 0;
};

struct Exact {
  double x;
  double y;
};

// The side of the line a->b on which c lies, as the sign of the cross product
// (bx - ax)(cy - ay) - (by - ay)(cx - ax); 0 when the three are collinear. Multiplied out, every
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

// c, collinear with a and b, lies on the closed segment a-b.
bool WithinBox(Exact a, Exact b, Exact c) {
  return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
         c.y <= std::max(a.y, b.y);
}

// Whether the closed segments p-q and r-s have a point in common: a crossing, an end on the
// other segment, or a collinear overlap.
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

// Entries 0..n as doubles; false for a count the table cannot hold or a coordinate that is not
// a finite number.
bool Outline(const VertexTable& table, std::array<Exact, kTableSize>& points) {
  const int n = table.vertexCount;
  if (n < 3 || n > kMaxVertices) return false;
  for (int i = 0; i <= n; ++i) {
    if (!std::isfinite(table.vertexX[i]) || !std::isfinite(table.vertexY[i])) return false;
    points[i] = {table.vertexX[i], table.vertexY[i]};
  }
  return true;
}

struct Point {
  std::int16_t x;
  std::int16_t y;
};

// The built-in polygons for 3..8 vertices: convex, anticlockwise on the screen, topmost vertex
// first. The pentagon to the octagon share vertex Ａ and each adds one vertex to the one before.
struct Preset {
  std::int16_t vertexCount;
  std::array<Point, kMaxVertices> points;
};

constexpr std::array<Preset, 6> kPresets{{
    {3, {{{500, 200}, {200, 500}, {650, 500}}}},
    {4, {{{400, 200}, {200, 500}, {650, 500}, {550, 300}}}},
    {5, {{{400, 100}, {200, 350}, {275, 500}, {550, 500}, {650, 250}}}},
    {6, {{{400, 100}, {250, 200}, {200, 350}, {275, 500}, {550, 500}, {650, 250}}}},
    {7, {{{400, 100}, {250, 200}, {200, 350}, {275, 500}, {550, 500}, {675, 400}, {650, 250}}}},
    {8,
     {{{400, 100},
       {250, 200},
       {200, 350},
       {275, 500},
       {550, 500},
       {675, 400},
       {650, 250},
       {550, 125}}}},
}};

}  // namespace

void LoadPresetPolygon(VertexTable& table) {
  for (const Preset& preset : kPresets) {
    if (preset.vertexCount != table.vertexCount) continue;
    const int n = preset.vertexCount;
    for (int i = 0; i <= n; ++i) {
      const Point& p = preset.points[i % n];  // entry n is the closing copy of entry 0
      table.vertexX[i] = p.x;
      table.vertexY[i] = p.y;
    }
  }
}

bool IsSimple(const VertexTable& table) {
  std::array<Exact, kTableSize> p;
  if (!Outline(table, p)) return false;
  const int n = table.vertexCount;
  for (int i = 0; i < n; ++i) {
    if (p[i].x == p[i + 1].x && p[i].y == p[i + 1].y) return false;
  }
  // Neighbouring edges may meet only in the vertex they share: not when the outline turns back
  // along itself there. (With four or more vertices the pair test below would catch this too; a
  // triangle has no other pairs.)
  auto sign = [](double a, double b) { return (a > b) - (a < b); };
  for (int i = 0; i < n; ++i) {
    const Exact before = p[i == 0 ? n - 1 : i - 1];
    const Exact at = p[i];
    const Exact after = p[i + 1];
    if (Orientation(before, at, after) != 0) continue;
    // Collinear: both edges leave the vertex the same way when their x steps, or else (a
    // vertical line) their y steps, have the same sign.
    const int wayBefore = sign(before.x, at.x);
    const bool turnsBack = wayBefore != 0 ? wayBefore == sign(after.x, at.x)
                                          : sign(before.y, at.y) == sign(after.y, at.y);
    if (turnsBack) return false;
  }
  // Neighbouring edges share a vertex and are not compared: edge j with j + 1, and edge n - 1
  // with edge 0. At most 20 pairs for eight vertices.
  for (int j = 0; j < n; ++j) {
    for (int k = j + 2; k < n; ++k) {
      if (j == 0 && k == n - 1) continue;
      if (SegmentsMeet(p[j], p[j + 1], p[k], p[k + 1])) return false;
    }
  }
  return true;
}

int ShoelaceSign(const VertexTable& table) {
  std::array<Exact, kTableSize> p;
  if (!Outline(table, p)) return 0;
  ExactSum sum;
  for (int i = 0; i < table.vertexCount; ++i) {
    sum.add(p[i].x * p[i + 1].y);
    sum.add(-(p[i + 1].x * p[i].y));
  }
  return sum.sign();
}

bool IsSimpleClockwise(const VertexTable& table) {
  return ShoelaceSign(table) > 0 && IsSimple(table);
}

}  // namespace geometry

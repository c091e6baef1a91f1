#pragma once
// Exact predicates on the float coordinates of the vertex table, shared by the outline tests and
// the triangulations. Coordinates are taken as doubles; every product of two of them is exact, and
// sums are kept exactly, so the answers hold however close to collinear the points are.

#include <array>
#include <limits>

#include "geometry/polygon.h"

namespace geometry::exact {

// The predicates rely on IEEE doubles rounding to nearest: the product of two floats (24-bit
// significands, exponents -149..127) is then exact in a double and far from its overflow and
// underflow, and the error of a sum of two doubles is itself a double.
static_assert(std::numeric_limits<double>::is_iec559);
static_assert(std::numeric_limits<float>::digits * 2 <= std::numeric_limits<double>::digits);

// A sum of doubles kept exactly, as a nonoverlapping expansion (Shewchuk's grow-expansion with
// zero elimination): the parts grow in size and none overlaps the next, so the largest part alone
// has the sign of the whole sum. Sixteen parts hold the sum of sixteen terms.
class ExactSum {
 public:
  void add(double v);
  int sign() const {
    if (count_ == 0) return 0;
    return parts_[count_ - 1] > 0 ? 1 : -1;
  }

 private:
  std::array<double, 2 * kMaxVertices> parts_{};
  int count_ = 0;
};

// A point whose coordinates are floats held as doubles.
struct Exact {
  double x;
  double y;
};

// The side of the line a->b on which c lies: 1 to the left (with y taken as growing upwards),
// -1 to the right, 0 when the three are collinear.
int Orientation(Exact a, Exact b, Exact c);

// c, collinear with a and b, lies on the closed segment a-b.
bool WithinBox(Exact a, Exact b, Exact c);

// c lies on the closed segment a-b.
inline bool OnSegment(Exact a, Exact b, Exact c) {
  return Orientation(a, b, c) == 0 && WithinBox(a, b, c);
}

// Whether the closed segments p-q and r-s have a point in common: a crossing, an end on the
// other segment, or a collinear overlap.
bool SegmentsMeet(Exact p, Exact q, Exact r, Exact s);

// Entries 0..n as doubles; false for a count the table cannot hold or a coordinate that is not
// a finite number.
bool Outline(const VertexTable& table, std::array<Exact, kTableSize>& points);

}  // namespace geometry::exact

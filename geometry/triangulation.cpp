#include "geometry/triangulation.h"

#include <cmath>

#include "geometry/exact.h"

namespace geometry {
namespace {

using exact::Exact;
using exact::Orientation;
using exact::SegmentsMeet;

// A simple polygon as its corners in outline order: the table's vertices, or what is left of
// them while ears are cut off. index maps a corner back to its vertex of the table.
struct Ring {
  std::array<Exact, kMaxVertices> points{};
  std::array<int, kMaxVertices> index{};
  int count = 0;
  // 1 when the inside lies to the left of every edge in Orientation's sense, -1 to the right.
  // Cutting off an ear keeps it.
  int turn = 0;

  Exact at(int corner) const { return points[(corner % count + count) % count]; }
};

// The table as a ring; false when it is not a simple polygon.
bool RingOf(const VertexTable& table, Ring& ring) {
  std::array<Exact, kTableSize> outline;
  if (!IsSimple(table) || !exact::Outline(table, outline)) return false;
  ring.count = table.vertexCount;
  for (int i = 0; i < ring.count; ++i) {
    ring.points[i] = outline[i];
    ring.index[i] = i;
  }
  ring.turn = ShoelaceSign(table);
  return true;
}

// Whether the way from corner b towards d starts into the inside. At a convex or straight corner
// the inside is the wedge left of both edges; at a reflex one, everything but the wedge right of
// both.
bool StartsInside(const Ring& ring, int b, Exact d) {
  const Exact before = ring.at(b - 1);
  const Exact corner = ring.at(b);
  const Exact after = ring.at(b + 1);
  const bool leftOfIncoming = ring.turn * Orientation(before, corner, d) > 0;
  const bool leftOfOutgoing = ring.turn * Orientation(corner, after, d) > 0;
  if (ring.turn * Orientation(before, corner, after) >= 0) return leftOfIncoming && leftOfOutgoing;
  return leftOfIncoming || leftOfOutgoing;
}

// Whether the closed segment a-b meets no edge but at its ends that are corners: corner endA
// and corner endB, or -1 for an end that is no corner (then a point strictly inside). An edge
// from an end is not tested: it could meet the segment elsewhere only by running along it, and
// then its far corner would lie on the segment, and so on the next edge, which is tested --
// unless that one comes back to the other end: a diagonal along two edges through a straight
// corner, whose direction StartsInside refuses.
bool MissesOtherEdges(const Ring& ring, Exact a, int endA, Exact b, int endB) {
  auto isEnd = [&](int corner) { return corner == endA || corner == endB; };
  for (int e = 0; e < ring.count; ++e) {
    const int next = (e + 1) % ring.count;
    if (isEnd(e) || isEnd(next)) continue;
    if (SegmentsMeet(a, b, ring.points[e], ring.points[next])) return false;
  }
  return true;
}

// A segment that misses the other edges and starts into the inside meets the outline only at its
// ends, and so lies wholly inside.
bool IsRingDiagonal(const Ring& ring, int i, int j) {
  const int m = ring.count;
  i = (i % m + m) % m;
  j = (j % m + m) % m;
  const int gap = (j - i + m) % m;
  if (gap <= 1 || gap == m - 1) return false;  // the same corner or an edge
  return MissesOtherEdges(ring, ring.points[i], i, ring.points[j], j) &&
         StartsInside(ring, i, ring.points[j]);
}

bool RingFanFits(const Ring& ring, int k) {
  for (int m = 2; m <= ring.count - 2; ++m) {
    if (!IsRingDiagonal(ring, k, k + m)) return false;
  }
  return true;
}

Triangulation FanOf(int n, int k) {
  Triangulation t;
  t.cut = Cut::Fan;
  t.fanVertex = k;
  for (int m = 1; m <= n - 2; ++m) {
    t.triangles[t.triangleCount++] = {k, (k + m) % n, (k + m + 1) % n};
  }
  for (int m = 2; m <= n - 2; ++m) t.diagonals[t.diagonalCount++] = {k, (k + m) % n};
  return t;
}

// Cuts off, again and again, the first corner whose neighbours a diagonal joins. Every simple
// polygon of four or more corners has two such ears, so each round finds one.
Triangulation EarsOf(Ring ring) {
  Triangulation t;
  t.cut = Cut::Ears;
  while (ring.count > 3) {
    int ear = 0;
    while (ear < ring.count && !IsRingDiagonal(ring, ear - 1, ear + 1)) ++ear;
    if (ear == ring.count) return Triangulation{};  // no ear: the outline was not simple
    const int before = (ear + ring.count - 1) % ring.count;
    const int after = (ear + 1) % ring.count;
    t.triangles[t.triangleCount++] = {ring.index[before], ring.index[ear], ring.index[after]};
    t.diagonals[t.diagonalCount++] = {ring.index[before], ring.index[after]};
    for (int c = ear; c + 1 < ring.count; ++c) {
      ring.points[c] = ring.points[c + 1];
      ring.index[c] = ring.index[c + 1];
    }
    --ring.count;
  }
  t.triangles[t.triangleCount++] = {ring.index[0], ring.index[1], ring.index[2]};
  return t;
}

// Crossing number of a ray from p towards growing x, for a p on no edge. An edge counts when
// its ends lie on either side of the ray's line, an end on the line counting as below it, so
// that a vertex on the line counts once or not at all.
bool InsideByCrossings(const Ring& ring, Exact p) {
  bool inside = false;
  for (int e = 0; e < ring.count; ++e) {
    const Exact a = ring.points[e];
    const Exact b = ring.at(e + 1);
    if ((a.y > p.y) == (b.y > p.y)) continue;
    // The edge meets the line right of p when p lies left of it going up, right of it going
    // down (left and right in Orientation's sense).
    const int side = Orientation(a, b, p);
    if (a.y < b.y ? side > 0 : side < 0) inside = !inside;
  }
  return inside;
}

Place Locate(const Ring& ring, Exact p) {
  for (int e = 0; e < ring.count; ++e) {
    if (exact::OnSegment(ring.points[e], ring.at(e + 1), p)) return Place::OnBoundary;
  }
  return InsideByCrossings(ring, p) ? Place::Inside : Place::Outside;
}

}  // namespace

bool IsDiagonal(const VertexTable& table, int i, int j) {
  Ring ring;
  if (!RingOf(table, ring)) return false;
  const int n = ring.count;
  if (i < 0 || i >= n || j < 0 || j >= n) return false;
  return IsRingDiagonal(ring, i, j);
}

bool FanFits(const VertexTable& table, int k) {
  Ring ring;
  if (!RingOf(table, ring)) return false;
  if (k < 0 || k >= ring.count) return false;
  return RingFanFits(ring, k);
}

Triangulation Triangulate(const VertexTable& table, int preferredVertex) {
  Ring ring;
  if (!RingOf(table, ring)) return Triangulation{};
  if (preferredVertex >= 0 && preferredVertex < ring.count && RingFanFits(ring, preferredVertex)) {
    return FanOf(ring.count, preferredVertex);
  }
  return EarsOf(ring);
}

Place LocatePoint(const VertexTable& table, float px, float py) {
  Ring ring;
  if (!RingOf(table, ring)) return Place::FigureNotSimple;
  if (!std::isfinite(px) || !std::isfinite(py)) return Place::Outside;
  return Locate(ring, {px, py});
}

PointFan FanFromPoint(const VertexTable& table, float px, float py) {
  PointFan fan;
  switch (LocatePoint(table, px, py)) {
    case Place::FigureNotSimple:
      return fan;
    case Place::Outside:
      fan.status = PointFanStatus::Outside;
      return fan;
    case Place::OnBoundary:
      fan.status = PointFanStatus::OnBoundary;
      return fan;
    case Place::Inside:
      break;
  }
  Ring ring;
  RingOf(table, ring);
  // From a point strictly inside, a segment that misses every edge away from its far end runs
  // inside all the way.
  const Exact p{px, py};
  for (int v = 0; v < ring.count; ++v) {
    if (!MissesOtherEdges(ring, p, -1, ring.points[v], v)) {
      fan.status = PointFanStatus::NotVisible;
      fan.hiddenVertex = v;
      return fan;
    }
  }
  fan.status = PointFanStatus::SeesEveryVertex;
  fan.triangleCount = ring.count;
  return fan;
}

}  // namespace geometry

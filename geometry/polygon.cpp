#include "geometry/polygon.h"

#include "geometry/exact.h"

namespace geometry {
namespace {

using exact::Exact;
using exact::ExactSum;
using exact::Orientation;
using exact::Outline;
using exact::SegmentsMeet;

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

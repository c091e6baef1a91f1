#include "geometry/polygon.h"

namespace geometry {
namespace {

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

}  // namespace geometry

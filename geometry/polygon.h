#pragma once
// The vertex table: the polygon the whole window is about.
//
// Coordinates are pixels of the drawing surface, x to the right, y downwards, origin at the
// surface's top-left corner. Entry vertexCount repeats entry 0 (the closing copy), so edge i
// always runs from entry i to entry i + 1 without any wrap-around index.

#include <array>
#include <cstdint>
#include <string_view>

namespace geometry {

inline constexpr int kMaxVertices = 8;
inline constexpr int kTableSize = kMaxVertices + 1;  // eight vertices and the closing copy

// Cells are 32-bit floats: presets are small whole numbers (exact in a float), and a drag adds
// the pointer's movement, which arrives as a 32-bit float.
struct VertexTable {
  std::int16_t vertexCount = 0;
  std::array<float, kTableSize> vertexX{};
  std::array<float, kTableSize> vertexY{};

  bool operator==(const VertexTable&) const = default;
};

// Overwrites entries 0..n of the table with the built-in polygon for vertexCount n (3..8),
// entry n being a copy of entry 0. Any other count leaves the table untouched. Entries above
// n keep what they held.
void LoadPresetPolygon(VertexTable& table);

// Whether the outline through entries 0..n is simple: no edge of length zero, neighbouring edges
// meet only in the vertex they share, and no two other edges touch or cross, not even at one
// point. Decided exactly on the float coordinates, however large. False for a count outside 3..8
// and for a coordinate that is not a finite number.
bool IsSimple(const VertexTable& table);

// The sign (-1, 0 or 1) of the shoelace sum over the edges, x(i) * y(i + 1) - x(i + 1) * y(i) for
// i = 0..n-1, computed exactly. With y growing downwards it is negative for every preset, which
// runs anticlockwise on the screen. 0 for a count outside 3..8 or a coordinate that is not a
// finite number.
int ShoelaceSign(const VertexTable& table);

// A simple polygon whose vertices run clockwise on the screen, the other way round than the
// presets.
bool IsSimpleClockwise(const VertexTable& table);

// The six shape names of the polygon list, in list order, and the vertex count of each.
struct ShapeName {
  std::string_view text;
  std::int16_t vertexCount;
};
inline constexpr std::array<ShapeName, 6> kShapeNames{{
    {"三角形", 3},
    {"四角形", 4},
    {"五角形", 5},
    {"六角形", 6},
    {"七角形", 7},
    {"八角形", 8},
}};

}  // namespace geometry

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
};

// Overwrites entries 0..n of the table with the built-in polygon for vertexCount n (3..8),
// entry n being a copy of entry 0. Any other count leaves the table untouched. Entries above
// n keep what they held.
void LoadPresetPolygon(VertexTable& table);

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

#pragma once
// Edge directions and interior angles of the vertex table.
//
// Directions are degrees in [0, 360), anticlockwise as seen on the screen from the direction of
// growing x: up the screen is 90, down is 270. Slanted directions use pi taken as 3.14, which
// makes them up to 0.046 degrees larger in size than the true ones; horizontal and vertical
// directions are exactly 0, 90, 180 and 270.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "geometry/polygon.h"

namespace geometry {

// What ComputeAngles leaves behind. Only entries 0..n-1 of dirA and dirB and captions 0..n-1
// and 8 are written by a run; the rest keep what an earlier, larger polygon left there.
struct AngleTable {
  // dirA(0) points to vertex 1; dirA(i), i >= 1, to the previous vertex. dirA holds doubles
  // (0, 90 and 270 are exact whole numbers).
  std::array<double, kTableSize> dirA{};
  // dirB(0) points to vertex n-1 (taken from the closing copy); dirB(i), i >= 1, to entry i+1.
  // Stored rounded to 32-bit floats.
  std::array<float, kTableSize> dirB{};
  // The readout captions: 0..7 one per vertex, 8 the total. Vertices 0..n-2 carry one leading
  // blank; the last vertex and the total carry none.
  std::array<std::string, kTableSize> captions{};
  // The last run found a simple polygon whose vertices run clockwise on the screen, the other way
  // round than the presets: every difference was taken the other way, so that the values are the
  // interior angles, and each wedge's bisector turns by 180 degrees to lie inside the polygon.
  bool reversed = false;

  bool operator==(const AngleTable&) const = default;
};

inline constexpr int kTotalCaption = 8;

// The program has always taken pi as 3.14: the shown values depend on it, and the wedges turn
// their bisectors with the same value so that they stay where the directions point.
inline constexpr double kPi = 3.14;

// Direction from (xf, yf) towards (xt, yt); nullopt when the two points coincide, in which case
// the caller keeps the direction it had.
std::optional<double> Direction(float xf, float yf, float xt, float yt);

// Whole degrees 0..360 of a difference d of two directions, d in (-360, 360); 0 when d is not a
// finite number.
int AngleValue(double d);

// Numeric value of a caption: leading blanks skipped, a minus sign honoured, 0 when no digits.
int CaptionValue(std::string_view caption);

// Computes the directions and the captions of the current polygon. The last vertex's value is
// the total minus the others, so the shown values always add up to (n - 2) x 180. A simple
// polygon shows its interior angles whichever way round its vertices run; for one that crosses
// or touches itself, or has an edge of length zero, the last value can fall outside 0..360.
// Requires 3 <= vertexCount <= 8 and entry n equal to entry 0.
void ComputeAngles(const VertexTable& table, AngleTable& angles);

}  // namespace geometry

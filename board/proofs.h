#pragma once
// The two proofs of the angles' total, as a view over the board: what the surface draws over the
// bitmap (the triangles to count, the diagonals, the full turn at Ｐ) and the line the panel
// shows beside it. Computed from the state alone; nothing of it is stored, and it changes neither
// the bitmap nor any angle.
//
// The diagonals' proof cuts a simple polygon into n - 2 triangles: from the vertex last dragged
// (else Ａ) when all its diagonals lie inside, else by cutting off ears. The proof from Ｐ needs
// the auxiliary lines on and Ｐ inside, seeing every vertex: n triangles, less the 360 degrees
// round Ｐ. Where a proof does not apply, the panel says why in one line and nothing is drawn.

#include <array>
#include <string>
#include <vector>

#include "board/state.h"

namespace board {

struct ProofPoint {
  float x = 0, y = 0;

  bool operator==(const ProofPoint&) const = default;
};

// In surface pixels.
struct ProofView {
  // The triangles to count, each in the order the outline runs; empty when nothing is drawn.
  std::vector<std::array<ProofPoint, 3>> triangles;
  // The diagonals that cut them, for the diagonals' proof; the proof from Ｐ has the auxiliary
  // lines instead.
  std::vector<std::array<ProofPoint, 2>> diagonals;
  // The full turn round Ｐ, for the proof from Ｐ.
  bool turnAtP = false;
  ProofPoint p;
  // The proof's line: the sum ("三角形 3 個 × 180° = 540°") or why the proof does not apply;
  // empty while no proof is shown.
  std::string text;
  // The same line in two rows, for where one row is too long: the calculation with its result
  // below, a reason broken between two words.
  std::vector<std::string> rows;

  bool operator==(const ProofView&) const = default;
};

// What the proof chosen in the state shows. The proof from Ｐ shows nothing while the auxiliary
// lines are off.
ProofView ViewProof(const WindowState& state);

// The corners of the board where the proof's line may stand, in the order they are tried: the
// bottom margin first, which the presets leave free, then the top right (the top left is the
// printed name's).
enum class LineCorner { BottomLeft, BottomRight, TopRight };

// A box's size in surface pixels.
struct LineSize {
  float width = 0, height = 0;
};

// Where the proof's line stands: in which corner, and whether in two rows.
struct LinePlace {
  LineCorner corner = LineCorner::BottomLeft;
  bool twoRows = false;

  bool operator==(const LinePlace&) const = default;
};

// How far the line keeps from the board's edges, in surface pixels.
inline constexpr float kLineMargin = 8;

// The top-left corner of a box of `size` standing in `corner`, in surface pixels.
ProofPoint LineBoxCorner(LineCorner corner, LineSize size);

// Where the proof's line goes, given its box in one row and in two: the first place, in one row
// before two and each in the order of LineCorner, where it meets neither the figure (its edges
// and what lies inside them), nor a vertex's letter, nor a line in a slot, nor Ｐ and its letter
// while they are shown. Where every place meets one of them, the place that meets the fewest.
// One row is never chosen when it is wider than the board between its margins.
LinePlace PlaceProofLine(const WindowState& state, LineSize oneRow, LineSize twoRows);

// Whether the box of the proof from Ｐ can be ticked: only while the auxiliary lines are on.
bool FromPAvailable(const WindowState& state);

// A click of a proof's box: that proof on, and the other off; or off when it was on.
void OnProofBoxClicked(WindowState& state, Proof proof);

}  // namespace board

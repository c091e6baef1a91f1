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
  // The panel's line: the sum ("三角形 3 個 × 180° = 540°") or why the proof does not apply;
  // empty while no proof is shown.
  std::string text;
  // The same line as the panel writes it in its narrow room: a calculation one term a row, a
  // reason in short pieces.
  std::vector<std::string> rows;

  bool operator==(const ProofView&) const = default;
};

// What the proof chosen in the state shows. The proof from Ｐ shows nothing while the auxiliary
// lines are off.
ProofView ViewProof(const WindowState& state);

// Whether the box of the proof from Ｐ can be ticked: only while the auxiliary lines are on.
bool FromPAvailable(const WindowState& state);

// A click of a proof's box: that proof on, and the other off; or off when it was on.
void OnProofBoxClicked(WindowState& state, Proof proof);

}  // namespace board

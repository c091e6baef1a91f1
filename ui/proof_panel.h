#pragma once
// The proofs' controls in the panel: a box for each proof and the line that gives its sum, or
// why the proof does not apply to the figure as it is.

class QCheckBox;
class QLabel;

namespace ui {

struct Window;

struct ProofPanel {
  QCheckBox* diagonalsBox = nullptr;  // 対角線: n - 2 triangles cut by diagonals
  QCheckBox* fromPBox = nullptr;      // Ｐから: n triangles round Ｐ, less its full turn
  // The sum as a written calculation, one term a row, or the reason in short rows. Its
  // accessible name is the same text in one line.
  QLabel* line = nullptr;
};

// Shows the proof chosen in the state: the boxes' ticks, whether Ｐから can be ticked, the
// panel's line and the drawing over the surface.
void ShowProof(Window& window);

}  // namespace ui

#pragma once
// The proofs' controls: a box for each proof in the panel, and on the board the line that gives
// the proof's sum, or why the proof does not apply to the figure as it is.

#include <QFont>
#include <QSize>
#include <QString>

class QCheckBox;
class QLabel;

namespace ui {

struct Window;

struct ProofPanel {
  QCheckBox* diagonalsBox = nullptr;  // 対角線: n - 2 triangles cut by diagonals
  QCheckBox* fromPBox = nullptr;      // Ｐから: n triangles round Ｐ, less its full turn
  // The sum as a written calculation, or the reason: a label on the surface (the surface's
  // proofLine), large enough to read from the back of the room, in a corner of the board clear of
  // the figure; in one row where that fits, else in two. Its accessible name is the one line.
  QLabel* line = nullptr;
  // The line's box in one row and in two, in widget pixels, for the text and font measured last:
  // a drag shows the same line again and again.
  struct Measured {
    QString text;
    QFont font;
    QSize oneRow, twoRows;
  } measured;
};

// Shows the proof chosen in the state: the boxes' ticks, whether Ｐから can be ticked, the
// line and its place, and the drawing over the surface. Run again when the line's font changes.
void ShowProof(Window& window);

}  // namespace ui

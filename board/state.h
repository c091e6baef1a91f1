#pragma once
// The window's state as plain values: what the polygon is, where Ｐ is, which tool and views are
// on, what the controls show, what the pointer is doing and which line slots are in use. This is
// the window's only truth: the controls and the surface show it (ui/show.h writes them all from
// it) and are never read back. A copy is a snapshot of the window's state, and two snapshots
// compare equal exactly when nothing of it changed.

#include <QString>
#include <array>

#include "geometry/angles.h"
#include "geometry/polygon.h"

namespace board {

// The tool the pointer works with. The memo pen and the straight-line tool are never on
// together; the auxiliary lines are a mode of their own (Modes::auxLines) that stays on under
// either.
enum class Tool { None, Memo, Line };

// An overlay line's two ends, in surface pixels.
struct LineEnds {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  bool operator==(const LineEnds&) const = default;
};

// Where a letter's top-left corner goes, in surface pixels.
struct LetterCorner {
  float left = 0, top = 0;

  bool operator==(const LetterCorner&) const = default;
};

// Which tools and views are on, and the colours chosen.
struct Modes {
  Tool tool = Tool::None;
  bool auxLines = false;    // 補助線: every vertex joined to Ｐ
  bool grid = false;        // 方眼
  bool angleShown = false;  // "angle": each angle's row
  bool totalShown = false;  // "ANGLE": the total's row
  bool keepTrail = false;   // "nonClear": a vertex drag does not clear the surface
  int penColour = 0;        // palette index of the memo pen
  int lineColour = 0;       // palette index of the next straight line

  bool operator==(const Modes&) const = default;
};

// The eraser's ring around the pointer: its box's top-left corner and width in surface pixels.
// Its place follows the pointer and counts as no change of the window.
struct EraserRing {
  static constexpr int kHeight = 33;  // the ring is the largest circle that fits the box
  float left = 0, top = 0;
  int width = 49;
  bool shown = true;

  bool operator==(const EraserRing&) const = default;
};

// What the controls show beyond the modes. The buttons' bold fonts follow the tools' own rules,
// which are not a function of the modes: switching the auxiliary lines on under the memo pen
// takes the bold from メモ while the pen stays on. The pens and the line colours are enabled as
// two groups; the seventeen options are one exclusive group, so at most one of the two choices
// is not -1.
struct Looks {
  bool memoBold = false;
  bool lineBold = false;
  bool auxLinesBold = false;
  bool pensEnabled = false;
  bool lineColoursEnabled = false;
  int chosenPen = 0;  // the selected pen option, -1 when a line colour is selected
  int chosenLineColour = -1;
  EraserRing eraser;

  bool operator==(const Looks&) const = default;
};

// The point Ｐ of the auxiliary lines, in surface pixels.
struct PointP {
  float x = 0;
  float y = 0;
  LetterCorner letter;  // of the letter Ｐ beside it

  bool operator==(const PointP&) const = default;
};

// What the pointer is doing between a press and its release.
struct Gesture {
  int dragVertex = 0;  // 1-based vertex being dragged; 0 = none
  bool draggingP = false;
  bool penDown = false;
  bool lineDrawing = false;
  float lastX = 0;  // the last pointer position on the surface
  float lastY = 0;

  bool operator==(const Gesture&) const = default;
};

// The slots that were in use when the auxiliary lines went on, as they were then. Switching the
// lines on takes every straight line off the board; these come back into their own slots when
// the lines go off. Until then no new straight line goes into those slots, so each one is free
// for its line to come back. An entry that waits for nothing holds zeros.
struct DisplacedLines {
  std::array<bool, 8> waiting{};
  std::array<LineEnds, 8> lines{};
  std::array<int, 8> colours{};

  bool operator==(const DisplacedLines&) const = default;
};

// The eight line slots shared by the straight lines and the auxiliary lines.
struct LineSlots {
  std::array<bool, 8> inUse{};  // shown by the ticks of the slot boxes
  // A free slot's line is out of sight: both x ends beyond the surface's right edge.
  std::array<LineEnds, 8> lines{};
  // Each line's palette colour: a straight line's chosen colour, light red for an auxiliary line.
  std::array<int, 8> colours{12, 12, 12, 12, 12, 12, 12, 12};
  int next = 0;              // 1-based slot of the next straight line; 0 = none free
  DisplacedLines displaced;  // waiting only while the auxiliary lines are on

  bool operator==(const LineSlots&) const = default;
};

// Why the angles add up to (n - 2) x 180, drawn over the board: the polygon cut into triangles
// by diagonals, or into triangles round Ｐ. One at a time: their tints would hide each other.
enum class Proof { None, Diagonals, FromP };

struct Proofs {
  Proof shown = Proof::None;
  // The vertex whose diagonals are tried first: the one last dragged, Ａ until one is or when a
  // shape is chosen.
  int fanVertex = 0;

  bool operator==(const Proofs&) const = default;
};

// The polygon's edges 0..n-1 and letters 0..n-1 are shown, the rest hidden; Ｐ's letter is shown
// while the auxiliary lines are on; the grid while it is on; the readout's rows 0..n-1 while
// "angle" is on and the total's while "ANGLE" is; the shape list shows the vertex count.
struct WindowState {
  // The polygon, its angles, its edges (edge i leaves vertex i) and the vertices' letters.
  geometry::VertexTable vertices;
  geometry::AngleTable angles;
  std::array<LineEnds, 8> edges{};
  std::array<LetterCorner, 8> letters{};
  PointP pointP;
  Modes modes;
  Looks looks;
  Gesture gesture;
  LineSlots lineSlots;
  Proofs proofs;
  // The pupil's name of the last print of this board, as the name line on the surface shows it
  // after "名前：" (cleaned: one line, nothing invisible); empty before a print. A reset or a
  // shape choice begins another pupil's board and empties it.
  QString printedName;

  bool operator==(const WindowState&) const = default;
};

}  // namespace board

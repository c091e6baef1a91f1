#pragma once
// The window's state as plain values: what the polygon is, where Ｐ is, which tool and views are
// on, what the pointer is doing and which line slots are in use. The controls and the surface
// show this state; they are not where it is kept. A copy is a snapshot of the window's state,
// and two snapshots compare equal exactly when nothing of it changed.

#include <array>

#include "geometry/angles.h"
#include "geometry/polygon.h"

namespace ui {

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

// The eight line slots shared by the straight lines and the auxiliary lines.
struct LineSlots {
  std::array<bool, 8> inUse{};  // shown by the ticks of the slot boxes
  // A free slot's line is out of sight: both x ends beyond the surface's right edge.
  std::array<LineEnds, 8> lines{};
  int next = 0;  // 1-based slot of the next straight line; 0 = none free

  bool operator==(const LineSlots&) const = default;
};

struct WindowState {
  // The polygon, its angles, its edges (edge i leaves vertex i) and the vertices' letters.
  geometry::VertexTable vertices;
  geometry::AngleTable angles;
  std::array<LineEnds, 8> edges{};
  std::array<LetterCorner, 8> letters{};
  PointP pointP;
  Modes modes;
  Gesture gesture;
  LineSlots lineSlots;

  bool operator==(const WindowState&) const = default;
};

}  // namespace ui

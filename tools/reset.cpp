#include "tools/reset.h"

#include "board/angles.h"
#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/pointer.h"
#include "tools/straight_line.h"
#include "tools/vertex_drag.h"

namespace tools {

void StartUp(board::Board& b) {
  board::WindowState& s = b.state;
  s.modes.angleShown = false;
  s.modes.totalShown = false;
  s.vertices.vertexCount = 5;
  geometry::LoadPresetPolygon(s.vertices);
  s.modes.penColour = 12;
  s.modes.lineColour = 15;
  // The thin red pen is selected already, which runs nothing; selecting black for the lines does,
  // and its click sets the line colour to black.
  SelectLineColour(b, 3);
  ResetScreen(b);
}

void ResetScreen(board::Board& b) {
  board::WindowState& s = b.state;
  // A reset may come while a button is held: whatever that press started ends here, so that
  // nothing draws or moves again without a new press.
  DropGestures(s);
  b.bitmap().setDrawWidth(3);
  b.bitmap().clear();
  // Each tool and view goes back to off; the slots are freed before the angles are drawn.
  ResetMemoPen(s);
  s.modes.grid = false;
  ResetStraightLines(s);
  ResetAuxiliaryLines(s);
  board::RefreshAngles(b);
  ResetPolygon(s);
  HideAllSlotLines(s);
  // The board is the next pupil's now: the last pupil's name goes with the writing, and no
  // picture of this board carries it.
  s.printedName.clear();
}

void ChooseShape(board::Board& b, std::string_view text) {
  for (const auto& shape : geometry::kShapeNames) {
    if (text == shape.text) {
      b.state.vertices.vertexCount = shape.vertexCount;
      geometry::LoadPresetPolygon(b.state.vertices);
      b.state.proofs.fanVertex = 0;  // a new figure: its diagonals start from Ａ again
    }
  }
  ResetScreen(b);
}

}  // namespace tools

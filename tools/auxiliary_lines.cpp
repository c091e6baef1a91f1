#include "tools/auxiliary_lines.h"

#include <cmath>

#include "board/angles.h"
#include "tools/straight_line.h"

namespace tools {
namespace {

constexpr int kAuxLineColour = 12;  // light red

}  // namespace

void OnAuxLinesButtonClicked(board::WindowState& state) {
  const board::LineSlots& lineSlots = state.lineSlots;
  if (!state.modes.auxLines) {
    state.modes.auxLines = true;
    state.gesture.draggingP = false;
    // The line tool ends; the memo mode stays on, only its bold goes.
    if (state.modes.tool == board::Tool::Line) state.modes.tool = board::Tool::None;
    state.looks.lineBold = false;
    state.looks.memoBold = false;
    state.looks.auxLinesBold = true;
    DisplaceStraightLines(state);
    for (std::size_t i = 0; i < lineSlots.inUse.size(); ++i) {
      HideSlotLine(state, int(i));
      OnSlotBoxClicked(state, int(i), false);  // its box is unticked
    }
    PlaceAuxiliaryLines(state);
  } else {
    for (int i = 0; i < state.vertices.vertexCount; ++i) {
      HideSlotLine(state, i);
      OnSlotBoxClicked(state, i, false);
    }
    // After the auxiliary lines' slots are freed: a displaced line may have stood in one.
    BringBackDisplacedLines(state);
    state.looks.auxLinesBold = false;
    state.modes.auxLines = false;
  }
}

void PlaceAuxiliaryLines(board::WindowState& state) {
  const auto& v = state.vertices;
  const board::PointP& p = state.pointP;
  for (int i = 0; i < v.vertexCount; ++i) {
    state.lineSlots.colours[i] = kAuxLineColour;
    // The slot gets the coordinates of this moment, so the lines must be placed again after the
    // point moves.
    state.lineSlots.lines[i] = {v.vertexX[i], v.vertexY[i], p.x, p.y};
    OnSlotBoxClicked(state, i, true);  // its box is ticked
  }
  // With the point at (400, 350) the letter goes to (425, 340).
  state.pointP.letter = {p.x + 25, p.y - 10};
}

void ResetAuxiliaryLines(board::WindowState& state) {
  state.looks.auxLinesBold = false;
  state.modes.auxLines = false;
  state.pointP.x = 400;
  state.pointP.y = 350;
}

void GrabPointP(board::WindowState& state, float x, float y, float reach) {
  if (state.modes.auxLines && !state.gesture.draggingP && std::abs(y - state.pointP.y) <= reach &&
      std::abs(x - state.pointP.x) <= reach) {
    state.gesture.draggingP = true;
  }
}

void DragPointPStep(board::Board& b, float x, float y) {
  const board::Gesture& g = b.state.gesture;
  MovePointPStep(b, x - g.lastX, y - g.lastY);
}

void MovePointP(board::WindowState& state, float x, float y) {
  MovePointPBy(state, x - state.gesture.lastX, y - state.gesture.lastY);
}

void MovePointPStep(board::Board& b, float dx, float dy) {
  MovePointPBy(b.state, dx, dy);
  // Nothing is cleared: the wedges are painted again over what the surface shows.
  board::RefreshAngles(b);
  PlaceAuxiliaryLines(b.state);
}

void MovePointPBy(board::WindowState& state, float dx, float dy) {
  state.pointP.x += dx;
  state.pointP.y += dy;
}

void ReleasePointP(board::WindowState& state) {
  if (state.gesture.draggingP) state.gesture.draggingP = false;
}

}  // namespace tools

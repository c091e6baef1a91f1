/*
 * Runs the two halves of an angle update, numbers into the state first and wedges into the bitmap
 * second, because the wedges are drawn from state.angles.
 */
#include "board/angles.h"

#include "render/angle_marks.h"

namespace board {

void RefreshAngles(Board& board) {
  RecomputeAngles(board.state);
  PaintWedges(board.state, board.bitmap());
}

void RecomputeAngles(WindowState& state) {
  geometry::ComputeAngles(state.vertices, state.angles);
}

void PaintWedges(const WindowState& state, render::Surface& bitmap) {
  render::DrawAngleMarks(bitmap, state.vertices, state.angles);
}

void RepaintWedges(Board& board) {
  board.bitmap().clear();
  PaintWedges(board.state, board.bitmap());
}

}  // namespace board

#pragma once
// The auxiliary lines: every vertex joined to the movable point Ｐ, in line slots 0..n-1. The
// mode stays on underneath the memo pen and the straight-line tool.

#include "board/board.h"

namespace tools {

// Click of 補助線: switches the lines on or off. On, every slot's straight line goes off the
// board and waits (LineSlots::displaced); off frees slots 0..n-1 and brings the waiting lines
// back into their own slots, beside the straight lines drawn meanwhile, which stay.
void OnAuxLinesButtonClicked(board::WindowState& state);

// Draws line i from vertex i to Ｐ in light red and ticks its box, for i = 0..n-1, and puts the
// letter Ｐ beside the point. Slots n..7 are not touched.
void PlaceAuxiliaryLines(board::WindowState& state);

// The auxiliary lines at the reset: off, and Ｐ back at (400, 350) with its letter hidden. Their
// slots are freed with all the others by the straight-line tool's reset.
void ResetAuxiliaryLines(board::WindowState& state);

// Ｐ's branches of the pointer handlers.
// A press within `reach` of Ｐ on each axis (inclusive) starts a drag of Ｐ while the lines are on.
void GrabPointP(board::WindowState& state, float x, float y, float reach);
void DragPointPStep(board::Board& b, float x, float y);
// Ｐ's move of a step alone: by the pointer's movement since the last event.
void MovePointP(board::WindowState& state, float x, float y);
// Ｐ's move by (dx, dy), shared by a drag and the keys; the step adds what follows from it (the
// wedges painted again, the lines to Ｐ and its letter).
void MovePointPBy(board::WindowState& state, float dx, float dy);
void MovePointPStep(board::Board& b, float dx, float dy);
void ReleasePointP(board::WindowState& state);

}  // namespace tools

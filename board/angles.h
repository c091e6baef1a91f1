#pragma once
// The angles of the board: the computed values and captions go into the state (the readout shows
// them), and the wedges into the bitmap.

#include "board/board.h"

namespace board {

// Recomputes the directions and angle values of the current polygon and its captions, rows
// 0..n-1 and the total, shown or not, then paints the wedges into the bitmap. The wedges are
// painted from this computation, so they always come after it.
void RefreshAngles(Board& board);

// Recomputes the angles and their captions, painting nothing.
void RecomputeAngles(WindowState& state);

// Paints the wedges of the last computation into the bitmap.
void PaintWedges(const WindowState& state, render::Surface& bitmap);

// A right click on the surface: clears it (memo writing, lines drawn, a trail of wedges) and
// paints the current wedges again, without recomputing them.
void RepaintWedges(Board& board);

}  // namespace board

#pragma once
// Dragging a vertex: its letter, its two edges, the angles and the wedges follow every move.

#include "board/board.h"

namespace tools {

// Looks for a vertex within `reach` of (x, y) on each axis (inclusive); when several are, the
// highest-numbered one wins. Sets gesture.dragVertex to its 1-based number, or 0.
void GrabVertex(board::WindowState& state, float x, float y, float reach);

// Where a vertex's letter goes at the reset: left of vertices in the left part of the surface,
// right of those in the right part, above upper vertices and below lower ones.
board::LetterCorner LetterPlace(float x, float y);

// Places vertex i's letter: at its LetterPlace where that is clear of the figure (its edges and
// its inside, where the wedge lies), else on the vertex's outer side; a polygon that crosses
// itself keeps the LetterPlace. Run at the reset and when a drag of the vertex ends.
void PlaceVertexLetter(board::WindowState& state, int i);

// The polygon at the reset: no vertex held, the edges of vertices 0..n-1 along the polygon and
// each vertex's letter at its LetterPlace.
void ResetPolygon(board::WindowState& state);

// Moves the grabbed vertex by the pointer's movement since the last event and redraws.
void DragVertexStep(board::Board& b, float x, float y);

}  // namespace tools

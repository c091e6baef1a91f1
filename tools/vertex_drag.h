#pragma once
// Dragging a vertex: its letter, its two edges, the angles and the wedges follow every move.

#include "board/board.h"

namespace tools {

// Looks for a vertex within `reach` of (x, y) on each axis (inclusive); when several are, the
// highest-numbered one wins. Sets gesture.dragVertex to its 1-based number, or 0.
void GrabVertex(board::WindowState& state, float x, float y, float reach);

// A vertex beyond the board (under the panel, or further off) shows its letter at the board's
// edge (geometry::LetterOnBoard, with the layout's largest letter box). A left press there that
// grabbed neither a vertex nor Ｐ by its reach catches that vertex: it comes at once onto the
// board's nearest point, as an arrow key brings it, and the drag goes on from there with the
// pointer. When letters overlap, the highest-numbered vertex's (painted on top) is caught. The
// letter of a vertex on the board catches nothing. The caller allows it only where a vertex may be
// dragged at all (no memo pen, no straight line). True when a vertex was caught.
bool CatchVertexByLetter(board::Board& b, float x, float y);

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

// The move of vertex k by (dx, dy), shared by a drag and the keys: the vertex, its letter and its
// two edges; a move by anything but zero makes it the vertex the diagonals' proof starts from.
void MoveVertexBy(board::WindowState& state, int k, float dx, float dy);
// That move and what follows from it (FollowDraggedVertex): one step of a drag or of a key.
void MoveVertexStep(board::Board& b, int k, float dx, float dy);

// Moves the grabbed vertex by the pointer's movement since the last event and redraws.
void DragVertexStep(board::Board& b, float x, float y);

// The two halves of a step, for a burst of moves of which only the last one shows: the move of
// the grabbed vertex, its letter and edges, exactly as the step makes it; and what follows from
// where the vertices stand (the angles, the redraw of the bitmap, the auxiliary lines).
void MoveDraggedVertex(board::WindowState& state, float x, float y);
void FollowDraggedVertex(board::Board& b);
// Whether moving the vertex to where the pointer at (x, y) takes it puts it on a neighbour: an
// edge without a direction keeps the direction of the last step that computed one, so the step
// before must have computed it.
bool DragMeetsNeighbour(const board::WindowState& state, float x, float y);

}  // namespace tools

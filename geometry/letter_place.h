#pragma once
// Where a vertex's letter stands so that it hides no part of the figure: outside the polygon,
// clear of its edges and so of the vertex's wedge, which lies inside the polygon at the vertex.

#include "geometry/polygon.h"

namespace geometry {

// Where a letter's ink lies in its box, in surface pixels from the box's top-left corner (the
// box itself is transparent now and may overlap a line), and how far the ink keeps from the
// middle of every edge: half the edge's stroke and a margin. The numbers fit the letters of the
// layout, 21 to 26 pixels wide and 29 high, with their blank margins.
struct LetterBox {
  double inkLeft = 3, inkTop = 5;
  double width = 20, height = 21;
  double clearance = 3;
};

struct Corner {
  double left = 0, top = 0;
};

// Whether the segment from (ax, ay) to (bx, by) has a point within the rectangle of the given
// edges (left <= right, top <= bottom), its border included.
bool SegmentMeetsBox(double ax, double ay, double bx, double by, double left, double top,
                     double right, double bottom);

struct BoxSize {
  double width = 0, height = 0;
};

// The box of the largest letter of the layout (Ａ..Ｈ, Ｐ), in surface pixels: what a press on a
// letter is tested against where the letter's own box is not known.
inline constexpr BoxSize kLetterSize{25, 32};

// Where a letter shows whose box of `size` has its top-left corner at `place`, on a board of
// `board` (both in the same pixels): at `place` when the whole box lies on the board, else at
// the nearest place where it does, so that a vertex near the edge or beyond it (under the panel,
// or dragged far off) keeps its letter in sight at the board's edge. A box larger than the board
// stands at its top-left corner. A coordinate that is not a number stays one.
Corner LetterOnBoard(Corner place, BoxSize size, BoxSize board);

// True when the ink of a letter whose box has its top-left corner at `corner` lies outside the
// polygon and at least the clearance from every edge. Requires 3 <= vertexCount <= 8, entry n equal
// to entry 0.
bool ClearOfFigure(const VertexTable& table, Corner corner, const LetterBox& box);

// The letter of vertex i: at `preferred` when that is clear of the figure, and always for a
// polygon that crosses or touches itself; else on the vertex's outer side along the bisector of
// its two edges, as near to the vertex as it stands clear of both edges and beyond the wedge of
// radius `wedgeRadius`. Where no such place is found within reach, `preferred`.
Corner PlaceLetter(const VertexTable& table, int vertex, Corner preferred, double wedgeRadius,
                   const LetterBox& box);

}  // namespace geometry

#pragma once
// The angles as the window shows them: the computed values go into the readout's captions, and
// the wedges into the drawing surface; the boxes "angle" and "ANGLE" choose the rows shown.

namespace ui {

struct Window;

// Recomputes the directions and angle values of the current polygon, writes the captions of the
// rows 0..n-1 and of the total (shown or not), then paints the wedges into the surface's bitmap.
// The wedges are painted from this computation, so they always come after it.
void RefreshAngles(Window& window);

// Recomputes the angles and writes the captions, painting nothing.
void RecomputeAngles(Window& window);

// Paints the wedges of the last computation into the surface's bitmap.
void PaintWedges(Window& window);

// A right click on the surface: clears it (memo writing, lines drawn, a trail of wedges) and
// paints the current wedges again, without recomputing them.
void RepaintWedges(Window& window);

// Click of the box "angle" (index 0) or "ANGLE" (any other index). Reads the flags, not the ticks.
void OnReadoutBoxClicked(Window& window, int index);

// Rows after a change of polygon: 0..n-1 shown when "angle" is ticked, n..7 hidden, the total row
// shown exactly when "ANGLE" is ticked.
void ShowRowsForShape(Window& window);

}  // namespace ui

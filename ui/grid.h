#pragma once
// The square grid over the drawing surface: 26 horizontal and 36 vertical overlay lines, 25 pixels
// apart, shown and hidden together as the state's grid flag says.

namespace ui {

class DrawingSurface;

// Creates the grid lines hidden: gridRows(0..25) at y = 0, 25, ..., 625 and gridColumns(0..35) at
// x = 0, 25, ..., 875, each a copy of element 0 of its array.
void CreateGridLines(DrawingSurface& surface);

// Shows or hides every grid line.
void ShowGrid(DrawingSurface& surface, bool shown);

}  // namespace ui

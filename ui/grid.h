#pragma once
// The square grid over the drawing surface: 26 horizontal and 36 vertical overlay lines, 25 pixels
// apart, shown and hidden together by the button 方眼.

#include "ui/window.h"

namespace ui {

// Creates the grid lines hidden: gridRows(0..25) at y = 0, 25, ..., 625 and gridColumns(0..35) at
// x = 0, 25, ..., 875, each a copy of element 0 of its array.
void CreateGridLines(Window& w);

// Click of 方眼: shows or hides the grid and sets or clears the button's bold font.
void OnGridButtonClicked(Window& w);

// Hides every grid line and clears the bold font; the caller resets the flag.
void HideGrid(Window& w);

// The grid at the reset: hidden and off.
void ResetGrid(Window& w);

}  // namespace ui

#pragma once
// The one path from the window's state to the screen.

namespace ui {

struct Window;

// Writes every control and overlay from the window's state: the buttons' bold fonts, the
// options' enabled and selected states, the boxes' ticks, the shape list's entry, the readout's
// captions and rows, and on the surface the edges, slot lines, grid, eraser ring, letters and the
// name line of the last print.
// The controls' signals are blocked while they are written, so no click handler runs; whatever
// already shows what the state says is left alone (and nothing is repainted for it).
void Show(Window& window);

}  // namespace ui

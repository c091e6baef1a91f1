#pragma once
// The memo pen: five colours in two widths, and two erasers (wide white pens whose footprint a
// grey circle shows around the pointer). Strokes go into the surface's bitmap, under every
// overlay.

#include "ui/window.h"

namespace tools {

// Click of メモ: switches the memo mode on (always with the thin red pen) or off. Either way
// the straight-line tool ends; the auxiliary lines stay on underneath.
void OnMemoButtonClicked(ui::Window& form);

// Click of pen option i (0..11): applies row i of the pen table.
void OnPenChosen(ui::Window& form, int index);

// The pen's branches of the pointer handlers.
void PenDown(ui::Window& form);
void PenStroke(ui::Window& form, float x, float y);  // from the last pointer position to (x, y)
void PenUp(ui::Window& form);

}  // namespace tools

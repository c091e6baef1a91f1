#pragma once
// The views over the board: the square grid and the readout's rows. Each is a flag of the state;
// the overlays and the labels that show them follow from it.

#include "board/state.h"

namespace board {

// Click of 方眼: the grid on or off (its button's bold font follows the flag).
void OnGridButtonClicked(WindowState& state);

// Click of the box "angle" (index 0) or "ANGLE" (any other index). Reads the flags, not the ticks.
// Showing the angles, and showing or hiding the total, recomputes the captions.
void OnReadoutBoxClicked(WindowState& state, int index);

}  // namespace board

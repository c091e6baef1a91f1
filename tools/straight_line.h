#pragma once
// The straight-line tool and the eight line slots it shares with the auxiliary lines. A slot is
// an overlay line with its box; a ticked box means the slot is in use (LineSlots::inUse).

#include <array>

#include "board/board.h"

namespace tools {

// One line colour option: its caption and palette colour. Every straight line is 4 wide.
struct LineColourRow {
  const char* caption;
  int colour;
};

// Row i is line colour option i.
inline constexpr std::array<LineColourRow, 5> kLineColours{{
    {"赤", 12},
    {"緑", 10},
    {"青", 9},
    {"黒", 0},
    {"黄", 14},
}};

// The x both ends of a free slot's line are moved to, beyond the surface's right edge.
inline constexpr float kOutOfSight = 1000;

// Click of 直線: switches the tool off, or on (always with black) when a slot is free. Switching
// on ends the memo mode; the auxiliary lines stay on underneath.
void OnLineButtonClicked(board::Board& b);

// Line colour option i becomes the selected one of the seventeen options, and its click runs.
void SelectLineColour(board::Board& b, int index);
// Click of line colour option i (0..kLineColours.size() - 1).
void OnLineColourChosen(board::Board& b, int index);

// Click of slot box i, which the click left ticked or not: the tick is the slot's use; an
// unticked box frees its slot and hides its line, a ticked one only reserves the slot.
void OnSlotBoxClicked(board::WindowState& state, int index, bool ticked);

// Sets slots.next to the lowest free slot (1-based), or 0 when all eight are in use. A slot whose
// displaced line waits to come back is not free.
void FindFreeSlot(board::WindowState& state);

// The slots in use, as they are, wait in LineSlots::displaced; the slots themselves are left
// as they are.
void DisplaceStraightLines(board::WindowState& state);
// Each waiting line back into its own slot, its box ticked; none waits afterwards.
void BringBackDisplacedLines(board::WindowState& state);

// Hides the line of slot i by moving both x ends out of sight; the y ends stay.
void HideSlotLine(board::WindowState& state, int index);

// The straight-line tool at the reset: off, its colours disabled, every slot freed (the boxes
// unticked, their lines hidden), no displaced line waiting, no slot chosen for a next line.
void ResetStraightLines(board::WindowState& state);

// Hides the lines of all eight slots; their use is left as it is.
void HideAllSlotLines(board::WindowState& state);

// The line's branches of the pointer handlers.
void LineStart(board::Board& b, float x, float y);
void LineStretch(board::WindowState& state, float x, float y);
void LineFinish(board::Board& b, float x, float y);

}  // namespace tools

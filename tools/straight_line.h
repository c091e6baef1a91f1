#pragma once
// The straight-line tool and the eight line slots it shares with the auxiliary lines. A slot is
// the overlay line slotLines(i) with its box slotBoxes[i]; a ticked box means the slot is in use.

#include <array>

namespace ui {
struct Window;
}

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
void OnLineButtonClicked(ui::Window& w);

// Click of line colour option i (0..4).
void OnLineColourChosen(ui::Window& w, int index);

// Click of slot box i, run after the box changed: the box's tick is recorded as the slot's use;
// an unticked box frees its slot and hides its line, a ticked one only reserves the slot.
void OnSlotBoxClicked(ui::Window& w, int index);

// Sets slots.next to the lowest free slot (1-based), or 0 when all eight are in use.
void FindFreeSlot(ui::Window& w);

// Hides the line of slot i by moving both x ends out of sight; the y ends stay.
void HideSlotLine(ui::Window& w, int index);

// The straight-line tool at the reset: off, its colours disabled, every slot freed (the boxes
// unticked, their lines hidden), no slot chosen for a next line.
void ResetStraightLines(ui::Window& w);

// Hides the lines of all eight slots; their boxes are left as they are.
void HideAllSlotLines(ui::Window& w);

// The line's branches of the pointer handlers.
void LineStart(ui::Window& w, float x, float y);
void LineStretch(ui::Window& w, float x, float y);
void LineFinish(ui::Window& w, float x, float y);

}  // namespace tools

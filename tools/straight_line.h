#pragma once
// The straight-line tool and the eight line slots it shares with the auxiliary lines. A slot is
// the overlay line Line4(i) with its box Check1(i); a ticked box means the slot is in use.

#include "ui/form.h"

namespace tools {

// The x both ends of a free slot's line are moved to, beyond the surface's right edge.
inline constexpr float kOutOfSight = 1000;

// Click of line colour option i (0..4).
void Option2_Click(ui::Form& form, int index);

// Click of slot box i, run after the box changed: an unticked box frees its slot and hides its
// line; a ticked one changes nothing (a box ticked by hand only reserves the slot).
void Check1_Click(ui::Form& form, int index);

// Hides the line of slot i by moving both x ends out of sight; the y ends stay.
void HideSlotLine(ui::Form& form, int index);

}  // namespace tools

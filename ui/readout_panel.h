#pragma once
// The angle readout on the right: one row per vertex (name, value, degree sign) and a total row.
// Which rows show is decided here; the values are written by ComputeAngles.

#include <QLabel>
#include <string>

#include "ui/form.h"

namespace ui {

inline constexpr int kTotalRow = 8;

// Click of the box "angle" (index 0) or "ANGLE" (any other index). Reads the flags, not the ticks.
void Check2_Click(Form& form, int index);

// Rows after a change of polygon: 0..n-1 shown when "angle" is ticked, n..7 hidden, the total row
// shown exactly when "ANGLE" is ticked.
void ShowRowsForShape(Form& form);

// Writes a value caption. The value is right-aligned against its degree sign: the label sizes
// itself to its text and keeps its right edge where the layout puts it. Its accessible name is
// the row's: its name label's text, the value and the degree sign.
void SetValueCaption(QLabel* label, const std::string& caption);

// Sizes and places a value label for its caption and font size: right edge at its "rightEdge",
// digits narrowed (never made lower) only as far as they must be to keep clear of the name label
// given as its "nameLabel". A leading blank may lie over the name: the panel's labels paint no
// background. Each caption is measured once per font and room; after that placing it lays out
// no text.
void PlaceValue(QLabel* label);

}  // namespace ui

#pragma once
// The angle readout on the right: one row per vertex (name, value, degree sign) and a total row.
// Which rows show is decided by the angle view (ui/angles); the rows are shown, captioned and
// placed here.

#include <string>

#include "ui/readout_row.h"

namespace ui {

// Shows or hides the row's three labels together.
void ShowRow(ReadoutRow& row, bool shown);

// Writes a row's value caption. The value is right-aligned against its degree sign: the label
// sizes itself to its text and keeps its right edge where the layout puts it. Its accessible
// name is the row's: the name's text, the value and the degree sign.
void SetValueCaption(ReadoutRow& row, const std::string& caption);

// Sizes and places a row's value label for its caption and font size: right edge at the row's
// valueRightEdge, digits narrowed (never made lower) only as far as they must be to keep clear of
// the row's name. A leading blank may lie over the name: the panel's labels paint no background.
// Each caption is measured once per font and room; after that placing it lays out no text.
// The row's degree sign then goes to the height of the value's digits' tops.
void PlaceValue(ReadoutRow& row);

}  // namespace ui

#pragma once
// The memo pen: five colours in two widths, and two erasers (wide white pens whose footprint a
// grey circle shows around the pointer).

#include "ui/form.h"

namespace tools {

// Click of pen option i (0..11): applies row i of the pen table.
void Option1_Click(ui::Form& form, int index);

}  // namespace tools

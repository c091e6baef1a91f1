#pragma once
// The angles as the window shows them: the computed values go into the readout captions, and the
// wedges into the drawing surface.

#include "ui/form.h"

namespace ui {

// Recomputes the directions and the angle values of the current polygon and writes the captions
// of Label5(0..n-1) and of the total Label5(8), whether the rows are shown or not.
void ComputeAngles(Form& form);

// Paints the wedges of the last computation into the surface's bitmap.
void DrawAngleMarks(Form& form);

}  // namespace ui

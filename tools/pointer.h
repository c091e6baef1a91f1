#pragma once
// The three pointer handlers of the drawing surface. There is no single active tool: each handler
// tests the mode flags in a fixed order, and one press may start more than one thing.

#include "ui/form.h"
#include "ui/gamen.h"

namespace tools {

void MouseDown(ui::Form& form, const ui::PointerEvent& event);
void MouseMove(ui::Form& form, const ui::PointerEvent& event);
void MouseUp(ui::Form& form, const ui::PointerEvent& event);

}  // namespace tools

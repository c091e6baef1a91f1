#pragma once
// The three pointer handlers of the drawing surface. There is no single active tool: each handler
// tests the mode flags in a fixed order, and one press may start more than one thing.

#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace tools {

void MouseDown(ui::Window& form, const ui::PointerEvent& event);
void MouseMove(ui::Window& form, const ui::PointerEvent& event);
void MouseUp(ui::Window& form, const ui::PointerEvent& event);

}  // namespace tools

#pragma once
// The three pointer handlers of the drawing surface. There is no single active tool: each handler
// tests the mode flags in a fixed order, and one press may start more than one thing.

namespace ui {
struct PointerEvent;
struct Window;
}  // namespace ui

namespace tools {

// How far from a vertex or from Ｐ a press may be, on each axis, to grab it (inclusive).
inline constexpr float kGrabDistance = 30;

void MouseDown(ui::Window& w, const ui::PointerEvent& event);
void MouseMove(ui::Window& w, const ui::PointerEvent& event);
void MouseUp(ui::Window& w, const ui::PointerEvent& event);

}  // namespace tools

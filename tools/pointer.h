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

// True between a press and its release while the press drags a vertex or Ｐ, writes with the pen
// or draws a line.
bool GestureInProgress(const ui::Window& w);
// Ends the gesture in progress as a release at the pointer's last position would (a line is
// finished there), so that nothing moves or draws again without a new press.
void EndGesture(ui::Window& w);
// Forgets every gesture in progress without finishing it.
void DropGestures(ui::Window& w);

}  // namespace tools

#pragma once
// A pointer event as the tools see it: the surface widget maps the mouse, a finger or a pen to
// this, in surface pixels, and nothing else reaches the tools.

namespace board {

// The button a pointer event is about. A move carries none; the middle button counts as none.
enum class PointerButton { None, Left, Right };

// The button and the position in surface pixels as 32-bit floats, allowed to be anything.
struct PointerEvent {
  PointerButton button = PointerButton::None;
  float x = 0;
  float y = 0;
};

}  // namespace board

#pragma once
// What the tools work on: the window's state and the bitmap of the drawing surface. No widget is
// in reach from here; what the controls show follows from the state afterwards (ui/show.h).

#include "board/state.h"
#include "render/canvas.h"

namespace board {

struct Board {
  WindowState& state;
  render::Canvas& canvas;

  render::Surface& bitmap() { return canvas.bitmap(); }
};

}  // namespace board

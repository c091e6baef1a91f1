#pragma once
// The bitmap the tools draw on, with a redraw that may wait for the frame that shows it.
//
// A vertex drag step that clears the bitmap redraws it from the window's state alone (the clear
// and the wedges), so of a burst of motion events between two frames only the last one's redraw
// shows. Such a redraw is left here instead of run; whoever reads the bitmap through bitmap()
// runs it first, so no one ever sees the bitmap without it.

#include <functional>
#include <utility>

#include "render/surface.h"

namespace render {

class Canvas {
 public:
  // The bitmap as the window's state has it: a redraw left for later runs first.
  Surface& bitmap() {
    settle();
    return surface_;
  }
  const Surface& bitmap() const {
    const_cast<Canvas*>(this)->settle();  // what the bitmap holds, not a change of it
    return surface_;
  }

  // Leaves a redraw of the whole bitmap for later. A later one takes the place of one still
  // waiting. `redrawLeft` (when set) is told, so that a frame comes to show it.
  void redrawLater(std::function<void()> redraw) {
    redraw_ = std::move(redraw);
    if (redrawLeft_) redrawLeft_();
  }
  bool redrawWaiting() const { return bool(redraw_); }
  // Runs the redraw left for later, if any.
  void settle() {
    if (!redraw_) return;
    const std::function<void()> redraw = std::move(redraw_);
    redraw_ = nullptr;
    redraw();  // reads the bitmap through bitmap(), which finds nothing left to run
  }
  void setRedrawLeftHandler(std::function<void()> told) { redrawLeft_ = std::move(told); }

 private:
  Surface surface_;
  std::function<void()> redraw_;
  std::function<void()> redrawLeft_;
};

}  // namespace render

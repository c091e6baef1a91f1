#pragma once
// What the window tests' fixtures share: the main window under test, and its parts by name. A
// fixture derives from QObject (for QtTest) and from this, and opens the window in its init().

#include <memory>

#include "app/main_window.h"
#include "board/board.h"
#include "ui/drawing_surface.h"

namespace testing_support {

class WindowFixture {
 protected:
  std::unique_ptr<app::MainWindow> window_;

  // Read between two frames, as a test does, the window first runs what waits for the next one.
  ui::Window& window() {
    window_->Settle();
    return window_->parts();
  }
  ui::DrawingSurface* surface() { return window().surface; }
  // The state and the bitmap, as the tools work on them.
  board::Board board() { return {window().state, window().canvas}; }
};

}  // namespace testing_support

#pragma once
// The system under test: a fresh main window on the offscreen platform, shown and driven through
// the test library's real mouse and key events, as a user drives it.

#include <QEvent>
#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/main_window.h"
#include "ui/drawing_surface.h"

namespace stateful {

struct EventCounts {
  long presses = 0, moves = 0, releases = 0, doubleClicks = 0;
};

// Counts the mouse events that reach the drawing surface widget itself.
class SurfaceEvents : public QObject {
 public:
  EventCounts counts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What a check reads: the moves that wait for the next frame run first, as that frame would.
  ui::Window& parts() {
    mainWindow_->Settle();
    return mainWindow_->parts();
  }
  app::MainWindow& mainWindow() { return *mainWindow_; }
  QWidget& main() { return *mainWindow_; }
  QWidget& surfaceWidget() { return *mainWindow_->parts().surface; }
  const EventCounts& events() const { return events_.counts; }

  // What the test library believes is held; a new window starts with nothing held.
  Qt::MouseButtons held;

  // The bitmap as each entry of the model's history left it, by the entry's position, and
  // whether the window made that entry a step of its own (a maybe-step only when its bitmap
  // changed).
  struct Seen {
    std::uint64_t bitmap = 0;
    bool real = true;
    bool observed = true;  // false: the bitmap was never seen
  };
  std::vector<Seen> history;
  // Steps the window can redo now, as counted from the keys sent: a maybe-step that the window
  // did not make drops the model's redo steps but not the window's.
  int windowRedoable = 0;
  // A maybe-step landed on a bitmap that was never seen: whether the window made it, and so
  // whether its redo steps are gone, cannot be told until it surely makes a step.
  bool redoUnknown = false;
  std::uint64_t bitmapHash = 0;  // of the bitmap after the last action
  // The bitmap of the step the window stands at while the model stands at `position`.
  // Nothing when that step's bitmap was never seen.
  std::optional<std::uint64_t> StepBitmap(int position) const;

 private:
  std::unique_ptr<app::MainWindow> mainWindow_;
  SurfaceEvents events_;
};

// Puts the cursor where no action ever points, so that a new run starts from a known cursor.
void ParkCursor();

}  // namespace stateful

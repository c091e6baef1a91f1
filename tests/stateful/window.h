#pragma once
// The system under test: a fresh main window on the offscreen platform, shown and driven through
// the test library's real mouse and key events, as a user drives it.

#include <QEvent>
#include <QObject>
#include <memory>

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

  ui::Window& parts() { return form1_->parts(); }
  QWidget& bitmap() { return *form1_->parts().surface; }
  const EventCounts& events() const { return events_.counts; }

  // What the test library believes is held; a new window starts with nothing held.
  Qt::MouseButtons held;

 private:
  std::unique_ptr<app::MainWindow> form1_;
  SurfaceEvents events_;
};

// Puts the cursor where no action ever points, so that a new run starts from a known cursor.
void ParkCursor();

}  // namespace stateful

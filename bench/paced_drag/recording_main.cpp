// The program as it ships, except that it writes down what its drawing surface repaints: one
// line per paint of the surface widget with the rectangles of its area, and a line for each
// press and release of a mouse button on it. The paced-drag floor replays these paints, so that
// it repaints per frame exactly what the program repaints.
//
// For the drag's latency it also writes down when each mouse move reached the surface and when
// each frame that painted the surface began and ended. A frame is one UpdateRequest of the
// window: QWidget::event hands it to the window's repaint manager, whose sync paints every
// dirty widget into the backing store and then flushes the backing store to the window, both
// before the event returns. The surface is told of its paint at the start of its paintEvent,
// inside that event; a call queued from there runs only once the event has returned, so its
// time is past the end of the flush (the image handed to the X server, not yet shown by it).
// The event loop may handle other events before that call; a mouse event among them cannot
// have come inside the frame, so the frame ended by its arrival, and that is taken as the end
// instead. The end may still be late by other events handled first, never early. A move belongs
// to the first frame that ends after it arrived, whether that frame shows it by its own drag
// step or paints the surface for another reason.
//
// Usage: tavelin_recording <file>
//
// Line format, the first field in milliseconds since the recording began:
//   <ms> press
//   <ms> paint <x>,<y>,<w>,<h> [<x>,<y>,<w>,<h> ...]
//   <ms> move <µs>                  a mouse move reached the surface
//   <ms> frame <start µs> <end µs>  a frame that painted the surface began and flushed
//   <ms> release
// The floor reads only the press and paint lines.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QRegion>
#include <QTextStream>
#include <cstdio>

#include "app/main_window.h"
#include "ui/drawing_surface.h"

namespace {

// Writes the line of a frame that painted the surface, once its end is known.
class FrameLog : public QObject {
 public:
  FrameLog(QTextStream& out, const QElapsedTimer& clock) : out_(out), clock_(clock) {}

  // The surface's paint of a frame began at `us`; its end is written when the event loop next
  // gets to a queued call, or when a mouse event comes, whichever is first.
  void began(qint64 us) {
    if (startUs_ >= 0) return;  // a second paint within the same frame
    startUs_ = us;
    QMetaObject::invokeMethod(
        this, [this] { ended(clock_.nsecsElapsed() / 1000); }, Qt::QueuedConnection);
  }
  // The frame, if one is waiting for its end, ended by `us`.
  void ended(qint64 us) {
    if (startUs_ < 0) return;
    out_ << us / 1000 << " frame " << startUs_ << ' ' << us << '\n';
    out_.flush();
    startUs_ = -1;
  }

 private:
  QTextStream& out_;
  const QElapsedTimer& clock_;
  qint64 startUs_ = -1;  // the start of the frame whose end is still to come, or -1
};

// Notes the presses, moves and releases the surface widget receives, in order with its paints.
class PointerLog : public QObject {
 public:
  PointerLog(QTextStream& out, const QElapsedTimer& clock, FrameLog& frames)
      : out_(out), clock_(clock), frames_(frames) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const qint64 us = clock_.nsecsElapsed() / 1000;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
      return false;
    // A mouse event is never handled inside a frame: a frame still waiting for its end has
    // ended before this event came.
    frames_.ended(us);
    if (type == QEvent::MouseButtonPress) {
      out_ << us / 1000 << " press\n";
    } else if (type == QEvent::MouseMove) {
      out_ << us / 1000 << " move " << us << '\n';
    } else {
      out_ << us / 1000 << " release\n";
    }
    out_.flush();
    return false;
  }

 private:
  QTextStream& out_;
  const QElapsedTimer& clock_;
  FrameLog& frames_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: tavelin_recording <file>\n", stderr);
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    std::fprintf(stderr, "tavelin_recording: cannot write %s\n", argv[1]);
    return 1;
  }
  QTextStream out(&file);
  QElapsedTimer clock;
  clock.start();

  app::MainWindow window;
  ui::DrawingSurface* surface = window.parts().surface;
  FrameLog frames(out, clock);
  surface->setPaintObserver([&](const QRegion& area) {
    const qint64 us = clock.nsecsElapsed() / 1000;
    out << us / 1000 << " paint";
    for (const QRect& r : area)
      out << ' ' << r.x() << ',' << r.y() << ',' << r.width() << ',' << r.height();
    out << '\n';
    out.flush();  // the driver ends the program with a signal, which writes nothing more
    frames.began(us);
  });
  PointerLog pointer(out, clock, frames);
  surface->installEventFilter(&pointer);
  window.show();
  const int status = application.exec();
  out.flush();
  return status;
}

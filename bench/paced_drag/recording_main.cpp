// The program as it ships, except that it writes down what its drawing surface repaints: one
// line per paint of the surface widget with the rectangles of its area, and a line for each
// press and release of a mouse button on it. The paced-drag floor replays these paints, so that
// it repaints per frame exactly what the program repaints.
//
// Usage: tavelin_recording <file>
//
// Line format, times in milliseconds since the window was shown:
//   <ms> press
//   <ms> paint <x>,<y>,<w>,<h> [<x>,<y>,<w>,<h> ...]
//   <ms> release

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

// Notes the presses and releases the surface widget receives, in order with its paints.
class ButtonLog : public QObject {
 public:
  ButtonLog(QTextStream& out, const QElapsedTimer& clock) : out_(out), clock_(clock) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      out_ << clock_.elapsed() << " press\n";
    } else if (event->type() == QEvent::MouseButtonRelease) {
      out_ << clock_.elapsed() << " release\n";
    } else {
      return false;
    }
    out_.flush();
    return false;
  }

 private:
  QTextStream& out_;
  const QElapsedTimer& clock_;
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
  surface->setPaintObserver([&](const QRegion& area) {
    out << clock.elapsed() << " paint";
    for (const QRect& r : area)
      out << ' ' << r.x() << ',' << r.y() << ',' << r.width() << ',' << r.height();
    out << '\n';
    out.flush();  // the driver ends the program with a signal, which writes nothing more
  });
  ButtonLog buttons(out, clock);
  surface->installEventFilter(&buttons);
  window.show();
  const int status = application.exec();
  out.flush();
  return status;
}

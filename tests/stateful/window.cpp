#include "window.h"

#include <QCoreApplication>
#include <QCursor>
#include <QTest>

#include "model.h"
#include "watchdog.h"

namespace stateful {

bool SurfaceEvents::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      ++counts.presses;
      break;
    case QEvent::MouseMove:
      ++counts.moves;
      break;
    case QEvent::MouseButtonRelease:
      ++counts.releases;
      break;
    case QEvent::MouseButtonDblClick:
      ++counts.doubleClicks;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void ParkCursor() {
  QCursor::setPos(Model::kParked, Model::kParked);
  QCoreApplication::processEvents();
}

Window::Window() {
  ParkCursor();
  mainWindow_ = std::make_unique<app::MainWindow>();
  mainWindow_->show();
  if (!QTest::qWaitForWindowExposed(mainWindow_.get())) qFatal("the main window was never exposed");
  // The keys go where a user's keys go: the active window's focused control.
  mainWindow_->activateWindow();
  if (!QTest::qWaitForWindowActive(mainWindow_.get()))
    qFatal("the main window never became active");
  surfaceWidget().installEventFilter(&events_);
  if (Watchdog* watchdog = Watchdog::instance()) watchdog->newRun();
}

std::optional<std::uint64_t> Window::StepBitmap(int position) const {
  for (int i = position; i > 0; --i) {
    const Seen& seen = history[std::size_t(i)];
    if (!seen.observed) return std::nullopt;
    if (seen.real) return seen.bitmap;
  }
  return history.front().bitmap;
}

Window::~Window() {
  // The test library keeps its idea of the held buttons across windows: let them go here, on
  // the window that is about to close.
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    if (held.testFlag(b)) QTest::mouseRelease(&surfaceWidget(), b, {}, QPoint(1, 1));
  }
  surfaceWidget().removeEventFilter(&events_);
  mainWindow_.reset();
  ParkCursor();
}

}  // namespace stateful

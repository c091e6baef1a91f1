#include "app/frame_pacing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace app {

FramePacer::FramePacer(QWidget* window, std::function<void()> beforeFrame)
    : QObject(window), window_(window), beforeFrame_(std::move(beforeFrame)) {
  later_.setSingleShot(true);
  later_.setTimerType(Qt::PreciseTimer);
  // The held request is sent again; by then a frame's time has passed and it goes through.
  connect(&later_, &QTimer::timeout, this, [this] {
    QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
  });
  window->installEventFilter(this);
}

// Qt repaints a window when its UpdateRequest arrives, and asks for no other one until that has
// been handled: a held request keeps every later change waiting for the one repaint.
bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::UpdateRequest) return false;
  if (sincePaint_.isValid() && sincePaint_.elapsed() < kFrameMs) {
    if (!later_.isActive()) later_.start(int(kFrameMs - sincePaint_.elapsed()));
    return true;
  }
  later_.stop();
  sincePaint_.start();
  if (beforeFrame_) beforeFrame_();  // what it marks for repainting is painted now
  return false;
}

}  // namespace app

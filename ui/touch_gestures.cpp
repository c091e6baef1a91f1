#include "ui/touch_gestures.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <algorithm>

namespace ui {
namespace {

constexpr int kLongPressMs = 600;
constexpr double kLongPressSlop = 8;  // surface pixels a held finger may wander
constexpr int kTapMs = 700;           // the longest a tap of several fingers may last
constexpr double kTapSlop = 30;       // surface pixels a finger of a tap may wander

}  // namespace

TouchGestures::TouchGestures(Reactions reactions) : reactions_(std::move(reactions)) {
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPressMs);
  // Where the finger is, not where it went down: the handlers take the click's position as the
  // last one, and a drag that goes on from here moves by the pointer's steps from it.
  QObject::connect(&longPress_, &QTimer::timeout, [this] { reactions_.longPress(pointerAt_); });
}

void TouchGestures::mousePressed(const QMouseEvent& event) {
  const auto type = event.pointingDevice() != nullptr ? event.pointingDevice()->type()
                                                      : QInputDevice::DeviceType::Mouse;
  const bool touchOrPen = type == QInputDevice::DeviceType::TouchScreen ||
                          type == QInputDevice::DeviceType::Stylus ||
                          event.source() != Qt::MouseEventNotSynthesized;
  if (touchOrPen && event.button() == Qt::LeftButton) startLongPress(event.position());
}

void TouchGestures::mouseMoved(QPointF at) {
  followLongPress(at);
}

void TouchGestures::mouseReleased() {
  longPress_.stop();
}

void TouchGestures::startLongPress(QPointF at) {
  longPressAt_ = at;
  pointerAt_ = at;
  longPress_.start();
}

void TouchGestures::followLongPress(QPointF at) {
  if (!longPress_.isActive()) return;
  pointerAt_ = at;
  if ((pointerAt_ - longPressAt_).manhattanLength() > kLongPressSlop * scale_) longPress_.stop();
}

bool TouchGestures::touched(QTouchEvent& event) {
  event.accept();
  if (event.type() == QEvent::TouchBegin) {
    touch_ = {};
    touch_.clock.start();
  }
  const QList<QEventPoint>& points = event.points();
  if (points.isEmpty()) return false;
  if (points.size() > 1 && touch_.fingers <= 1) {
    // A second finger: no pointer action, whatever the first one began.
    longPress_.stop();
    if (touch_.pointer) reactions_.callOff();
    touch_.pointer = false;
  }
  touch_.fingers = std::max(touch_.fingers, int(points.size()));
  if (touch_.fingers == 1) {
    const QEventPoint& point = points.front();
    const QPointF at = point.position();
    switch (point.state()) {
      case QEventPoint::Pressed:
        touch_.pointer = true;
        startLongPress(at);
        reactions_.press(at, board::PointerButton::Left);
        break;
      case QEventPoint::Updated:
        followLongPress(at);
        reactions_.move(at);
        break;
      case QEventPoint::Released:
        longPress_.stop();
        touch_.pointer = false;
        reactions_.release(at, true);
        break;
      default:
        break;
    }
  }
  for (const QEventPoint& point : points) {
    auto start = std::find_if(touch_.starts.begin(), touch_.starts.end(),
                              [&point](const auto& s) { return s.first == point.id(); });
    if (start == touch_.starts.end()) {
      touch_.starts.emplace_back(point.id(), point.position());
    } else if (point.state() != QEventPoint::Stationary &&
               (point.position() - start->second).manhattanLength() > kTapSlop * scale_) {
      touch_.wandered = true;
    }
  }
  if (event.type() == QEvent::TouchCancel) {
    longPress_.stop();
    if (touch_.pointer) reactions_.release(pointerAt_, false);
    touch_ = {};
  } else if (event.type() == QEvent::TouchEnd) {
    if (touch_.fingers > 1 && !touch_.wandered && touch_.clock.elapsed() <= kTapMs)
      reactions_.tap(touch_.fingers);
    touch_ = {};
  }
  return true;
}

}  // namespace ui

#pragma once
// What a finger or a pen means on the drawing surface, beyond the press, move and release a mouse
// makes: a press held still as a right click, and taps of several fingers.

#include <QElapsedTimer>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

#include "board/pointer_event.h"

class QMouseEvent;
class QTouchEvent;

namespace ui {

// One finger on a touch screen, and a pen, act as the left mouse button; a press held still for
// a moment acts as a right click. A tap of two or more fingers is no pointer action at all: when
// the second finger comes, what the first one started is called off, and the lifted tap is told
// with its number of fingers.
class TouchGestures {
 public:
  // What the gestures do on the surface. Positions are widget pixels: the surface maps them to
  // its own.
  struct Reactions {
    std::function<void(QPointF at, board::PointerButton button)> press;
    std::function<void(QPointF at)> move;
    // The finger went up; `lifted` when it left the screen (it points nowhere now), not when the
    // touch was cancelled.
    std::function<void(QPointF at, bool lifted)> release;
    // A second finger came: take back what the first one did since it touched.
    std::function<void()> callOff;
    // Two or more fingers touched and lifted again without wandering, within a moment.
    std::function<void(int fingers)> tap;
    // A press held still: a right click where the finger is now.
    std::function<void(QPointF at)> longPress;
  };

  explicit TouchGestures(Reactions reactions);

  // Widget pixels per surface pixel: how far a finger may wander is measured on the surface.
  void setScale(double scale) { scale_ = scale; }

  // The mouse's events as the surface has them, before it handles them: a press from a touch
  // screen or a pen may become a long press.
  void mousePressed(const QMouseEvent& event);
  void mouseMoved(QPointF at);
  void mouseReleased();

  // A touch event, taken whole: its fingers reach the surface only through the reactions. False
  // when it had no finger at all.
  bool touched(QTouchEvent& event);

 private:
  void startLongPress(QPointF at);
  void followLongPress(QPointF at);

  Reactions reactions_;
  double scale_ = 1;
  // On a touch screen or a pen, holding still acts as the right button.
  QTimer longPress_;
  QPointF longPressAt_;  // where the press began: the finger may wander a little from there
  QPointF pointerAt_;    // where the finger is now: the right click happens there
  // The touch that goes on: the most fingers it had, whether its first finger works the
  // pointer, and whether a finger of a tap wandered too far for a tap.
  struct Touch {
    int fingers = 0;
    bool pointer = false;
    bool wandered = false;
    QElapsedTimer clock;
    std::vector<std::pair<int, QPointF>> starts;  // each finger's id and where it touched
  } touch_;
};

}  // namespace ui

#pragma once
// Speech that follows the lesson without chattering. Told of each change of the angles (a drag
// step, a key move, a shape choice, undo, redo), it waits until they settle, half a second after
// the last change and at most a second during a long drag, then says the news once, in one
// utterance: the moved vertex's angle and the total first, then the other angles that changed;
// a shape choice says the shape and its total; undo and redo say what they took back.
//
// It does nothing while no screen reader listens (QAccessible::isActive), unless told to.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>

#include "board/state.h"

namespace ui {

class Announcer {
 public:
  Announcer(const board::WindowState& state, std::function<void(const QString&)> say);

  static constexpr int kSettleMs = 500;
  static constexpr int kLongestMs = 1000;

  // A vertex moved (0..7), or Ｐ or nothing in particular (-1).
  void moved(int vertex);
  void shapeChosen();
  // After undo or redo, with the board as it was before.
  void undone(const board::WindowState& before);
  void redone(const board::WindowState& before);
  // The board as it is now counts as said (after the startup, after opening a board).
  void restart();
  // Says what is waiting now, without the wait (a test's clock).
  void flush();
  // Speaks whether or not a screen reader listens.
  void setAlwaysOn(bool on) { alwaysOn_ = on; }

 private:
  bool listening() const;
  void changed();
  void settled();
  void publish();

  const board::WindowState& state_;
  std::function<void(const QString&)> say_;
  board::WindowState told_;  // the board as the last utterance left it
  QTimer settle_;
  QTimer longest_;
  QElapsedTimer sinceSaid_;
  bool pending_ = false;
  bool shape_ = false;
  int moved_ = -1;
  QString prefix_;  // 元に戻しました, やり直しました
  bool alwaysOn_ = false;
};

}  // namespace ui

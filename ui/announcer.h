#pragma once
// Speech that follows the lesson without chattering. Told of each change of the angles (a drag
// step, a key move, a shape choice, undo, redo), it waits until they settle, half a second after
// the last change and at most once a second during a long drag, then says the news once, in one
// utterance: the moved vertex's angle and the total first, then the other angles that changed.
// A move that changed no angle still says the vertex and its angle (Ｐ: its place), so that no
// key goes unanswered. The end of a drag is said at once, not a settling time later. A shape
// choice says the shape and its total; undo and redo say what the step they took back or did
// again was and the values it left ("元に戻しました 頂点Ａの移動 ∠Ａ 98度 合計 540度"), never the
// values of a move they took back before it was said.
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
  // From the release of a drag: its last moves are on the board by then.
  static constexpr int kAfterDragMs = 100;

  // An item moved: a vertex (0..7), Ｐ (tools::kPointPItem), or nothing in particular (-1).
  void moved(int item);
  // The drag of a vertex or Ｐ ended: what it did is said now.
  void dragEnded();
  void shapeChosen();
  // After undo or redo, with the board as it was before.
  void undone(const board::WindowState& before);
  void redone(const board::WindowState& before);
  // The board as it is now counts as said (after the startup, after opening a board).
  void restart();
  // Says what is waiting now, without the wait (a test's clock).
  void flush();
  // How long until the news waiting now is said, in ms (the settling and the once-a-second
  // rule), or -1 when none waits: what a test checks instead of a clock on a busy machine.
  int msUntilSaid() const;
  // Speaks whether or not a screen reader listens.
  void setAlwaysOn(bool on) { alwaysOn_ = on; }

 private:
  bool listening() const;
  void stepped(const board::WindowState& before, const QString& prefix);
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
  QString prefix_;               // 元に戻しました, やり直しました
  board::WindowState stepBase_;  // the board before the undo or redo that is to be said
  bool alwaysOn_ = false;
};

}  // namespace ui

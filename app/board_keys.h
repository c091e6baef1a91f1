#pragma once
// The board from the keyboard: which vertex (or Ｐ) the keys pick, and their moves.
//
// The board is one stop of Tab that holds the items the keys can move (tools/keyboard_move.h):
// Tab into it picks Ａ, Shift+Tab into it the last item; inside it Tab and Shift+Tab go from one
// item to the next and leave the board after the last (or before the first); the letters' own
// keys A..H and P pick their item. The arrows move the picked item, and nothing while none is
// picked: the board takes the focus by Tab only (a click leaves it where it was), and holds it
// with nothing picked after a shape choice, where a stray arrow must not move Ａ. A series of
// moves of one item is one step of undo: it ends when another item is picked, when the board
// loses the focus, or with any other action.
//
// With an item picked, one click of the pointer on the board where a press grabs nothing (no
// vertex or Ｐ within reach, no tool on) puts the item there: a way to move a vertex without a
// drag. Every press, drag and click that does something today does the same as before.

#include <functional>

#include "app/actions.h"
#include "board/pointer_event.h"
#include "tools/keyboard_move.h"
#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace app {

class BoardKeys {
 public:
  BoardKeys(ui::Window& window, Actions& actions);

  // What the board widget calls with its keys and its focus.
  ui::KeyHandlers handlers();

  // The pointer's press (after the press's own action), moves and release (after its action).
  void pressed(const board::PointerEvent& event);
  void moved(const board::PointerEvent& event);
  void released(const board::PointerEvent& event);

  // The picked item, -1 for none (or one that cannot be moved now).
  int picked() const;
  // Told each time the picked item changes, -1 when none is left picked.
  void setPickObserver(std::function<void(int item)> observer) { observer_ = std::move(observer); }
  // Told after each move of an item by the keys or by a click.
  void setMoveObserver(std::function<void(int item)> observer) {
    moveObserver_ = std::move(observer);
  }

  // How far a click's release may lie from its press, in surface pixels on each axis.
  static constexpr float kClickSlop = 3;

 private:
  bool key(const QKeyEvent& event);
  void focusIn(Qt::FocusReason reason);
  void focusOut();
  bool tab(bool forward);
  void pick(int item);

  ui::Window& window_;
  Actions& actions_;
  std::function<void(int)> observer_;
  std::function<void(int)> moveObserver_;
  bool clickPlaces_ = false;  // a press that may be a click that places the picked item
  tools::BoardPoint pressedAt_;
};

}  // namespace app

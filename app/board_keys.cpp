/*
 * Turns keys, focus changes and clicks into a picked item and its moves. The pick is stored in the
 * window, and changes made here go through pick(), which closes the open key series, redraws and
 * tells the observer. Arrows move the item through Actions::keyMove, while a click is followed
 * from press to release and ends in an ordinary action. The pointer methods count on being called
 * after the press's or release's own action.
 */
#include "app/board_keys.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "tools/pointer.h"

namespace app {
namespace {

// The letters' own keys: Ａ..Ｈ on A..H, Ｐ on P.
int ItemOfKey(int key) {
  // The letters count from 0, so C gives 2 and H gives 7; -1 stands for a key that names no item.
  if (key >= Qt::Key_A && key <= Qt::Key_H) return key - Qt::Key_A;
  if (key == Qt::Key_P) return tools::kPointPItem;
  return -1;
}

bool DirectionOfKey(int key, tools::KeyDirection* direction) {
  switch (key) {
    case Qt::Key_Left:
      *direction = tools::KeyDirection::Left;
      return true;
    case Qt::Key_Right:
      *direction = tools::KeyDirection::Right;
      return true;
    case Qt::Key_Up:
      *direction = tools::KeyDirection::Up;
      return true;
    case Qt::Key_Down:
      *direction = tools::KeyDirection::Down;
      return true;
    default:
      return false;
  }
}

}  // namespace

BoardKeys::BoardKeys(ui::Window& window, Actions& actions) : window_(window), actions_(actions) {}

// The lambdas hold this object's address, so it must outlive whatever keeps them.
ui::KeyHandlers BoardKeys::handlers() {
  return {
      [this](const QKeyEvent& e) { return key(e); },
      [this](Qt::FocusReason reason) { focusIn(reason); },
      [this] { focusOut(); },
      [this](bool forward) { return tab(forward); },
  };
}

// The stored pick can outlast the item's ability to move, so it is checked at each call and reads
// as -1 meanwhile.
int BoardKeys::picked() const {
  const int item = window_.keyPick;
  return item >= 0 && tools::CanMoveByKeys(window_.state, item) ? item : -1;
}

void BoardKeys::pick(int item) {
  // Picking the same item again returns early, which leaves its series of moves open.
  if (item == window_.keyPick) return;
  actions_.endKeySeries();
  window_.keyPick = item;
  actions_.show();
  if (observer_) observer_(picked());
}

bool BoardKeys::key(const QKeyEvent& e) {
  // Arrows on the numeric keypad carry this modifier and would otherwise fail the tests below.
  const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
  tools::KeyDirection direction;
  if (DirectionOfKey(e.key(), &direction) && (mods & ~Qt::ShiftModifier) == Qt::NoModifier) {
    // Only an item the keys picked moves: the board may hold the focus with none picked (after
    // a shape choice, or with its item gone), and a stray arrow then is nothing.
    const int item = picked();
    if (item < 0) return false;
    const bool large = mods & Qt::ShiftModifier;
    actions_.keyMove([item, direction, large](board::Board& b) {
      tools::MoveItemByKey(b, item, direction, large);
    });
    if (moveObserver_) moveObserver_(item);
    return true;
  }
  const int item = ItemOfKey(e.key());
  if (item >= 0 && mods == Qt::NoModifier && tools::CanMoveByKeys(window_.state, item)) {
    pick(item);
    return true;
  }
  return false;
}

void BoardKeys::focusIn(Qt::FocusReason reason) {
  const std::vector<int> items = tools::KeyItems(window_.state);
  if (items.empty()) return;
  if (reason == Qt::TabFocusReason) pick(items.front());
  if (reason == Qt::BacktabFocusReason) pick(items.back());
}

void BoardKeys::focusOut() {
  // With nothing picked pick() returns early, so the series is ended separately.
  pick(-1);
  actions_.endKeySeries();
}

bool BoardKeys::tab(bool forward) {
  const std::vector<int> items = tools::KeyItems(window_.state);
  if (items.empty()) return false;
  // With items 0, 1 and 2 and item 2 picked, a forward Tab finds no next one and returns false;
  // with none picked the search fails and an end of the list is taken.
  const auto at = std::find(items.begin(), items.end(), picked());
  if (at == items.end()) {
    pick(forward ? items.front() : items.back());
    return true;
  }
  if (forward ? at + 1 == items.end() : at == items.begin()) return false;  // leaves the board
  pick(forward ? *(at + 1) : *(at - 1));
  return true;
}

void BoardKeys::pressed(const board::PointerEvent& e) {
  // A press that grabbed something has already begun its gesture by now, so it does not count as a
  // click.
  clickPlaces_ = e.button == board::PointerButton::Left && picked() >= 0 &&
                 window_.state.modes.tool == board::Tool::None &&
                 !tools::GestureInProgress(window_.state);
  pressedAt_ = {e.x, e.y};
}

void BoardKeys::moved(const board::PointerEvent& e) {
  // From a press at x = 100, 103 is still a click and 104 is not; coming back does not set the
  // flag again.
  if (std::abs(e.x - pressedAt_.x) > kClickSlop || std::abs(e.y - pressedAt_.y) > kClickSlop) {
    clickPlaces_ = false;
  }
}

void BoardKeys::released(const board::PointerEvent& e) {
  // The release point is held to the same limit, even if no move was reported before it.
  moved(e);
  if (!clickPlaces_) return;
  clickPlaces_ = false;
  const int item = picked();
  if (item < 0) return;
  const tools::BoardPoint to = pressedAt_;
  actions_.act(false, [item, to](board::Board& b) { tools::MoveItemTo(b, item, to); });
  if (moveObserver_) moveObserver_(item);
}

}  // namespace app

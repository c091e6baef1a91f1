/*
 * Brackets each change to the board: a counter of running handlers tells an outermost call from
 * one nested inside it, and run() commits to the history only for the outermost. Pointer moves may
 * wait in a queue until a frame or the next call settles them. Key moves are shown at once but
 * stay uncommitted, with a flag set until their series is ended.
 */
#include "app/actions.h"

#include "tools/pointer.h"
#include "ui/drawing_surface.h"
#include "ui/show.h"
#include "ui/window.h"

namespace app {

Actions::Actions(ui::Window& window, UndoHistory& history) : window_(window), history_(history) {}

board::Board Actions::board() {
  return {window_.state, window_.canvas};
}

void Actions::show() {
  ui::Show(window_);
  window_.surface->flushSurface();
}

void Actions::act(bool interrupts, const std::function<void(board::Board&)>& handler) {
  run(interrupts, handler, false);
}

void Actions::beginBoard(const std::function<void(board::Board&)>& handler) {
  run(true, handler, true);
}

void Actions::run(bool interrupts, const std::function<void(board::Board&)>& handler,
                  bool beginsBoard) {
  settle();
  const bool outermost = depth_ == 0;
  // Both are closed before the handler touches the board; committed later, the earlier key moves
  // or gesture would fall into this action's own step.
  if (outermost) endKeySeries();
  if (outermost && interrupts) endGestureAsStep();
  board::Board b = board();
  ++depth_;
  handler(b);
  --depth_;
  if (!outermost) return;
  // A press that began a gesture gets no commit here; the action after which no gesture goes on
  // makes the step.
  if (tools::GestureInProgress(window_.state)) {
    ui::Show(window_);  // the surface shows the bitmap once its own event is done
    return;
  }
  show();
  if (beginsBoard) {
    history_.commitBoard();
  } else {
    history_.commit();
  }
}

void Actions::move(const board::PointerEvent& event) {
  // Inside a handler a move runs at once, since settle() does nothing there and would leave it
  // waiting.
  if (depth_ == 0 && tools::MovesCoalesce(window_.state)) {
    if (waiting_.empty()) askForFrame();
    waiting_.push_back(event);
    return;
  }
  settle();
  runMoves({&event, 1});
}

void Actions::settle() {
  if (waiting_.empty() || depth_ != 0) return;
  // The burst is moved into a local vector, so the span handed on does not depend on the queue.
  const std::vector<board::PointerEvent> moves = std::move(waiting_);
  waiting_.clear();
  runMoves(moves);
}

void Actions::runMoves(std::span<const board::PointerEvent> moves) {
  board::Board b = board();
  ++depth_;
  tools::MouseMoves(b, moves);
  --depth_;
  ui::Show(window_);
}

void Actions::askForFrame() {
  // A pixel's repaint is enough: the frame settles the moves first, and what they change is
  // painted in that same frame.
  window_.surface->update(0, 0, 1, 1);
}

void Actions::keyMove(const std::function<void(board::Board&)>& handler) {
  settle();
  if (depth_ != 0) return;
  endGestureAsStep();
  board::Board b = board();
  ++depth_;
  handler(b);
  --depth_;
  show();
  keySeries_ = true;
}

void Actions::endKeySeries() {
  if (!keySeries_) return;
  keySeries_ = false;
  history_.commit();
}

void Actions::callOff() {
  settle();
  if (depth_ != 0) return;  // a tap of more fingers follows: the press of the first is no action
  endKeySeries();
  history_.revert();
  show();
}

void Actions::undo() {
  settle();
  if (depth_ != 0) return;
  // Three arrow presses still open become one step here, so the undo takes back all three
  // together.
  endKeySeries();
  endGestureAsStep();
  history_.undo();
  show();
}

void Actions::redo() {
  settle();
  if (depth_ != 0) return;
  endKeySeries();
  endGestureAsStep();
  history_.redo();
  show();
}

bool Actions::putBoard(const std::function<void(board::Board&)>& handler) {
  settle();
  if (depth_ != 0) return false;
  endGestureAsStep();
  board::Board b = board();
  handler(b);
  show();
  history_.commitBoard();
  return true;
}

void Actions::endGestureAsStep() {
  settle();
  if (!tools::GestureInProgress(window_.state)) return;
  board::Board b = board();
  tools::EndGesture(b);
  show();
  history_.commit();
}

}  // namespace app

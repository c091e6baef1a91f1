#pragma once
// The action bracket: every handler of the user's runs inside it, and it decides where a step of
// undo ends.
//
// An action runs its handler on the board, then shows the state on the screen. Only the
// outermost action (not one that comes while a dialog of another runs) ends in a step, and only
// once no gesture goes on. An action that interrupts a gesture (a button, a shape choice) first
// ends the gesture as a step of its own.
//
// Moves by the keys come in series: a series of key moves is one step, which ends when any other
// action comes (a click, a press on the board, undo or redo) or when the keyboard is done with
// it (another vertex picked, the focus gone from the board: endKeySeries).

#include <functional>
#include <span>
#include <vector>

#include "app/undo_history.h"
#include "board/board.h"
#include "board/pointer_event.h"

namespace ui {
struct Window;
}

namespace app {

class Actions {
 public:
  Actions(ui::Window& window, UndoHistory& history);

  // Runs `handler` as one action of the user.
  void act(bool interrupts, const std::function<void(board::Board&)>& handler);
  // An action that begins another pupil's board (a reset, a shape choice): its step is where a
  // later print's name ends (UndoHistory::commitBoard). It interrupts a gesture as a button does.
  void beginBoard(const std::function<void(board::Board&)>& handler);
  // A move of the pointer: always inside a gesture or a change that counts as none. The moves of
  // a vertex or Ｐ dragged without a trail wait for the next frame, which runs them at once
  // (tools::MouseMoves): of the moves between two frames only the last one's result shows.
  // Everything else that comes first runs the waiting moves before itself, so the order of all
  // that happens is kept.
  void move(const board::PointerEvent& event);
  // Runs the moves that wait for the frame, and shows the state; nothing when none waits. For
  // the frame, and for whoever reads the state between two frames.
  void settle();
  // A second finger came: whatever the first one did since it touched is taken back, no step.
  void callOff();
  // The last step taken back, and done again. Pressed while a button is held, either first ends
  // that gesture as a release there would, as a step of its own.
  void undo();
  void redo();
  // Puts a whole board on the window as one step (an opened file), with its printed name, which
  // begins another board (UndoHistory::commitBoard). A gesture going on ends first as a step of
  // its own. Nothing happens while another action runs (a dialog of it).
  bool putBoard(const std::function<void(board::Board&)>& handler);

  // Shows the state on the screen, the bitmap's changes included.
  void show();

  // One key move: run and shown at once; its step ends with the series (above). A gesture of the
  // pointer that goes on is ended first, as a step of its own.
  void keyMove(const std::function<void(board::Board&)>& handler);
  void endKeySeries();
  bool keySeriesOpen() const { return keySeries_; }

 private:
  board::Board board();
  void run(bool interrupts, const std::function<void(board::Board&)>& handler, bool beginsBoard);
  void endGestureAsStep();
  // Runs moves as one burst (tools::MouseMoves) and shows the state.
  void runMoves(std::span<const board::PointerEvent> moves);
  // Asks for a frame, which settles the waiting moves.
  void askForFrame();

  ui::Window& window_;
  UndoHistory& history_;
  int depth_ = 0;
  bool keySeries_ = false;
  std::vector<board::PointerEvent> waiting_;  // moves for the next frame, in order
};

}  // namespace app

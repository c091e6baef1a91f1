#pragma once
// Undo and redo of the whole window.
//
// A step is one completed action of the user that changed the window. It keeps the window's state
// before and after the action as plain values (Snapshot) and the bitmap's changed tiles
// (render::BitmapDelta), never a copy of the whole bitmap. Undo puts the state and the tiles back
// as they were before the step, redo as they were after; the screen then shows the state as it
// shows any other (ui::Show), and no widget is read or written here.
//
// The history is told at the end of each action (commit); it compares the window with the last
// step's and keeps a step only when something that counts changed, so a click that changes
// nothing is no step. The oldest steps are dropped beyond a number of steps or of bytes.

#include <QString>
#include <cstddef>
#include <deque>
#include <functional>

#include "board/state.h"
#include "render/bitmap_delta.h"
#include "render/canvas.h"

namespace app {

// The window as a step keeps it: the state, and the bitmap's drawing settings (the tiles of its
// pixels are kept as a delta beside it).
struct Snapshot {
  board::WindowState state;
  render::DrawSettings drawing;

  bool operator==(const Snapshot&) const = default;
};

Snapshot TakeSnapshot(const board::WindowState& state, const render::Canvas& canvas);
// Writes the snapshot back into the state and the bitmap's settings. The pointer's last position
// and the eraser ring's centre stay as they are: they follow the pointer.
void RestoreSnapshot(board::WindowState& state, render::Canvas& canvas, const Snapshot& snapshot);
// Equal in everything that counts as a change: all but the pointer's last position and the
// eraser ring's place.
bool SameBoard(const Snapshot& a, const Snapshot& b);

// How much the history keeps at most; the oldest steps go first.
struct UndoLimits {
  std::size_t steps = 500;
  std::size_t bytes = std::size_t{48} << 20;
};

class UndoHistory {
 public:
  using Limits = UndoLimits;

  UndoHistory(board::WindowState& state, render::Canvas& canvas, Limits limits = {});

  // The window as it is now is where the history begins. Before this, commit keeps nothing.
  void start();
  // Ends an action: keeps a step when the window changed since the last one, dropping the steps
  // that could have been redone. True when a step was kept.
  bool commit();
  // Ends an action that began another pupil's board: a reset, a shape choice, a board file
  // opened, the start after the last run's board. Kept as a step as commit keeps one; a later
  // print's name reaches back to it and no further when it changed the board's state or name
  // (nameBoard).
  bool commitBoard();
  // A print is no step, but its name is part of the board it printed: the name goes into the
  // window as it is now and into every state that undo and redo give back of the same board, from
  // the step that began it to the step that begins the next one. So an undo after a print keeps
  // the name, and the undo of a reset brings the name back that the reset took off.
  void nameBoard(const QString& name);
  // Told after every step kept, undone or redone: the board of the window changed as a step.
  void setStepListener(std::function<void()> listener) { stepListener_ = std::move(listener); }
  // False when there is nothing to undo or redo.
  bool undo();
  bool redo();
  // Takes back whatever changed since the last step (or undo or redo) without keeping a step.
  // Undo, redo and this leave the screen to be shown again from the state.
  void revert();

  std::size_t undoCount() const { return done_; }
  std::size_t redoCount() const { return steps_.size() - done_; }
  // The memory the kept steps hold.
  std::size_t bytes() const { return bytes_; }
  const Limits& limits() const { return limits_; }
  // Takes effect from the next step on.
  void setLimits(Limits limits) { limits_ = limits; }

 private:
  struct Step {
    Snapshot before, after;
    render::BitmapDelta pixels;  // swapping it undoes the step, swapping again redoes it
    std::size_t bytes = 0;       // what BytesOf counted when the pixels were last swapped
    bool beginsBoard = false;    // a reset, a shape choice, a board put on the window
  };
  // The step begins another board: a print after it names nothing before it. A reset that
  // changed the pixels alone (the writing wiped from a board as it began) leaves the same board.
  static bool Divides(const Step& step) {
    return step.before.state.printedName != step.after.state.printedName ||
           (step.beginsBoard && !SameBoard(step.before, step.after));
  }
  void recount(Step& step);
  static std::size_t BytesOf(const Step& step);
  void dropRedo();
  void trim();
  void swapPixels(Step& step);
  bool keep(bool force, Step step);
  void told() {
    if (stepListener_) stepListener_();
  }

  board::WindowState& state_;
  render::Canvas& canvas_;
  Limits limits_;
  bool started_ = false;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
  std::size_t bytes_ = 0;
  Snapshot current_;  // the window after the last step, or as undo and redo left it
  std::function<void()> stepListener_;
};

}  // namespace app

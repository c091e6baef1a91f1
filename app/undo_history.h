#pragma once
// Undo and redo of the whole window.
//
// A step is one completed action of the user that changed the window. It keeps the window as a
// plain value before and after the action (WindowSnapshot) and the bitmap's changed tiles
// (render::BitmapDelta), never a copy of the whole bitmap. Undo writes the window back as it was
// before the step, redo as it was after; writing it back runs no click handler.
//
// The history is told at the end of each action (commit); it compares the window with the last
// step's and keeps a step only when something that counts changed, so a click that changes
// nothing is no step. The oldest steps are dropped beyond a number of steps or of bytes.

#include <QString>
#include <array>
#include <cstddef>
#include <deque>

#include "render/bitmap_delta.h"
#include "render/surface.h"
#include "ui/window.h"

namespace app {

// What an overlay line shows besides its ends (which the state holds).
struct LineLook {
  QRgb colour = 0;
  bool visible = false;

  bool operator==(const LineLook&) const = default;
};

// What the screen shows that the window's state does not hold: the overlays' looks, the
// controls, the readout and the bitmap's drawing settings. The name line of a print is left out:
// printing is no step.
struct ScreenState {
  std::array<LineLook, 8> edges{};
  std::array<LineLook, 8> slotLines{};
  std::array<bool, 8> lettersShown{};
  bool pointPLetterShown = false;
  bool gridShown = false;  // the grid's lines are shown and hidden together
  int eraserWidth = 0, eraserHeight = 0;
  bool eraserShown = false;  // its place follows the pointer and does not count

  std::array<bool, 7> bold{};  // the buttons in the order of kBoldButtons
  std::array<bool, 12> penEnabled{};
  std::array<bool, 5> lineColourEnabled{};
  int selectedPen = -1;  // -1: no pen option selected
  int selectedLineColour = -1;
  std::array<bool, 8> slotTicked{};
  std::array<bool, 2> readoutTicked{};
  bool nonClearTicked = false;
  int shapeIndex = -1;

  std::array<QString, 9> captions;                // the readout's values
  std::array<std::array<bool, 3>, 9> rowShown{};  // name, value, degree sign

  int drawWidth = 1;
  render::FillStyle fillStyle = render::FillStyle::Transparent;
  int fillColour = 0;

  bool operator==(const ScreenState&) const = default;
};

struct WindowSnapshot {
  ui::WindowState state;
  ScreenState screen;

  bool operator==(const WindowSnapshot&) const = default;
};

WindowSnapshot CaptureWindow(const ui::Window& w);
// Writes the snapshot into the window without running a click handler, and schedules the repaint
// of what changed. The pointer's last position and the eraser cursor's place stay as they are.
void RestoreWindow(ui::Window& w, const WindowSnapshot& snapshot);
// Equal in everything that counts as a change: all but the pointer's last position and the shape
// list's entry (a choice that counts resets the window as well).
bool SameWindow(const WindowSnapshot& a, const WindowSnapshot& b);

// How much the history keeps at most; the oldest steps go first.
struct UndoLimits {
  std::size_t steps = 500;
  std::size_t bytes = std::size_t{48} << 20;
};

class UndoHistory {
 public:
  using Limits = UndoLimits;

  explicit UndoHistory(ui::Window& window, Limits limits = {});

  // The window as it is now is where the history begins. Before this, commit keeps nothing.
  void start();
  // Ends an action: keeps a step when the window changed since the last one, dropping the steps
  // that could have been redone. True when a step was kept.
  bool commit();
  // False when there is nothing to undo or redo.
  bool undo();
  bool redo();
  // Takes back whatever changed since the last step (or undo or redo) without keeping a step.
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
    WindowSnapshot before, after;
    render::BitmapDelta pixels;  // swapping it undoes the step, swapping again redoes it
    std::size_t bytes = 0;       // what BytesOf counted when the pixels were last swapped
  };
  static std::size_t BytesOf(const Step& step);
  void dropRedo();
  void trim();
  void swapPixels(Step& step);

  ui::Window& window_;
  Limits limits_;
  bool started_ = false;
  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) can be undone, the rest redone
  std::size_t bytes_ = 0;
  WindowSnapshot current_;  // the window after the last step, or as undo and redo left it
};

}  // namespace app

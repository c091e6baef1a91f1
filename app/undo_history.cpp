#include "app/undo_history.h"

#include <utility>

namespace app {

Snapshot TakeSnapshot(const board::WindowState& state, const render::Canvas& canvas) {
  return {state, canvas.bitmap().settings()};
}

void RestoreSnapshot(board::WindowState& state, render::Canvas& canvas, const Snapshot& snapshot) {
  // Copied out first, because the assignment of the whole state below overwrites them.
  const board::Gesture pointer = state.gesture;
  const board::EraserRing ring = state.looks.eraser;
  state = snapshot.state;
  state.gesture.lastX = pointer.lastX;
  state.gesture.lastY = pointer.lastY;
  // The ring stays centred where the pointer is, in the width it is given back.
  board::EraserRing& restored = state.looks.eraser;
  // With the ring at left 100 and width 20, a restored width of 40 gives 100 + 10 - 20 = 90: the
  // centre stays at 110.
  restored.left = ring.left + ring.width / 2.0f - restored.width / 2.0f;
  restored.top = ring.top;
  canvas.bitmap().setSettings(snapshot.drawing);
}

bool SameBoard(const Snapshot& a, const Snapshot& b) {
  // The ignored fields are made equal in a copy, so that the defaulted comparison can judge all
  // the rest.
  Snapshot pa = a;
  pa.state.gesture.lastX = b.state.gesture.lastX;
  pa.state.gesture.lastY = b.state.gesture.lastY;
  pa.state.looks.eraser.left = b.state.looks.eraser.left;
  pa.state.looks.eraser.top = b.state.looks.eraser.top;
  return pa == b;
}

UndoHistory::UndoHistory(board::WindowState& state, render::Canvas& canvas, Limits limits)
    : state_(state), canvas_(canvas), limits_(limits) {}

void UndoHistory::start() {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  canvas_.bitmap().takeStep();  // what was drawn so far is the start
  current_ = TakeSnapshot(state_, canvas_);
  started_ = true;
}

std::size_t UndoHistory::BytesOf(const Step& step) {
  std::size_t bytes = sizeof(Step) + step.pixels.heapBytes();
  for (const Snapshot* s : {&step.before, &step.after}) {
    bytes += sizeof(char16_t) * std::size_t(s->state.printedName.capacity());
    for (const std::string& caption : s->state.angles.captions) {
      // A short caption lives inside the string itself.
      if (caption.capacity() > std::string().capacity()) bytes += caption.capacity();
    }
  }
  return bytes;
}

bool UndoHistory::commit() {
  return keep(false, {});
}

bool UndoHistory::commitBoard() {
  Step step;
  step.beginsBoard = true;
  return keep(false, std::move(step));
}

void UndoHistory::nameBoard(const QString& name) {
  state_.printedName = name;
  if (!started_) return;
  current_.state.printedName = name;
  // Back through the steps done: each one's result is this board, and so is what it began with
  // unless it began the board.
  for (std::size_t i = done_; i-- > 0;) {
    Step& step = steps_[i];
    const bool divides = Divides(step);
    step.after.state.printedName = name;
    if (!divides) step.before.state.printedName = name;
    recount(step);
    if (divides) break;
  }
  // On through the steps that can be redone, up to the one that begins another board.
  for (std::size_t i = done_; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    const bool divides = Divides(step);
    step.before.state.printedName = name;
    if (!divides) step.after.state.printedName = name;
    recount(step);
    if (divides) break;
  }
}

void UndoHistory::recount(Step& step) {
  bytes_ -= step.bytes;
  step.bytes = BytesOf(step);
  bytes_ += step.bytes;
}

bool UndoHistory::keep(bool force, Step step) {
  if (!started_) return false;
  render::BitmapDelta pixels = canvas_.bitmap().takeStep();
  Snapshot now = TakeSnapshot(state_, canvas_);
  if (!force && pixels.isEmpty() && SameBoard(now, current_)) return false;
  // Must come before the push: done_ counts from the front, so the new step has to land exactly at
  // index done_.
  dropRedo();
  step.before = current_;
  step.after = now;
  step.pixels = std::move(pixels);
  steps_.push_back(std::move(step));
  steps_.back().bytes = BytesOf(steps_.back());
  bytes_ += steps_.back().bytes;
  ++done_;
  current_ = std::move(now);
  // Runs after done_ has counted the new step, since each step trimmed from the front lowers done_
  // again.
  trim();
  told();
  return true;
}

bool UndoHistory::undo() {
  if (!started_) return false;
  commit();  // whatever is pending is a step of its own, undone first
  if (done_ == 0) return false;
  Step& step = steps_[done_ - 1];
  swapPixels(step);
  RestoreSnapshot(state_, canvas_, step.before);
  current_ = step.before;
  --done_;
  told();
  return true;
}

bool UndoHistory::redo() {
  if (!started_) return false;
  // Anything pending would be a new step that drops the redo steps.
  if (commit() || done_ == steps_.size()) return false;
  Step& step = steps_[done_];
  swapPixels(step);
  RestoreSnapshot(state_, canvas_, step.after);
  current_ = step.after;
  ++done_;
  told();
  return true;
}

void UndoHistory::revert() {
  if (!started_) return;
  // Taking the pending tiles and swapping them straight back restores the earlier pixels; the
  // delta is then discarded, and current_ stays valid.
  render::BitmapDelta pending = canvas_.bitmap().takeStep();
  canvas_.bitmap().swap(pending);
  RestoreSnapshot(state_, canvas_, current_);
}

void UndoHistory::swapPixels(Step& step) {
  canvas_.bitmap().swap(step.pixels);
  recount(step);  // the pixels kept now are the other side of the step, of another size
}

void UndoHistory::dropRedo() {
  while (steps_.size() > done_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
}

void UndoHistory::trim() {
  // The newest step is always kept, however large.
  while (steps_.size() > 1 && (steps_.size() > limits_.steps || bytes_ > limits_.bytes)) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    // Indices shift down with the front gone: at a limit of 500, the 501st step brings done_ from
    // 501 back to 500.
    --done_;
  }
}

}  // namespace app

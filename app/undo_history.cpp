#include "app/undo_history.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <memory>
#include <vector>

#include "ui/drawing_surface.h"
#include "ui/readout_panel.h"

namespace app {
namespace {

constexpr std::array<QPushButton * ui::Window::*, 7> kBoldButtons{
    &ui::Window::resetButton,    &ui::Window::quitButton, &ui::Window::memoButton,
    &ui::Window::gridButton,     &ui::Window::lineButton, &ui::Window::printButton,
    &ui::Window::auxLinesButton,
};

LineLook LookOf(const ui::LineObject& line) {
  return {line.colour, line.visible};
}

template <std::size_t N>
int SelectedOf(const std::array<QRadioButton*, N>& options) {
  for (std::size_t i = 0; i < N; ++i) {
    if (options[i]->isChecked()) return int(i);
  }
  return -1;
}

}  // namespace

WindowSnapshot CaptureWindow(const ui::Window& w) {
  WindowSnapshot s;
  s.state = w.state;
  ScreenState& c = s.screen;
  const ui::DrawingSurface& surface = *w.surface;
  for (int i = 0; i <= 7; ++i) {
    c.edges[i] = LookOf(surface.edges[i]);
    c.slotLines[i] = LookOf(surface.slotLines[i]);
    c.lettersShown[i] = !surface.letters[i].letter->isHidden();
    c.slotTicked[i] = w.slotBoxes[i]->isChecked();
  }
  c.pointPLetterShown = !surface.pointPLetter.letter->isHidden();
  c.gridShown = !surface.gridRows.empty() && surface.gridRows.front().visible;
  c.eraserWidth = surface.eraserCursor.width;
  c.eraserHeight = surface.eraserCursor.height;
  c.eraserShown = surface.eraserCursor.visible;
  for (std::size_t i = 0; i < kBoldButtons.size(); ++i) {
    c.bold[i] = (w.*kBoldButtons[i])->font().bold();
  }
  for (std::size_t i = 0; i < w.penOptions.size(); ++i) {
    c.penEnabled[i] = w.penOptions[i]->isEnabled();
  }
  for (std::size_t i = 0; i < w.lineColourOptions.size(); ++i) {
    c.lineColourEnabled[i] = w.lineColourOptions[i]->isEnabled();
  }
  c.selectedPen = SelectedOf(w.penOptions);
  c.selectedLineColour = SelectedOf(w.lineColourOptions);
  for (int i = 0; i <= 1; ++i) c.readoutTicked[i] = w.readoutBoxes[i]->isChecked();
  c.nonClearTicked = w.nonClearBox->isChecked();
  c.shapeIndex = w.shapeList->currentIndex();
  for (int k = 0; k <= 8; ++k) {
    const ui::ReadoutRow& row = w.readout.rows[k];
    c.captions[k] = row.value->text();
    c.rowShown[k] = {!row.name->isHidden(), !row.value->isHidden(), !row.degree->isHidden()};
  }
  const render::Surface& bitmap = surface.bitmap();
  c.drawWidth = bitmap.drawWidth();
  c.fillStyle = bitmap.fillStyle();
  c.fillColour = bitmap.fillColor();
  return s;
}

void RestoreWindow(ui::Window& w, const WindowSnapshot& s) {
  const ScreenState& c = s.screen;
  ui::DrawingSurface& surface = *w.surface;
  const ui::Gesture pointer = w.state.gesture;
  w.state = s.state;
  w.state.gesture.lastX = pointer.lastX;
  w.state.gesture.lastY = pointer.lastY;

  for (int i = 0; i <= 7; ++i) {
    surface.setColour(surface.edges[i], c.edges[i].colour);
    surface.setVisible(surface.edges[i], c.edges[i].visible);
    ui::ShowEdge(w, i);
    surface.setColour(surface.slotLines[i], c.slotLines[i].colour);
    surface.setVisible(surface.slotLines[i], c.slotLines[i].visible);
    ui::ShowSlotLine(w, i);
    ui::ShowLetter(w, i);
    surface.letters[i].letter->setVisible(c.lettersShown[i]);
  }
  ui::ShowPointPLetter(w);
  surface.pointPLetter.letter->setVisible(c.pointPLetterShown);
  for (ui::LineObject& line : surface.gridRows) surface.setVisible(line, c.gridShown);
  for (ui::LineObject& line : surface.gridColumns) surface.setVisible(line, c.gridShown);
  // The cursor stays centred where the pointer is.
  const ui::EraserCursor& e = surface.eraserCursor;
  const float centreX = e.left + e.width / 2.0f;
  const float centreY = e.top + e.height / 2.0f;
  surface.eraserCursor.height = c.eraserHeight;
  surface.placeEraserCursor(centreX - c.eraserWidth / 2.0f, centreY - c.eraserHeight / 2.0f,
                            c.eraserWidth, c.eraserShown);

  for (std::size_t i = 0; i < kBoldButtons.size(); ++i) ui::SetBold(w.*kBoldButtons[i], c.bold[i]);
  // The controls are written with their signals blocked: no click handler runs.
  std::vector<std::unique_ptr<QSignalBlocker>> blocked;
  const auto block = [&blocked](QObject* o) {
    blocked.push_back(std::make_unique<QSignalBlocker>(o));
  };
  for (QRadioButton* o : w.penOptions) block(o);
  for (QRadioButton* o : w.lineColourOptions) block(o);
  for (QCheckBox* o : w.slotBoxes) block(o);
  for (QCheckBox* o : w.readoutBoxes) block(o);
  block(w.nonClearBox);
  block(w.shapeList);
  for (std::size_t i = 0; i < w.penOptions.size(); ++i) {
    w.penOptions[i]->setEnabled(c.penEnabled[i]);
  }
  for (std::size_t i = 0; i < w.lineColourOptions.size(); ++i) {
    w.lineColourOptions[i]->setEnabled(c.lineColourEnabled[i]);
  }
  // The seventeen options are one group: selecting one clears the others.
  if (c.selectedPen >= 0) w.penOptions[c.selectedPen]->setChecked(true);
  if (c.selectedLineColour >= 0) w.lineColourOptions[c.selectedLineColour]->setChecked(true);
  for (int i = 0; i <= 7; ++i) w.slotBoxes[i]->setChecked(c.slotTicked[i]);
  for (int i = 0; i <= 1; ++i) w.readoutBoxes[i]->setChecked(c.readoutTicked[i]);
  w.nonClearBox->setChecked(c.nonClearTicked);
  w.shapeList->setCurrentIndex(c.shapeIndex);

  for (int k = 0; k <= 8; ++k) {
    ui::ReadoutRow& row = w.readout.rows[k];
    ui::SetValueCaption(row, c.captions[k].toStdString());
    row.name->setVisible(c.rowShown[k][0]);
    row.value->setVisible(c.rowShown[k][1]);
    row.degree->setVisible(c.rowShown[k][2]);
  }
  render::Surface& bitmap = surface.bitmap();
  bitmap.setDrawWidth(c.drawWidth);
  bitmap.setFillStyle(c.fillStyle);
  bitmap.setFillColor(c.fillColour);
}

bool SameWindow(const WindowSnapshot& a, const WindowSnapshot& b) {
  ui::Gesture ga = a.state.gesture;
  ui::Gesture gb = b.state.gesture;
  ga.lastX = gb.lastX = 0;
  ga.lastY = gb.lastY = 0;
  if (ga != gb) return false;
  WindowSnapshot pa = a;
  pa.state.gesture = b.state.gesture;
  // The list's entry changes a moment before the choice is told, and the choice is the step.
  pa.screen.shapeIndex = b.screen.shapeIndex;
  return pa == b;
}

UndoHistory::UndoHistory(ui::Window& window, Limits limits) : window_(window), limits_(limits) {}

void UndoHistory::start() {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  window_.surface->bitmap().takeStep();  // what was drawn so far is the start
  current_ = CaptureWindow(window_);
  started_ = true;
}

std::size_t UndoHistory::BytesOf(const Step& step) {
  std::size_t bytes = sizeof(Step) + step.pixels.heapBytes();
  for (const WindowSnapshot* s : {&step.before, &step.after}) {
    for (const QString& caption : s->screen.captions) {
      bytes += std::size_t(caption.capacity()) * sizeof(QChar);
    }
  }
  return bytes;
}

bool UndoHistory::commit() {
  if (!started_) return false;
  render::BitmapDelta pixels = window_.surface->bitmap().takeStep();
  WindowSnapshot now = CaptureWindow(window_);
  if (pixels.isEmpty() && SameWindow(now, current_)) return false;
  dropRedo();
  steps_.push_back({current_, now, std::move(pixels)});
  steps_.back().bytes = BytesOf(steps_.back());
  bytes_ += steps_.back().bytes;
  ++done_;
  current_ = std::move(now);
  trim();
  return true;
}

bool UndoHistory::undo() {
  if (!started_) return false;
  commit();  // whatever is pending is a step of its own, undone first
  if (done_ == 0) return false;
  Step& step = steps_[done_ - 1];
  swapPixels(step);
  RestoreWindow(window_, step.before);
  window_.surface->flushSurface();
  current_ = step.before;
  --done_;
  return true;
}

bool UndoHistory::redo() {
  if (!started_) return false;
  // Anything pending would be a new step that drops the redo steps.
  if (commit() || done_ == steps_.size()) return false;
  Step& step = steps_[done_];
  swapPixels(step);
  RestoreWindow(window_, step.after);
  window_.surface->flushSurface();
  current_ = step.after;
  ++done_;
  return true;
}

void UndoHistory::revert() {
  if (!started_) return;
  render::BitmapDelta pending = window_.surface->bitmap().takeStep();
  window_.surface->bitmap().swap(pending);
  RestoreWindow(window_, current_);
  window_.surface->flushSurface();
}

void UndoHistory::swapPixels(Step& step) {
  window_.surface->bitmap().swap(step.pixels);
  // The pixels kept now are the other side of the step, of another size.
  bytes_ -= step.bytes;
  step.bytes = BytesOf(step);
  bytes_ += step.bytes;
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
    --done_;
  }
}

}  // namespace app

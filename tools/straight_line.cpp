#include "tools/straight_line.h"

#include <QCheckBox>
#include <QRadioButton>

#include "render/palette.h"
#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace tools {
namespace {

// The slot the next line goes into (0-based), or -1 when none was found for it.
int NextLine(const ui::Window& w) {
  const int s = w.state.lineSlots.next - 1;
  return s >= 0 && s <= 7 ? s : -1;
}

}  // namespace

void OnLineButtonClicked(ui::Window& w) {
  if (w.state.modes.tool == ui::Tool::Line) {
    for (QRadioButton* colour : w.lineColourOptions) colour->setEnabled(false);
    w.state.modes.tool = ui::Tool::None;
    ui::SetBold(w.lineButton, false);
    if (w.state.modes.auxLines) ui::SetBold(w.auxLinesButton, true);
    return;
  }
  FindFreeSlot(w);
  if (w.state.lineSlots.next == 0) return;  // all eight slots in use: the tool stays off
  for (QRadioButton* colour : w.lineColourOptions) colour->setEnabled(true);
  for (QRadioButton* pen : w.penOptions) pen->setEnabled(false);
  w.surface->hideEraserCursor();
  // As with the pens: every switch-on starts with black, selected or not before.
  ui::SelectOption(w.lineColourOptions[3], [&w] { OnLineColourChosen(w, 3); });
  w.state.modes.tool = ui::Tool::Line;
  ui::SetBold(w.lineButton, true);
  ui::SetBold(w.memoButton, false);
  ui::SetBold(w.auxLinesButton, false);
}

void OnLineColourChosen(ui::Window& w, int index) {
  if (index < 0 || index >= static_cast<int>(kLineColours.size())) return;
  w.surface->hideEraserCursor();
  w.state.modes.lineColour = kLineColours[index].colour;
}

void OnSlotBoxClicked(ui::Window& w, int index) {
  const bool inUse = w.slotBoxes[index]->isChecked();
  w.state.lineSlots.inUse[index] = inUse;
  if (!inUse) HideSlotLine(w, index);
}

void FindFreeSlot(ui::Window& w) {
  w.state.lineSlots.next = 0;
  for (int i = 0; i <= 7; ++i) {
    if (!w.state.lineSlots.inUse[i]) {
      w.state.lineSlots.next = i + 1;
      return;
    }
  }
}

void HideSlotLine(ui::Window& w, int index) {
  ui::LineEnds& line = w.state.lineSlots.lines[index];
  line.x1 = kOutOfSight;
  line.x2 = kOutOfSight;
  ui::ShowSlotLine(w, index);
}

void ResetStraightLines(ui::Window& w) {
  for (QRadioButton* colour : w.lineColourOptions) colour->setEnabled(false);
  for (QCheckBox* box : w.slotBoxes) box->setChecked(false);  // an unticked box frees its slot
  ui::SetBold(w.lineButton, false);
  w.state.modes.tool = ui::Tool::None;
  w.state.lineSlots.next = 0;
}

void HideAllSlotLines(ui::Window& w) {
  for (int i = 0; i <= 7; ++i) HideSlotLine(w, i);
}

void LineStart(ui::Window& w, float x, float y) {
  if (w.state.modes.tool != ui::Tool::Line) return;
  const int s = NextLine(w);
  if (s < 0) return;
  w.state.gesture.lineDrawing = true;
  w.surface->setColour(w.surface->slotLines[s], render::PaletteColor(w.state.modes.lineColour));
  w.state.lineSlots.lines[s] = {x, y, x, y};
  ui::ShowSlotLine(w, s);
}

void LineStretch(ui::Window& w, float x, float y) {
  if (!w.state.gesture.lineDrawing || w.state.modes.tool != ui::Tool::Line) return;
  const int s = NextLine(w);
  if (s < 0) return;
  w.state.lineSlots.lines[s].x2 = x;
  w.state.lineSlots.lines[s].y2 = y;
  ui::ShowSlotLine(w, s);
}

void LineFinish(ui::Window& w, float x, float y) {
  const int s = NextLine(w);
  if (s < 0) return;
  w.state.lineSlots.lines[s].x2 = x;
  w.state.lineSlots.lines[s].y2 = y;
  ui::ShowSlotLine(w, s);
  w.slotBoxes[w.state.lineSlots.next - 1]->setChecked(true);
  w.state.gesture.lineDrawing = false;
  FindFreeSlot(w);
  if (w.state.lineSlots.next == 0)
    OnLineButtonClicked(w);  // the last free slot is used: the tool goes off
}

}  // namespace tools

#include "tools/straight_line.h"

#include <QCheckBox>
#include <QRadioButton>

#include "render/palette.h"
#include "ui/drawing_surface.h"

namespace tools {
namespace {

// The slot the next line goes into (0-based), or -1 when none was found for it.
int NextLine(const ui::Window& form) {
  const int s = form.state.lineSlots.next - 1;
  return s >= 0 && s <= 7 ? s : -1;
}

}  // namespace

void OnLineButtonClicked(ui::Window& form) {
  if (form.state.modes.tool == ui::Tool::Line) {
    for (QRadioButton* colour : form.lineColourOptions) colour->setEnabled(false);
    form.state.modes.tool = ui::Tool::None;
    ui::SetBold(form.lineButton, false);
    if (form.state.modes.auxLines) ui::SetBold(form.auxLinesButton, true);
    return;
  }
  FindFreeSlot(form);
  if (form.state.lineSlots.next == 0) return;  // all eight slots in use: the tool stays off
  for (QRadioButton* colour : form.lineColourOptions) colour->setEnabled(true);
  for (QRadioButton* pen : form.penOptions) pen->setEnabled(false);
  ui::DrawingSurface& g = *form.surface;
  g.setShape(g.eraserCursor.left, g.eraserCursor.top, g.eraserCursor.width, false);
  // As with the pens: every switch-on starts with black, selected or not before.
  ui::SelectOption(form.lineColourOptions[3], [&form] { OnLineColourChosen(form, 3); });
  form.state.modes.tool = ui::Tool::Line;
  ui::SetBold(form.lineButton, true);
  ui::SetBold(form.memoButton, false);
  ui::SetBold(form.auxLinesButton, false);
}

void OnLineColourChosen(ui::Window& form, int index) {
  if (index < 0 || index >= static_cast<int>(kLineColours.size())) return;
  ui::DrawingSurface& g = *form.surface;
  g.setShape(g.eraserCursor.left, g.eraserCursor.top, g.eraserCursor.width, false);
  form.state.modes.lineColour = kLineColours[index].colour;
}

void OnSlotBoxClicked(ui::Window& form, int index) {
  const bool inUse = form.slotBoxes[index]->isChecked();
  form.state.lineSlots.inUse[index] = inUse;
  if (!inUse) HideSlotLine(form, index);
}

void FindFreeSlot(ui::Window& form) {
  form.state.lineSlots.next = 0;
  for (int i = 0; i <= 7; ++i) {
    if (!form.state.lineSlots.inUse[i]) {
      form.state.lineSlots.next = i + 1;
      return;
    }
  }
}

void HideSlotLine(ui::Window& form, int index) {
  ui::LineEnds& line = form.state.lineSlots.lines[index];
  line.x1 = kOutOfSight;
  line.x2 = kOutOfSight;
  ui::ShowSlotLine(form, index);
}

void ResetStraightLines(ui::Window& form) {
  for (QRadioButton* colour : form.lineColourOptions) colour->setEnabled(false);
  for (QCheckBox* box : form.slotBoxes) box->setChecked(false);  // an unticked box frees its slot
  ui::SetBold(form.lineButton, false);
  form.state.modes.tool = ui::Tool::None;
  form.state.lineSlots.next = 0;
}

void HideAllSlotLines(ui::Window& form) {
  for (int i = 0; i <= 7; ++i) HideSlotLine(form, i);
}

void LineStart(ui::Window& form, float x, float y) {
  if (form.state.modes.tool != ui::Tool::Line) return;
  const int s = NextLine(form);
  if (s < 0) return;
  form.state.gesture.lineDrawing = true;
  form.surface->setColour(form.surface->slotLines[s],
                          render::PaletteColor(form.state.modes.lineColour));
  form.state.lineSlots.lines[s] = {x, y, x, y};
  ui::ShowSlotLine(form, s);
}

void LineStretch(ui::Window& form, float x, float y) {
  if (!form.state.gesture.lineDrawing || form.state.modes.tool != ui::Tool::Line) return;
  const int s = NextLine(form);
  if (s < 0) return;
  form.state.lineSlots.lines[s].x2 = x;
  form.state.lineSlots.lines[s].y2 = y;
  ui::ShowSlotLine(form, s);
}

void LineFinish(ui::Window& form, float x, float y) {
  const int s = NextLine(form);
  if (s < 0) return;
  form.state.lineSlots.lines[s].x2 = x;
  form.state.lineSlots.lines[s].y2 = y;
  ui::ShowSlotLine(form, s);
  form.slotBoxes[form.state.lineSlots.next - 1]->setChecked(true);
  form.state.gesture.lineDrawing = false;
  FindFreeSlot(form);
  if (form.state.lineSlots.next == 0)
    OnLineButtonClicked(form);  // the last free slot is used: the tool goes off
}

}  // namespace tools

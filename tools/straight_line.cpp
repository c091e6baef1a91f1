#include "tools/straight_line.h"

#include <array>

#include "render/palette.h"

namespace tools {
namespace {

// Palette index of each colour option: 赤, 緑, 青, 黒, 黄.
constexpr std::array<int, 5> kLineColours{12, 10, 9, 0, 14};

// The slot the next line goes into, or nullptr when none was found for it.
ui::LineObject* NextLine(ui::Window& form) {
  const int s = form.lineSlot - 1;
  if (s < 0 || s > 7) return nullptr;
  return &form.surface->slotLines[s];
}

}  // namespace

void OnLineButtonClicked(ui::Window& form) {
  if (form.lineMode != 0) {
    for (QRadioButton* colour : form.lineColourOptions) colour->setEnabled(false);
    form.lineMode = 0;
    ui::SetBold(form.lineButton, false);
    if (form.auxMode == 1) ui::SetBold(form.auxLinesButton, true);
    return;
  }
  FindFreeSlot(form);
  if (form.lineSlot == 0) return;  // all eight slots in use: the tool stays off
  for (QRadioButton* colour : form.lineColourOptions) colour->setEnabled(true);
  for (QRadioButton* pen : form.penOptions) pen->setEnabled(false);
  ui::DrawingSurface& g = *form.surface;
  g.setShape(g.eraserCursor.left, g.eraserCursor.top, g.eraserCursor.width, false);
  // As with the pens: every switch-on starts with black, selected or not before.
  ui::SelectOption(form.lineColourOptions[3], [&form] { OnLineColourChosen(form, 3); });
  form.lineMode = 1;
  ui::SetBold(form.lineButton, true);
  ui::SetBold(form.memoButton, false);
  ui::SetBold(form.auxLinesButton, false);
  form.memoMode = 0;
}

void OnLineColourChosen(ui::Window& form, int index) {
  if (index < 0 || index >= static_cast<int>(kLineColours.size())) return;
  ui::DrawingSurface& g = *form.surface;
  g.setShape(g.eraserCursor.left, g.eraserCursor.top, g.eraserCursor.width, false);
  form.lineColor = kLineColours[index];
}

void OnSlotBoxClicked(ui::Window& form, int index) {
  if (!form.slotBoxes[index]->isChecked()) HideSlotLine(form, index);
}

void FindFreeSlot(ui::Window& form) {
  form.lineSlot = 0;
  for (int i = 0; i <= 7; ++i) {
    if (!form.slotBoxes[i]->isChecked()) {
      form.lineSlot = i + 1;
      return;
    }
  }
}

void HideSlotLine(ui::Window& form, int index) {
  ui::DrawingSurface& g = *form.surface;
  ui::LineObject& line = g.slotLines[index];
  g.setEnds(line, kOutOfSight, line.y1, kOutOfSight, line.y2);
}

void LineStart(ui::Window& form, float x, float y) {
  if (form.lineMode != 1) return;
  ui::LineObject* line = NextLine(form);
  if (line == nullptr) return;
  form.lineDrawing = 1;
  form.surface->setColour(*line, render::PaletteColor(form.lineColor));
  form.surface->setEnds(*line, x, y, x, y);
}

void LineStretch(ui::Window& form, float x, float y) {
  if (form.lineDrawing != 1 || form.lineMode != 1) return;
  if (ui::LineObject* line = NextLine(form)) form.surface->setEnd(*line, x, y);
}

void LineFinish(ui::Window& form, float x, float y) {
  ui::LineObject* line = NextLine(form);
  if (line == nullptr) return;
  form.surface->setEnd(*line, x, y);
  form.slotBoxes[form.lineSlot - 1]->setChecked(true);
  form.lineDrawing = 0;
  FindFreeSlot(form);
  if (form.lineSlot == 0)
    OnLineButtonClicked(form);  // the last free slot is used: the tool goes off
}

}  // namespace tools

#include "tools/straight_line.h"

#include <array>

#include "render/palette.h"

namespace tools {
namespace {

// Palette index of each colour option: 赤, 緑, 青, 黒, 黄.
constexpr std::array<int, 5> kLineColours{12, 10, 9, 0, 14};

// The slot the next line goes into, or nullptr when none was found for it.
ui::LineObject* NextLine(ui::Form& form) {
  const int s = form.lineSlot - 1;
  if (s < 0 || s > 7) return nullptr;
  return &form.gamen->Line4[s];
}

}  // namespace

void Command5_Click(ui::Form& form) {
  if (form.lineMode != 0) {
    for (QRadioButton* colour : form.Option2) colour->setEnabled(false);
    form.lineMode = 0;
    ui::SetBold(form.Command5, false);
    if (form.auxMode == 1) ui::SetBold(form.Command7, true);
    return;
  }
  FindFreeSlot(form);
  if (form.lineSlot == 0) return;  // all eight slots in use: the tool stays off
  for (QRadioButton* colour : form.Option2) colour->setEnabled(true);
  for (QRadioButton* pen : form.Option1) pen->setEnabled(false);
  ui::Gamen& g = *form.gamen;
  g.setShape(g.Shape1.left, g.Shape1.top, g.Shape1.width, false);
  // As with the pens: every switch-on starts with black, selected or not before.
  ui::SelectOption(form.Option2[3], [&form] { Option2_Click(form, 3); });
  form.lineMode = 1;
  ui::SetBold(form.Command5, true);
  ui::SetBold(form.Command3, false);
  ui::SetBold(form.Command7, false);
  form.memoMode = 0;
}

void Option2_Click(ui::Form& form, int index) {
  if (index < 0 || index >= static_cast<int>(kLineColours.size())) return;
  ui::Gamen& g = *form.gamen;
  g.setShape(g.Shape1.left, g.Shape1.top, g.Shape1.width, false);
  form.lineColor = kLineColours[index];
}

void Check1_Click(ui::Form& form, int index) {
  if (!form.Check1[index]->isChecked()) HideSlotLine(form, index);
}

void FindFreeSlot(ui::Form& form) {
  form.lineSlot = 0;
  for (int i = 0; i <= 7; ++i) {
    if (!form.Check1[i]->isChecked()) {
      form.lineSlot = i + 1;
      return;
    }
  }
}

void HideSlotLine(ui::Form& form, int index) {
  ui::Gamen& g = *form.gamen;
  ui::LineObject& line = g.Line4[index];
  g.setEnds(line, kOutOfSight, line.y1, kOutOfSight, line.y2);
}

void LineStart(ui::Form& form, float x, float y) {
  if (form.lineMode != 1) return;
  ui::LineObject* line = NextLine(form);
  if (line == nullptr) return;
  form.lineDrawing = 1;
  form.gamen->setColour(*line, render::PaletteColor(form.lineColor));
  form.gamen->setEnds(*line, x, y, x, y);
}

void LineStretch(ui::Form& form, float x, float y) {
  if (form.lineDrawing != 1 || form.lineMode != 1) return;
  if (ui::LineObject* line = NextLine(form)) form.gamen->setEnd(*line, x, y);
}

void LineFinish(ui::Form& form, float x, float y) {
  ui::LineObject* line = NextLine(form);
  if (line == nullptr) return;
  form.gamen->setEnd(*line, x, y);
  form.Check1[form.lineSlot - 1]->setChecked(true);
  form.lineDrawing = 0;
  FindFreeSlot(form);
  if (form.lineSlot == 0) Command5_Click(form);  // the last free slot is used: the tool goes off
}

}  // namespace tools

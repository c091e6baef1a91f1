#include "tools/memo_pen.h"

#include <array>

namespace tools {
namespace {

struct Pen {
  int colour;      // palette index
  int width;       // draw width in pixels
  int eraserSize;  // width of the eraser cursor's box; 0 for a pen
};

// Row i is option i. Thin pens are 3 wide, thick ones 6; the erasers paint white.
constexpr std::array<Pen, 12> kPens{{
    {12, 3, 0},    // 0 赤 thin
    {14, 3, 0},    // 1 黄 thin
    {9, 3, 0},     // 2 青 thin
    {15, 15, 15},  // 3 消しゴム thin
    {12, 6, 0},    // 4 赤 thick
    {14, 6, 0},    // 5 黄 thick
    {9, 6, 0},     // 6 青 thick
    {15, 25, 25},  // 7 消しゴム thick
    {10, 3, 0},    // 8 緑 thin
    {13, 3, 0},    // 9 紫 thin
    {10, 6, 0},    // 10 緑 thick
    {13, 6, 0},    // 11 紫 thick
}};

void HideEraserCursor(ui::Gamen& g) {
  g.setShape(g.Shape1.left, g.Shape1.top, g.Shape1.width, false);
}

}  // namespace

void Command3_Click(ui::Form& form) {
  if (form.memoMode == 0) {
    for (QRadioButton* pen : form.Option1) pen->setEnabled(true);
    for (QRadioButton* colour : form.Option2) colour->setEnabled(false);
    // Every switch-on starts with the thin red pen, selected or not before.
    ui::SelectOption(form.Option1[0], [&form] { Option1_Click(form, 0); });
    form.memoMode = 1;
    ui::SetBold(form.Command3, true);
    ui::SetBold(form.Command5, false);
    ui::SetBold(form.Command7, false);
  } else {
    for (QRadioButton* pen : form.Option1) pen->setEnabled(false);
    form.memoMode = 0;
    ui::SetBold(form.Command3, false);
    if (form.auxMode == 1) ui::SetBold(form.Command7, true);
    HideEraserCursor(*form.gamen);
  }
  form.lineMode = 0;
}

void Option1_Click(ui::Form& form, int index) {
  if (index < 0 || index >= static_cast<int>(kPens.size())) return;
  ui::Gamen& g = *form.gamen;
  HideEraserCursor(g);
  const Pen& pen = kPens[index];
  form.penColor = pen.colour;
  g.surface().setDrawWidth(pen.width);
  if (pen.eraserSize != 0) g.setShape(g.Shape1.left, g.Shape1.top, pen.eraserSize, true);
}

void PenDown(ui::Form& form) {
  if (form.memoMode == 1) form.penDown = 1;
}

void PenStroke(ui::Form& form, float x, float y) {
  if (form.penDown == 1 && form.memoMode == 1) {
    form.gamen->surface().line(form.lastX, form.lastY, x, y, form.penColor);
  }
}

void PenUp(ui::Form& form) {
  if (form.memoMode == 1 && form.penDown == 1) form.penDown = 0;
}

}  // namespace tools

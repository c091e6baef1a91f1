#include "tools/memo_pen.h"

#include <QRadioButton>
#include <array>

#include "ui/drawing_surface.h"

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

void HideEraserCursor(ui::DrawingSurface& g) {
  g.setShape(g.eraserCursor.left, g.eraserCursor.top, g.eraserCursor.width, false);
}

}  // namespace

void OnMemoButtonClicked(ui::Window& form) {
  if (form.state.modes.tool != ui::Tool::Memo) {
    for (QRadioButton* pen : form.penOptions) pen->setEnabled(true);
    for (QRadioButton* colour : form.lineColourOptions) colour->setEnabled(false);
    // Every switch-on starts with the thin red pen, selected or not before.
    ui::SelectOption(form.penOptions[0], [&form] { OnPenChosen(form, 0); });
    form.state.modes.tool = ui::Tool::Memo;
    ui::SetBold(form.memoButton, true);
    ui::SetBold(form.lineButton, false);
    ui::SetBold(form.auxLinesButton, false);
  } else {
    for (QRadioButton* pen : form.penOptions) pen->setEnabled(false);
    form.state.modes.tool = ui::Tool::None;
    ui::SetBold(form.memoButton, false);
    if (form.state.modes.auxLines) ui::SetBold(form.auxLinesButton, true);
    HideEraserCursor(*form.surface);
  }
}

void OnPenChosen(ui::Window& form, int index) {
  if (index < 0 || index >= static_cast<int>(kPens.size())) return;
  ui::DrawingSurface& g = *form.surface;
  HideEraserCursor(g);
  const Pen& pen = kPens[index];
  form.state.modes.penColour = pen.colour;
  g.bitmap().setDrawWidth(pen.width);
  if (pen.eraserSize != 0)
    g.setShape(g.eraserCursor.left, g.eraserCursor.top, pen.eraserSize, true);
}

void PenDown(ui::Window& form) {
  if (form.state.modes.tool == ui::Tool::Memo) form.state.gesture.penDown = true;
}

void PenStroke(ui::Window& form, float x, float y) {
  if (form.state.gesture.penDown && form.state.modes.tool == ui::Tool::Memo) {
    form.surface->bitmap().line(form.state.gesture.lastX, form.state.gesture.lastY, x, y,
                                form.state.modes.penColour);
  }
}

void PenUp(ui::Window& form) {
  if (form.state.modes.tool == ui::Tool::Memo && form.state.gesture.penDown)
    form.state.gesture.penDown = false;
}

}  // namespace tools

#include "tools/memo_pen.h"

#include <QRadioButton>

#include "ui/drawing_surface.h"

namespace tools {
namespace {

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

void ResetMemoPen(ui::Window& form) {
  HideEraserCursor(*form.surface);
  for (QRadioButton* pen : form.penOptions) pen->setEnabled(false);
  ui::SetBold(form.memoButton, false);
  form.state.modes.tool = ui::Tool::None;
}

void OnPenChosen(ui::Window& form, int index) {
  if (index < 0 || index >= static_cast<int>(kPens.size())) return;
  ui::DrawingSurface& g = *form.surface;
  HideEraserCursor(g);
  const PenRow& pen = kPens[index];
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

#include "tools/memo_pen.h"

#include <QRadioButton>

#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace tools {

void OnMemoButtonClicked(ui::Window& w) {
  if (w.state.modes.tool != ui::Tool::Memo) {
    for (QRadioButton* pen : w.penOptions) pen->setEnabled(true);
    for (QRadioButton* colour : w.lineColourOptions) colour->setEnabled(false);
    // Every switch-on starts with the thin red pen, selected or not before.
    ui::SelectOption(w.penOptions[0], [&w] { OnPenChosen(w, 0); });
    w.state.modes.tool = ui::Tool::Memo;
    ui::SetBold(w.memoButton, true);
    ui::SetBold(w.lineButton, false);
    ui::SetBold(w.auxLinesButton, false);
  } else {
    for (QRadioButton* pen : w.penOptions) pen->setEnabled(false);
    w.state.modes.tool = ui::Tool::None;
    ui::SetBold(w.memoButton, false);
    if (w.state.modes.auxLines) ui::SetBold(w.auxLinesButton, true);
    w.surface->hideEraserCursor();
  }
}

void ResetMemoPen(ui::Window& w) {
  w.surface->hideEraserCursor();
  for (QRadioButton* pen : w.penOptions) pen->setEnabled(false);
  ui::SetBold(w.memoButton, false);
  w.state.modes.tool = ui::Tool::None;
}

void OnPenChosen(ui::Window& w, int index) {
  if (index < 0 || index >= static_cast<int>(kPens.size())) return;
  ui::DrawingSurface& surface = *w.surface;
  surface.hideEraserCursor();
  const PenRow& pen = kPens[index];
  w.state.modes.penColour = pen.colour;
  surface.bitmap().setDrawWidth(pen.width);
  if (pen.eraserSize != 0)
    surface.placeEraserCursor(surface.eraserCursor.left, surface.eraserCursor.top, pen.eraserSize,
                              true);
}

void PenDown(ui::Window& w) {
  if (w.state.modes.tool == ui::Tool::Memo) w.state.gesture.penDown = true;
}

void PenStroke(ui::Window& w, float x, float y) {
  if (w.state.gesture.penDown && w.state.modes.tool == ui::Tool::Memo) {
    w.surface->bitmap().line(w.state.gesture.lastX, w.state.gesture.lastY, x, y,
                             w.state.modes.penColour);
  }
}

void PenUp(ui::Window& w) {
  if (w.state.modes.tool == ui::Tool::Memo && w.state.gesture.penDown)
    w.state.gesture.penDown = false;
}

}  // namespace tools

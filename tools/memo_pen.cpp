/*
 * Switches the memo mode, applies the chosen pen and draws its strokes. Choosing a pen leaves its
 * colour in the modes and its width in the bitmap, and each stroke uses both. A stroke starts at
 * gesture.lastX and lastY, so these must move on only after it is drawn.
 */
#include "tools/memo_pen.h"

namespace tools {

void OnMemoButtonClicked(board::Board& b) {
  board::WindowState& s = b.state;
  if (s.modes.tool != board::Tool::Memo) {
    s.looks.pensEnabled = true;
    s.looks.lineColoursEnabled = false;
    // Every switch-on starts with the thin red pen, selected or not before.
    SelectPen(b, 0);
    s.modes.tool = board::Tool::Memo;
    s.looks.memoBold = true;
    s.looks.lineBold = false;
    s.looks.auxLinesBold = false;
  } else {
    s.looks.pensEnabled = false;
    s.modes.tool = board::Tool::None;
    s.looks.memoBold = false;
    // The auxiliary lines stay on under the memo mode, which took only their bold, so it comes
    // back here.
    if (s.modes.auxLines) s.looks.auxLinesBold = true;
    HideEraserRing(s);
  }
}

void SelectPen(board::Board& b, int index) {
  if (index < 0 || index >= static_cast<int>(kPens.size())) return;
  b.state.looks.chosenPen = index;
  // Pens and line colours share one selection, so choosing a pen drops the line colour.
  b.state.looks.chosenLineColour = -1;
  OnPenChosen(b, index);
}

void OnPenChosen(board::Board& b, int index) {
  if (index < 0 || index >= static_cast<int>(kPens.size())) return;
  board::EraserRing& ring = b.state.looks.eraser;
  // Hidden first, so a pen with eraserSize 0 leaves no ring from an earlier eraser.
  ring.shown = false;
  const PenRow& pen = kPens[index];
  b.state.modes.penColour = pen.colour;
  b.bitmap().setDrawWidth(pen.width);
  // The ring keeps its corner: it is centred on the pointer again at the next move.
  if (pen.eraserSize != 0) {
    ring.width = pen.eraserSize;
    ring.shown = true;
  }
}

void ResetMemoPen(board::WindowState& state) {
  HideEraserRing(state);
  state.looks.pensEnabled = false;
  state.looks.memoBold = false;
  state.modes.tool = board::Tool::None;
}

void HideEraserRing(board::WindowState& state) {
  state.looks.eraser.shown = false;
}

void CentreEraserRing(board::WindowState& state, float x, float y) {
  board::EraserRing& ring = state.looks.eraser;
  // A ring 25 wide with the pointer at x = 100 gets left = 87.5; the float divisor keeps the half
  // pixel.
  ring.left = x - ring.width / 2.0f;
  ring.top = y - board::EraserRing::kHeight / 2.0f;
}

void PenDown(board::WindowState& state) {
  if (state.modes.tool == board::Tool::Memo) state.gesture.penDown = true;
}

void PenStroke(board::Board& b, float x, float y) {
  const board::WindowState& s = b.state;
  // Pointer moves without a press draw nothing, nor do moves under another tool.
  if (s.gesture.penDown && s.modes.tool == board::Tool::Memo) {
    b.bitmap().line(s.gesture.lastX, s.gesture.lastY, x, y, s.modes.penColour);
  }
}

void PenUp(board::WindowState& state) {
  if (state.modes.tool == board::Tool::Memo && state.gesture.penDown) state.gesture.penDown = false;
}

}  // namespace tools

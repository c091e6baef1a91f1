#include "tools/pointer.h"

#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/straight_line.h"
#include "tools/vertex_drag.h"
#include "ui/angles.h"
#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace tools {
namespace {

bool NoToolOn(const ui::Window& w) {
  return w.state.modes.tool == ui::Tool::None;
}

// The eraser cursor's box is centred on the pointer on every move, shown or not.
void CentreEraserCursor(ui::Window& w, float x, float y) {
  const ui::EraserCursor& cursor = w.surface->eraserCursor;
  w.surface->placeEraserCursor(x - cursor.width / 2.0f, y - cursor.height / 2.0f, cursor.width,
                               cursor.visible);
}

}  // namespace

void MouseDown(ui::Window& w, const ui::PointerEvent& e) {
  if (e.button == ui::PointerButton::Left) {
    // Each test runs whatever the earlier ones found: one press can start a P drag and a line.
    if (NoToolOn(w)) GrabVertex(w, e.x, e.y, kGrabDistance);
    GrabPointP(w, e.x, e.y, kGrabDistance);
    PenDown(w);
    LineStart(w, e.x, e.y);
  }
  if (e.button == ui::PointerButton::Right) ui::RepaintWedges(w);
  w.state.gesture.lastX = e.x;
  w.state.gesture.lastY = e.y;
}

void MouseMove(ui::Window& w, const ui::PointerEvent& e) {
  CentreEraserCursor(w, e.x, e.y);
  // A vertex drag goes before a drag of P; either one keeps the pen and the line still.
  if (w.state.gesture.dragVertex != 0 && NoToolOn(w)) {
    DragVertexStep(w, e.x, e.y);
  } else if (w.state.gesture.draggingP) {
    DragPointPStep(w, e.x, e.y);
  } else {
    PenStroke(w, e.x, e.y);
    LineStretch(w, e.x, e.y);
  }
  w.state.gesture.lastX = e.x;
  w.state.gesture.lastY = e.y;
}

void MouseUp(ui::Window& w, const ui::PointerEvent& e) {
  // The button of a release is not looked at: any release ends what the press started.
  ReleasePointP(w);
  if (NoToolOn(w)) {
    w.state.gesture.dragVertex = 0;
    return;
  }
  PenUp(w);
  if (w.state.modes.tool == ui::Tool::Line && w.state.gesture.lineDrawing) LineFinish(w, e.x, e.y);
}

bool GestureInProgress(const ui::Window& w) {
  const ui::Gesture& gesture = w.state.gesture;
  return gesture.dragVertex != 0 || gesture.draggingP || gesture.penDown || gesture.lineDrawing;
}

void EndGesture(ui::Window& w) {
  if (!GestureInProgress(w)) return;
  MouseUp(w, {ui::PointerButton::Left, w.state.gesture.lastX, w.state.gesture.lastY});
  DropGestures(w);  // a tool switched during the gesture may have left a flag behind
}

void DropGestures(ui::Window& w) {
  ui::Gesture& gesture = w.state.gesture;
  gesture.dragVertex = 0;
  gesture.draggingP = false;
  gesture.penDown = false;
  gesture.lineDrawing = false;
}

}  // namespace tools

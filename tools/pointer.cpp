#include "tools/pointer.h"

#include "tools/auxiliary_lines.h"
#include "tools/memo_pen.h"
#include "tools/straight_line.h"
#include "tools/vertex_drag.h"
#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace tools {
namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

bool NoToolOn(const ui::Window& form) {
  return form.state.modes.tool == ui::Tool::None;
}

// The eraser cursor's box is centred on the pointer on every move, shown or not.
void CentreEraserCursor(ui::Window& form, float x, float y) {
  ui::DrawingSurface& g = *form.surface;
  const ui::ShapeObject& s = g.eraserCursor;
  g.setShape(x - s.width / 2.0f, y - s.height / 2.0f, s.width, s.visible);
}

}  // namespace

void MouseDown(ui::Window& form, const ui::PointerEvent& e) {
  if (e.button == kLeft) {
    // Each test runs whatever the earlier ones found: one press can start a P drag and a line.
    if (NoToolOn(form)) GrabVertex(form, e.x, e.y, kGrabDistance);
    GrabPointP(form, e.x, e.y, kGrabDistance);
    PenDown(form);
    LineStart(form, e.x, e.y);
  }
  if (e.button == kRight) RepaintWedges(form);
  form.state.gesture.lastX = e.x;
  form.state.gesture.lastY = e.y;
}

void MouseMove(ui::Window& form, const ui::PointerEvent& e) {
  CentreEraserCursor(form, e.x, e.y);
  // A vertex drag goes before a drag of P; either one keeps the pen and the line still.
  if (form.state.gesture.dragVertex != 0 && NoToolOn(form)) {
    DragVertexStep(form, e.x, e.y);
  } else if (form.state.gesture.draggingP) {
    DragPointPStep(form, e.x, e.y);
  } else {
    PenStroke(form, e.x, e.y);
    LineStretch(form, e.x, e.y);
  }
  form.state.gesture.lastX = e.x;
  form.state.gesture.lastY = e.y;
}

void MouseUp(ui::Window& form, const ui::PointerEvent& e) {
  // The button of a release is not looked at: any release ends what the press started.
  ReleasePointP(form);
  if (NoToolOn(form)) {
    form.state.gesture.dragVertex = 0;
    return;
  }
  PenUp(form);
  if (form.state.modes.tool == ui::Tool::Line && form.state.gesture.lineDrawing)
    LineFinish(form, e.x, e.y);
}

}  // namespace tools

#include "tools/pointer.h"

#include "tools/vertex_drag.h"

namespace tools {
namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

bool NoToolOn(const ui::Form& form) {
  return form.memoMode == 0 && form.lineMode == 0;
}

// The eraser cursor's box is centred on the pointer on every move, shown or not.
void CentreEraserCursor(ui::Form& form, float x, float y) {
  ui::Gamen& g = *form.gamen;
  const ui::ShapeObject& s = g.Shape1;
  g.setShape(x - s.width / 2.0f, y - s.height / 2.0f, s.width, s.visible);
}

}  // namespace

void MouseDown(ui::Form& form, const ui::PointerEvent& e) {
  if (e.button == kLeft) {
    if (NoToolOn(form)) GrabVertex(form, e.x, e.y);
  }
  if (e.button == kRight) RepaintWedges(form);
  form.lastX = e.x;
  form.lastY = e.y;
}

void MouseMove(ui::Form& form, const ui::PointerEvent& e) {
  CentreEraserCursor(form, e.x, e.y);
  if (form.dragVertex != 0 && NoToolOn(form)) DragVertexStep(form, e.x, e.y);
  form.lastX = e.x;
  form.lastY = e.y;
}

void MouseUp(ui::Form& form, const ui::PointerEvent&) {
  // The button of a release is not looked at: any release ends the drag.
  if (NoToolOn(form)) form.dragVertex = 0;
}

}  // namespace tools

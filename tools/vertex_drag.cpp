#include "tools/vertex_drag.h"

#include <QCheckBox>
#include <cmath>

#include "tools/auxiliary_lines.h"
#include "ui/angles.h"
#include "ui/drawing_surface.h"

namespace tools {

void GrabVertex(ui::Window& form, float x, float y) {
  const auto& v = form.state.vertices;
  form.state.gesture.dragVertex = 0;
  for (int i = 0; i <= v.vertexCount - 1; ++i) {
    if (std::abs(x - v.vertexX[i]) <= kGrabDistance &&
        std::abs(y - v.vertexY[i]) <= kGrabDistance) {
      form.state.gesture.dragVertex = static_cast<std::int16_t>(i + 1);
    }
  }
}

void DragVertexStep(ui::Window& form, float x, float y) {
  ui::DrawingSurface& g = *form.surface;
  auto& v = form.state.vertices;
  const int n = v.vertexCount;
  const int k = form.state.gesture.dragVertex - 1;
  const float dx = x - form.state.gesture.lastX;
  const float dy = y - form.state.gesture.lastY;

  v.vertexX[k] += dx;
  v.vertexY[k] += dy;
  v.vertexX[n] = v.vertexX[0];  // the closing copy, whichever vertex moved
  v.vertexY[n] = v.vertexY[0];

  // The letter keeps its offset from the vertex; the reset's placement rule is not applied.
  ui::LabelObject& letter = g.letters[k];
  g.placeLabel(letter, letter.left + dx, letter.top + dy);
  g.setStart(g.edges[k], v.vertexX[k], v.vertexY[k]);
  g.setEnd(g.edges[(k + n - 1) % n], v.vertexX[k], v.vertexY[k]);  // the edge arriving here

  if (!form.nonClearBox->isChecked()) g.bitmap().clear();  // "nonClear" keeps the trail of wedges
  ui::RefreshAngles(form);
  if (form.state.modes.auxLines) PlaceAuxiliaryLines(form);  // the vertex's line follows it
}

void RepaintWedges(ui::Window& form) {
  form.surface->bitmap().clear();
  ui::PaintWedges(form);
}

}  // namespace tools

#include "tools/vertex_drag.h"

#include <cmath>

#include "tools/auxiliary_lines.h"
#include "ui/angles.h"

namespace tools {

void GrabVertex(ui::Window& form, float x, float y) {
  const auto& v = form.vertices;
  form.dragVertex = 0;
  for (int i = 0; i <= v.vertexCount - 1; ++i) {
    if (std::abs(x - v.vertexX[i]) <= kGrabDistance &&
        std::abs(y - v.vertexY[i]) <= kGrabDistance) {
      form.dragVertex = static_cast<std::int16_t>(i + 1);
    }
  }
}

void DragVertexStep(ui::Window& form, float x, float y) {
  ui::DrawingSurface& g = *form.surface;
  auto& v = form.vertices;
  const int n = v.vertexCount;
  const int k = form.dragVertex - 1;
  const float dx = x - form.lastX;
  const float dy = y - form.lastY;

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
  if (form.auxMode == 1) PlaceAuxiliaryLines(form);  // the vertex's line follows it
}

void RepaintWedges(ui::Window& form) {
  form.surface->bitmap().clear();
  ui::PaintWedges(form);
}

}  // namespace tools

#include "tools/vertex_drag.h"

#include <QCheckBox>
#include <cmath>

#include "tools/auxiliary_lines.h"
#include "ui/angles.h"
#include "ui/drawing_surface.h"

namespace tools {

void GrabVertex(ui::Window& form, float x, float y, float reach) {
  const auto& v = form.state.vertices;
  form.state.gesture.dragVertex = 0;
  for (int i = 0; i <= v.vertexCount - 1; ++i) {
    if (std::abs(x - v.vertexX[i]) <= reach && std::abs(y - v.vertexY[i]) <= reach) {
      form.state.gesture.dragVertex = static_cast<std::int16_t>(i + 1);
    }
  }
}

QPointF LetterPlace(float x, float y) {
  const float left = x <= 400 ? x - 40 : (x < 450 ? x - 20 : x);
  const float top = y <= 300 ? y - 30 : (y < 350 ? y - 10 : y + 10);
  return {left, top};
}

void ResetPolygon(ui::Window& form) {
  ui::DrawingSurface& g = *form.surface;
  const int n = form.state.vertices.vertexCount;
  const auto& x = form.state.vertices.vertexX;
  const auto& y = form.state.vertices.vertexY;
  form.state.gesture.dragVertex = 0;
  for (int i = 0; i <= n - 1; ++i) {
    g.setVisible(g.edges[i], true);
    form.state.edges[i] = {x[i], y[i], x[i + 1], y[i + 1]};
    ui::ShowEdge(form, i);
    const QPointF letter = LetterPlace(x[i], y[i]);
    form.state.letters[i] = {float(letter.x()), float(letter.y())};
    ui::ShowLetter(form, i);
    g.letters[i].label->show();
  }
  for (int i = n; i <= 7; ++i) {
    g.setVisible(g.edges[i], false);
    g.letters[i].label->hide();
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
  ui::LetterCorner& letter = form.state.letters[k];
  letter.left += dx;
  letter.top += dy;
  ui::ShowLetter(form, k);
  const int arriving = (k + n - 1) % n;  // the edge arriving here
  form.state.edges[k].x1 = v.vertexX[k];
  form.state.edges[k].y1 = v.vertexY[k];
  form.state.edges[arriving].x2 = v.vertexX[k];
  form.state.edges[arriving].y2 = v.vertexY[k];
  ui::ShowEdge(form, k);
  ui::ShowEdge(form, arriving);

  if (!form.state.modes.keepTrail) g.bitmap().clear();  // "nonClear" keeps the trail of wedges
  ui::RefreshAngles(form);
  if (form.state.modes.auxLines) PlaceAuxiliaryLines(form);  // the vertex's line follows it
}

void RepaintWedges(ui::Window& form) {
  form.surface->bitmap().clear();
  ui::PaintWedges(form);
}

}  // namespace tools

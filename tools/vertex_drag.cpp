#include "tools/vertex_drag.h"

#include <QCheckBox>
#include <cmath>

#include "tools/auxiliary_lines.h"
#include "ui/angles.h"
#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace tools {

void GrabVertex(ui::Window& w, float x, float y, float reach) {
  const auto& v = w.state.vertices;
  w.state.gesture.dragVertex = 0;
  for (int i = 0; i <= v.vertexCount - 1; ++i) {
    if (std::abs(x - v.vertexX[i]) <= reach && std::abs(y - v.vertexY[i]) <= reach) {
      w.state.gesture.dragVertex = i + 1;
    }
  }
}

QPointF LetterPlace(float x, float y) {
  const float left = x <= 400 ? x - 40 : (x < 450 ? x - 20 : x);
  const float top = y <= 300 ? y - 30 : (y < 350 ? y - 10 : y + 10);
  return {left, top};
}

void ResetPolygon(ui::Window& w) {
  ui::DrawingSurface& surface = *w.surface;
  const int n = w.state.vertices.vertexCount;
  const auto& x = w.state.vertices.vertexX;
  const auto& y = w.state.vertices.vertexY;
  w.state.gesture.dragVertex = 0;
  for (int i = 0; i <= n - 1; ++i) {
    surface.setVisible(surface.edges[i], true);
    w.state.edges[i] = {x[i], y[i], x[i + 1], y[i + 1]};
    ui::ShowEdge(w, i);
    const QPointF letter = LetterPlace(x[i], y[i]);
    w.state.letters[i] = {float(letter.x()), float(letter.y())};
    ui::ShowLetter(w, i);
    surface.letters[i].letter->show();
  }
  for (int i = n; i <= 7; ++i) {
    surface.setVisible(surface.edges[i], false);
    surface.letters[i].letter->hide();
  }
}

void DragVertexStep(ui::Window& w, float x, float y) {
  ui::DrawingSurface& surface = *w.surface;
  auto& v = w.state.vertices;
  const int n = v.vertexCount;
  const int k = w.state.gesture.dragVertex - 1;
  const float dx = x - w.state.gesture.lastX;
  const float dy = y - w.state.gesture.lastY;

  v.vertexX[k] += dx;
  v.vertexY[k] += dy;
  v.vertexX[n] = v.vertexX[0];  // the closing copy, whichever vertex moved
  v.vertexY[n] = v.vertexY[0];

  // The letter keeps its offset from the vertex; the reset's placement rule is not applied.
  ui::LetterCorner& letter = w.state.letters[k];
  letter.left += dx;
  letter.top += dy;
  ui::ShowLetter(w, k);
  const int arriving = (k + n - 1) % n;  // the edge arriving here
  w.state.edges[k].x1 = v.vertexX[k];
  w.state.edges[k].y1 = v.vertexY[k];
  w.state.edges[arriving].x2 = v.vertexX[k];
  w.state.edges[arriving].y2 = v.vertexY[k];
  ui::ShowEdge(w, k);
  ui::ShowEdge(w, arriving);

  if (w.state.modes.keepTrail) {
    ui::RefreshAngles(w);  // "nonClear" keeps the trail of wedges: every step paints its own
  } else {
    // The bitmap is cleared and the wedges painted from the state alone, so only the last step
    // before a frame needs to paint them.
    ui::RecomputeAngles(w);
    surface.redrawLater([&w] {
      w.surface->bitmap().clear();
      ui::PaintWedges(w);
    });
  }
  if (w.state.modes.auxLines) PlaceAuxiliaryLines(w);  // the vertex's line follows it
}

}  // namespace tools

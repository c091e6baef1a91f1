#include "tools/vertex_drag.h"

#include <cmath>

#include "board/angles.h"
#include "geometry/letter_place.h"
#include "render/angle_marks.h"
#include "tools/auxiliary_lines.h"

namespace tools {

void GrabVertex(board::WindowState& state, float x, float y, float reach) {
  const auto& v = state.vertices;
  state.gesture.dragVertex = 0;
  for (int i = 0; i < v.vertexCount; ++i) {
    if (std::abs(x - v.vertexX[i]) <= reach && std::abs(y - v.vertexY[i]) <= reach) {
      state.gesture.dragVertex = i + 1;
    }
  }
}

board::LetterCorner LetterPlace(float x, float y) {
  const float left = x <= 400 ? x - 40 : (x < 450 ? x - 20 : x);
  const float top = y <= 300 ? y - 30 : (y < 350 ? y - 10 : y + 10);
  return {left, top};
}

void PlaceVertexLetter(board::WindowState& state, int i) {
  const auto& v = state.vertices;
  const board::LetterCorner rule = LetterPlace(v.vertexX[i], v.vertexY[i]);
  const geometry::Corner place =
      geometry::PlaceLetter(v, i, {rule.left, rule.top},
                            render::WedgeRadius(state.angles.captions[i]), geometry::LetterBox{});
  state.letters[i] = {float(place.left), float(place.top)};
}

void ResetPolygon(board::WindowState& state) {
  const int n = state.vertices.vertexCount;
  const auto& x = state.vertices.vertexX;
  const auto& y = state.vertices.vertexY;
  state.gesture.dragVertex = 0;
  for (int i = 0; i < n; ++i) {
    state.edges[i] = {x[i], y[i], x[i + 1], y[i + 1]};
    PlaceVertexLetter(state, i);
  }
}

void DragVertexStep(board::Board& b, float x, float y) {
  MoveDraggedVertex(b.state, x, y);
  FollowDraggedVertex(b);
}

void MoveDraggedVertex(board::WindowState& s, float x, float y) {
  auto& v = s.vertices;
  const int n = v.vertexCount;
  const int k = s.gesture.dragVertex - 1;
  const float dx = x - s.gesture.lastX;
  const float dy = y - s.gesture.lastY;

  // The diagonals' proof starts from the vertex the pupil moved; a step that moves nothing
  // changes nothing.
  if (dx != 0 || dy != 0) s.proofs.fanVertex = k;
  v.vertexX[k] += dx;
  v.vertexY[k] += dy;
  v.vertexX[n] = v.vertexX[0];  // the closing copy, whichever vertex moved
  v.vertexY[n] = v.vertexY[0];

  // The letter keeps its offset from the vertex while the vertex moves; it is placed again when
  // the drag ends (PlaceVertexLetter).
  board::LetterCorner& letter = s.letters[k];
  letter.left += dx;
  letter.top += dy;
  const int arriving = (k + n - 1) % n;  // the edge arriving here
  s.edges[k].x1 = v.vertexX[k];
  s.edges[k].y1 = v.vertexY[k];
  s.edges[arriving].x2 = v.vertexX[k];
  s.edges[arriving].y2 = v.vertexY[k];
}

void FollowDraggedVertex(board::Board& b) {
  board::WindowState& s = b.state;
  if (s.modes.keepTrail) {
    board::RefreshAngles(b);  // "nonClear" keeps the trail of wedges: every step paints its own
  } else {
    // The bitmap is cleared and the wedges painted from the state alone, so only the last step
    // before a frame needs to paint them.
    board::RecomputeAngles(s);
    b.canvas.redrawLater([&state = b.state, &canvas = b.canvas] {
      canvas.bitmap().clear();
      board::PaintWedges(state, canvas.bitmap());
    });
  }
  if (s.modes.auxLines) PlaceAuxiliaryLines(s);  // the vertex's line follows it
}

bool DragMeetsNeighbour(const board::WindowState& s, float x, float y) {
  const auto& v = s.vertices;
  const int n = v.vertexCount;
  const int k = s.gesture.dragVertex - 1;
  // The same arithmetic as the move's, so the same floats.
  const float toX = v.vertexX[k] + (x - s.gesture.lastX);
  const float toY = v.vertexY[k] + (y - s.gesture.lastY);
  for (const int neighbour : {(k + n - 1) % n, (k + 1) % n}) {
    if (toX == v.vertexX[neighbour] && toY == v.vertexY[neighbour]) return true;
  }
  return false;
}

}  // namespace tools

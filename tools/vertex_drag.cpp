#include "tools/vertex_drag.h"

#include <algorithm>
#include <cmath>

#include "board/angles.h"
#include "geometry/letter_place.h"
#include "render/angle_marks.h"
#include "render/surface.h"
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

namespace {

constexpr float kRight = render::Surface::kWidth - 1;
constexpr float kBottom = render::Surface::kHeight - 1;
constexpr geometry::BoxSize kBoard{render::Surface::kWidth, render::Surface::kHeight};

// Whether (x, y) is a pixel of the board, where the keys and a catch bring a vertex.
bool OnBoard(float x, float y) {
  return x >= 0 && x <= kRight && y >= 0 && y <= kBottom;  // a NaN is on no board
}

}  // namespace

bool CatchVertexByLetter(board::Board& b, float x, float y) {
  board::WindowState& s = b.state;
  auto& v = s.vertices;
  int caught = -1;
  for (int i = 0; i < v.vertexCount; ++i) {
    if (OnBoard(v.vertexX[i], v.vertexY[i])) continue;
    if (!std::isfinite(v.vertexX[i]) || !std::isfinite(v.vertexY[i])) continue;
    const geometry::Corner shown = geometry::LetterOnBoard({s.letters[i].left, s.letters[i].top},
                                                           geometry::kLetterSize, kBoard);
    if (x >= shown.left && x < shown.left + geometry::kLetterSize.width && y >= shown.top &&
        y < shown.top + geometry::kLetterSize.height) {
      caught = i;
    }
  }
  if (caught < 0) return false;
  const float toX = std::clamp(v.vertexX[caught], 0.0f, kRight);
  const float toY = std::clamp(v.vertexY[caught], 0.0f, kBottom);
  s.gesture.dragVertex = caught + 1;
  // One move from where it is to there. From far off the difference of a float step is not
  // exact: the moves that follow make up the rest, each far smaller.
  for (int step = 0; step < 4 && (v.vertexX[caught] != toX || v.vertexY[caught] != toY); ++step) {
    MoveVertexBy(s, caught, toX - v.vertexX[caught], toY - v.vertexY[caught]);
  }
  FollowDraggedVertex(b);
  return true;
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
  const board::Gesture& g = b.state.gesture;
  MoveVertexStep(b, g.dragVertex - 1, x - g.lastX, y - g.lastY);
}

void MoveDraggedVertex(board::WindowState& s, float x, float y) {
  MoveVertexBy(s, s.gesture.dragVertex - 1, x - s.gesture.lastX, y - s.gesture.lastY);
}

void MoveVertexStep(board::Board& b, int k, float dx, float dy) {
  MoveVertexBy(b.state, k, dx, dy);
  FollowDraggedVertex(b);
}

void MoveVertexBy(board::WindowState& s, int k, float dx, float dy) {
  auto& v = s.vertices;
  const int n = v.vertexCount;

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

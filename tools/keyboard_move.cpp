#include "tools/keyboard_move.h"

#include <algorithm>
#include <cmath>

#include "render/surface.h"
#include "tools/auxiliary_lines.h"
#include "tools/vertex_drag.h"

namespace tools {
namespace {

constexpr float kGridPitch = 25;
constexpr float kSmallStep = 1;
constexpr float kLargeStep = 10;
constexpr float kRight = render::Surface::kWidth - 1;
constexpr float kBottom = render::Surface::kHeight - 1;

// The next grid line after `v` going up (+1) or down (-1) the axis.
float NextGridLine(float v, int sign) {
  const float cell = v / kGridPitch;
  const float line = sign > 0 ? std::floor(cell) + 1 : std::ceil(cell) - 1;
  return line * kGridPitch;
}

}  // namespace

std::vector<int> KeyItems(const board::WindowState& state) {
  std::vector<int> items;
  if (state.modes.tool == board::Tool::None) {
    for (int i = 0; i < state.vertices.vertexCount; ++i) items.push_back(i);
  }
  if (state.modes.auxLines) items.push_back(kPointPItem);
  return items;
}

bool CanMoveByKeys(const board::WindowState& state, int item) {
  const std::vector<int> items = KeyItems(state);
  return std::find(items.begin(), items.end(), item) != items.end();
}

BoardPoint ItemPlace(const board::WindowState& state, int item) {
  if (item == kPointPItem) return {state.pointP.x, state.pointP.y};
  return {state.vertices.vertexX[item], state.vertices.vertexY[item]};
}

BoardPoint KeyStepTarget(const board::WindowState& state, BoardPoint from, KeyDirection direction,
                         bool large) {
  const bool horizontal = direction == KeyDirection::Left || direction == KeyDirection::Right;
  const int sign = direction == KeyDirection::Right || direction == KeyDirection::Down ? 1 : -1;
  BoardPoint to = from;
  float& along = horizontal ? to.x : to.y;
  if (large) {
    along += sign * kLargeStep;
  } else if (state.modes.grid) {
    along = NextGridLine(along, sign);
  } else {
    along += sign * kSmallStep;
  }
  // NaN stays out of the comparisons below; a vertex that far gone comes to the board's corner.
  if (!std::isfinite(to.x)) to.x = 0;
  if (!std::isfinite(to.y)) to.y = 0;
  to.x = std::clamp(to.x, 0.0f, kRight);
  to.y = std::clamp(to.y, 0.0f, kBottom);
  return to;
}

void MoveItemTo(board::Board& b, int item, BoardPoint to) {
  if (!CanMoveByKeys(b.state, item)) return;
  const BoardPoint from = ItemPlace(b.state, item);
  if (to == from) return;  // at the board's edge: no step, as no pointer moved
  // The move a drag from the item's place to `to` makes: the same difference, the same floats.
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  if (item == kPointPItem) {
    MovePointPStep(b, dx, dy);
  } else {
    MoveVertexStep(b, item, dx, dy);
  }
}

void MoveItemByKey(board::Board& b, int item, KeyDirection direction, bool large) {
  if (!CanMoveByKeys(b.state, item)) return;
  MoveItemTo(b, item, KeyStepTarget(b.state, ItemPlace(b.state, item), direction, large));
}

}  // namespace tools

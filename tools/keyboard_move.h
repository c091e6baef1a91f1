#pragma once
// Moving a vertex or Ｐ by the keys, by the same steps a drag takes.
//
// What the keys can move is what a press could grab: the vertices while neither the memo pen nor
// the straight-line tool is on, and Ｐ while the auxiliary lines are. A key move performs exactly
// one drag step of the item, from where it is to where the key puts it (its letter, its edges,
// the angles, the wedges or their trail, the auxiliary lines), and leaves the pointer's gesture
// as it was: a key never starts a drag that the next move of the mouse would go on with.
//
// Where a key puts the item, in surface pixels (the grid's lines are 25 pixels apart):
//   arrow             1 pixel; with 方眼 on, to the next grid line that way
//   Shift + arrow     10 pixels
// and never beyond the board: a step that would leave it stops at its edge, and an item that is
// beyond it already (dragged under the panel) comes onto the board's nearest point by any arrow.

#include <vector>

#include "board/board.h"

namespace tools {

// The items the keys pick: vertices 0..7, and Ｐ.
inline constexpr int kPointPItem = 8;

// The items that can be moved now, in the order Tab takes them: the vertices Ａ.. of the polygon,
// then Ｐ.
std::vector<int> KeyItems(const board::WindowState& state);
bool CanMoveByKeys(const board::WindowState& state, int item);

// Where the item is, in surface pixels.
struct BoardPoint {
  float x = 0, y = 0;

  bool operator==(const BoardPoint&) const = default;
};
BoardPoint ItemPlace(const board::WindowState& state, int item);

enum class KeyDirection { Left, Right, Up, Down };

// Where one key puts an item that stands at `from`.
BoardPoint KeyStepTarget(const board::WindowState& state, BoardPoint from, KeyDirection direction,
                         bool large);

// One drag step of `item` to `to`. Does nothing when the item cannot be moved now.
void MoveItemTo(board::Board& b, int item, BoardPoint to);

// One key's move of `item`.
void MoveItemByKey(board::Board& b, int item, KeyDirection direction, bool large);

}  // namespace tools

#pragma once
// The angles in words a Japanese voice speaks at its default punctuation level, which drops the
// signs ∠ and °: "∠Ａ 98度", "合計 540度", "頂点Ａ 98度". The ∠ stays for a reader that shows it
// (a braille line, the screen reader's review), the 度 is what is heard.

#include <QString>

#include "board/state.h"

namespace ui {

// The full-width letter of vertex k (0..7): Ａ..Ｈ, Ｄ included (the board shows it half-width).
QString VertexLetter(int k);

// An angle's value as the readout shows it, without its leading blank, with 度: "98度".
QString SpokenValue(const std::string& caption);

// "∠Ａ 98度" for rows 0..7, "合計 540度" for the total's row (8).
QString SpokenRow(const board::WindowState& state, int row);

// The vertex as an object of the board: "頂点Ａ 98度"; Ｐ (item 8): "点Ｐ".
QString SpokenItem(const board::WindowState& state, int item);

// What changed in the angles from `before` to `now`, for one utterance: after a move, the moved
// vertex's angle and the total first, then each other angle that changed ("∠Ａ 97度 合計 540度
// ∠Ｂ 116度"); after a change of the polygon's shape, the shape and its total ("六角形 合計
// 720度"); the moved vertex -1 when none moved. Empty when no angle changed.
QString AngleNews(const board::WindowState& before, const board::WindowState& now, int moved);

// Where Ｐ stands, in the board's pixels from its top left corner: "横 120 縦 80".
QString SpokenPlace(const board::PointP& p);

// What a move of `item` (a vertex 0..7, tools::kPointPItem, -1 for none in particular) did, for
// one utterance: the angles' news as AngleNews has it; when no angle changed, the moved vertex
// and its angle ("頂点Ａ 98度"), or Ｐ and its place ("点Ｐ 横 120 縦 80"). Empty only when no
// item is named and no angle changed.
QString MoveNews(const board::WindowState& before, const board::WindowState& now, int item);

// What one step of the history did, from `before` to `now`, for an undo or redo to name: a
// change of shape as ShapeNews; the move of one vertex named and its news ("頂点Ａの移動 ∠Ａ 98度
// 合計 540度 ∠Ｂ 115度"; its angle alone when none changed); several vertices moved: the angles
// that changed; Ｐ's move ("点Ｐの移動 横 120 縦 80"); then the views and tools switched
// (ModeNews). Empty when none of these changed (a line, the writing).
QString StepNews(const board::WindowState& before, const board::WindowState& now);

// The polygon's shape and its total: "六角形 合計 720度".
QString ShapeNews(const board::WindowState& state);

// The views and tools whose switching an undo or redo names when no angle changed
// ("角度を表示 オフ"); empty when none of them changed.
QString ModeNews(const board::WindowState& before, const board::WindowState& now);

}  // namespace ui

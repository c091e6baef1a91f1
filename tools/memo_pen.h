#pragma once
// The memo pen: five colours in two widths, and two erasers (wide white pens whose footprint a
// grey ring shows around the pointer). Strokes go into the surface's bitmap, under every
// overlay.

#include <array>

#include "board/board.h"

namespace tools {

// One pen option: its caption, whether it sits in the thick (太字) row, its palette colour, the
// draw width in pixels, and for an eraser the width of its ring's box (0 for a pen).
struct PenRow {
  const char* caption;
  bool thick;
  int colour;
  int width;
  int eraserSize;
};

// Row i is pen option i. Thin pens are 3 wide, thick ones 6; the erasers paint white.
inline constexpr std::array<PenRow, 12> kPens{{
    {"赤", false, 12, 3, 0},
    {"黄", false, 14, 3, 0},
    {"青", false, 9, 3, 0},
    {"消しゴム", false, 15, 15, 15},
    {"赤", true, 12, 6, 0},
    {"黄", true, 14, 6, 0},
    {"青", true, 9, 6, 0},
    {"消しゴム", true, 15, 25, 25},
    {"緑", false, 10, 3, 0},
    {"紫", false, 13, 3, 0},
    {"緑", true, 10, 6, 0},
    {"紫", true, 13, 6, 0},
}};

// Click of メモ: switches the memo mode on (always with the thin red pen) or off. Either way
// the straight-line tool ends; the auxiliary lines stay on underneath.
void OnMemoButtonClicked(board::Board& b);

// Pen option i becomes the selected one of the seventeen options, and its click runs: a click on
// it, or the program choosing it.
void SelectPen(board::Board& b, int index);
// Click of pen option i (0..kPens.size() - 1): applies row i of kPens.
void OnPenChosen(board::Board& b, int index);

// The memo pen at the reset: off, its options disabled, the eraser's ring hidden.
void ResetMemoPen(board::WindowState& state);

void HideEraserRing(board::WindowState& state);
// The ring's box is centred on the pointer on every move, shown or not.
void CentreEraserRing(board::WindowState& state, float x, float y);

// The pen's branches of the pointer handlers.
void PenDown(board::WindowState& state);
void PenStroke(board::Board& b, float x, float y);  // from the last pointer position to (x, y)
void PenUp(board::WindowState& state);

}  // namespace tools

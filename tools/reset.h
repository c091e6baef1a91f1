#pragma once
// The startup, the initial-screen reset and the choice of a shape: the whole board set back, each
// tool by its own reset, in a fixed order.

#include <string_view>

#include "board/board.h"

namespace tools {

// The board of a new start: the pentagon, the pens' and lines' colours, then the reset.
void StartUp(board::Board& b);

// The initial-screen reset (初期画面): clears the surface, switches every tool and the grid off,
// empties the line slots, puts Ｐ back, redraws the angles and takes the printed name off the
// board. Keeps the vertices where they are.
void ResetScreen(board::Board& b);

// A shape chosen in the list by its text: a text that names a shape loads its preset polygon;
// either way the screen is reset.
void ChooseShape(board::Board& b, std::string_view text);

}  // namespace tools

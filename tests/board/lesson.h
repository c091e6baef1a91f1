#pragma once
// A window's board without a window: the state and the canvas the tools work on, driven as the
// pointer drives them, and the board a save would take of it.

#include <QString>

#include "board/board_file.h"
#include "tools/pointer.h"
#include "tools/reset.h"

namespace board_testing {

struct Lesson {
  board::WindowState state;
  render::Canvas canvas;
  board::Board board{state, canvas};

  Lesson() { tools::StartUp(board); }
  void press(float x, float y) { tools::MouseDown(board, {board::PointerButton::Left, x, y}); }
  void move(float x, float y) { tools::MouseMove(board, {board::PointerButton::None, x, y}); }
  void release(float x, float y) { tools::MouseUp(board, {board::PointerButton::Left, x, y}); }
  void drag(float x1, float y1, float x2, float y2) {
    press(x1, y1);
    move((x1 + x2) / 2, (y1 + y2) / 2 + 7);
    move(x2, y2);
    release(x2, y2);
  }
  board::SavedBoard saved(const QString& name = {}) {
    board::WindowState named = state;
    named.printedName = name;
    return board::TakeBoard(named, canvas.bitmap());
  }
};

}  // namespace board_testing

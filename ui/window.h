#pragma once
// The main window's parts: its state as plain values, the bitmap it draws on, and the controls
// that show them.
//
// The state is the window's only truth. The tools change it (and the bitmap); ui::Show then
// writes every control and overlay from it, with the controls' signals blocked, so a control the
// program changes runs no handler and nothing is ever read back from a control.

#include <array>
#include <optional>

#include "board/state.h"
#include "render/canvas.h"
#include "tools/memo_pen.h"
#include "tools/straight_line.h"
#include "ui/proof_panel.h"
#include "ui/readout_row.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {

class DrawingSurface;

// The window (app/main_window) builds the controls and owns this.
struct Window {
  board::WindowState state;
  render::Canvas canvas;

  // Controls.
  QPushButton* resetButton = nullptr;     // 初期画面
  QPushButton* quitButton = nullptr;      // 終了
  QPushButton* memoButton = nullptr;      // メモ
  QPushButton* gridButton = nullptr;      // 方眼
  QPushButton* lineButton = nullptr;      // 直線
  QPushButton* printButton = nullptr;     // 印刷
  QPushButton* auxLinesButton = nullptr;  // 補助線
  QComboBox* shapeList = nullptr;
  std::array<QCheckBox*, std::tuple_size_v<decltype(board::LineSlots::inUse)>> slotBoxes{};
  std::array<QCheckBox*, 2> readoutBoxes{};                     // angle, ANGLE
  QCheckBox* nonClearBox = nullptr;                             // nonClear
  std::array<QRadioButton*, tools::kPens.size()> penOptions{};  // memo pens and erasers
  std::array<QRadioButton*, tools::kLineColours.size()> lineColourOptions{};
  QLabel* titleLabel = nullptr;
  std::array<QLabel*, 2> penWidthLabels{};  // 太字, 細字
  Readout readout;
  DrawingSurface* surface = nullptr;
  ProofPanel proofPanel;
  QCheckBox* projectorBox = nullptr;  // the view for the back of the room

  // The state as ui::Show last showed it, so that a part of the screen whose state did not
  // change is not written again. Nothing that the screen shows is kept here alone.
  std::optional<board::WindowState> shown;

  // The vertex (0..7) or Ｐ (tools::kPointPItem) that the keys move, -1 for none. It is where
  // the keyboard is inside the board, as the focus is: no part of the board's state, never
  // saved or undone, and -1 whenever the board has not the focus.
  int keyPick = -1;
};

}  // namespace ui

#pragma once
// The main window's parts: its state as plain values and its controls.
//
// Controls that the program changes itself run their click handlers at once, nested, exactly as
// for a user's click: option buttons and check boxes are wired to their toggled() signal, which
// Qt emits synchronously for programmatic changes too.

#include <array>
#include <functional>

#include "ui/readout_row.h"
#include "ui/window_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {

class DrawingSurface;

// The window's state and the controls that show it. The window (app/main_window) builds the
// controls and owns this; the readout, the grid, printing and the tools work on it.
struct Window {
  WindowState state;

  // Controls.
  QPushButton* resetButton = nullptr;     // 初期画面
  QPushButton* quitButton = nullptr;      // 終了
  QPushButton* memoButton = nullptr;      // メモ
  QPushButton* gridButton = nullptr;      // 方眼
  QPushButton* lineButton = nullptr;      // 直線
  QPushButton* printButton = nullptr;     // 印刷
  QPushButton* auxLinesButton = nullptr;  // 補助線
  QComboBox* shapeList = nullptr;
  std::array<QCheckBox*, 8> slotBoxes{};             // line slots
  std::array<QCheckBox*, 2> readoutBoxes{};          // angle, ANGLE
  QCheckBox* nonClearBox = nullptr;                  // nonClear
  std::array<QRadioButton*, 12> penOptions{};        // memo pens and erasers
  std::array<QRadioButton*, 5> lineColourOptions{};  // line colours
  QLabel* titleLabel = nullptr;
  std::array<QLabel*, 2> penWidthLabels{};  // 太字, 細字
  Readout readout;
  DrawingSurface* surface = nullptr;
};

// The surface shows the state's line ends and letter corners: each call sets the overlay object
// from the state (repainting only when it moved).
void ShowEdge(Window& window, int index);
void ShowSlotLine(Window& window, int index);
void ShowLetter(Window& window, int index);
void ShowPointPLetter(Window& window);

// Sets or clears the bold font that shows a tool or view is on.
void SetBold(QPushButton* button, bool bold);
// Selects the option button as a click would: selecting it runs `click` through its toggle, and
// when it is selected already, `click` runs all the same.
void SelectOption(QRadioButton* option, const std::function<void()>& click);

}  // namespace ui

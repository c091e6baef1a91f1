#pragma once
// The main window's state: its form-level variables and its controls under their window names.
//
// Everything lives here for as long as the window does. The window (app/form1) builds the
// controls and owns this; the readout, the grid, printing and the tools work on it.
//
// Flags are 0 or 1. Controls that the program changes itself run their click handlers at once,
// nested, exactly as for a user's click: option buttons and check boxes are wired to their
// toggled() signal, which Qt emits synchronously for programmatic changes too.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cstdint>
#include <functional>

#include "geometry/angles.h"
#include "geometry/polygon.h"
#include "ui/drawing_surface.h"
#include "ui/readout_row.h"

namespace ui {

struct Window {
  // The polygon and its angles.
  geometry::VertexTable vertices;
  geometry::AngleTable angles;

  // The point P of the auxiliary lines.
  float pointPX = 0;
  float pointPY = 0;

  int lineSlot = 0;  // 1-based slot of the next straight line; 0 = none free
  int memoMode = 0;
  int penDown = 0;
  int lineMode = 0;
  int lineDrawing = 0;
  std::int16_t dragVertex = 0;  // 1-based vertex being dragged; 0 = none
  int penColor = 0;             // palette index
  int lineColor = 0;            // palette index
  int gridShown = 0;
  int auxMode = 0;
  int auxDragging = 0;
  int angleShown = 0;
  int totalShown = 0;
  float lastX = 0;  // the last pointer position on the surface
  float lastY = 0;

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

// Sets or clears the bold font that shows a tool or view is on.
void SetBold(QPushButton* button, bool bold);
// Selects the option button as a click would: selecting it runs `click` through its toggle, and
// when it is selected already, `click` runs all the same.
void SelectOption(QRadioButton* option, const std::function<void()>& click);

}  // namespace ui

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
#include "ui/gamen.h"

namespace ui {

struct Form {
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
  QPushButton* Command1 = nullptr;  // 初期画面
  QPushButton* Command2 = nullptr;  // 終了
  QPushButton* Command3 = nullptr;  // メモ
  QPushButton* Command4 = nullptr;  // 方眼
  QPushButton* Command5 = nullptr;  // 直線
  QPushButton* Command6 = nullptr;  // 印刷
  QPushButton* Command7 = nullptr;  // 補助線
  QComboBox* Combo1 = nullptr;
  std::array<QCheckBox*, 8> Check1{};       // line slots
  std::array<QCheckBox*, 2> Check2{};       // angle, ANGLE
  QCheckBox* Check3 = nullptr;              // nonClear
  std::array<QRadioButton*, 12> Option1{};  // memo pens and erasers
  std::array<QRadioButton*, 5> Option2{};   // line colours
  QLabel* Label1 = nullptr;
  std::array<QLabel*, 9> Label3{};  // readout names
  std::array<QLabel*, 2> Label4{};  // 太字, 細字
  std::array<QLabel*, 9> Label5{};  // readout values
  std::array<QLabel*, 9> Label6{};  // readout degree signs
  Gamen* gamen = nullptr;
};

// Sets or clears the bold font that shows a tool or view is on.
void SetBold(QPushButton* button, bool bold);
// Selects the option button as a click would: selecting it runs `click` through its toggle, and
// when it is selected already, `click` runs all the same.
void SelectOption(QRadioButton* option, const std::function<void()>& click);

}  // namespace ui

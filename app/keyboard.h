#pragma once
// The window from the keyboard alone: every button, box and option, and the board, takes the
// focus by Tab (never by a click or a touch, so the pointer leaves the focus where it was; the
// shape list alone takes it from the click that opens it, and gives it to the board after a
// choice), the focus goes round in the order the controls stand on the screen, Space and Return
// act as a click, the arrows go from one option of a group to the next and move nothing else but
// the board's picked vertex, and a ring shows where the focus is.

#include <QWidget>
#include <vector>

#include "ui/window.h"

namespace ui {
class FocusRing;
}

namespace app {

// The controls in the order Tab takes them: the tool strip from left to right (直線, the line
// colours above the slot boxes, メモ, the thick pens above the thin ones, 初期画面), the board,
// then the panel from the top down (補助線, 方眼, the shape list, angle, ANGLE, nonClear, 印刷,
// 終了).
std::vector<QWidget*> TabOrder(const ui::Window& w);

// Sets the focus policies, the Tab order and the keys of every control of `window`, and makes
// its focus ring.
ui::FocusRing* SetUpKeyboard(QWidget& window, const ui::Window& w);

}  // namespace app

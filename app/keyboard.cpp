#include "app/keyboard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/drawing_surface.h"
#include "ui/focus_ring.h"

namespace app {
namespace {

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The keys of the buttons, boxes and options. Return and Enter click the one that has the focus,
// as Space does; Qt's buttons outside a dialog take Space alone. The arrows go from one option
// of the group to the next, and nowhere from a button or a box: Qt's would pass the focus on as
// Tab does, so that a presenter remote's arrows would walk it onto the board and there pick Ａ
// and move it.
class ButtonKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsArrow(key->key())) return !button->autoExclusive();
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat()) {
      return false;
    }
    if (!button->isEnabled()) return false;
    button->click();
    return true;
  }
};

// A row of options in the order they stand, left to right.
template <std::size_t N>
std::vector<QWidget*> RowOf(const std::array<QRadioButton*, N>& options, int top) {
  std::vector<QWidget*> row;
  for (QRadioButton* option : options) {
    if (option->y() == top) row.push_back(option);
  }
  std::sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  return row;
}

}  // namespace

std::vector<QWidget*> TabOrder(const ui::Window& w) {
  std::vector<QWidget*> order{w.lineButton};
  const int colourTop = w.lineColourOptions.front()->y();
  for (QWidget* colour : RowOf(w.lineColourOptions, colourTop)) order.push_back(colour);
  for (QCheckBox* box : w.slotBoxes) order.push_back(box);
  order.push_back(w.memoButton);
  int thickTop = w.penOptions.front()->y(), thinTop = thickTop;
  for (QRadioButton* pen : w.penOptions) {
    thickTop = std::min(thickTop, pen->y());
    thinTop = std::max(thinTop, pen->y());
  }
  for (QWidget* pen : RowOf(w.penOptions, thickTop)) order.push_back(pen);
  for (QWidget* pen : RowOf(w.penOptions, thinTop)) order.push_back(pen);
  order.insert(order.end(),
               {w.resetButton, w.surface, w.proofPanel.diagonalsBox, w.proofPanel.fromPBox,
                w.auxLinesButton, w.gridButton, w.shapeList, w.readoutBoxes[0], w.readoutBoxes[1],
                w.nonClearBox, w.projectorBox, w.printButton, w.quitButton});
  return order;
}

ui::FocusRing* SetUpKeyboard(QWidget& window, const ui::Window& w) {
  auto* buttonKeys = new ButtonKeys(&window);
  const std::vector<QWidget*> order = TabOrder(w);
  for (QWidget* control : order) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      // By Tab only, as the board: a click leaves the focus where it was.
      button->setFocusPolicy(Qt::TabFocus);
      button->installEventFilter(buttonKeys);
    }
  }
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  return new ui::FocusRing(&window);
}

}  // namespace app

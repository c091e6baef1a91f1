#pragma once
// The shape list: a drop-down list whose closed box a stray key or wheel notch cannot change.
//
// Choosing a shape resets the board, so while the list is closed it changes its entry only
// through its popup: the wheel, the arrow and paging keys, Home, End and typed text change
// nothing (a presenter remote sends PageDown and PageUp; a mouse wheel is brushed in passing).
// Space, Alt+Down, Alt+Up and F4 open the popup, where the keys, the wheel and the mouse work as
// in any list and a choice emits activated() as usual. Every other key goes on to the window and
// its shortcuts, as from a control that takes no keys.
//
// After each choice the keyboard focus leaves the list for the widget named with
// setFocusAfterChoice(), so that the next key meant for the board never reaches the list. The
// open popup keeps all its keys: Escape closes it and no shortcut of the window's fires.

#include <QComboBox>
#include <QPointer>

namespace ui {

class ShapeList : public QComboBox {
 public:
  explicit ShapeList(QWidget* parent = nullptr);

  // The widget that takes the keyboard focus after each choice; with none, the list just gives
  // its focus up.
  void setFocusAfterChoice(QWidget* widget) { focusAfterChoice_ = widget; }

  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isOpen() const;
  void leaveFocus();

  QPointer<QWidget> focusAfterChoice_;
};

}  // namespace ui

#include "ui/shape_list.h"

#include <QAbstractItemView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWheelEvent>

namespace ui {

namespace {

// Space, Alt+Down, Alt+Up and F4, as the list boxes of other desktops open.
bool OpensPopup(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
      return (mods & ~Qt::ShiftModifier) == Qt::NoModifier;
    case Qt::Key_F4:
      return mods == Qt::NoModifier;
    case Qt::Key_Up:
    case Qt::Key_Down:
      return mods == Qt::AltModifier;
    default:
      return false;
  }
}

}  // namespace

ShapeList::ShapeList(QWidget* parent) : QComboBox(parent) {
  // QComboBox takes the focus on a wheel notch; a notch that does nothing takes nothing.
  setFocusPolicy(Qt::StrongFocus);
  // Connected before any handler of the window's, so the focus has moved by the time the
  // shape choice runs.
  connect(this, &QComboBox::activated, this, [this] { leaveFocus(); });
}

bool ShapeList::isOpen() const {
  return view() != nullptr && view()->isVisible();
}

void ShapeList::leaveFocus() {
  if (focusAfterChoice_ != nullptr) {
    focusAfterChoice_->setFocus(Qt::OtherFocusReason);
  } else {
    clearFocus();
  }
}

void ShapeList::keyPressEvent(QKeyEvent* event) {
  if (isEditable()) {
    QComboBox::keyPressEvent(event);
    return;
  }
  if (OpensPopup(*event)) {
    showPopup();
    event->accept();
    return;
  }
  // QComboBox would step to another entry on the arrows, PageUp, PageDown, Home and End, and
  // search on typed text, each emitting activated. None of them is the closed list's: they go
  // on to the window, as from any other control. (The open popup's keys never come here: its
  // list view takes them, searching and moving as usual.)
  event->ignore();
}

void ShapeList::showPopup() {
  // Installed again on every opening: the view may have been replaced, and the filter must come
  // before the popup's own.
  if (view() != nullptr) view()->installEventFilter(this);
  QComboBox::showPopup();
}

bool ShapeList::eventFilter(QObject* watched, QEvent* event) {
  // The open popup keeps its keys. Qt's popup closes on Escape, Return and Enter while the key
  // is still offered to the shortcuts, and leaves it unclaimed, so the window's shortcut for the
  // same key (Escape leaves full screen) would fire as well. Claimed here, before the popup's
  // own filter; the popup goes on to handle the key as before.
  if (watched == view() && event->type() == QEvent::ShortcutOverride && isOpen()) {
    event->accept();
  }
  return QComboBox::eventFilter(watched, event);
}

void ShapeList::wheelEvent(QWheelEvent* event) {
  if (isOpen() || isEditable()) {
    QComboBox::wheelEvent(event);
    return;
  }
  event->ignore();
}

void ShapeList::inputMethodEvent(QInputMethodEvent* event) {
  // An input method's committed text would search and select as typed text does.
  if (isEditable()) {
    QComboBox::inputMethodEvent(event);
    return;
  }
  event->ignore();
}

}  // namespace ui

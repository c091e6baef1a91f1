#include "ui/focus_ring.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace ui {
namespace {

// Dark blue on the window's light green and on the white board, with a white line inside it
// that keeps it apart from a dark control.
const QColor kRingColour(0, 40, 200);

// A modifier pressed on its way to a shortcut (Ctrl+Z) is no use of the keyboard yet.
bool IsModifier(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

}  // namespace

FocusRing::FocusRing(QWidget* window) : QWidget(window), window_(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this] { follow(); });
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool shortcut =
          (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) !=
          Qt::NoModifier;
      // Keys inside a popup (the open shape list) belong to the popup, not to this window.
      const auto* to = qobject_cast<QWidget*>(watched);
      const bool here =
          to != nullptr && to == QApplication::focusWidget() && to->window() == window_;
      if (!keyboard_ && !shortcut && !IsModifier(key->key()) && here) {
        keyboard_ = true;
        follow();
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
      if (keyboard_) {
        keyboard_ = false;
        follow();
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched == target_) follow();
      break;
    default:
      break;
  }
  return false;
}

void FocusRing::follow() {
  QWidget* focused = QApplication::focusWidget();
  const bool ours = focused != nullptr && focused != window_ && window_->isAncestorOf(focused);
  if (focused != target_) target_ = ours ? focused : nullptr;
  if (!keyboard_ || target_ == nullptr || !target_->isVisible()) {
    hide();
    return;
  }
  const int reach = kGap + kThickness;
  const QRect around(target_->mapTo(window_, QPoint(0, 0)), target_->size());
  const QRect outer = around.adjusted(-reach, -reach, reach, reach);
  setGeometry(outer);
  const QRect inside = rect().adjusted(reach, reach, -reach, -reach);
  setMask(QRegion(rect()).subtracted(QRegion(inside.adjusted(-kGap, -kGap, kGap, kGap))));
  raise();
  show();
  update();
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect band = rect().adjusted(0, 0, -1, -1);
  p.setPen(Qt::NoPen);
  p.setBrush(kRingColour);
  p.drawRect(rect());
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 1));
  p.drawRect(band.adjusted(kThickness - 1, kThickness - 1, 1 - kThickness, 1 - kThickness));
}

}  // namespace ui

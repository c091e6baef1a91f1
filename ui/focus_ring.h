#pragma once
// A thick ring around the control that has the keyboard focus, to be seen from the back of a
// classroom on a projector.
//
// The ring shows only while the keyboard is in use: from a key pressed without Ctrl, Alt or Meta
// until the next press of the pointer, as a browser shows its focus only to the keyboard. A
// class working with the mouse sees the window exactly as before, and so does every picture of
// it taken then. The ring is a child of the window that lies above the controls and takes no
// pointer; it covers only its own band, so nothing under its middle is painted again for it.

#include <QPointer>
#include <QWidget>

namespace ui {

class FocusRing : public QWidget {
 public:
  // Watches the focus inside `window`, whose child the ring becomes.
  explicit FocusRing(QWidget* window);

  // The control the ring stands around, or null while it is hidden.
  QWidget* target() const { return isVisible() ? target_.data() : nullptr; }

  // How far the ring lies outside its control, and how thick it is, in window pixels.
  static constexpr int kGap = 1;
  static constexpr int kThickness = 4;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow();

  QWidget* window_;
  QPointer<QWidget> target_;
  bool keyboard_ = false;  // the keyboard was used since the pointer last pressed
};

}  // namespace ui

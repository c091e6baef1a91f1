#pragma once
// Drives the real main window on the offscreen platform: clicks on its controls and choices in
// its list, as a user makes them.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "app/main_window.h"
#include "geometry/angles.h"

namespace testing_support {

inline void Click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Opens the list and clicks the entry with the given text.
inline bool Choose(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  if (index < 0) return false;
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  if (!QTest::qWaitForWindowExposed(view->window())) return false;
  const QRect item = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  return combo->currentIndex() == index && !view->isVisible();
}

}  // namespace testing_support

namespace testing_support {

// Real mouse events on the drawing surface, in surface pixels.
inline void Press(QWidget* surface, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(surface, button, {}, at);
}
inline void MoveTo(QWidget* surface, QPoint at) {
  QTest::mouseMove(surface, at);
}
inline void Release(QWidget* surface, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseRelease(surface, button, {}, at);
}

// A press, a few moves along the way and a release, as a hand makes a drag.
inline void Drag(QWidget* surface, QPoint from, QPoint to, int steps = 4) {
  Press(surface, from);
  for (int s = 1; s <= steps; ++s) MoveTo(surface, from + (to - from) * s / steps);
  Release(surface, to);
}

// How many pixels of the image are exactly black.
inline int BlackPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) count += (row[x] & 0xffffff) == 0;
  }
  return count;
}

// The sum of the values the readout shows for the vertices.
inline int ShownSum(ui::Window& f) {
  int sum = 0;
  for (int i = 0; i < f.state.vertices.vertexCount; ++i) {
    sum += geometry::CaptionValue(f.readout.rows[i].value->text().toStdString());
  }
  return sum;
}

}  // namespace testing_support

/*
 * Helpers that drive the main window with the test library's mouse events and read back what it
 * then shows or holds. Drag() is built from Press(), MoveTo() and Release(), and MoveTo() settles
 * the window, so its state is current after each move.
 */
#include "support/window_driver.h"

#include <QAbstractItemView>
#include <QLabel>

#include "geometry/angles.h"
#include "render/surface.h"
#include "ui/drawing_surface.h"

namespace testing_support {

bool OpenWindow(std::unique_ptr<app::MainWindow>& window) {
  window = std::make_unique<app::MainWindow>();
  window->show();
  return QTest::qWaitForWindowExposed(window.get());
}

void Click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

bool Choose(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  if (index < 0) return false;
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  // The list opens in a window of its own, which must be on the screen before the click is sent.
  if (!QTest::qWaitForWindowExposed(view->window())) return false;
  const QRect item = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  // Succeeds only if the click both selected the entry and closed the list.
  return combo->currentIndex() == index && !view->isVisible();
}

void Press(QWidget* surface, QPoint at, Qt::MouseButton button) {
  QTest::mousePress(surface, button, {}, at);
}

void MoveTo(QWidget* surface, QPoint at) {
  QTest::mouseMove(surface, at);
  // As a frame between this move and the next would: a test reads the state after each move.
  if (auto* window = dynamic_cast<app::MainWindow*>(surface->window())) window->Settle();
}

void Release(QWidget* surface, QPoint at, Qt::MouseButton button) {
  QTest::mouseRelease(surface, button, {}, at);
}

void Drag(QWidget* surface, QPoint from, QPoint to, int steps) {
  Press(surface, from);
  // Multiplying before dividing makes the last move land exactly on `to`: from (10, 10) to (50,
  // 30) in 4 steps visits (20, 15), (30, 20), (40, 25) and (50, 30).
  for (int s = 1; s <= steps; ++s) MoveTo(surface, from + (to - from) * s / steps);
  Release(surface, to);
}

QRgb BitmapPixel(const ui::Window& window, int x, int y) {
  // The mask drops the alpha byte, so opaque black, 0xff000000, comes back as 0.
  return window.surface->bitmap().image().pixel(x, y) & 0xffffff;
}

QPointF VertexAt(const ui::Window& window, int i) {
  return {window.state.vertices.vertexX[i], window.state.vertices.vertexY[i]};
}

int BlackPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) count += (row[x] & 0xffffff) == 0;
  }
  return count;
}

int ShownSum(const ui::Window& window) {
  int sum = 0;
  for (int i = 0; i < window.state.vertices.vertexCount; ++i) {
    // Adds up the values read from the captions as displayed, not the angles computed from the
    // vertices, so any rounding in the captions is part of the sum.
    sum += geometry::CaptionValue(window.readout.rows[i].value->text().toStdString());
  }
  return sum;
}

}  // namespace testing_support

/*
 * Grabs the window from the screen and cuts out the drawing surface, once before and once after a
 * forced repaint, then compares the two images pixel by pixel. A difference means that an earlier
 * partial repaint left something stale on the screen.
 */
#include "support/screen_check.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTest>

#include "app/frame_pacing.h"
#include "ui/drawing_surface.h"

namespace testing_support {

QImage ScreenOfSurface(app::MainWindow& window) {
  // The frame pacer may hold a repaint back for a frame's time.
  QTest::qWait(2 * app::FramePacer::kFrameMs);
  QCoreApplication::processEvents();
  ui::DrawingSurface* surface = window.parts().surface;
  const qreal ratio = window.devicePixelRatio();
  const QPoint corner = surface->mapTo(&window, QPoint());
  // One fixed 32-bit format lets the comparison read each line as QRgb values.
  const QImage shot =
      window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  // Widget coordinates are scaled to device pixels: at ratio 2, a 100 x 50 surface at (10, 20) is
  // cut out as 200 x 100 at (20, 40).
  const QRect area = QRectF(QPointF(corner) * ratio, QSizeF(surface->size()) * ratio).toRect();
  return shot.copy(area);
}

QString DifferenceFromFullRepaint(app::MainWindow& window) {
  const QImage before = ScreenOfSurface(window);
  window.parts().surface->repaint();
  const QImage after = ScreenOfSurface(window);
  // The loops below index both images by the first one's size, so unequal sizes must end here.
  if (before.size() != after.size()) return QStringLiteral("the surface changed its size");
  int differ = 0;
  QString first;
  for (int y = 0; y < before.height(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
    const QRgb* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
    for (int x = 0; x < before.width(); ++x) {
      if (a[x] == b[x]) continue;
      if (differ++ == 0) {
        first = QStringLiteral("device pixel (%1, %2) showed %3, a full repaint %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(a[x]).name(), QColor(b[x]).name());
      }
    }
  }
  if (differ == 0) return {};
  return QStringLiteral("%1 device pixels of the surface differ from a full repaint; %2")
      .arg(differ)
      .arg(first);
}

}  // namespace testing_support

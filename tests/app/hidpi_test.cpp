// The window on a screen of two device pixels per pixel (run with QT_SCALE_FACTOR=2), at its own
// size and scaled up on top: the surface is drawn at the device's resolution, its bitmap's cells
// as solid blocks, and the pointer still works in layout pixels.

#include <QTest>
#include <array>
#include <cmath>
#include <memory>

#include "app/main_window.h"
#include "render/palette.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {

// The preset pentagon's wedge seeds, Ａ to Ｅ; vertex i's wedge has palette colour 14 - i.
constexpr std::array<QPoint, 5> kSeeds{
    {{402, 110}, {210, 351}, {280, 491}, {544, 492}, {641, 253}}};

QColor WedgeColour(int vertex) {
  return QColor(render::PaletteColor(14 - vertex));
}

}  // namespace

class HiDpiTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  double Scale() { return window().surface->scale(); }
  // Device pixels of the window per surface pixel.
  double PerCell() { return window_->devicePixelRatio() * Scale(); }
  // Where the surface's top-left corner lies in the window's device pixels.
  QPointF Origin() { return QPointF(window().surface->pos()) * window_->devicePixelRatio(); }
  // A point of the surface, in the surface widget's own (scaled) pixels.
  QPoint OnScreen(QPointF surface) {
    return QPoint(int(std::lround(surface.x() * Scale())), int(std::lround(surface.y() * Scale())));
  }
  // The device pixel of the window at the centre of a surface cell.
  QPoint DevicePixel(QPoint cell) {
    const QPointF at = Origin() + (QPointF(cell) + QPointF(0.5, 0.5)) * PerCell();
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
  }
  // The surface cell a device pixel of the window lies in.
  QPoint CellAt(QPoint device) {
    const QPointF at = (QPointF(device) + QPointF(0.5, 0.5) - Origin()) / PerCell();
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
  }

 private slots:
  void init() {
    QVERIFY(OpenWindow(window_));
    QVERIFY2(window_->devicePixelRatio() == 2,
             qPrintable(QString("run with QT_SCALE_FACTOR=2: the window has %1 device pixels per "
                                "pixel, this test needs 2")
                            .arg(window_->devicePixelRatio())));
  }
  void cleanup() { window_.reset(); }

  void surfaceIsDrawnAtTheDeviceResolution_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("own size") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
  }
  void surfaceIsDrawnAtTheDeviceResolution() {
    QFETCH(double, scale);
    window_->resize(int(1024 * scale), int(std::ceil(687 * scale)));
    QTRY_COMPARE(Scale(), scale);
    const QImage& bitmap = window().surface->bitmap().image();
    QCOMPARE(bitmap.size(), QSize(846, 630));
    const QPixmap grab = window_->grab();
    QCOMPARE(grab.devicePixelRatio(), 2.0);
    QCOMPARE(grab.size(), window_->size() * 2);
    const QImage shot = grab.toImage();

    // Each seed shows its vertex's colour where the layout and the device put it.
    for (int i = 0; i < int(kSeeds.size()); ++i) {
      QCOMPARE(QColor(shot.pixel(DevicePixel(kSeeds[i]))), WedgeColour(i));
    }

    // Across the rim of Ａ's wedge, clear of the edges, every device pixel shows the cell it lies
    // in: cells are solid blocks, never blended with their neighbours.
    const QRect cells(392, 120, 20, 20);
    const QPointF from = Origin() + QPointF(cells.topLeft()) * PerCell();
    const QPointF to = Origin() + QPointF(cells.bottomRight() + QPoint(1, 1)) * PerCell();
    const QRect device(QPoint(int(std::ceil(from.x())), int(std::ceil(from.y()))),
                       QPoint(int(std::ceil(to.x())) - 1, int(std::ceil(to.y())) - 1));
    bool wedge = false, white = false;
    for (int y = device.top(); y <= device.bottom(); ++y) {
      for (int x = device.left(); x <= device.right(); ++x) {
        const QColor cell(bitmap.pixel(CellAt({x, y})));
        QCOMPARE(QColor(shot.pixel(x, y)), cell);
        wedge |= cell == WedgeColour(0);
        white |= cell == QColor(Qt::white);
      }
    }
    QVERIFY2(wedge && white, "the sampled cells span the wedge's rim");

    // Edge ＡＢ, sampled row by row at the device's resolution: one solid black run on white,
    // as wide as the edge, centred on it, and moving at most one device pixel from row to row
    // (an edge drawn in surface pixels and enlarged would jump by whole cells).
    const ui::LineObject& ab = window().surface->edges[0];
    const QLineF edge(ab.x1, ab.y1, ab.x2, ab.y2);
    const double runWidth = ab.width * edge.length() / std::abs(edge.dy()) * PerCell();
    int previous = -1;
    for (int y = DevicePixel({0, 200}).y(); y <= DevicePixel({0, 250}).y(); ++y) {
      const double surfaceY = (y + 0.5 - Origin().y()) / PerCell();
      const double edgeX = ab.x1 + (surfaceY - ab.y1) * edge.dx() / edge.dy();
      const double centre = Origin().x() + edgeX * PerCell();
      int first = -1, last = -1;
      for (int x = int(centre - 3 * runWidth); x <= int(centre + 3 * runWidth); ++x) {
        const QColor c(shot.pixel(x, y));
        QVERIFY2(c == QColor(Qt::black) || c == QColor(Qt::white),
                 qPrintable(QString("device pixel (%1, %2) is %3, neither black nor white")
                                .arg(x)
                                .arg(y)
                                .arg(c.name())));
        if (c != QColor(Qt::black)) continue;
        if (first < 0) first = x;
        QVERIFY2(last < 0 || last == x - 1, "one black run per row");
        last = x;
      }
      const QString row = QString("device row %1: black from %2 to %3, the edge's centre at %4")
                              .arg(y)
                              .arg(first)
                              .arg(last)
                              .arg(centre, 0, 'f', 1);
      QVERIFY2(first >= 0, qPrintable(row));
      QVERIFY2(std::abs(last - first + 1 - runWidth) <= 1.5, qPrintable(row));
      QVERIFY2(std::abs((first + last + 1) / 2.0 - centre) <= 1, qPrintable(row));
      QVERIFY2(previous < 0 || std::abs(first - previous) <= 1,
               qPrintable(row + QString(", the row above from %1").arg(previous)));
      previous = first;
    }
  }

  // The surface widget is a whole number of pixels, the scaled bitmap seldom is: whatever the
  // window's size, the device pixels along the board's right and bottom edges show the board,
  // never a line left unpainted.
  void boardEdgesArePaintedAtEveryScale() {
    QStringList unpainted;
    for (int width = 700; width <= 2100; width += 23) {
      window_->resize(width, int(std::ceil(687 * width / 1024.0)));
      QTRY_VERIFY(std::abs(Scale() - width / 1024.0) < 0.01);
      const QImage shot = window_->grab().toImage();
      const QRect board(Origin().toPoint(), window().surface->size() * window_->devicePixelRatio());
      const QColor paper(window().surface->bitmap().image().pixel(845, 629));
      for (int x = board.left(); x <= board.right(); ++x) {
        if (QColor(shot.pixel(x, board.bottom())) != paper) {
          unpainted << QString("window %1 wide: device pixel (%2, %3)")
                           .arg(width)
                           .arg(x)
                           .arg(board.bottom());
          break;
        }
      }
      for (int y = board.top(); y <= board.bottom(); ++y) {
        if (QColor(shot.pixel(board.right(), y)) != paper) {
          unpainted << QString("window %1 wide: device pixel (%2, %3)")
                           .arg(width)
                           .arg(board.right())
                           .arg(y);
          break;
        }
      }
    }
    QVERIFY2(unpainted.isEmpty(), qPrintable(unpainted.join("\n")));
  }

  void dragGrabsWithinThirtyLayoutPixels_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("own size") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
  }
  void dragGrabsWithinThirtyLayoutPixels() {
    QFETCH(double, scale);
    window_->resize(int(1024 * scale), int(std::ceil(687 * scale)));
    QTRY_COMPARE(Scale(), scale);
    QWidget* g = window().surface;
    // 30 layout pixels away still grabs Ｅ (650, 250), and Ｅ follows the pointer's layout
    // distance; 31 does not grab Ａ (400, 100).
    Drag(g, OnScreen({680, 280}), OnScreen({700, 300}));
    QCOMPARE(QPointF(window().state.vertices.vertexX[4], window().state.vertices.vertexY[4]),
             QPointF(670, 270));
    Drag(g, OnScreen({431, 100}), OnScreen({480, 150}));
    QCOMPARE(QPointF(window().state.vertices.vertexX[0], window().state.vertices.vertexY[0]),
             QPointF(400, 100));
  }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"

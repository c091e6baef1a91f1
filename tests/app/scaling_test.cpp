// The window shown larger or smaller: the layout scales uniformly and letterboxed, while every
// rule keeps working in the layout's own pixels.

#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

#include "app/main_window.h"
#include "app/scaling.h"
#include "render/palette.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

class ScalingTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  // A point of the surface, in the surface widget's own (scaled) pixels.
  QPoint OnScreen(QPointF surface) {
    const double s = window().surface->scale();
    return QPoint(int(std::lround(surface.x() * s)), int(std::lround(surface.y() * s)));
  }
  QColor ScreenPixel(QPointF surface) {
    return QColor(window().surface->grab().toImage().pixel(OnScreen(surface)));
  }
  void Save(const QString& name) {
    if (const QByteArray dir = qgetenv("TAVELIN_ARTIFACTS"); !dir.isEmpty()) {
      window_->grab().save(QString::fromLocal8Bit(dir) + "/" + name);
    }
  }

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void layoutScalesUniformlyAndLetterboxed_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("surfaceAt");
    QTest::newRow("2x") << QSize(2048, 1374) << 2.0 << QPoint(16, 96);
    QTest::newRow("1.5x, wide screen") << QSize(1920, 1030) << 1030.0 / 687 << QPoint(0, 0);
    QTest::newRow("back to 1x") << QSize(1024, 687) << 1.0 << QPoint(8, 48);
  }
  void layoutScalesUniformlyAndLetterboxed() {
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(QPoint, surfaceAt);
    window_->resize(size);
    QTRY_COMPARE(window_->size(), size);
    QCOMPARE(window().surface->scale(), scale);
    if (surfaceAt != QPoint(0, 0)) {
      QCOMPARE(window().surface->pos(), surfaceAt);
    } else {  // letterboxed left and right: the layout is centred
      const int left = int(std::lround((size.width() - 1024 * scale) / 2));
      QCOMPARE(window().surface->pos(),
               QPoint(left + int(std::lround(8 * scale)), int(std::lround(48 * scale))));
      const QImage shot = window_->grab().toImage();
      QCOMPARE(QColor(shot.pixel(left / 2, size.height() / 2)), QColor(192, 255, 192));
    }
    QCOMPARE(window().surface->size(),
             QSize(int(std::lround(846 * scale)), int(std::lround(630 * scale))));
    QCOMPARE(window().surface->bitmap().image().size(), QSize(846, 630));
    QCOMPARE(window().gridButton->width(), int(std::lround(65 * scale)));
    // Wedge seeds keep their colours where the layout puts them.
    QCOMPARE(ScreenPixel({402, 110}), QColor(255, 255, 0));
    QCOMPARE(ScreenPixel({641, 253}), QColor(0, 255, 0));
    // The edge from Ａ to Ｂ is drawn at the screen's resolution, about 4 layout pixels wide.
    QCOMPARE(ScreenPixel({300, 225}), QColor(Qt::black));
    Save(QString("scaled-%1.png").arg(scale, 0, 'f', 2));
  }

  void dragMovesByTheLayoutDistance_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
  }
  void dragMovesByTheLayoutDistance() {
    QFETCH(double, scale);
    window_->resize(int(1024 * scale), int(std::ceil(687 * scale)));
    QTRY_COMPARE(window().surface->scale(), scale);
    QWidget* g = window().surface;
    // 30 layout pixels away still grabs Ｅ (650, 250); 31 does not grab Ａ (400, 100).
    Drag(g, OnScreen({680, 280}), OnScreen({700, 300}));
    QCOMPARE(QPointF(window().state.vertices.vertexX[4], window().state.vertices.vertexY[4]),
             QPointF(670, 270));
    Drag(g, OnScreen({431, 100}), OnScreen({480, 150}));
    QCOMPARE(QPointF(window().state.vertices.vertexX[0], window().state.vertices.vertexY[0]),
             QPointF(400, 100));
    QCOMPARE(window().surface->letters[4].letter->pos(), OnScreen({670, 240}));
    QCOMPARE(BlackPixels(window().surface->bitmap().image()), 0);
  }

  // A letter kept whole at the board's corner stays whole there when the window grows or shrinks.
  void lettersStayWholeOnTheBoardAtEveryScale() {
    window().state.vertices.vertexX[3] = 5000;
    window().state.vertices.vertexY[3] = 5000;
    Click(window().resetButton);
    for (const double scale : {2.0, 1.0, 0.5, 2.0}) {
      window_->resize(int(1024 * scale), int(std::ceil(687 * scale)));
      QTRY_COMPARE(window().surface->scale(), scale);
      const ui::LetterObject& d = *window().surface->letters[3].letter;
      const QSize board = window().surface->size();
      QCOMPARE(d.geometry().bottomRight(), QPoint(board.width() - 1, board.height() - 1));
    }
  }

  void memoStrokeLandsOnTheLayoutPixels() {
    window_->resize(2048, 1374);
    QTRY_COMPARE(window().surface->scale(), 2.0);
    Click(window().memoButton);
    Drag(window().surface, OnScreen({100, 600}), OnScreen({300, 600}));
    QCOMPARE(QColor(window().surface->bitmap().image().pixel(200, 600)), QColor(255, 0, 0));
    QCOMPARE(QColor(window().surface->bitmap().image().pixel(200, 590)), QColor(Qt::white));
  }

  // Where the window opens: as laid out where it fits with its frame, else shrunk uniformly
  // until it does, centred in the free area, never larger than laid out.
  void openingGeometryFitsTheFreeArea_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("client");
    const QMargins title(8, 40, 8, 8);
    // 1366 x 768 at 1.5 device pixels per pixel: 910 x 512; the height limits (464 / 687).
    QTest::newRow("school laptop at 1.5")
        << QRect(0, 0, 910, 512) << title << QRect(109, 40, 691, 464);
    // 1600 x 1100 at 2, with a 27-pixel panel on top: 800 x 523 free below it.
    QTest::newRow("1600x1100 at 2, panel")
        << QRect(0, 27, 800, 523) << title << QRect(46, 67, 708, 475);
    // A tall narrow screen: the width limits (784 / 1024), centred vertically.
    QTest::newRow("portrait") << QRect(0, 0, 800, 1280) << title << QRect(8, 393, 784, 525);
    // Exactly enough room: the layout's own size, no scaling.
    QTest::newRow("just fits") << QRect(0, 0, 1040, 735) << title << QRect(8, 40, 1024, 687);
    // A large screen never makes the window larger than laid out.
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1050) << title << QRect(448, 197, 1024, 687);
    // The second monitor, right of the first; no frame at all (no window manager).
    QTest::newRow("second monitor, no frame")
        << QRect(1920, 0, 910, 512) << QMargins() << QRect(1993, 0, 763, 512);
  }
  void openingGeometryFitsTheFreeArea() {
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QRect, client);
    const QRect opened = app::OpeningGeometry(available, frame);
    QCOMPARE(opened, client);
    QVERIFY(available.contains(opened.marginsAdded(frame)));
    // The window keeps the layout's proportions, so it scales uniformly with no letterbox
    // wider than a pixel.
    const double scale = app::FitScale(opened.size());
    QVERIFY(std::abs(1024 * scale - opened.width()) < 1.5);
    QVERIFY(std::abs(687 * scale - opened.height()) < 1.5);
  }

  void fullScreenTogglesWithF11AndLeavesWithEscape() {
    QTest::keyClick(window_.get(), Qt::Key_F11);
    QTRY_VERIFY(window_->isFullScreen());
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    QTRY_VERIFY(!window_->isFullScreen());
    QTest::keyClick(window_.get(), Qt::Key_F11);
    QTRY_VERIFY(window_->isFullScreen());
    QTest::keyClick(window_.get(), Qt::Key_F11);
    QTRY_VERIFY(!window_->isFullScreen());
  }
};

QTEST_MAIN(ScalingTest)
#include "scaling_test.moc"

// Repaints during a drag come at most once per frame, and the last one shows everything: what
// reaches the window's backing store is what the widgets hold.

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <memory>

#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "geometry/angles.h"
#include "render/palette.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

class FramePacingTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QWidget* bitmap() { return window().surface; }

  // What the window's backing store holds of the surface, as the screen would be sent it.
  QImage ShownSurface() {
    const QPixmap shot = window_->screen()->grabWindow(window_->winId());
    return shot.toImage()
        .copy(QRect(bitmap()->pos(), bitmap()->size()))
        .convertToFormat(QImage::Format_RGB32);
  }

 private slots:
  void init() {
    QVERIFY(OpenWindow(window_));
    QTest::qWait(3 * app::FramePacer::kFrameMs);  // the startup's repaints are over
  }
  void cleanup() { window_.reset(); }

  void aMoveAfterAPauseShowsAtOnce() {
    Press(bitmap(), {400, 100});
    QTest::qWait(3 * app::FramePacer::kFrameMs);
    PaintCounter counter(bitmap());
    MoveTo(bitmap(), {410, 105});
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
  }

  void aBurstOfMovesPaintsOncePerFrameAndShowsTheLast() {
    PaintCounter counter(bitmap());
    Press(bitmap(), {400, 100});
    QElapsedTimer clock;
    clock.start();
    constexpr int kMoves = 40;
    for (int k = 1; k <= kMoves; ++k) {
      MoveTo(bitmap(), {400 + k, 100 + k / 2});
      QCoreApplication::processEvents();
    }
    const qint64 spent = clock.elapsed();
    // One paint for the press, then at most one for each frame that began during the moves.
    QVERIFY2(counter.paints <= 2 + spent / app::FramePacer::kFrameMs,
             qPrintable(QStringLiteral("%1 paints in %2 ms").arg(counter.paints).arg(spent)));
    QTRY_COMPARE_WITH_TIMEOUT(
        ShownSurface(), bitmap()->grab().toImage().convertToFormat(QImage::Format_RGB32), 1000);
    QCOMPARE(window().state.vertices.vertexX[0], 400.0f + kMoves);
  }

  // The moves of a drag that come between two frames wait for the next one, which runs them as
  // one and shows where the last one took the vertex: the state, the readout and the screen.
  void movesBetweenTwoFramesRunAtTheNextOne() {
    Press(bitmap(), {400, 100});
    QTest::qWait(3 * app::FramePacer::kFrameMs);
    // Read without settling, as window() would.
    QWidget* surface = window_->parts().surface;
    const board::WindowState before = window_->parts().state;
    for (int k = 1; k <= 5; ++k) {
      const QPointF at(400 + 7 * k, 100 + 3 * k);
      QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(surface, &move);
    }
    QVERIFY(window_->parts().state == before);  // no frame came yet
    QTRY_COMPARE_WITH_TIMEOUT(window_->parts().state.vertices.vertexX[0], 435.0f, 1000);
    const board::WindowState& s = window_->parts().state;
    QCOMPARE(s.vertices.vertexY[0], 115.0f);
    QCOMPARE(s.edges[0].x1, 435.0f);
    geometry::AngleTable computed = before.angles;
    geometry::ComputeAngles(s.vertices, computed);
    QVERIFY(s.angles == computed);
    QCOMPARE(window_->parts().readout.rows[0].value->text(),
             QString::fromStdString(computed.captions[0]));
    QTRY_COMPARE_WITH_TIMEOUT(
        ShownSurface(), bitmap()->grab().toImage().convertToFormat(QImage::Format_RGB32), 1000);
  }

  // A drag step leaves its redraw of the wedges for the frame: that frame shows it, with nothing
  // else reading the bitmap meanwhile.
  void theFrameShowsTheRedrawLeftForIt() {
    const QPoint oldSeed(402, 110);  // inside Ａ's wedge where it starts
    QCOMPARE(QColor(ShownSurface().pixel(oldSeed)), QColor(render::PaletteColor(14)));
    Press(bitmap(), {400, 100});
    for (int k = 1; k <= 30; ++k) {
      MoveTo(bitmap(), {400 + 3 * k, 100});
      QCoreApplication::processEvents();
    }
    QTest::qWait(4 * app::FramePacer::kFrameMs);
    QCOMPARE(QColor(ShownSurface().pixel(oldSeed)), QColor(Qt::white));  // Ａ went 90 px right
  }
};

QTEST_MAIN(FramePacingTest)
#include "frame_pacing_test.moc"

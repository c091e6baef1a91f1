// What a class can do to the window at its worst: pointers a billion pixels away, every vertex
// on one point, a vertex caught back by its letter from a billion pixels off, Ｐ dragged far off,
// a print click in the middle of a drag, shapes chosen while a stroke is under way. Each must
// end with a working window: the readout adds up, no black pixel is left in the bitmap, the draw
// width is one the pens use, and the window still drags.

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "geometry/angles.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"
#include "ui/readout_panel.h"

using namespace testing_support;

using Scenario = std::function<void(app::MainWindow&)>;
Q_DECLARE_METATYPE(Scenario)

namespace {

ui::Window& F(app::MainWindow& w) {
  return w.parts();
}
QWidget* Surface(app::MainWindow& w) {
  return w.parts().surface;
}

void DragEveryVertexOnto(app::MainWindow& w, QPoint target) {
  ui::Window& f = F(w);
  const int n = f.state.vertices.vertexCount;
  std::vector<QPoint> starts;
  for (int i = 0; i < n; ++i) {
    starts.emplace_back(int(f.state.vertices.vertexX[i]), int(f.state.vertices.vertexY[i]));
  }
  for (const QPoint& from : starts) Drag(Surface(w), from, target);
}

}  // namespace

class HostileInputTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void leavesAWorkingWindow_data() {
    QTest::addColumn<Scenario>("scenario");
    QTest::newRow("presses, moves and releases a billion pixels away") << Scenario([](auto& w) {
      const QPoint far[] = {{1000000000, -1000000000}, {-1000000000, 1000000000}};
      for (QAbstractButton* tool : {F(w).memoButton, F(w).lineButton}) {
        Click(tool);
        for (const QPoint& at : far) {
          for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            Press(Surface(w), at, button);
            MoveTo(Surface(w), {400, 300});
            MoveTo(Surface(w), -at);
            Release(Surface(w), at, button);
          }
        }
        Click(tool);
      }
    });
    QTest::newRow("every vertex on one point") << Scenario([](auto& w) {
      DragEveryVertexOnto(w, {420, 320});
    });
    QTest::newRow("every vertex of the octagon on one point, then apart") << Scenario([](auto& w) {
      QVERIFY(Choose(F(w).shapeList, QStringLiteral("八角形")));
      DragEveryVertexOnto(w, {300, 300});
      Drag(Surface(w), {300, 300}, {500, 200});  // the highest-numbered one comes away
    });
    QTest::newRow("Ｐ dragged far off and back") << Scenario([](auto& w) {
      Click(F(w).auxLinesButton);
      const QPoint p(int(F(w).state.pointP.x), int(F(w).state.pointP.y));
      Drag(Surface(w), p, {10000000, 10000000});
      QCOMPARE(F(w).state.pointP.x, 1.0e7f);
      Drag(Surface(w), {10000000, 10000000}, {450, 330});  // grabbed where it went, and back
      QCOMPARE(QPointF(F(w).state.pointP.x, F(w).state.pointP.y), QPointF(450, 330));
      for (int i = 0; i < F(w).state.vertices.vertexCount; ++i)
        QVERIFY(F(w).slotBoxes[i]->isChecked());
    });
    QTest::newRow("a vertex a billion pixels off, caught by its letter") << Scenario([](auto& w) {
      Press(Surface(w), {650, 250});  // Ｅ, moved in one step: the driver's Drag steps overflow
      MoveTo(Surface(w), {1000000000, -1000000000});
      Release(Surface(w), {1000000000, -1000000000});
      QVERIFY(std::abs(F(w).state.vertices.vertexX[4]) > 1.0e6f);
      const QPoint letter = F(w).surface->letters[4].letter->geometry().center();
      Press(Surface(w), letter);
      const float x = F(w).state.vertices.vertexX[4], y = F(w).state.vertices.vertexY[4];
      QVERIFY2(x >= 0 && x <= 845 && y >= 0 && y <= 629, "the caught vertex is on the board");
      MoveTo(Surface(w), {420, 320});
      Release(Surface(w), {420, 320});
      QCOMPARE(QPointF(F(w).state.vertices.vertexX[4], F(w).state.vertices.vertexY[4]),
               QPointF(x, y) + QPointF(QPoint(420, 320) - letter));
    });
    QTest::newRow("print click in the middle of a drag, cancelled") << Scenario([](auto& w) {
      Press(Surface(w), {400, 100});
      MoveTo(Surface(w), {420, 120});
      {
        ModalScript script({Cancel()});
        Click(F(w).printButton);
        QCOMPARE(script.unanswered(), 0);
        QVERIFY(script.allStepsUsed());
      }
      MoveTo(Surface(w), {440, 140});
      Release(Surface(w), {440, 140});
      QCOMPARE(F(w).state.gesture.dragVertex, 0);
    });
    QTest::newRow("shapes chosen while a stroke is under way") << Scenario([](auto& w) {
      Click(F(w).memoButton);
      Press(Surface(w), {100, 500});
      MoveTo(Surface(w), {150, 520});
      for (const char* shape : {"八角形", "三角形", "八角形", "五角形"}) {
        QVERIFY(Choose(F(w).shapeList, QString::fromUtf8(shape)));
        MoveTo(Surface(w), {200, 540});
      }
      Release(Surface(w), {250, 560});
      QVERIFY(F(w).state.modes.tool != board::Tool::Memo);  // the choice resets, which ends the pen
    });
  }
  void leavesAWorkingWindow() {
    QFETCH(Scenario, scenario);
    Click(window().readoutBoxes[0]);
    Click(window().readoutBoxes[1]);
    scenario(*window_);
    if (QTest::currentTestFailed()) return;

    QCOMPARE(BlackPixels(window().surface->bitmap().image()), 0);
    QVERIFY(QList<int>({1, 3, 6, 15, 25}).contains(window().surface->bitmap().drawWidth()));
    QCOMPARE(
        ShownSum(window()),
        geometry::CaptionValue(window().readout.rows[ui::kTotalRow].value->text().toStdString()));
    // The window still works: a vertex of the preset, put back by a shape choice, drags.
    QVERIFY(Choose(window().shapeList, QStringLiteral("五角形")));
    Drag(window().surface, {400, 100}, {410, 110});
    QCOMPARE(QPointF(window().state.vertices.vertexX[0], window().state.vertices.vertexY[0]),
             QPointF(410, 110));
    QCOMPARE(ShownSum(window()), 540);
  }
};

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"

// The screen is a function of the board: after each step of a lesson with every tool, and after
// every undo and redo of it, the surface on the screen shows exactly the pixels of a full repaint
// of the same state, at the window's own size and scaled up. What the repaints before were (a
// drag repaints a band along each edge it moves, a stroke only its own cells) must not show.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <vector>

#include "support/screen_check.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/proof_panel.h"

using namespace testing_support;

class RepaintTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  struct Step {
    const char* name;
    std::function<void()> run;
  };

  // A point of the surface in the surface widget's own pixels.
  QPoint At(int x, int y) {
    const double s = surface()->scale();
    return {int(std::lround(x * s)), int(std::lround(y * s))};
  }
  void DragOn(QPoint from, QPoint to) {
    Drag(surface(), At(from.x(), from.y()), At(to.x(), to.y()), 6);
  }

  // A lesson through every tool, each step a change of what the surface shows.
  std::vector<Step> Lesson() {
    ui::Window& w = window();
    return {
        {"drag Ａ across the pentagon",
         [&] {
           DragOn({400, 100}, {330, 420});
         }},
        {"drag Ｅ inwards",
         [&] {
           DragOn({650, 250}, {430, 330});
         }},
        {"grid on", [&] { Click(w.gridButton); }},
        {"auxiliary lines on", [&] { Click(w.auxLinesButton); }},
        {"drag Ｐ",
         [&] {
           DragOn({400, 350}, {520, 280});
         }},
        {"memo on, a stroke across two edges",
         [&] {
           Click(w.memoButton);
           DragOn({150, 150}, {600, 560});
         }},
        {"thick eraser, rubbed over a wedge",
         [&] {
           Click(w.penOptions[7]);
           DragOn({300, 480}, {360, 520});
         }},
        {"straight line across the figure",
         [&] {
           Click(w.lineButton);
           DragOn({100, 400}, {780, 200});
         }},
        {"nonClear: a trail of wedges",
         [&] {
           Click(w.lineButton);
           Click(w.nonClearBox);
           DragOn({200, 350}, {260, 300});
         }},
        {"right click",
         [&] {
           Press(surface(), At(700, 600), Qt::RightButton);
           Release(surface(), At(700, 600), Qt::RightButton);
         }},
        {"quadrilateral, made concave",
         [&] {
           QVERIFY(Choose(w.shapeList, QStringLiteral("四角形")));
           DragOn({550, 300}, {420, 420});
         }},
        {"reset", [&] { Click(w.resetButton); }},
    };
  }

  void Expect(const QString& moment) {
    const QString difference = DifferenceFromFullRepaint(*window_);
    QVERIFY2(difference.isEmpty(), qPrintable(moment + ": " + difference));
  }

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void screenIsAFullRepaintAfterEveryStepUndoAndRedo_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("own size") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
  }
  void screenIsAFullRepaintAfterEveryStepUndoAndRedo() {
    QFETCH(double, scale);
    window_->resize(int(1024 * scale), int(std::ceil(687 * scale)));
    QTRY_COMPARE(surface()->scale(), scale);
    Expect("at the start");
    const std::vector<Step> lesson = Lesson();
    for (const Step& step : lesson) {
      step.run();
      if (QTest::currentTestFailed()) return;
      Expect(QString("after \"%1\"").arg(step.name));
      if (QTest::currentTestFailed()) return;
    }
    // Back to the start one step at a time, and forward again to the end.
    const int steps = int(window_->history().undoCount());
    QVERIFY(steps >= int(lesson.size()));
    for (int undone = 1; undone <= steps; ++undone) {
      window_->Undo();
      Expect(QString("after undo %1 of %2").arg(undone).arg(steps));
      if (QTest::currentTestFailed()) return;
    }
    for (int redone = 1; redone <= steps; ++redone) {
      window_->Redo();
      Expect(QString("after redo %1 of %2").arg(redone).arg(steps));
      if (QTest::currentTestFailed()) return;
    }
  }

  // A repaint paints the proof only where it meets it: strokes that come into it from outside,
  // and one that stays clear of it, leave the screen as a full repaint shows it.
  void proofIsAFullRepaintAfterStrokesNearIt_data() {
    screenIsAFullRepaintAfterEveryStepUndoAndRedo_data();
  }
  void proofIsAFullRepaintAfterStrokesNearIt() {
    QFETCH(double, scale);
    window_->resize(int(1024 * scale), int(std::ceil(687 * scale)));
    QTRY_COMPARE(surface()->scale(), scale);
    ui::Window& w = window();
    const auto stroke = [&](QPoint from, QPoint to, const char* moment) {
      const QImage before = surface()->bitmap().image().copy();
      DragOn(from, to);
      QVERIFY2(surface()->bitmap().image() != before, moment);  // the pen drew
      Expect(moment);
    };
    Click(w.proofPanel.diagonalsBox);
    QVERIFY(!surface()->proof().triangles.empty());
    Expect("with the diagonals' proof");
    Click(w.memoButton);
    stroke({20, 610}, {330, 470}, "after a stroke into the triangles");
    stroke({800, 20}, {830, 60}, "after a stroke clear of the proof");
    Click(w.auxLinesButton);
    Click(w.proofPanel.fromPBox);
    QVERIFY(surface()->proof().turnAtP);
    Expect("with the proof round Ｐ");
    stroke({300, 420}, {460, 395}, "after a stroke across the turn round Ｐ");
  }
};

QTEST_MAIN(RepaintTest)
#include "repaint_test.moc"

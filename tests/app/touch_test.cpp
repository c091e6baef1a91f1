// Interactive whiteboards and tablets: a finger or a pen drags vertices, draws memo strokes and
// lines as the left button does, and a long still press acts as the right click.

#include <QApplication>
#include <QCheckBox>
#include <QPointingDevice>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

class TouchTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QPointingDevice* screen_ = nullptr;

  void TouchDrag(QPoint from, QPoint to) {
    QTest::touchEvent(window_.get(), screen_).press(0, from, window().surface);
    for (int s = 1; s <= 4; ++s) {
      QTest::touchEvent(window_.get(), screen_)
          .move(0, from + (to - from) * s / 4, window().surface);
    }
    QTest::touchEvent(window_.get(), screen_).release(0, to, window().surface);
  }
  QColor BitmapPixel(int x, int y) {
    return QColor(window().surface->bitmap().image().pixel(x, y));
  }

 private slots:
  void initTestCase() { screen_ = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen); }
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void fingerDragsAVertex() {
    TouchDrag({650, 250}, {690, 280});
    QCOMPARE(QPointF(window().state.vertices.vertexX[4], window().state.vertices.vertexY[4]),
             QPointF(690, 280));
    QCOMPARE(window().state.gesture.dragVertex, 0);
  }

  void fingerDrawsAMemoStrokeAndALine() {
    Click(window().memoButton);
    TouchDrag({100, 600}, {300, 600});
    QCOMPARE(BitmapPixel(200, 600), QColor(255, 0, 0));
    Click(window().lineButton);
    TouchDrag({100, 500}, {300, 520});
    const ui::LineObject& line = window().surface->slotLines[0];
    QCOMPARE(QLineF(line.x1, line.y1, line.x2, line.y2), QLineF(100, 500, 300, 520));
    QVERIFY(window().slotBoxes[0]->isChecked());
  }

  void longStillPressActsAsTheRightClick() {
    Click(window().memoButton);
    TouchDrag({100, 600}, {300, 600});
    QCOMPARE(BitmapPixel(200, 600), QColor(255, 0, 0));
    QTest::touchEvent(window_.get(), screen_).press(0, {500, 300}, window().surface);
    QTRY_COMPARE_WITH_TIMEOUT(BitmapPixel(200, 600), QColor(Qt::white), 2000);  // strokes cleared
    QTest::touchEvent(window_.get(), screen_).release(0, {500, 300}, window().surface);
    QCOMPARE(BitmapPixel(402, 110), QColor(255, 255, 0));  // the wedges painted again
  }

  // After the long press, the drag that goes on moves the vertex by the finger's steps from
  // where the finger is, so the vertex stays under it however far it wandered before.
  void dragAfterALongPressFollowsTheFinger_data() {
    QTest::addColumn<QPoint>("wander");  // within the slop, before the long press
    QTest::newRow("held still") << QPoint(0, 0);
    QTest::newRow("wandered") << QPoint(5, 2);
    QTest::newRow("wandered back left") << QPoint(-3, -4);
  }
  void dragAfterALongPressFollowsTheFinger() {
    QFETCH(QPoint, wander);
    const QPoint vertex(650, 250);  // Ｅ
    const QPoint to(690, 280);
    QTest::touchEvent(window_.get(), screen_).press(0, vertex, window().surface);
    if (!wander.isNull()) {
      QTest::touchEvent(window_.get(), screen_).move(0, vertex + wander, window().surface);
    }
    QTest::qWait(900);  // held: the right click clears and repaints
    QTest::touchEvent(window_.get(), screen_).move(0, to, window().surface);
    QTest::touchEvent(window_.get(), screen_).release(0, to, window().surface);
    QCOMPARE(QPointF(window().state.vertices.vertexX[4], window().state.vertices.vertexY[4]),
             QPointF(to));
  }

  // A finger on the board leaves the keyboard's focus where it was, as the mouse does: a stray
  // arrow afterwards (a presenter remote's) moves no vertex.
  void aTouchLeavesTheFocus_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("a tap on empty board") << QPoint(700, 600) << QPoint(700, 600);
    QTest::newRow("a finger drags Ｅ") << QPoint(650, 250) << QPoint(690, 280);
  }
  void aTouchLeavesTheFocus() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window().gridButton->setFocus(Qt::TabFocusReason);
    TouchDrag(from, to);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window().gridButton));
    const geometry::VertexTable before = window().state.vertices;
    for (int i = 0; i < 10; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(window().state.vertices, before);
    QVERIFY(!window().surface->pickMarkShown());
  }

  void aMovingPressIsNoLongPress() {
    Click(window().memoButton);
    QTest::touchEvent(window_.get(), screen_).press(0, {100, 600}, window().surface);
    QTest::touchEvent(window_.get(), screen_).move(0, {200, 600}, window().surface);
    QTest::qWait(900);
    QTest::touchEvent(window_.get(), screen_).release(0, {200, 600}, window().surface);
    QCOMPARE(BitmapPixel(150, 600), QColor(255, 0, 0));  // the stroke stays
  }
};

QTEST_MAIN(TouchTest)
#include "touch_test.moc"

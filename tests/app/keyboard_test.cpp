// The window from the keyboard alone: the Tab order, Space and Return, the focus ring, and the
// vertices picked and moved by the keys on the board.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "app/keyboard.h"
#include "app/main_window.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "tools/keyboard_move.h"
#include "ui/drawing_surface.h"
#include "ui/focus_ring.h"

using namespace testing_support;

namespace {

const QStringList kLetters{"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "", "Ｐ"};

// A stop of Tab as a test names it: the control's design name, and on the board the item picked.
QString StopOf(const ui::Window& w) {
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) return "(none)";
  if (focused != w.surface) return focused->objectName();
  return "Gamen" +
         (w.keyPick >= 0 ? kLetters[w.keyPick == tools::kPointPItem ? 9 : w.keyPick] : QString());
}

QStringList Stops(const QString& names) {
  return names.split(' ', Qt::SkipEmptyParts);
}

}  // namespace

class KeyboardTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QWidget* control(const QString& name) { return window_->findChild<QWidget*>(name); }
  void key(int k, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mods);
  }
  // Ａ dragged by the mouse from the pentagon's (400, 100) to `at`.
  void putVertexA(QPoint at) {
    if (at != QPoint(400, 100)) Drag(surface(), {400, 100}, at);
  }
  void focusBoardByTab() {
    control("Command1")->setFocus(Qt::TabFocusReason);  // 初期画面, just before the board
    key(Qt::Key_Tab);
  }

 private slots:
  void init() {
    QVERIFY(OpenWindow(window_));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void tabFollowsTheScreen_data() {
    QTest::addColumn<bool>("memo");
    QTest::addColumn<bool>("auxLines");
    QTest::addColumn<QString>("stops");
    // Ｐから takes the keys only while the auxiliary lines are on.
    const QString panel =
        "ProofDiagonals Command7 Command4 Combo1 Check2(0) Check2(1) Check3 ProjectorView Command6 "
        "Command2";
    const QString auxPanel = "ProofFromP " + panel.mid(panel.indexOf("Command7"));
    const QString boxes =
        "Check1(0) Check1(1) Check1(2) Check1(3) Check1(4) Check1(5) Check1(6) "
        "Check1(7)";
    QTest::newRow("startup: the board holds Ａ..Ｅ")
        << false << false
        << QString("Command5 %1 Command3 Command1 GamenＡ GamenＢ GamenＣ GamenＤ GamenＥ %2")
               .arg(boxes, panel);
    // The options are one group, one stop of Tab; the arrows go from one to the next.
    QTest::newRow("memo on: the pens; no vertex on the board")
        << true << false
        << QString("Command5 %1 Command3 Option1(4) Command1 Gamen %2").arg(boxes, panel);
    QTest::newRow("auxiliary lines: Ｐ after the vertices")
        << false << true
        << QString(
               "Command5 %1 Command3 Command1 GamenＡ GamenＢ GamenＣ GamenＤ GamenＥ GamenＰ "
               "ProofDiagonals %2")
               .arg(boxes, auxPanel);
  }
  void tabFollowsTheScreen() {
    QFETCH(bool, memo);
    QFETCH(bool, auxLines);
    QFETCH(QString, stops);
    if (auxLines) Click(window().auxLinesButton);
    if (memo) Click(window().memoButton);
    const QStringList expected = Stops(stops);
    control(expected.front())->setFocus(Qt::TabFocusReason);
    QStringList forward{StopOf(window())};
    for (int i = 1; i < expected.size(); ++i) {
      key(Qt::Key_Tab);
      forward << StopOf(window());
    }
    QCOMPARE(forward, expected);
    key(Qt::Key_Tab);
    QCOMPARE(StopOf(window()), expected.front());  // round again
    // Shift+Tab goes back the same way.
    QStringList backward{StopOf(window())};
    for (int i = 1; i < expected.size(); ++i) {
      key(Qt::Key_Backtab, Qt::ShiftModifier);
      backward << StopOf(window());
    }
    QStringList reversed{expected.front()};
    for (int i = int(expected.size()) - 1; i > 0; --i) reversed << expected[i];
    QCOMPARE(backward, reversed);
  }

  // A press of the mouse, on a control or on the board, leaves the keyboard's focus where it was:
  // on the board with the vertex the keys picked, on a control the keys reached, or on 直線,
  // which has it from the start.
  void aClickLeavesTheFocus_data() {
    QTest::addColumn<QString>("focus");  // reached by Tab; empty: as the window started
    QTest::newRow("the board, Ａ picked") << "Gamen";
    QTest::newRow("方眼") << "Command4";
    QTest::newRow("the shape list") << "Combo1";
    QTest::newRow("直線, from the start") << "";
  }
  void aClickLeavesTheFocus() {
    QFETCH(QString, focus);
    if (focus == "Gamen") {
      focusBoardByTab();
    } else if (!focus.isEmpty()) {
      control(focus)->setFocus(Qt::TabFocusReason);
    }
    QWidget* const focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    const int pick = window().keyPick;
    const auto unmoved = [&](const char* after) {
      QVERIFY2(QApplication::focusWidget() == focused, after);
      QVERIFY2(window().keyPick == pick, after);
    };
    Click(window().gridButton);
    unmoved("a click on 方眼");
    Click(window().readoutBoxes[0]);
    unmoved("a click on angle");
    Press(surface(), {700, 600});
    Release(surface(), {700, 600});
    unmoved("a click on the board");
    Drag(surface(), {650, 250}, {690, 280});
    unmoved("a drag of Ｅ");
    Press(surface(), {500, 400}, Qt::RightButton);
    Release(surface(), {500, 400}, Qt::RightButton);
    unmoved("a right click on the board");
    QVERIFY(window().state.modes.grid);
  }

  // A stray arrow (a presenter remote's, a pupil's elbow on the keyboard) after the mouse was on
  // the board moves nothing: the board never took the keyboard from the mouse, and an arrow on
  // a button or a box does not walk the focus on to the board as Tab would. Keys go where a
  // user's go: to the control with the focus.
  void strayArrowsAfterThePointerMoveNothing_data() {
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("focus");  // reached by Tab; empty: as the window started
    const std::array<const char*, 3> pointers{"a click on empty board", "a drag of Ｅ",
                                              "a right click"};
    const std::array<std::pair<const char*, const char*>, 3> focuses{
        {{"", "直線, from the start"}, {"Check1(3)", "a slot box"}, {"Combo1", "the shape list"}}};
    for (const char* pointer : pointers) {
      for (const auto& [name, caption] : focuses) {
        QTest::addRow("%s, the focus on %s", pointer, caption) << pointer << name;
      }
    }
  }
  void strayArrowsAfterThePointerMoveNothing() {
    QFETCH(QString, pointer);
    QFETCH(QString, focus);
    Click(window().readoutBoxes[0]);  // angle: the angles the arrows would change show
    if (!focus.isEmpty()) control(focus)->setFocus(Qt::TabFocusReason);
    QWidget* const focused = QApplication::focusWidget();
    QVERIFY(focused != nullptr);
    if (pointer == "a click on empty board") {
      Press(surface(), {700, 600});
      Release(surface(), {700, 600});
    } else if (pointer == "a drag of Ｅ") {
      Drag(surface(), {650, 250}, {690, 280});
    } else {
      Press(surface(), {500, 400}, Qt::RightButton);
      Release(surface(), {500, 400}, Qt::RightButton);
    }
    const board::WindowState before = window().state;
    // More than the controls between 直線 and the board: an arrow that walked the focus as Tab
    // does would reach the board and pick Ａ, and the next would move it.
    for (int i = 0; i < 20; ++i) key(Qt::Key_Right);
    for (int i = 0; i < 3; ++i) key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(VertexAt(window(), 0),
             QPointF(before.vertices.vertexX[0], before.vertices.vertexY[0]));
    QCOMPARE(window().state.vertices, before.vertices);
    QCOMPARE(window().state.angles, before.angles);
    QVERIFY2(!surface()->pickMarkShown(), "the pick ring shows");
    QCOMPARE(window().keyPick, -1);
    QCOMPARE(QApplication::focusWidget(), focused);
  }

  // Keys meant for the shape list still reach it while a vertex is dragged, and after: the
  // press on the board does not take them.
  void theListKeepsItsKeysDuringADrag() {
    window().shapeList->setFocus(Qt::TabFocusReason);
    Press(surface(), {650, 250});  // Ｅ
    MoveTo(surface(), {670, 260});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window().shapeList));
    key(Qt::Key_Right);  // the closed list lets it pass, and the board has no part in it
    MoveTo(surface(), {690, 280});
    Release(surface(), {690, 280});
    QCOMPARE(VertexAt(window(), 0), QPointF(400, 100));
    QCOMPARE(VertexAt(window(), 4), QPointF(690, 280));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window().shapeList));
    key(Qt::Key_Space);  // opens the list
    QVERIFY(QTest::qWaitFor([&] { return window().shapeList->view()->isVisible(); }));
    QTest::keyClick(window().shapeList->view(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return !window().shapeList->view()->isVisible(); }));
    QCOMPARE(window().shapeList->currentText(), QString("五角形"));
  }

  // The board may hold the focus with nothing picked: after a shape choice, or when the item
  // picked can no longer be moved. The arrows then move nothing, until Tab or a letter picks.
  void theArrowsWaitForAPick_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a shape chosen with the mouse") << "shape";
    QTest::newRow("Ｐ picked, then 補助線 off") << "auxOff";
    QTest::newRow("Tab in with メモ on, then メモ off") << "memoOff";
  }
  void theArrowsWaitForAPick() {
    QFETCH(QString, how);
    if (how == "shape") {
      QVERIFY(Choose(window().shapeList, "五角形"));
    } else if (how == "auxOff") {
      Click(window().auxLinesButton);
      window().proofPanel.diagonalsBox->setFocus(Qt::TabFocusReason);
      key(Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(window().keyPick, tools::kPointPItem);
      Click(window().auxLinesButton);
    } else {
      Click(window().memoButton);
      focusBoardByTab();
      Click(window().memoButton);
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(surface()));
    QVERIFY(!surface()->pickMarkShown());
    const board::WindowState before = window().state;
    for (int i = 0; i < 10; ++i) key(Qt::Key_Right);
    key(Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(window().state.vertices, before.vertices);
    QCOMPARE(window().state.pointP, before.pointP);
    QVERIFY2(!surface()->pickMarkShown(), "an arrow picked a vertex");
    // Tab inside the board picks Ａ, a letter another vertex; then the arrows move it.
    key(Qt::Key_Tab);
    QCOMPARE(StopOf(window()), QString("GamenＡ"));
    key(Qt::Key_Right);
    QCOMPARE(VertexAt(window(), 0), QPointF(401, 100));
    key(Qt::Key_C);
    key(Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(VertexAt(window(), 2), QPointF(275, 490));
  }

  void spaceAndReturnClick_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("flag");
    const std::array<std::pair<int, const char*>, 2> keys{
        {{Qt::Key_Space, "Space"}, {Qt::Key_Return, "Return"}}};
    const std::array<std::pair<const char*, const char*>, 6> controls{{
        {"Command3", "memo"},
        {"Command4", "grid"},
        {"Command7", "auxLines"},
        {"Check2(0)", "angle"},
        {"Check2(1)", "total"},
        {"Check3", "trail"},
    }};
    for (const auto& [name, flag] : controls) {
      for (const auto& [k, keyName] : keys) {
        QTest::addRow("%s %s", name, keyName) << name << k << flag;
      }
    }
  }
  void spaceAndReturnClick() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, flag);
    const std::map<QString, std::function<bool(const board::WindowState&)>> flags{
        {"memo", [](const board::WindowState& s) { return s.modes.tool == board::Tool::Memo; }},
        {"grid", [](const board::WindowState& s) { return s.modes.grid; }},
        {"auxLines", [](const board::WindowState& s) { return s.modes.auxLines; }},
        {"angle", [](const board::WindowState& s) { return s.modes.angleShown; }},
        {"total", [](const board::WindowState& s) { return s.modes.totalShown; }},
        {"trail", [](const board::WindowState& s) { return s.modes.keepTrail; }},
    };
    const auto on = flags.at(flag);
    QVERIFY(!on(window().state));
    this->control(control)->setFocus(Qt::TabFocusReason);
    this->key(key);
    QVERIFY2(on(window().state), "the first key did not switch it on");
    this->key(key);
    QVERIFY2(!on(window().state), "the second key did not switch it off");
  }

  // The pens are chosen by the keys: Space on the one Tab reaches, the arrows to the others.
  void theKeysChooseAPen() {
    Click(window().memoButton);
    window().penOptions[4]->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    QCOMPARE(window().state.looks.chosenPen, 4);
    QCOMPARE(window().state.modes.penColour, tools::kPens[4].colour);
    key(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window().penOptions[5]));
    QCOMPARE(window().state.looks.chosenPen, 5);
    key(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window().penOptions[1]));
    QCOMPARE(window().state.looks.chosenPen, 1);
  }

  // The ring stands around the control the keys reached, in the window's picture; the mouse
  // takes it away again, and the window then looks as it did before any key.
  void theRingShowsWhereTheKeysAre_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("a button") << "Command4";
    QTest::newRow("a slot box") << "Check1(3)";
    QTest::newRow("the board") << "Gamen";
    QTest::newRow("the shape list") << "Combo1";
  }
  void theRingShowsWhereTheKeysAre() {
    QFETCH(QString, control);
    const QImage before = window_->grab().toImage();
    QVERIFY(window_->focusRing()->target() == nullptr);
    QWidget* target = this->control(control);
    // The control before it takes the focus, then Tab.
    const std::vector<QWidget*> order = app::TabOrder(window());
    auto at = std::find(order.begin(), order.end(), target);
    QVERIFY(at != order.begin() && at != order.end());
    (*(at - 1))->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Tab);
    if (target != surface()) QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(window_->focusRing()->target(), target);
    const QImage ringed = window_->grab().toImage();
    const QRect around(target->mapTo(window_.get(), QPoint()), target->size());
    const int reach = ui::FocusRing::kGap + ui::FocusRing::kThickness;
    const QRect ring = around.adjusted(-reach, -reach, reach, reach);
    // The ring's blue all round the control: at the middle of each side.
    const QRgb blue = qRgb(0, 40, 200) & 0xffffff;
    for (QPoint p :
         {QPoint(ring.center().x(), ring.top() + 1), QPoint(ring.center().x(), ring.bottom() - 1),
          QPoint(ring.left() + 1, ring.center().y()),
          QPoint(ring.right() - 1, ring.center().y())}) {
      QVERIFY2((ringed.pixel(p) & 0xffffff) == blue,
               qPrintable(QString("no ring at %1,%2").arg(p.x()).arg(p.y())));
    }
    // Nothing beyond the ring changed.
    for (int y = 0; y < before.height(); y += 3) {
      for (int x = 0; x < before.width(); x += 3) {
        if (ring.contains(x, y)) continue;
        if (before.pixel(x, y) != ringed.pixel(x, y) && !around.contains(x, y)) {
          QFAIL(qPrintable(QString("the picture changed at %1,%2").arg(x).arg(y)));
        }
      }
    }
    QVERIFY(ringed.save(QDir::temp().filePath("tavelin-keyboard-ring-" + control + ".png")));
    // A press of the mouse (on the window's green): no ring. With the focus back on the board
    // other than by Tab, no vertex is picked: the window looks as before any key.
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, {900, 300});
    QVERIFY(window_->focusRing()->target() == nullptr);
    window().shapeList->setFocus(Qt::MouseFocusReason);
    surface()->setFocus(Qt::MouseFocusReason);
    QCOMPARE(window_->grab().toImage(), before);
  }

  // The keys move Ａ by the steps of the table, whatever the mouse did before.
  void keysMoveTheVertex_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("right, 1 pixel")
        << QPoint(400, 100) << false << int(Qt::Key_Right) << false << QPointF(401, 100);
    QTest::newRow("up, 1 pixel") << QPoint(400, 100) << false << int(Qt::Key_Up) << false
                                 << QPointF(400, 99);
    QTest::newRow("Shift+left, 10 pixels")
        << QPoint(400, 100) << false << int(Qt::Key_Left) << true << QPointF(390, 100);
    QTest::newRow("Shift+down, 10 pixels")
        << QPoint(400, 100) << false << int(Qt::Key_Down) << true << QPointF(400, 110);
    QTest::newRow("grid: right from a line to the next")
        << QPoint(400, 100) << true << int(Qt::Key_Right) << false << QPointF(425, 100);
    QTest::newRow("grid: left from between lines to the line before")
        << QPoint(413, 100) << true << int(Qt::Key_Left) << false << QPointF(400, 100);
    QTest::newRow("grid: down from between lines")
        << QPoint(400, 113) << true << int(Qt::Key_Down) << false << QPointF(400, 125);
    QTest::newRow("grid: Shift still 10 pixels")
        << QPoint(413, 100) << true << int(Qt::Key_Right) << true << QPointF(423, 100);
    QTest::newRow("the right edge stops the step")
        << QPoint(840, 100) << false << int(Qt::Key_Right) << true << QPointF(845, 100);
    QTest::newRow("at the left edge: no step")
        << QPoint(0, 100) << false << int(Qt::Key_Left) << false << QPointF(0, 100);
    QTest::newRow("the bottom edge stops the step")
        << QPoint(400, 625) << false << int(Qt::Key_Down) << true << QPointF(400, 629);
    QTest::newRow("under the panel: left brings it onto the board")
        << QPoint(1000, 100) << false << int(Qt::Key_Left) << false << QPointF(845, 100);
    QTest::newRow("under the panel: up brings it onto the board too")
        << QPoint(1000, 300) << false << int(Qt::Key_Up) << false << QPointF(845, 299);
    QTest::newRow("grid: above the board, down comes to its top line")
        << QPoint(400, -60) << true << int(Qt::Key_Down) << false << QPointF(400, 0);
  }
  void keysMoveTheVertex() {
    QFETCH(QPoint, from);
    QFETCH(bool, grid);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPointF, to);
    if (grid) Click(window().gridButton);
    putVertexA(from);
    QCOMPARE(VertexAt(window(), 0), QPointF(from));
    const int sum = ShownSum(window());
    focusBoardByTab();
    QCOMPARE(window().keyPick, 0);
    this->key(key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(VertexAt(window(), 0), to);
    // As a drag moves it: the letter by the same step, the edges to the vertex, the angles.
    const board::WindowState& s = window().state;
    QCOMPARE(QPointF(s.edges[0].x1, s.edges[0].y1), to);
    QCOMPARE(QPointF(s.edges[4].x2, s.edges[4].y2), to);
    QCOMPARE(ShownSum(window()), sum);
    QCOMPARE(s.gesture.dragVertex, 0);  // no drag goes on for the mouse to take up
  }

  // A key move is one drag step: the same state and the same bitmap as the mouse's.
  void aKeyMoveIsADragStep_data() {
    QTest::addColumn<bool>("trail");
    QTest::addColumn<bool>("auxLines");
    QTest::newRow("plain") << false << false;
    QTest::newRow("nonClear: a trail of wedges") << true << false;
    QTest::newRow("auxiliary lines follow") << false << true;
  }
  void aKeyMoveIsADragStep() {
    QFETCH(bool, trail);
    QFETCH(bool, auxLines);
    const auto prepare = [&] {
      if (trail) Click(window().nonClearBox);
      if (auxLines) Click(window().auxLinesButton);
    };
    prepare();
    Drag(surface(), {400, 100}, {400, 140}, 4);
    const board::WindowState byMouse = window().state;
    const QImage mouseBitmap = window().surface->bitmap().image().copy();
    QVERIFY(OpenWindow(window_));
    prepare();
    focusBoardByTab();
    for (int i = 0; i < 4; ++i) key(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(window().state.vertices, byMouse.vertices);
    QCOMPARE(window().state.angles, byMouse.angles);
    QVERIFY(window().state.letters == byMouse.letters);
    QVERIFY(window().state.lineSlots == byMouse.lineSlots);
    QCOMPARE(window().surface->bitmap().image(), mouseBitmap);
  }

  // The letters' keys pick; the mark stands on the picked vertex while the board has the focus.
  void lettersPickAndTheMarkFollows() {
    focusBoardByTab();
    QVERIFY(surface()->pickMarkShown());
    key(Qt::Key_C);
    QCOMPARE(window().keyPick, 2);
    key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(VertexAt(window(), 2), QPointF(285, 500));
    key(Qt::Key_H);  // the pentagon has no Ｈ: still Ｃ
    QCOMPARE(window().keyPick, 2);
    key(Qt::Key_P);  // nor Ｐ without the auxiliary lines
    QCOMPARE(window().keyPick, 2);
    window().resetButton->setFocus(Qt::TabFocusReason);
    QCOMPARE(window().keyPick, -1);
    QVERIFY(!surface()->pickMarkShown());
  }

  // On every shape each letter key of a vertex it has picks that vertex, and a letter beyond its
  // count picks nothing; the last vertex's letter picks the vertex the arrows then move.
  void lettersPickOnEveryShape_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("count");
    QTest::newRow("三角形") << "三角形" << 3;
    QTest::newRow("四角形") << "四角形" << 4;
    QTest::newRow("五角形") << "五角形" << 5;
    QTest::newRow("六角形") << "六角形" << 6;
    QTest::newRow("七角形") << "七角形" << 7;
    QTest::newRow("八角形") << "八角形" << 8;
  }
  void lettersPickOnEveryShape() {
    QFETCH(QString, shape);
    QFETCH(int, count);
    QVERIFY(Choose(window().shapeList, shape));
    QCOMPARE(window().state.vertices.vertexCount, count);
    focusBoardByTab();
    for (int letter = 0; letter < 8; ++letter) {
      key(Qt::Key_A);
      key(Qt::Key_A + letter);
      const QString row = QString("the key %1").arg(QChar('A' + letter));
      QVERIFY2(window().keyPick == (letter < count ? letter : 0), qPrintable(row));
      QVERIFY2(surface()->pickMarkShown(), qPrintable(row));
    }
    const int last = count - 1;
    key(Qt::Key_A + last);
    const QPointF from = VertexAt(window(), last);
    const geometry::VertexTable before = window().state.vertices;
    key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(VertexAt(window(), last), from + QPointF(10, 0));
    for (int i = 0; i < last; ++i) {
      QCOMPARE(VertexAt(window(), i), QPointF(before.vertexX[i], before.vertexY[i]));
    }
  }

  // A series of key moves of one vertex is one step of undo; picking another starts the next.
  void aSeriesOfKeyMovesIsOneStep() {
    focusBoardByTab();
    const std::size_t steps = window_->history().undoCount();
    for (int i = 0; i < 5; ++i) key(Qt::Key_Right);
    key(Qt::Key_B);
    for (int i = 0; i < 3; ++i) key(Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(VertexAt(window(), 0), QPointF(405, 100));
    QCOMPARE(VertexAt(window(), 1), QPointF(200, 320));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window_->history().undoCount(), steps + 1);
    QCOMPARE(VertexAt(window(), 1), QPointF(200, 350));
    QCOMPARE(VertexAt(window(), 0), QPointF(405, 100));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(VertexAt(window(), 0), QPointF(400, 100));
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(VertexAt(window(), 1), QPointF(200, 320));
  }

  // Key moves, then a click on a button or a box with no other pick between: two steps. The
  // first Ctrl+Z takes back the click alone, the second the key moves.
  void aClickAfterKeyMovesIsAStepOfItsOwn_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("方眼") << "Command4";
    QTest::newRow("補助線") << "Command7";
    QTest::newRow("angle") << "Check2(0)";
    QTest::newRow("nonClear") << "Check3";
  }
  void aClickAfterKeyMovesIsAStepOfItsOwn() {
    QFETCH(QString, control);
    const board::Modes modes = window().state.modes;
    focusBoardByTab();
    const std::size_t steps = window_->history().undoCount();
    for (int i = 0; i < 3; ++i) key(Qt::Key_Right);
    Click(qobject_cast<QAbstractButton*>(this->control(control)));
    QVERIFY(!(window().state.modes == modes));
    QCOMPARE(VertexAt(window(), 0), QPointF(403, 100));
    QCOMPARE(window().keyPick, 0);
    QCOMPARE(window_->history().undoCount(), steps + 2);
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(window().state.modes == modes, "the click is not taken back");
    QCOMPARE(VertexAt(window(), 0), QPointF(403, 100));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(VertexAt(window(), 0), QPointF(400, 100));
    QCOMPARE(window_->history().undoCount(), steps);
  }

  // With a vertex picked by the keys, a click where a press grabs nothing puts it there; a click
  // near a vertex, and a drag, do what they always did.
  void aClickPutsThePickedVertex() {
    focusBoardByTab();
    key(Qt::Key_B);
    const std::size_t steps = window_->history().undoCount();
    Press(surface(), {500, 400});
    Release(surface(), {500, 400});
    QCOMPARE(VertexAt(window(), 1), QPointF(500, 400));
    QCOMPARE(window_->history().undoCount(), steps + 1);
    // Near Ｃ (275, 500): the press grabs it, and a click without a move changes nothing.
    Press(surface(), {280, 505});
    Release(surface(), {280, 505});
    QCOMPARE(VertexAt(window(), 1), QPointF(500, 400));
    QCOMPARE(VertexAt(window(), 2), QPointF(275, 500));
    // A drag over empty board moves nothing.
    Drag(surface(), {700, 600}, {760, 560});
    QCOMPARE(VertexAt(window(), 1), QPointF(500, 400));
    key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(VertexAt(window(), 1), QPointF(200, 350));
  }

  // With nothing picked by the keys (the board only clicked on), a click on empty board is
  // nothing.
  void withoutAPickAClickIsNothing() {
    Press(surface(), {700, 600});
    Release(surface(), {700, 600});
    const board::WindowState before = window().state;
    Press(surface(), {500, 400});
    Release(surface(), {500, 400});
    QCOMPARE(window().state.vertices, before.vertices);
    QCOMPARE(window().keyPick, -1);
  }

  // The memo pen keeps the vertices still, and so do the keys; Ｐ is moved while it shows.
  void whatTheKeysCanMove() {
    Click(window().auxLinesButton);
    Click(window().memoButton);
    focusBoardByTab();
    QCOMPARE(window().keyPick, tools::kPointPItem);
    key(Qt::Key_A);
    QCOMPARE(window().keyPick, tools::kPointPItem);
    key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(window().state.pointP.x, 390.0f);
    QCOMPARE(window().state.lineSlots.lines[0].x2, 390.0f);
    QCOMPARE(VertexAt(window(), 0), QPointF(400, 100));
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"

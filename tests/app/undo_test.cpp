// Undo and redo of the whole window, through the real window and its keys: each kind of action is
// taken back to the window exactly as before it (every pixel of the window, its state, every
// control) and done again to the window exactly as after it. Also what is no step (a click that
// changes nothing, a print), the cap on the steps kept, the reset that ends a gesture held by the
// button, and the taps of two and three fingers.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointingDevice>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/undo_history.h"
#include "render/palette.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "tools/pointer.h"
#include "tools/reset.h"
#include "ui/drawing_surface.h"
#include "ui/show.h"

using namespace testing_support;

namespace {

// Where the pointer rests before each look: a move there without a button changes nothing that
// counts, and puts the eraser cursor (which follows the pointer) at the same place every time.
constexpr QPoint kPark(830, 615);
const QPoint kVertexE(650, 250);
const QPoint kPointP(400, 350);
constexpr QRgb kRed = 0xff0000;  // bitmap pixels without their alpha
constexpr QRgb kWhite = 0xffffff;

QString ShapeText(int index) {
  const auto& shape = geometry::kShapeNames[index];
  return QString::fromUtf8(shape.text.data(), int(shape.text.size()));
}

// Every control of the window as a line of text: shown, enabled, bold, ticked, its caption.
// Read from the widgets themselves, not from what the history keeps.
QStringList ControlsOf(QWidget& window) {
  QStringList lines;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    QString line = QStringLiteral("%1 %2 shown=%3 enabled=%4 bold=%5")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                       .arg(w->isVisibleTo(&window))
                       .arg(w->isEnabled())
                       .arg(w->font().bold());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      line += QStringLiteral(" checked=%1 '%2'").arg(b->isChecked()).arg(b->text());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      line += QStringLiteral(" '%1'").arg(l->text());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      line += QStringLiteral(" entry=%1").arg(c->currentIndex());
    }
    lines << line;
  }
  return lines;
}

}  // namespace

class UndoTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QPointingDevice* touchScreen_ = nullptr;
  QTemporaryDir dir_;

  // The window as a user meets it, and what its next action will do.
  struct Look {
    QImage pixels;
    QImage bitmap;  // also what the overlays cover
    app::Snapshot snapshot;
    QStringList controls;
  };
  Look Now() {
    // Two moves: the test's mouse may drop a single one after a release.
    MoveTo(surface(), kPark - QPoint(1, 1));
    MoveTo(surface(), kPark);
    QCoreApplication::processEvents();
    // A deep copy: the surface writes into its bitmap's pixels in place.
    return {window_->grab().toImage(), window().surface->bitmap().image().copy(),
            app::TakeSnapshot(window().state, window().canvas), ControlsOf(*window_)};
  }
  // Fails the test at the first difference, saying where it lies.
  void Same(const Look& now, const Look& expected, const char* when) {
    for (qsizetype i = 0; i < std::min(now.controls.size(), expected.controls.size()); ++i) {
      if (now.controls[i] != expected.controls[i]) {
        qWarning("%s: now %s, expected %s", when, qPrintable(now.controls[i]),
                 qPrintable(expected.controls[i]));
      }
    }
    QVERIFY2(now.controls == expected.controls, when);
    QVERIFY2(app::SameBoard(now.snapshot, expected.snapshot), when);
    QVERIFY2(now.snapshot.state.gesture.dragVertex == 0 && !now.snapshot.state.gesture.penDown &&
                 !now.snapshot.state.gesture.lineDrawing && !now.snapshot.state.gesture.draggingP,
             when);
    QVERIFY2(now.pixels == expected.pixels, when);
    QVERIFY2(now.bitmap == expected.bitmap, when);
  }

  // The list opened with Space, the entry below chosen with Down and Return.
  bool ChooseTheNextShapeByKeys() {
    window().shapeList->setFocus();
    QTest::keyClick(window().shapeList, Qt::Key_Space);
    if (!QTest::qWaitFor([&] { return window().shapeList->view()->isVisible(); })) return false;
    QTest::keyClick(window().shapeList->view(), Qt::Key_Down);
    QTest::keyClick(window().shapeList->view(), Qt::Key_Return);
    return QTest::qWaitFor([&] { return !window().shapeList->view()->isVisible(); });
  }
  void Undo() { QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier); }
  void RedoY() { QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier); }
  void RedoShiftZ() {
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
  std::size_t Steps() { return window_->history().undoCount(); }

  void Stroke(QPoint from, QPoint to) { Drag(surface(), from, to); }
  void RightClick(QPoint at) {
    Press(surface(), at, Qt::RightButton);
    Release(surface(), at, Qt::RightButton);
  }

  // One kind of action of the step list: what comes before it, and the action itself.
  struct Action {
    const char* name;
    std::function<void(UndoTest&)> setup;
    std::function<void(UndoTest&)> act;
  };
  static const std::vector<Action>& Actions();

  // The fingers come down one after the other, as a hand's do, and lift together. One sequence
  // throughout, so that a finger held still keeps its place.
  void Tap(int fingers, QPoint at) {
    const QPoint step(30, 0);
    auto touch = QTest::touchEvent(window_.get(), touchScreen_, false);
    touch.press(0, at, surface()).commit();
    for (int i = 1; i < fingers; ++i) {
      for (int held = 0; held < i; ++held) touch.stationary(held);
      touch.press(i, at + i * step, surface()).commit();
    }
    for (int i = 0; i < fingers; ++i) touch.release(i, at + i * step, surface());
    touch.commit();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // No print server, so that a print click never reaches a real printer.
    qputenv("CUPS_SERVER", dir_.filePath("no-server-here.sock").toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    touchScreen_ = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
  }
  void cleanupTestCase() { delete touchScreen_; }
  void init() {
    QVERIFY(OpenWindow(window_));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void undoGivesBackTheWindowBeforeAndRedoAfter_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < Actions().size(); ++i) {
      QTest::newRow(Actions()[i].name) << int(i);
    }
  }
  void undoGivesBackTheWindowBeforeAndRedoAfter() {
    QFETCH(int, row);
    const Action& action = Actions()[row];
    action.setup(*this);
    const Look before = Now();
    const std::size_t steps = Steps();
    action.act(*this);
    const Look after = Now();
    QCOMPARE(Steps(), steps + 1);
    QVERIFY2(!app::SameBoard(before.snapshot, after.snapshot) || before.pixels != after.pixels,
             "the action changed nothing");

    Undo();
    Same(Now(), before, "after Ctrl+Z");
    QCOMPARE(window_->history().redoCount(), std::size_t{1});
    RedoY();
    Same(Now(), after, "after Ctrl+Y");
    Undo();
    Same(Now(), before, "after the second Ctrl+Z");
    RedoShiftZ();
    Same(Now(), after, "after Ctrl+Shift+Z");
    QCOMPARE(Steps(), steps + 1);
  }

  // 補助線 takes the teacher's straight lines off the board and gives them back when it goes off:
  // one step each way, and Ctrl+Z and Ctrl+Y go through the three boards.
  void auxiliaryLinesGiveTheStraightLinesBackInOneStepEachWay() {
    Click(window().lineButton);
    for (int i = 0; i < 3; ++i) Stroke({100 + 150 * i, 560}, {160 + 150 * i, 610});
    Click(window().lineButton);
    const Look lines = Now();
    const std::size_t steps = Steps();

    Click(window().auxLinesButton);
    const Look aux = Now();
    QCOMPARE(Steps(), steps + 1);
    for (int i = 0; i < 8; ++i) QCOMPARE(window().slotBoxes[i]->isChecked(), i < 5);
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(window().surface->slotLines[i].colour, render::PaletteColor(12));
    }

    Click(window().auxLinesButton);
    const Look back = Now();
    QCOMPARE(Steps(), steps + 2);
    // The window shows the straight lines in their boxes as before 補助線 went on.
    QCOMPARE(back.controls, lines.controls);
    QVERIFY(back.pixels == lines.pixels);
    for (int i = 0; i < 3; ++i) {
      QVERIFY(back.snapshot.state.lineSlots.lines[i] == lines.snapshot.state.lineSlots.lines[i]);
    }

    Undo();
    Same(Now(), aux, "補助線 off taken back");
    Undo();
    Same(Now(), lines, "補助線 on taken back");
    RedoY();
    Same(Now(), aux, "補助線 on done again");
    RedoY();
    Same(Now(), back, "補助線 off done again");
  }

  // Undo and redo go along a chain of steps; a new action after undos drops what could have been
  // redone, and the redo keys then change nothing.
  void aChainGoesBackAndForthAndANewActionDropsTheRedo() {
    std::vector<Look> looks{Now()};
    Click(window().memoButton);
    looks.push_back(Now());
    Stroke({100, 600}, {300, 560});
    looks.push_back(Now());
    Click(window().memoButton);
    looks.push_back(Now());
    Drag(surface(), kVertexE, {700, 300});
    looks.push_back(Now());
    for (int i = int(looks.size()) - 2; i >= 0; --i) {
      Undo();
      Same(Now(), looks[i], "undoing the chain");
    }
    Undo();  // nothing left to undo
    Same(Now(), looks[0], "an undo with nothing to undo");
    for (std::size_t i = 1; i < looks.size(); ++i) {
      RedoY();
      Same(Now(), looks[i], "redoing the chain");
    }
    Undo();
    Undo();
    Click(window().gridButton);
    const Look grid = Now();
    QCOMPARE(window_->history().redoCount(), std::size_t{0});
    RedoY();
    RedoShiftZ();
    Same(Now(), grid, "redo after a new action");
    Undo();
    Same(Now(), looks[2], "undo of the new action");
  }

  void aClickThatChangesNothingIsNoStep_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("press and release on the empty board") << 0;
    QTest::newRow("right click on the initial screen") << 1;
    QTest::newRow("the selected pen chosen again") << 2;
    QTest::newRow("press on a vertex without moving") << 3;
  }
  void aClickThatChangesNothingIsNoStep() {
    QFETCH(int, kind);
    if (kind == 2) Click(window().memoButton);
    const std::size_t steps = Steps();
    const Look before = Now();
    switch (kind) {
      case 0:
        Press(surface(), {100, 500});
        Release(surface(), {100, 500});
        break;
      case 1:
        RightClick({300, 300});
        break;
      case 2:
        Click(window().penOptions[0]);
        break;
      case 3:
        Press(surface(), kVertexE);
        Release(surface(), kVertexE);
        break;
    }
    QCOMPARE(Steps(), steps);
    Same(Now(), before, "after the click");
  }

  // A print shows the name line; undo leaves it and takes back the step before the print.
  void aPrintIsNoStep() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a default printer is there");
    const Look start = Now();
    Click(window().memoButton);
    const std::size_t steps = Steps();
    {
      ModalScript script({TypeAndAccept(QStringLiteral("山田"))});
      Click(window().printButton);
      QVERIFY(script.allStepsUsed());
    }
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(Steps(), steps);
    QVERIFY(window().surface->nameLabel->isVisibleTo(window_.get()));
    Undo();
    QVERIFY(window().surface->nameLabel->isVisibleTo(window_.get()));
    QVERIFY(window().surface->nameLabel->text().contains(QStringLiteral("山田")));
    QCOMPARE(window().state.modes.tool, board::Tool::None);
    app::Snapshot named = start.snapshot;  // the board before the step, with the printed name
    named.state.printedName = QStringLiteral("山田");
    QVERIFY(app::SameBoard(app::TakeSnapshot(window().state, window().canvas), named));
    RedoY();
    QCOMPARE(window().state.modes.tool, board::Tool::Memo);
    QVERIFY(window().surface->nameLabel->isVisibleTo(window_.get()));
  }

  // The printed name is part of the board: the undo of 初期画面 or of a shape choice brings it
  // back with the rest of that board, every pixel of the window as it was, and the redo takes it
  // off again. A print on the next pupil's board names that board alone: its steps keep the new
  // name through undo and redo, and the undo back past the reset gives the first pupil's name.
  void theNameComesAndGoesWithItsBoard_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("初期画面") << "初期画面";
    QTest::newRow("a shape choice") << "三角形";
  }
  void theNameComesAndGoesWithItsBoard() {
    QFETCH(QString, action);
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a default printer is there");
    const QLabel* line = window().surface->nameLabel;
    const auto printAs = [this](const QString& name) {
      ModalScript script({TypeAndAccept(name), Press(QMessageBox::RejectRole)});
      Click(window().printButton);
      QVERIFY(script.allStepsUsed());
      window_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    };
    Drag(surface(), kVertexE, kVertexE + QPoint(30, 40));
    printAs(QStringLiteral("山田"));
    const Look printed = Now();
    QCOMPARE(line->text(), QStringLiteral("名前：山田"));

    if (action == "初期画面") {
      Click(window().resetButton);
    } else {
      QVERIFY(Choose(window().shapeList, action));
    }
    const Look reset = Now();
    QVERIFY(!line->isVisibleTo(window_.get()));
    Undo();
    Same(Now(), printed, "after the undo of the reset");
    QVERIFY(line->isVisibleTo(window_.get()));
    RedoY();
    Same(Now(), reset, "after the redo of the reset");

    const QPoint a(int(window().state.vertices.vertexX[0]),
                   int(window().state.vertices.vertexY[0]));
    Drag(surface(), a, a + QPoint(20, 30));
    printAs(QStringLiteral("佐藤"));
    Undo();  // the drag on 佐藤's board
    QCOMPARE(line->text(), QStringLiteral("名前：佐藤"));
    QVERIFY(line->isVisibleTo(window_.get()));
    Undo();  // the reset
    QCOMPARE(line->text(), QStringLiteral("名前：山田"));
    Undo();  // the drag on 山田's board, before the print
    QCOMPARE(line->text(), QStringLiteral("名前：山田"));
    RedoY();
    QCOMPARE(line->text(), QStringLiteral("名前：山田"));
    RedoY();  // the reset: 佐藤's board as it began
    QCOMPARE(line->text(), QStringLiteral("名前：佐藤"));
    RedoY();
    QCOMPARE(line->text(), QStringLiteral("名前：佐藤"));
    QCOMPARE(window().state.printedName, QStringLiteral("佐藤"));
  }

  // At least 200 steps are kept by default; beyond the cap the oldest go first.
  void theOldestStepsGoBeyondTheCap() {
    QVERIFY(window_->history().limits().steps >= 200);
    QVERIFY(window_->history().limits().bytes >= std::size_t{16} << 20);
    window_->history().setLimits({5, std::size_t{1} << 30});
    std::vector<Look> looks{Now()};
    for (int i = 0; i < 8; ++i) {
      Click(window().gridButton);
      looks.push_back(Now());
    }
    QCOMPARE(Steps(), std::size_t{5});
    for (int i = 0; i < 5; ++i) Undo();
    Same(Now(), looks[3], "five undos back");
    Undo();
    Same(Now(), looks[3], "no sixth undo");
    // The bytes cap: a step of a whole surface of writing is larger than the cap, so only the
    // newest is kept.
    window_->history().setLimits({500, 1});
    Click(window().memoButton);
    Stroke({100, 100}, {700, 600});
    QCOMPARE(Steps(), std::size_t{1});
    QVERIFY(window_->history().bytes() > 0);
  }

  // A reset while the button is still held ends the gesture: the moves that follow until the
  // release draw nothing and move nothing, and nothing goes on after it.
  void aResetEndsTheGestureHeldByTheButton_data() {
    QTest::addColumn<int>("gesture");  // 0 stroke, 1 line, 2 vertex drag
    QTest::addColumn<int>("how");  // 0 初期画面 clicked, 1 shape chosen by keys, 2 the reset alone
    const char* hows[] = {"初期画面 clicked", "shape chosen by keys", "the reset alone"};
    for (int how = 0; how <= 2; ++how) {
      QTest::addRow("stroke, %s", hows[how]) << 0 << how;
      QTest::addRow("line, %s", hows[how]) << 1 << how;
      QTest::addRow("vertex drag, %s", hows[how]) << 2 << how;
    }
  }
  void aResetEndsTheGestureHeldByTheButton() {
    QFETCH(int, gesture);
    QFETCH(int, how);
    if (gesture == 0) Click(window().memoButton);
    if (gesture == 1) Click(window().lineButton);
    const QPoint from = gesture == 2 ? kVertexE : QPoint(100, 450);
    Press(surface(), from);
    MoveTo(surface(), from + QPoint(40, 20));
    if (how == 1) {
      // The opened list still chooses with the arrows and Return.
      QVERIFY(ChooseTheNextShapeByKeys());
      QCOMPARE(window().shapeList->currentText(), ShapeText(3));
    } else if (how == 0) {
      window().resetButton->click();
    } else {
      // The reset itself, as the program's own reset runs it, then the screen shown.
      board::Board b{window().state, window().canvas};
      tools::ResetScreen(b);
      ui::Show(window());
    }
    QVERIFY(!tools::GestureInProgress(window().state));
    if (gesture == 0) Click(window().memoButton);  // メモ on again: the pen must stay up
    const Look reset = Now();
    // Still held: the moves go on, then the release.
    MoveTo(surface(), from + QPoint(120, 60));
    MoveTo(surface(), from + QPoint(200, 90));
    Release(surface(), from + QPoint(200, 90));
    MoveTo(surface(), from + QPoint(250, 40));
    Same(Now(), reset, "moves and the release after the reset");
    // A new press works as ever.
    if (gesture == 0) {
      Stroke({100, 600}, {300, 600});
      QCOMPARE(BitmapPixel(window(), 200, 600), kRed);
    }
  }

  // A shape chosen by the keys while a stroke or a line is held ends that gesture as a step of
  // its own: the first Ctrl+Z gives back the board with the finished stroke, or the finished
  // line with its slot ticked, and the second the board before it.
  void aShapeChosenByKeysDuringAGestureKeepsTheGestureAsAStep_data() {
    QTest::addColumn<bool>("line");
    QTest::newRow("stroke") << false;
    QTest::newRow("line") << true;
  }
  void aShapeChosenByKeysDuringAGestureKeepsTheGestureAsAStep() {
    QFETCH(bool, line);
    Click(line ? window().lineButton : window().memoButton);
    const Look before = Now();
    Press(surface(), {100, 450});
    MoveTo(surface(), {200, 450});
    MoveTo(surface(), {300, 450});
    QVERIFY(ChooseTheNextShapeByKeys());
    QCOMPARE(int(window().state.vertices.vertexCount), 6);
    Release(surface(), {300, 450});

    Undo();
    QCOMPARE(int(window().state.vertices.vertexCount), 5);
    if (line) {
      QVERIFY(window().slotBoxes[0]->isChecked());
      QCOMPARE(window().surface->slotLines[0].x2, 300.0f);
      QCOMPARE(window().state.modes.tool, board::Tool::Line);
    } else {
      QCOMPARE(BitmapPixel(window(), 250, 450), kRed);
      QCOMPARE(window().state.modes.tool, board::Tool::Memo);
    }
    Undo();
    Same(Now(), before, "the board before the gesture");
  }

  // Ctrl+Z while the button is held ends the gesture there as a step of its own and takes it
  // back; nothing draws or moves afterwards until a new press.
  void undoDuringAGestureEndsItFirst() {
    Click(window().memoButton);
    const Look before = Now();
    Press(surface(), {100, 500});
    MoveTo(surface(), {200, 500});
    Undo();
    QVERIFY(!tools::GestureInProgress(window().state));
    MoveTo(surface(), {300, 520});
    Release(surface(), {300, 520});
    Same(Now(), before, "the held stroke taken back");
    QCOMPARE(BitmapPixel(window(), 250, 510), kWhite);
    RedoY();
    QCOMPARE(BitmapPixel(window(), 150, 500), kRed);
    QCOMPARE(BitmapPixel(window(), 250, 510), kWhite);
  }

  // A shape chosen while the button is held: the list's entry changes, and the held button's
  // release may reach the surface, before the choice itself is told. One step all the same.
  void aShapeChosenWhileTheButtonIsHeldIsOneStep() {
    const Look before = Now();
    Press(surface(), {370, 70});
    QVERIFY(Choose(window().shapeList, ShapeText(0)));
    QCOMPARE(Steps(), std::size_t{1});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window().shapeList->currentText(), ShapeText(2));
    Same(Now(), before, "after Ctrl+Z");
  }

  // A click that comes while the button is held ends the gesture first as a step of its own: the
  // first undo after it gives back the window as a release there would have left it.
  void aClickDuringAGestureEndsItAsAStepOfItsOwn() {
    const QPoint to = kVertexE + QPoint(40, 30);
    Click(window().gridButton);  // for the reset to change
    Press(surface(), kVertexE);
    MoveTo(surface(), to);
    Release(surface(), to);
    const Look dragged = Now();
    Undo();
    Press(surface(), kVertexE);
    MoveTo(surface(), to);
    window().resetButton->click();
    Release(surface(), {234, 362});
    QCOMPARE(Steps(), std::size_t{3});
    Undo();
    Same(Now(), dragged, "the reset taken back");
  }

  // The keys work whichever control has the focus: the closed shape list or the board.
  void theKeysWorkFromTheClosedShapeList() {
    const Look before = Now();
    Click(window().gridButton);
    window().shapeList->setFocus();
    QTest::keyClick(window().shapeList, Qt::Key_Z, Qt::ControlModifier);
    Same(Now(), before, "Ctrl+Z on the list");
    QTest::keyClick(window().shapeList, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(window().state.modes.grid);
  }

  // On a touch screen a two-finger tap undoes, a three-finger tap redoes; one finger still draws.
  void fingerTapsUndoAndRedo() {
    Click(window().memoButton);
    const Look before = Now();
    QTest::touchEvent(window_.get(), touchScreen_).press(0, {100, 600}, surface());
    QTest::touchEvent(window_.get(), touchScreen_).move(0, {200, 600}, surface());
    QTest::touchEvent(window_.get(), touchScreen_).move(0, {300, 600}, surface());
    QTest::touchEvent(window_.get(), touchScreen_).release(0, {300, 600}, surface());
    QCOMPARE(BitmapPixel(window(), 200, 600), kRed);
    const Look after = Now();
    Tap(2, {400, 300});
    Same(Now(), before, "after the two-finger tap");
    Tap(3, {400, 300});
    Same(Now(), after, "after the three-finger tap");
    // Only the stroke was a step: the taps themselves drew nothing.
    QCOMPARE(Steps(), std::size_t{2});
  }
};

const std::vector<UndoTest::Action>& UndoTest::Actions() {
  const auto none = [](UndoTest&) {};
  const auto memoOn = [](UndoTest& t) { Click(t.window().memoButton); };
  const auto writing = [](UndoTest& t) {
    Click(t.window().memoButton);
    t.Stroke({100, 600}, {400, 560});
    t.Stroke({120, 200}, {300, 260});
  };
  static const std::vector<Action> actions{
      {"vertex drag", none,
       [](UndoTest& t) {
         Drag(t.surface(), kVertexE, {760, 200});
       }},
      {"vertex drag under the panel", none,
       [](UndoTest& t) {
         Drag(t.surface(), kVertexE, {845, 300}, 8);
       }},
      {"vertex drag with nonClear", [](UndoTest& t) { Click(t.window().nonClearBox); },
       [](UndoTest& t) {
         Drag(t.surface(), kVertexE, {700, 320});
       }},
      {"P drag", [](UndoTest& t) { Click(t.window().auxLinesButton); },
       [](UndoTest& t) {
         Drag(t.surface(), kPointP, {450, 400});
       }},
      {"memo stroke", memoOn,
       [](UndoTest& t) {
         t.Stroke({100, 600}, {300, 520});
       }},
      {"eraser stroke",
       [](UndoTest& t) {
         Click(t.window().memoButton);
         t.Stroke({100, 600}, {400, 600});
         Click(t.window().penOptions[7]);
       },
       [](UndoTest& t) {
         t.Stroke({150, 600}, {250, 600});
       }},
      {"straight line", [](UndoTest& t) { Click(t.window().lineButton); },
       [](UndoTest& t) {
         t.Stroke({100, 500}, {300, 520});
       }},
      {"the last free slot's line",
       [](UndoTest& t) {
         for (int i = 1; i <= 7; ++i) Click(t.window().slotBoxes[i]);
         Click(t.window().lineButton);
       },
       [](UndoTest& t) {
         t.Stroke({100, 500}, {300, 520});
       }},
      {"right click", writing,
       [](UndoTest& t) {
         t.RightClick({500, 300});
       }},
      {"shape choice", writing,
       [](UndoTest& t) { QVERIFY(Choose(t.window().shapeList, ShapeText(1))); }},
      {"初期画面", writing, [](UndoTest& t) { Click(t.window().resetButton); }},
      {"メモ on", none, memoOn},
      {"メモ off", writing, memoOn},
      {"方眼", none, [](UndoTest& t) { Click(t.window().gridButton); }},
      {"直線", none, [](UndoTest& t) { Click(t.window().lineButton); }},
      {"補助線 on", writing, [](UndoTest& t) { Click(t.window().auxLinesButton); }},
      {"補助線 off", [](UndoTest& t) { Click(t.window().auxLinesButton); },
       [](UndoTest& t) { Click(t.window().auxLinesButton); }},
      {"補助線 on over straight lines",
       [](UndoTest& t) {
         Click(t.window().lineButton);
         t.Stroke({100, 500}, {300, 520});
         t.Stroke({120, 600}, {700, 560});
       },
       [](UndoTest& t) { Click(t.window().auxLinesButton); }},
      {"補助線 off giving straight lines back",
       [](UndoTest& t) {
         Click(t.window().lineButton);
         t.Stroke({100, 500}, {300, 520});
         Click(t.window().auxLinesButton);
         Click(t.window().lineButton);
         t.Stroke({120, 600}, {700, 560});
       },
       [](UndoTest& t) { Click(t.window().auxLinesButton); }},
      {"pen option", memoOn, [](UndoTest& t) { Click(t.window().penOptions[5]); }},
      {"eraser option", memoOn, [](UndoTest& t) { Click(t.window().penOptions[3]); }},
      {"line colour option", [](UndoTest& t) { Click(t.window().lineButton); },
       [](UndoTest& t) { Click(t.window().lineColourOptions[1]); }},
      {"slot box", none, [](UndoTest& t) { Click(t.window().slotBoxes[2]); }},
      {"angle box", none, [](UndoTest& t) { Click(t.window().readoutBoxes[0]); }},
      {"ANGLE box", none, [](UndoTest& t) { Click(t.window().readoutBoxes[1]); }},
      {"nonClear box", none, [](UndoTest& t) { Click(t.window().nonClearBox); }},
      {"対角線 box", none, [](UndoTest& t) { Click(t.window().proofPanel.diagonalsBox); }},
      {"Ｐから box", [](UndoTest& t) { Click(t.window().auxLinesButton); },
       [](UndoTest& t) { Click(t.window().proofPanel.fromPBox); }},
      {"vertex drag under 対角線", [](UndoTest& t) { Click(t.window().proofPanel.diagonalsBox); },
       [](UndoTest& t) {
         Drag(t.surface(), kVertexE, {700, 320});
       }},
      {"P drag under Ｐから",
       [](UndoTest& t) {
         Click(t.window().auxLinesButton);
         Click(t.window().proofPanel.fromPBox);
       },
       [](UndoTest& t) {
         Drag(t.surface(), kPointP, {450, 400});
       }},
  };
  return actions;
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"

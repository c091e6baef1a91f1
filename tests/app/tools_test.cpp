// The classroom tools through real clicks and mouse events: memo pen and erasers, straight lines
// in the eight slots, auxiliary lines to P, and how the three modes meet.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "render/palette.h"
#include "support/window_driver.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {
QRgb Rgb(int index) {
  return render::PaletteColor(index) & 0xffffff;
}
}  // namespace

class ToolsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<app::MainWindow> window_;
  ui::Window& f() { return window_->parts(); }
  QWidget* bitmap() { return f().surface; }
  QRgb Pixel(int x, int y) { return BitmapPixel(f(), x, y); }
  QPointF Vertex(int i) { return VertexAt(f(), i); }
  QLineF Slot(int i) {
    const ui::LineObject& l = f().surface->slotLines[i];
    return {l.x1, l.y1, l.x2, l.y2};
  }
  bool SlotHidden(int i) { return Slot(i).x1() == 1000 && Slot(i).x2() == 1000; }
  QList<int> Ticked() {
    QList<int> ticked;
    for (int i = 0; i <= 7; ++i) {
      if (f().slotBoxes[i]->isChecked()) ticked << i;
    }
    return ticked;
  }
  bool Bold(QPushButton* b) { return b->font().bold(); }
  // Extent of a colour along a vertical line of the bitmap.
  int VerticalRun(int x, QRgb colour) {
    int run = 0;
    for (int y = 0; y < render::Surface::kHeight; ++y) run += Pixel(x, y) == colour;
    return run;
  }
  void DrawLine(QPoint from, QPoint to) { Drag(bitmap(), from, to, 2); }

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  // Modes and their buttons.

  void memoOnEndsTheLineToolAndTheOtherWayRound() {
    Click(f().lineButton);
    QVERIFY(f().state.modes.tool == board::Tool::Line);
    for (auto* o : f().lineColourOptions) QVERIFY(o->isEnabled());
    Click(f().memoButton);
    QVERIFY(f().state.modes.tool == board::Tool::Memo);
    QVERIFY(f().state.modes.tool != board::Tool::Line);
    QVERIFY(Bold(f().memoButton));
    QVERIFY(!Bold(f().lineButton));
    for (auto* o : f().penOptions) QVERIFY(o->isEnabled());
    for (auto* o : f().lineColourOptions) QVERIFY(!o->isEnabled());
    QVERIFY(f().penOptions[0]->isChecked());
    Click(f().lineButton);
    QVERIFY(f().state.modes.tool == board::Tool::Line);
    QVERIFY(f().state.modes.tool != board::Tool::Memo);
    QVERIFY(!Bold(f().memoButton));
    for (auto* o : f().penOptions) QVERIFY(!o->isEnabled());
    QVERIFY(f().lineColourOptions[3]->isChecked());
  }

  void auxiliaryLinesStayOnUnderneath_data() {
    QTest::addColumn<bool>("memo");  // else the line tool
    QTest::newRow("memo") << true;
    QTest::newRow("line") << false;
  }
  void auxiliaryLinesStayOnUnderneath() {
    QFETCH(bool, memo);
    QPushButton* tool = memo ? f().memoButton : f().lineButton;
    Click(f().auxLinesButton);
    Click(tool);
    QCOMPARE(f().state.modes.auxLines, true);
    QVERIFY(!Bold(f().auxLinesButton));
    QVERIFY(Bold(tool));
    Click(tool);
    QVERIFY(Bold(f().auxLinesButton));  // switching the tool off shows the lines' mode again
    QVERIFY(!Bold(tool));
    QCOMPARE(f().state.modes.auxLines, true);
  }

  void auxiliaryLinesOnRemovesTheBoldFontsButLeavesMemoDrawing() {
    Click(f().memoButton);
    Click(f().auxLinesButton);
    QVERIFY(!Bold(f().memoButton));
    QVERIFY(f().state.modes.tool == board::Tool::Memo);
    Drag(bitmap(), {100, 600}, {300, 600});
    QCOMPARE(Pixel(200, 600), Rgb(12));
    Click(f().memoButton);  // the next click of メモ switches the memo mode off
    QVERIFY(f().state.modes.tool != board::Tool::Memo);
  }

  void auxiliaryLinesOnEndsTheLineToolButKeepsItsColours() {
    Click(f().lineButton);
    Click(f().auxLinesButton);
    QVERIFY(f().state.modes.tool != board::Tool::Line);
    QVERIFY(!Bold(f().lineButton));
    for (auto* o : f().lineColourOptions) QVERIFY(o->isEnabled());
  }

  void switchingOnStartsWithThinRedAndBlack() {
    Click(f().memoButton);
    Click(f().penOptions[7]);
    QCOMPARE(f().state.modes.penColour, 15);
    Click(f().memoButton);
    Click(f().memoButton);
    QVERIFY(f().penOptions[0]->isChecked());
    QCOMPARE(f().state.modes.penColour, 12);
    QCOMPARE(f().surface->bitmap().drawWidth(), 3);
    QVERIFY(!f().surface->eraserCursor.visible);
    Click(f().lineButton);
    Click(f().lineColourOptions[0]);
    QCOMPARE(f().state.modes.lineColour, 12);
    Click(f().lineButton);
    Click(f().lineButton);
    QCOMPARE(f().state.modes.lineColour, 0);
    QVERIFY(f().lineColourOptions[3]->isChecked());
  }

  // Memo pen.

  void pensPaintTheirColourAndWidth_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("width");
    QTest::newRow("赤 細字") << 0 << 12 << 3;
    QTest::newRow("黄 細字") << 1 << 14 << 3;
    QTest::newRow("青 細字") << 2 << 9 << 3;
    QTest::newRow("緑 細字") << 8 << 10 << 3;
    QTest::newRow("紫 細字") << 9 << 13 << 3;
    QTest::newRow("赤 太字") << 4 << 12 << 6;
    QTest::newRow("黄 太字") << 5 << 14 << 6;
    QTest::newRow("青 太字") << 6 << 9 << 6;
    QTest::newRow("緑 太字") << 10 << 10 << 6;
    QTest::newRow("紫 太字") << 11 << 13 << 6;
    QTest::newRow("消しゴム 細字") << 3 << 15 << 15;
    QTest::newRow("消しゴム 太字") << 7 << 15 << 25;
  }
  void pensPaintTheirColourAndWidth() {
    QFETCH(int, option);
    QFETCH(int, colour);
    QFETCH(int, width);
    if (colour == 15) {  // something to erase: a thick red stroke first
      Click(f().memoButton);
      Click(f().penOptions[4]);
      for (int y = 560; y <= 620; y += 4) Drag(bitmap(), {100, y}, {300, y}, 2);
      Click(f().memoButton);
    }
    Click(f().memoButton);
    Click(f().penOptions[option]);
    QCOMPARE(f().surface->bitmap().drawWidth(), width);
    Drag(bitmap(), {100, 590}, {300, 590});
    QCOMPARE(Pixel(200, 590), Rgb(colour));
    if (colour != 15) {
      QCOMPARE(VerticalRun(200, Rgb(colour)), width);
    } else {  // the white cut through the red band is as wide as the eraser
      int erased = 0;
      for (int y = 560; y <= 620; ++y) erased += Pixel(200, y) == Rgb(15);
      QCOMPARE(erased, width);
    }
  }

  void eraserCursorFollowsThePointer() {
    Click(f().memoButton);
    Click(f().penOptions[3]);
    QVERIFY(f().surface->eraserCursor.visible);
    QCOMPARE(f().surface->eraserCursor.width, 15);
    MoveTo(bitmap(), {300, 200});
    const ui::EraserCursor& s = f().surface->eraserCursor;
    QCOMPARE(QPointF(s.left + s.width / 2.0, s.top + s.height / 2.0), QPointF(300, 200));
    const QImage shot = f().surface->grab().toImage();
    auto greyBetween = [&](int from, int to) {
      int grey = 0;
      for (int x = from; x <= to; ++x) grey += QColor(shot.pixel(x, 200)) == QColor(192, 192, 192);
      return grey;
    };
    QVERIFY(greyBetween(291, 294) > 0);  // the circle of diameter 15 round the pointer
    QVERIFY(greyBetween(306, 309) > 0);
    QCOMPARE(greyBetween(296, 304), 0);
    // A circle, not its box: the top of the circle is grey, the corners of its box are not.
    auto greyIn = [&](QRect area) {
      int grey = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          grey += QColor(shot.pixel(x, y)) == QColor(192, 192, 192);
        }
      }
      return grey;
    };
    QVERIFY(greyIn(QRect(299, 191, 3, 4)) > 0);
    QVERIFY(greyIn(QRect(299, 205, 3, 4)) > 0);
    for (const QPoint corner :
         {QPoint(292, 192), QPoint(306, 192), QPoint(292, 206), QPoint(306, 206)}) {
      QCOMPARE(greyIn(QRect(corner, QSize(2, 2))), 0);
    }
    Click(f().penOptions[7]);
    QCOMPARE(f().surface->eraserCursor.width, 25);
    Click(f().penOptions[1]);
    QVERIFY(!f().surface->eraserCursor.visible);
  }

  void eraserCursorIsHiddenBy_data() {
    QTest::addColumn<int>("what");
    QTest::newRow("memo off") << 0;
    QTest::newRow("line tool on") << 1;
    QTest::newRow("reset") << 2;
  }
  void eraserCursorIsHiddenBy() {
    QFETCH(int, what);
    Click(f().memoButton);
    Click(f().penOptions[7]);
    QVERIFY(f().surface->eraserCursor.visible);
    Click(what == 0 ? f().memoButton : what == 1 ? f().lineButton : f().resetButton);
    QVERIFY(!f().surface->eraserCursor.visible);
  }

  void memoStrokeDoesNotMoveAVertexAndSurvivesMemoOff() {
    Click(f().memoButton);
    Drag(bitmap(), {650, 250}, {700, 200});
    QCOMPARE(Vertex(4), QPointF(650, 250));
    QCOMPARE(Pixel(675, 225), Rgb(12));
    Click(f().memoButton);
    QCOMPARE(Pixel(675, 225), Rgb(12));
    Drag(bitmap(), {400, 100}, {405, 100});  // a vertex drag clears the strokes
    QCOMPARE(Pixel(675, 225), Rgb(15));
  }

  void pressAndReleaseLeavesNoMark() {
    Click(f().memoButton);
    const QImage before = f().surface->bitmap().image().copy();
    Press(bitmap(), {100, 600});
    Release(bitmap(), {100, 600});
    QCOMPARE(f().surface->bitmap().image(), before);
  }

  void wedgesCutAStrokeWithWhite() {
    Click(f().memoButton);
    Drag(bitmap(), {300, 60}, {500, 60});    // crosses Ａ's circle (radius 30 round (400, 100))?
    Drag(bitmap(), {350, 100}, {450, 100});  // crosses Ａ's circle at x = 370 and 430
    QCOMPARE(Pixel(360, 100), Rgb(12));
    Press(bitmap(), {5, 5}, Qt::RightButton);  // clears it again
    Release(bitmap(), {5, 5}, Qt::RightButton);
    QCOMPARE(Pixel(360, 100), Rgb(15));
  }

  void releasingTheRightButtonEndsTheStroke() {
    Click(f().memoButton);
    Press(bitmap(), {100, 600});
    MoveTo(bitmap(), {150, 600});
    Release(bitmap(), {150, 600}, Qt::RightButton);
    MoveTo(bitmap(), {150, 500});
    QCOMPARE(Pixel(150, 550), Rgb(15));
    QCOMPARE(Pixel(125, 600), Rgb(12));
  }

  // Straight lines.

  void linesFillTheSlotsAndTheToolSwitchesItselfOff() {
    Click(f().lineButton);
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(f().state.lineSlots.next, i + 1);
      DrawLine({100 + 10 * i, 560}, {200 + 10 * i, 600});
      QCOMPARE(Slot(i), QLineF(100 + 10 * i, 560, 200 + 10 * i, 600));
      QCOMPARE(f().surface->slotLines[i].colour, render::PaletteColor(0));
    }
    QCOMPARE(Ticked().size(), 8);
    QVERIFY(f().state.modes.tool != board::Tool::Line);
    QVERIFY(!Bold(f().lineButton));
    for (auto* o : f().lineColourOptions) QVERIFY(!o->isEnabled());
    Click(f().lineButton);  // nothing is free: stays off
    QVERIFY(f().state.modes.tool != board::Tool::Line);
    Click(f().slotBoxes[2]);  // untick "3": its line goes at once
    QVERIFY(SlotHidden(2));
    Click(f().lineButton);
    QVERIFY(f().state.modes.tool == board::Tool::Line);
    DrawLine({50, 50}, {60, 70});
    QCOMPARE(Slot(2), QLineF(50, 50, 60, 70));
    QVERIFY(f().state.modes.tool != board::Tool::Line);
  }

  void lineColoursAreTheChosenOnes_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("colour");
    QTest::newRow("赤") << 0 << 12;
    QTest::newRow("緑") << 1 << 10;
    QTest::newRow("青") << 2 << 9;
    QTest::newRow("黒") << 3 << 0;
    QTest::newRow("黄") << 4 << 14;
  }
  void lineColoursAreTheChosenOnes() {
    QFETCH(int, option);
    QFETCH(int, colour);
    Click(f().lineButton);
    Click(f().lineColourOptions[option]);
    DrawLine({10, 100}, {60, 100});
    QCOMPARE(f().surface->slotLines[0].colour, render::PaletteColor(colour));
    // On the screen: the chosen colour, four pixels wide across the line.
    const QImage shot = f().surface->grab().toImage();
    int run = 0;
    for (int y = 90; y <= 110; ++y) run += (shot.pixel(35, y) & 0xffffff) == Rgb(colour);
    QCOMPARE(run, 4);
  }

  void zeroLengthLineTicksItsBox() {
    Click(f().lineButton);
    Press(bitmap(), {300, 300});
    Release(bitmap(), {300, 300});
    QCOMPARE(Ticked(), QList<int>{0});
    QCOMPARE(Slot(0), QLineF(300, 300, 300, 300));
    QCOMPARE(f().state.lineSlots.next, 2);
  }

  void untickingWhileOnKeepsTheChosenSlot() {
    Click(f().lineButton);
    DrawLine({10, 10}, {20, 20});
    DrawLine({10, 30}, {20, 40});
    Click(f().slotBoxes[0]);
    QCOMPARE(f().state.lineSlots.next, 3);  // the freed slot is found after the next release
    DrawLine({10, 50}, {20, 60});
    QCOMPARE(Slot(2), QLineF(10, 50, 20, 60));
    QCOMPARE(f().state.lineSlots.next, 1);
  }

  void handTickedBoxReservesItsSlot() {
    Click(f().slotBoxes[0]);
    QVERIFY(SlotHidden(0));
    Click(f().lineButton);
    QCOMPARE(f().state.lineSlots.next, 2);
    Click(f().slotBoxes[1]);  // the slot already chosen: the line still goes there
    DrawLine({10, 10}, {20, 20});
    QCOMPARE(Slot(1), QLineF(10, 10, 20, 20));
    QCOMPARE(f().state.lineSlots.next, 3);
  }

  void linePressOnAVertexDoesNotMoveIt() {
    Click(f().lineButton);
    DrawLine({400, 100}, {450, 150});
    QCOMPARE(Vertex(0), QPointF(400, 100));
    QCOMPARE(Slot(0), QLineF(400, 100, 450, 150));
  }

  void linesStayWhenVerticesMove() {
    Click(f().lineButton);
    DrawLine({10, 10}, {20, 20});
    Click(f().lineButton);
    Drag(bitmap(), {400, 100}, {420, 120});
    QCOMPARE(Slot(0), QLineF(10, 10, 20, 20));
  }

  // Auxiliary lines.

  void auxiliaryLinesJoinEveryVertexToP() {
    Click(f().auxLinesButton);
    QCOMPARE(Ticked(), (QList<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(Slot(i), QLineF(Vertex(i), QPointF(400, 350)));
      QCOMPARE(f().surface->slotLines[i].colour, render::PaletteColor(12));
    }
    QVERIFY(SlotHidden(5));
    const ui::LetterObject* p = f().surface->pointPLetter.letter;
    QVERIFY(p->isVisible());
    QCOMPARE(p->pos(), QPoint(425, 340));
    QCOMPARE(p->text(), QString("Ｐ"));
  }

  void draggingPMovesTheLinesNotTheAngles() {
    Click(f().readoutBoxes[0]);
    Click(f().auxLinesButton);
    const QString before = f().readout.rows[0].value->text();
    Drag(bitmap(), {420, 370}, {470, 320});  // within 30 of P
    QCOMPARE(QPointF(f().state.pointP.x, f().state.pointP.y), QPointF(450, 300));
    for (int i = 0; i < 5; ++i) QCOMPARE(Slot(i).p2(), QPointF(450, 300));
    QCOMPARE(Vertex(0), QPointF(400, 100));
    QCOMPARE(f().readout.rows[0].value->text(), before);
    QCOMPARE(f().surface->pointPLetter.letter->pos(), QPoint(475, 290));
  }

  void pGrabDistance_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("grabs");
    QTest::newRow("30, -30") << QPoint(430, 320) << true;
    QTest::newRow("-31, 0") << QPoint(369, 350) << false;
    QTest::newRow("0, 31") << QPoint(400, 381) << false;
  }
  void pGrabDistance() {
    QFETCH(QPoint, press);
    QFETCH(bool, grabs);
    Click(f().auxLinesButton);
    Drag(bitmap(), press, press + QPoint(10, 0));
    QCOMPARE(f().state.pointP.x == 410, grabs);
    QCOMPARE(f().state.gesture.draggingP, false);
  }

  void aVertexWithinReachGoesBeforeP() {
    Click(f().auxLinesButton);
    Drag(bitmap(), {400, 100}, {400, 330});  // Ａ next to P
    Drag(bitmap(), {405, 340}, {405, 300});
    QCOMPARE(QPointF(f().state.pointP.x, f().state.pointP.y), QPointF(400, 350));
    QCOMPARE(Vertex(0), QPointF(400, 290));
    QCOMPARE(Slot(0).p1(), QPointF(400, 290));  // its line followed it
  }

  void withMemoOnPIsDraggedAndNothingDrawn() {
    Click(f().auxLinesButton);
    Click(f().memoButton);
    Drag(bitmap(), {400, 350}, {500, 350});
    QCOMPARE(f().state.pointP.x, 500.f);
    QCOMPARE(Pixel(450, 350), Rgb(15));
  }

  void lineToolPressOnPStartsADragAndALine() {
    Click(f().auxLinesButton);
    Click(f().lineButton);
    QCOMPARE(f().state.lineSlots.next, 6);
    Press(bitmap(), {400, 350});
    MoveTo(bitmap(), {450, 380});
    QCOMPARE(Slot(5), QLineF(400, 350, 400, 350));  // only P follows the moves
    Release(bitmap(), {460, 390});
    QCOMPARE(Slot(5), QLineF(400, 350, 460, 390));
    QCOMPARE(QPointF(f().state.pointP.x, f().state.pointP.y), QPointF(450, 380));
  }

  void switchingOffKeepsStraightLinesAbove() {
    Click(f().auxLinesButton);
    Click(f().lineButton);
    DrawLine({10, 10}, {20, 20});
    Click(f().auxLinesButton);
    QCOMPARE(Ticked(), QList<int>{5});
    QCOMPARE(Slot(5), QLineF(10, 10, 20, 20));
    QVERIFY(!f().surface->pointPLetter.letter->isVisible());
    Click(f().auxLinesButton);  // on again: all straight lines go, P where it was
    QCOMPARE(Ticked(), (QList<int>{0, 1, 2, 3, 4}));
    QVERIFY(SlotHidden(5));
  }

  void untickedAuxiliaryLineComesBackAtTheNextMove() {
    Click(f().auxLinesButton);
    Click(f().slotBoxes[1]);
    QVERIFY(SlotHidden(1));
    Drag(bitmap(), {400, 350}, {410, 350});
    QVERIFY(f().slotBoxes[1]->isChecked());
    QCOMPARE(Slot(1), QLineF(Vertex(1), QPointF(410, 350)));
  }

  void octagonFillsEverySlot() {
    QVERIFY(Choose(f().shapeList, "八角形"));
    Click(f().auxLinesButton);
    QCOMPARE(Ticked().size(), 8);
    Click(f().lineButton);
    QVERIFY(f().state.modes.tool != board::Tool::Line);
    QVERIFY(!Bold(f().lineButton));
  }

  void resetEndsEveryTool_data() {
    QTest::addColumn<bool>("memoToo");
    QTest::newRow("補助線 alone, in bold") << false;
    QTest::newRow("補助線 under メモ") << true;
  }
  void resetEndsEveryTool() {
    QFETCH(bool, memoToo);
    Click(f().auxLinesButton);
    if (memoToo) Click(f().memoButton);
    QCOMPARE(Bold(f().auxLinesButton), !memoToo);
    Drag(bitmap(), {400, 350}, {300, 300});
    Click(f().resetButton);
    QCOMPARE(f().state.modes.auxLines, false);
    QVERIFY(f().state.modes.tool != board::Tool::Memo);
    QVERIFY(Ticked().isEmpty());
    for (int i = 0; i < 8; ++i) QVERIFY(SlotHidden(i));
    QVERIFY(!f().surface->pointPLetter.letter->isVisible());
    QCOMPARE(QPointF(f().state.pointP.x, f().state.pointP.y), QPointF(400, 350));
    for (auto* b : {f().memoButton, f().lineButton, f().auxLinesButton}) QVERIFY(!Bold(b));
  }

  // Bad input.

  void clicksDuringADragAndFarPresses() {
    Click(f().auxLinesButton);
    Press(bitmap(), {400, 100});
    MoveTo(bitmap(), {420, 120});
    Click(f().lineButton);
    MoveTo(bitmap(), {2000000, -3000000});
    Click(f().memoButton);
    Click(f().penOptions[7]);
    Release(bitmap(), {-5000000, 5});
    Press(bitmap(), {-1000000000, 1000000000});
    MoveTo(bitmap(), {1000000000, -1000000000});
    Release(bitmap(), {1000000000, -1000000000}, Qt::RightButton);
    Click(f().lineButton);
    // Five slots hold the auxiliary lines; three lines fill the rest and the tool goes off.
    for (int i = 0; i < 12; ++i) DrawLine({10 * i, 10}, {10 * i, 600});
    QCOMPARE(Ticked(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(Slot(5), QLineF(0, 10, 0, 600));
    QCOMPARE(Slot(7), QLineF(20, 10, 20, 600));
    QVERIFY(f().state.modes.tool != board::Tool::Line);
    QCOMPARE(f().state.lineSlots.next, 0);
    QCOMPARE(BlackPixels(f().surface->bitmap().image()), 0);
  }
};

QTEST_MAIN(ToolsTest)
#include "tools_test.moc"

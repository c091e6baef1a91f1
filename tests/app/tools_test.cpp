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
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {
// Drops the top byte, the alpha of a QRgb, so palette colours compare with pixels masked the same
// way. Without the mask an opaque pixel, whose alpha is 255, would never be equal.
QRgb Rgb(int index) {
  return render::PaletteColor(index) & 0xffffff;
}
}  // namespace

// The tests pass layout coordinates straight to the surface widget and read the same coordinates
// back from the bitmap, so they hold only at scale 1. They also lean on the fresh window's
// positions: Ａ at (400, 100), Ｅ at (650, 250) and Ｐ at (400, 350).
class ToolsTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  // Gives the widget that takes the mouse events, not the image; the image is read through
  // Pixel().
  QWidget* bitmap() { return window().surface; }
  QRgb Pixel(int x, int y) { return BitmapPixel(window(), x, y); }
  QPointF Vertex(int i) { return VertexAt(window(), i); }
  // Reads the line object the surface holds, so a test sees where the line really lies and not
  // just what the tick box or the state says.
  QLineF Slot(int i) {
    const ui::LineObject& l = window().surface->slotLines[i];
    return {l.x1, l.y1, l.x2, l.y2};
  }
  // A line put away has both ends at x = 1000, beyond the right edge of the 846-pixel surface. The
  // y values are not looked at.
  bool SlotHidden(int i) { return Slot(i).x1() == 1000 && Slot(i).x2() == 1000; }
  // Indices come out in ascending order, so the result can be compared with a literal list.
  QList<int> Ticked() {
    QList<int> ticked;
    for (int i = 0; i <= 7; ++i) {
      if (window().slotBoxes[i]->isChecked()) ticked << i;
    }
    return ticked;
  }
  // The bold font only shows which mode is on top. It can differ from state.modes, so the tests
  // check the two separately.
  bool Bold(QPushButton* b) { return b->font().bold(); }
  // Extent of a colour along a vertical line of the bitmap.
  int VerticalRun(int x, QRgb colour) {
    // Counts every matching pixel in the column, not the longest unbroken run; anything else of
    // that colour at the same x would add to the width.
    int run = 0;
    for (int y = 0; y < render::Surface::kHeight; ++y) run += Pixel(x, y) == colour;
    return run;
  }
  // Makes a line only while the line tool is on. Once the last free slot is taken the tool is off,
  // and the same call is an ordinary drag that can move a vertex.
  void DrawLine(QPoint from, QPoint to) { Drag(bitmap(), from, to, 2); }

 private slots:
  // Qt Test runs init() and cleanup() round each data row too, so no stroke, tick or moved vertex
  // carries over from one row to the next.
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  // Modes and their buttons.

  void memoOnEndsTheLineToolAndTheOtherWayRound() {
    // Neither tool is switched off by its own button here: the click on the other tool's button
    // must do the whole change, mode, font and both groups of options.
    Click(window().lineButton);
    QVERIFY(window().state.modes.tool == board::Tool::Line);
    for (auto* o : window().lineColourOptions) QVERIFY(o->isEnabled());
    Click(window().memoButton);
    QVERIFY(window().state.modes.tool == board::Tool::Memo);
    QVERIFY(window().state.modes.tool != board::Tool::Line);
    QVERIFY(Bold(window().memoButton));
    QVERIFY(!Bold(window().lineButton));
    for (auto* o : window().penOptions) QVERIFY(o->isEnabled());
    for (auto* o : window().lineColourOptions) QVERIFY(!o->isEnabled());
    QVERIFY(window().penOptions[0]->isChecked());
    Click(window().lineButton);
    QVERIFY(window().state.modes.tool == board::Tool::Line);
    QVERIFY(window().state.modes.tool != board::Tool::Memo);
    QVERIFY(!Bold(window().memoButton));
    for (auto* o : window().penOptions) QVERIFY(!o->isEnabled());
    QVERIFY(window().lineColourOptions[3]->isChecked());
  }

  // The two rows run the same clicks with a different tool button, as both tools must cover and
  // uncover the auxiliary lines alike.
  void auxiliaryLinesStayOnUnderneath_data() {
    QTest::addColumn<bool>("memo");  // else the line tool
    QTest::newRow("memo") << true;
    QTest::newRow("line") << false;
  }
  void auxiliaryLinesStayOnUnderneath() {
    QFETCH(bool, memo);
    QPushButton* tool = memo ? window().memoButton : window().lineButton;
    Click(window().auxLinesButton);
    Click(tool);
    QCOMPARE(window().state.modes.auxLines, true);
    // Bold moves to the tool on top while auxLines stays true, so the font alone does not tell
    // whether the auxiliary lines are on.
    QVERIFY(!Bold(window().auxLinesButton));
    QVERIFY(Bold(tool));
    Click(tool);
    QVERIFY(Bold(window().auxLinesButton));  // switching the tool off shows the lines' mode again
    QVERIFY(!Bold(tool));
    QCOMPARE(window().state.modes.auxLines, true);
  }

  void auxiliaryLinesOnRemovesTheBoldFontsButLeavesMemoDrawing() {
    // The reverse order of the test above: here the auxiliary lines come second, so the memo
    // button loses its bold font while memo stays the active tool.
    Click(window().memoButton);
    Click(window().auxLinesButton);
    QVERIFY(!Bold(window().memoButton));
    QVERIFY(window().state.modes.tool == board::Tool::Memo);
    // The stroke starts far from Ｐ, which would otherwise take the press and leave nothing drawn.
    Drag(bitmap(), {100, 600}, {300, 600});
    QCOMPARE(Pixel(200, 600), Rgb(12));
    Click(window().memoButton);  // the next click of メモ switches the memo mode off
    QVERIFY(window().state.modes.tool != board::Tool::Memo);
  }

  void auxiliaryLinesOnEndsTheLineToolButKeepsItsColours() {
    // Unlike memo, the line tool does not survive this click, yet its colour options stay enabled;
    // enabled options are therefore no proof that the tool is on.
    Click(window().lineButton);
    Click(window().auxLinesButton);
    QVERIFY(window().state.modes.tool != board::Tool::Line);
    QVERIFY(!Bold(window().lineButton));
    for (auto* o : window().lineColourOptions) QVERIFY(o->isEnabled());
  }

  void switchingOnStartsWithThinRedAndBlack() {
    Click(window().memoButton);
    Click(window().penOptions[7]);
    QCOMPARE(window().state.modes.penColour, 15);
    // Two clicks, off and on again: the second must bring back the first pen, not the eraser
    // chosen before.
    Click(window().memoButton);
    Click(window().memoButton);
    QVERIFY(window().penOptions[0]->isChecked());
    QCOMPARE(window().state.modes.penColour, 12);
    // Width and cursor are checked besides the radio button, since ticking the button alone would
    // leave the eraser's width of 25 and its circle in force.
    QCOMPARE(window().surface->bitmap().drawWidth(), 3);
    QVERIFY(!window().surface->eraserCursor.visible);
    Click(window().lineButton);
    Click(window().lineColourOptions[0]);
    QCOMPARE(window().state.modes.lineColour, 12);
    Click(window().lineButton);
    Click(window().lineButton);
    QCOMPARE(window().state.modes.lineColour, 0);
    QVERIFY(window().lineColourOptions[3]->isChecked());
  }

  // Memo pen.

  void pensPaintTheirColourAndWidth_data() {
    // The option indices do not run in pairs: 0 to 3 and 8 to 9 are the thin ones, 4 to 7 and 10
    // to 11 the thick ones, with the erasers at 3 and 7.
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
      Click(window().memoButton);
      Click(window().penOptions[4]);
      // Strokes 6 wide at every 4 pixels overlap into a solid red band over y = 560 to 620. The
      // widest eraser, 25 round y = 590, stays inside it, so both of its edges can be seen.
      for (int y = 560; y <= 620; y += 4) Drag(bitmap(), {100, y}, {300, y}, 2);
      // Memo goes off again so that the click below switches it on in every row; the band stays,
      // since leaving memo keeps the strokes.
      Click(window().memoButton);
    }
    Click(window().memoButton);
    Click(window().penOptions[option]);
    QCOMPARE(window().surface->bitmap().drawWidth(), width);
    Drag(bitmap(), {100, 590}, {300, 590});
    QCOMPARE(Pixel(200, 590), Rgb(colour));
    if (colour != 15) {
      QCOMPARE(VerticalRun(200, Rgb(colour)), width);
    } else {  // the white cut through the red band is as wide as the eraser
      int erased = 0;
      // Counts white only inside the band. The paper is white too, so VerticalRun() would add the
      // rest of the column.
      for (int y = 560; y <= 620; ++y) erased += Pixel(200, y) == Rgb(15);
      QCOMPARE(erased, width);
    }
  }

  void eraserCursorFollowsThePointer() {
    Click(window().memoButton);
    Click(window().penOptions[3]);
    QVERIFY(window().surface->eraserCursor.visible);
    QCOMPARE(window().surface->eraserCursor.width, 15);
    MoveTo(bitmap(), {300, 200});
    const ui::EraserCursor& s = window().surface->eraserCursor;
    // At width 15 the centre lies 7.5 from the left, so left must be 292.5 for a pointer at x =
    // 300; whole-number positions would fail here.
    QCOMPARE(QPointF(s.left + s.width / 2.0, s.top + s.height / 2.0), QPointF(300, 200));
    const QImage shot = window().surface->grab().toImage();
    auto greyBetween = [&](int from, int to) {
      int grey = 0;
      for (int x = from; x <= to; ++x) grey += QColor(shot.pixel(x, 200)) == QColor(192, 192, 192);
      return grey;
    };
    // The circle reaches from x = 292.5 to 307.5, so its outline falls within these two ranges,
    // while the columns between them stay free of grey: it is not filled.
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
    // Each patch lies about 6.5 pixels from the centre both ways, some 9.2 along the diagonal and
    // so outside the radius of 7.5. A square outline would colour it.
    for (const QPoint corner :
         {QPoint(292, 192), QPoint(306, 192), QPoint(292, 206), QPoint(306, 206)}) {
      QCOMPARE(greyIn(QRect(corner, QSize(2, 2))), 0);
    }
    Click(window().penOptions[7]);
    // The width follows the option at once, with no mouse move in between.
    QCOMPARE(window().surface->eraserCursor.width, 25);
    Click(window().penOptions[1]);
    QVERIFY(!window().surface->eraserCursor.visible);
  }

  void eraserCursorIsHiddenBy_data() {
    // The number picks the button to click: 0 memo, 1 line, 2 reset.
    QTest::addColumn<int>("what");
    QTest::newRow("memo off") << 0;
    QTest::newRow("line tool on") << 1;
    QTest::newRow("reset") << 2;
  }
  void eraserCursorIsHiddenBy() {
    QFETCH(int, what);
    Click(window().memoButton);
    Click(window().penOptions[7]);
    QVERIFY(window().surface->eraserCursor.visible);
    Click(what == 0 ? window().memoButton : what == 1 ? window().lineButton : window().resetButton);
    QVERIFY(!window().surface->eraserCursor.visible);
  }

  void memoStrokeDoesNotMoveAVertexAndSurvivesMemoOff() {
    Click(window().memoButton);
    // The press is exactly on Ｅ, where an ordinary drag would move the vertex; the pen must take
    // it instead.
    Drag(bitmap(), {650, 250}, {700, 200});
    QCOMPARE(Vertex(4), QPointF(650, 250));
    // Halfway along the stroke and about 35 pixels from Ｅ, so beyond the 30-pixel circle in which
    // a wedge could cut it.
    QCOMPARE(Pixel(675, 225), Rgb(12));
    Click(window().memoButton);
    QCOMPARE(Pixel(675, 225), Rgb(12));
    Drag(bitmap(), {400, 100}, {405, 100});  // a vertex drag clears the strokes
    QCOMPARE(Pixel(675, 225), Rgb(15));
  }

  void pressAndReleaseLeavesNoMark() {
    Click(window().memoButton);
    // copy() makes a picture with pixels of its own, so nothing painted later can change what the
    // result is compared with.
    const QImage before = window().surface->bitmap().image().copy();
    Press(bitmap(), {100, 600});
    Release(bitmap(), {100, 600});
    QCOMPARE(window().surface->bitmap().image(), before);
  }

  void wedgesCutAStrokeWithWhite() {
    Click(window().memoButton);
    Drag(bitmap(), {300, 60}, {500, 60});    // crosses Ａ's circle (radius 30 round (400, 100))?
    Drag(bitmap(), {350, 100}, {450, 100});  // crosses Ａ's circle at x = 370 and 430
    // Red remains here because x = 360 is 10 pixels outside the circle, whose left edge is at 370.
    QCOMPARE(Pixel(360, 100), Rgb(12));
    Press(bitmap(), {5, 5}, Qt::RightButton);  // clears it again
    Release(bitmap(), {5, 5}, Qt::RightButton);
    QCOMPARE(Pixel(360, 100), Rgb(15));
  }

  void releasingTheRightButtonEndsTheStroke() {
    Click(window().memoButton);
    Press(bitmap(), {100, 600});
    MoveTo(bitmap(), {150, 600});
    // The stroke was begun with the other button, and the release of the right one must end it all
    // the same.
    Release(bitmap(), {150, 600}, Qt::RightButton);
    MoveTo(bitmap(), {150, 500});
    // On the way from (150, 600) to (150, 500), so it would be red had the stroke gone on. The
    // pixel below, on the first stretch, proves that the pen was drawing before the release.
    QCOMPARE(Pixel(150, 550), Rgb(15));
    QCOMPARE(Pixel(125, 600), Rgb(12));
  }

  // Straight lines.

  void linesFillTheSlotsAndTheToolSwitchesItselfOff() {
    Click(window().lineButton);
    for (int i = 0; i < 8; ++i) {
      // lineSlots.next counts from 1 while Slot() and slotBoxes count from 0: before the first
      // line it is 1, and that line lands in Slot(0).
      QCOMPARE(window().state.lineSlots.next, i + 1);
      DrawLine({100 + 10 * i, 560}, {200 + 10 * i, 600});
      QCOMPARE(Slot(i), QLineF(100 + 10 * i, 560, 200 + 10 * i, 600));
      QCOMPARE(window().surface->slotLines[i].colour, render::PaletteColor(0));
    }
    QCOMPARE(Ticked().size(), 8);
    QVERIFY(window().state.modes.tool != board::Tool::Line);
    QVERIFY(!Bold(window().lineButton));
    for (auto* o : window().lineColourOptions) QVERIFY(!o->isEnabled());
    Click(window().lineButton);  // nothing is free: stays off
    QVERIFY(window().state.modes.tool != board::Tool::Line);
    Click(window().slotBoxes[2]);  // untick "3": its line goes at once
    QVERIFY(SlotHidden(2));
    // One free slot is enough for the tool to come on again; the line drawn next fills it and
    // switches the tool off once more.
    Click(window().lineButton);
    QVERIFY(window().state.modes.tool == board::Tool::Line);
    DrawLine({50, 50}, {60, 70});
    QCOMPARE(Slot(2), QLineF(50, 50, 60, 70));
    QVERIFY(window().state.modes.tool != board::Tool::Line);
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
    Click(window().lineButton);
    Click(window().lineColourOptions[option]);
    DrawLine({10, 100}, {60, 100});
    QCOMPARE(window().surface->slotLines[0].colour, render::PaletteColor(colour));
    // On the screen: the chosen colour, four pixels wide across the line.
    const QImage shot = window().surface->grab().toImage();
    // Only exact matches count, so a line blurred at its edges would come out narrower than 4.
    int run = 0;
    for (int y = 90; y <= 110; ++y) run += (shot.pixel(35, y) & 0xffffff) == Rgb(colour);
    QCOMPARE(run, 4);
  }

  void zeroLengthLineTicksItsBox() {
    Click(window().lineButton);
    Press(bitmap(), {300, 300});
    Release(bitmap(), {300, 300});
    // A press and release on one spot is still a line: it takes slot 1 and moves next on to 2,
    // though its length is zero.
    QCOMPARE(Ticked(), QList<int>{0});
    QCOMPARE(Slot(0), QLineF(300, 300, 300, 300));
    QCOMPARE(window().state.lineSlots.next, 2);
  }

  void untickingWhileOnKeepsTheChosenSlot() {
    Click(window().lineButton);
    DrawLine({10, 10}, {20, 20});
    DrawLine({10, 30}, {20, 40});
    Click(window().slotBoxes[0]);
    // Slots 1 and 2 were taken, so 3 was already chosen when box 1 was unticked. The search for
    // the lowest free slot runs only after a line is finished, which then gives 1.
    QCOMPARE(window().state.lineSlots.next, 3);  // the freed slot is found after the next release
    DrawLine({10, 50}, {20, 60});
    QCOMPARE(Slot(2), QLineF(10, 50, 20, 60));
    QCOMPARE(window().state.lineSlots.next, 1);
  }

  void handTickedBoxReservesItsSlot() {
    Click(window().slotBoxes[0]);
    // The tick alone marks a slot as taken; no line appears, and the line tool passes over it to
    // slot 2.
    QVERIFY(SlotHidden(0));
    Click(window().lineButton);
    QCOMPARE(window().state.lineSlots.next, 2);
    Click(window().slotBoxes[1]);  // the slot already chosen: the line still goes there
    DrawLine({10, 10}, {20, 20});
    QCOMPARE(Slot(1), QLineF(10, 10, 20, 20));
    QCOMPARE(window().state.lineSlots.next, 3);
  }

  void linePressOnAVertexDoesNotMoveIt() {
    Click(window().lineButton);
    DrawLine({400, 100}, {450, 150});
    QCOMPARE(Vertex(0), QPointF(400, 100));
    QCOMPARE(Slot(0), QLineF(400, 100, 450, 150));
  }

  void linesStayWhenVerticesMove() {
    Click(window().lineButton);
    DrawLine({10, 10}, {20, 20});
    // Switches the line tool off; otherwise the drag from Ａ would draw a second line and leave the
    // vertex where it is.
    Click(window().lineButton);
    Drag(bitmap(), {400, 100}, {420, 120});
    QCOMPARE(Slot(0), QLineF(10, 10, 20, 20));
  }

  // Auxiliary lines.

  void auxiliaryLinesJoinEveryVertexToP() {
    Click(window().auxLinesButton);
    QCOMPARE(Ticked(), (QList<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) {
      // Slot i belongs to vertex i: the line starts at the vertex and ends at Ｐ, an order the
      // checks of p1() and p2() in later tests rely on.
      QCOMPARE(Slot(i), QLineF(Vertex(i), QPointF(400, 350)));
      QCOMPARE(window().surface->slotLines[i].colour, render::PaletteColor(12));
    }
    QVERIFY(SlotHidden(5));
    const ui::LetterObject* p = window().surface->pointPLetter.letter;
    QVERIFY(p->isVisible());
    // The letter sits 25 to the right of Ｐ and 10 above it.
    QCOMPARE(p->pos(), QPoint(425, 340));
    QCOMPARE(p->text(), QString("Ｐ"));
  }

  void draggingPMovesTheLinesNotTheAngles() {
    Click(window().readoutBoxes[0]);
    Click(window().auxLinesButton);
    const QString before = window().readout.rows[0].value->text();
    // The press is (20, 20) off Ｐ, which keeps that offset: it moves by (50, -50) to (450, 300)
    // and does not jump to the pointer at (470, 320).
    Drag(bitmap(), {420, 370}, {470, 320});  // within 30 of P
    QCOMPARE(QPointF(window().state.pointP.x, window().state.pointP.y), QPointF(450, 300));
    for (int i = 0; i < 5; ++i) QCOMPARE(Slot(i).p2(), QPointF(450, 300));
    QCOMPARE(Vertex(0), QPointF(400, 100));
    QCOMPARE(window().readout.rows[0].value->text(), before);
    QCOMPARE(window().surface->pointPLetter.letter->pos(), QPoint(475, 290));
  }

  void pGrabDistance_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("grabs");
    // Reach is measured on each axis, not as a straight distance: (30, -30) is over 42 pixels away
    // but still grabs, while 31 along one axis is too far.
    QTest::newRow("30, -30") << QPoint(430, 320) << true;
    QTest::newRow("-31, 0") << QPoint(369, 350) << false;
    QTest::newRow("0, 31") << QPoint(400, 381) << false;
  }
  void pGrabDistance() {
    QFETCH(QPoint, press);
    QFETCH(bool, grabs);
    Click(window().auxLinesButton);
    Drag(bitmap(), press, press + QPoint(10, 0));
    // A grabbed Ｐ goes from 400 to 410 with the drag, so the comparison is true exactly in the row
    // that should grab.
    QCOMPARE(window().state.pointP.x == 410, grabs);
    QCOMPARE(window().state.gesture.draggingP, false);
  }

  void aVertexWithinReachGoesBeforeP() {
    Click(window().auxLinesButton);
    Drag(bitmap(), {400, 100}, {400, 330});  // Ａ next to P
    // The press is 5 and 10 pixels off both points, Ａ at (400, 330) and Ｐ at (400, 350). The
    // vertex wins and moves up by 40 to y = 290.
    Drag(bitmap(), {405, 340}, {405, 300});
    QCOMPARE(QPointF(window().state.pointP.x, window().state.pointP.y), QPointF(400, 350));
    QCOMPARE(Vertex(0), QPointF(400, 290));
    QCOMPARE(Slot(0).p1(), QPointF(400, 290));  // its line followed it
  }

  void withMemoOnPIsDraggedAndNothingDrawn() {
    Click(window().auxLinesButton);
    Click(window().memoButton);
    // Ｐ takes a press before the pen does, whereas a vertex under memo is drawn over.
    Drag(bitmap(), {400, 350}, {500, 350});
    QCOMPARE(window().state.pointP.x, 500.f);
    QCOMPARE(Pixel(450, 350), Rgb(15));
  }

  void lineToolPressOnPStartsADragAndALine() {
    Click(window().auxLinesButton);
    Click(window().lineButton);
    // The auxiliary lines hold slots 1 to 5, so the first straight line goes to slot 6, which is
    // Slot(5).
    QCOMPARE(window().state.lineSlots.next, 6);
    Press(bitmap(), {400, 350});
    MoveTo(bitmap(), {450, 380});
    QCOMPARE(Slot(5), QLineF(400, 350, 400, 350));  // only P follows the moves
    Release(bitmap(), {460, 390});
    QCOMPARE(Slot(5), QLineF(400, 350, 460, 390));
    // The release sets the end of the line but not Ｐ, which stays where the last move put it, 10
    // pixels short on both axes.
    QCOMPARE(QPointF(window().state.pointP.x, window().state.pointP.y), QPointF(450, 380));
  }

  void switchingOffKeepsStraightLinesAbove() {
    Click(window().auxLinesButton);
    Click(window().lineButton);
    DrawLine({10, 10}, {20, 20});
    // The auxiliary lines are still on beneath the line tool, so this click switches them off:
    // slots 0 to 4 are emptied and the straight line in slot 5 is left.
    Click(window().auxLinesButton);
    QCOMPARE(Ticked(), QList<int>{5});
    QCOMPARE(Slot(5), QLineF(10, 10, 20, 20));
    QVERIFY(!window().surface->pointPLetter.letter->isVisible());
    Click(window().auxLinesButton);  // on again: all straight lines go, P where it was
    QCOMPARE(Ticked(), (QList<int>{0, 1, 2, 3, 4}));
    QVERIFY(SlotHidden(5));
  }

  void untickedAuxiliaryLineComesBackAtTheNextMove() {
    Click(window().auxLinesButton);
    Click(window().slotBoxes[1]);
    QVERIFY(SlotHidden(1));
    // Moving Ｐ sets the lines of all the vertices afresh and ticks their boxes, so a box unticked
    // by hand lasts only until then.
    Drag(bitmap(), {400, 350}, {410, 350});
    QVERIFY(window().slotBoxes[1]->isChecked());
    QCOMPARE(Slot(1), QLineF(Vertex(1), QPointF(410, 350)));
  }

  void octagonFillsEverySlot() {
    QVERIFY(Choose(window().shapeList, "八角形"));
    Click(window().auxLinesButton);
    // Eight vertices need eight auxiliary lines, which leaves no slot free, so the click on the
    // line button below has no effect.
    QCOMPARE(Ticked().size(), 8);
    Click(window().lineButton);
    QVERIFY(window().state.modes.tool != board::Tool::Line);
    QVERIFY(!Bold(window().lineButton));
  }

  void resetEndsEveryTool_data() {
    QTest::addColumn<bool>("memoToo");
    QTest::newRow("補助線 alone, in bold") << false;
    QTest::newRow("補助線 under メモ") << true;
  }
  void resetEndsEveryTool() {
    QFETCH(bool, memoToo);
    Click(window().auxLinesButton);
    if (memoToo) Click(window().memoButton);
    // Makes sure that the two rows really start differently: the button is bold only while no tool
    // covers it.
    QCOMPARE(Bold(window().auxLinesButton), !memoToo);
    // Moves Ｐ away first, so that finding it at (400, 350) afterwards shows that reset put it
    // back.
    Drag(bitmap(), {400, 350}, {300, 300});
    Click(window().resetButton);
    QCOMPARE(window().state.modes.auxLines, false);
    QVERIFY(window().state.modes.tool != board::Tool::Memo);
    QVERIFY(Ticked().isEmpty());
    for (int i = 0; i < 8; ++i) QVERIFY(SlotHidden(i));
    QVERIFY(!window().surface->pointPLetter.letter->isVisible());
    QCOMPARE(QPointF(window().state.pointP.x, window().state.pointP.y), QPointF(400, 350));
    for (auto* b : {window().memoButton, window().lineButton, window().auxLinesButton})
      QVERIFY(!Bold(b));
  }

  // Bad input.

  void clicksDuringADragAndFarPresses() {
    Click(window().auxLinesButton);
    Press(bitmap(), {400, 100});
    MoveTo(bitmap(), {420, 120});
    // The drag of Ａ is still under way: the mode changes between a press and its release, and the
    // moves that follow go millions of pixels off the surface.
    Click(window().lineButton);
    MoveTo(bitmap(), {2000000, -3000000});
    Click(window().memoButton);
    Click(window().penOptions[7]);
    Release(bitmap(), {-5000000, 5});
    Press(bitmap(), {-1000000000, 1000000000});
    MoveTo(bitmap(), {1000000000, -1000000000});
    Release(bitmap(), {1000000000, -1000000000}, Qt::RightButton);
    Click(window().lineButton);
    // Five slots hold the auxiliary lines; three lines fill the rest and the tool goes off.
    for (int i = 0; i < 12; ++i) DrawLine({10 * i, 10}, {10 * i, 600});
    QCOMPARE(Ticked(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(Slot(5), QLineF(0, 10, 0, 600));
    QCOMPARE(Slot(7), QLineF(20, 10, 20, 600));
    QVERIFY(window().state.modes.tool != board::Tool::Line);
    // Zero means that no slot is free.
    QCOMPARE(window().state.lineSlots.next, 0);
    // The black straight lines show on the screen but are not painted into the bitmap, which must
    // hold no black at all.
    QCOMPARE(BlackPixels(window().surface->bitmap().image()), 0);
  }
};

// The test class with Q_OBJECT is defined in this source file, so moc's output has to be included
// after it for the program to link.
QTEST_MAIN(ToolsTest)
#include "tools_test.moc"

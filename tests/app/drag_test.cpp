// Dragging vertices with real mouse events on the drawing surface: the grab, the live update of
// letters, edges, readout and wedges, the trail, the right click, and pointers far off.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>

#include "app/main_window.h"
#include "geometry/angles.h"
#include "render/palette.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

class DragTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QWidget* bitmap() { return window().surface; }
  QRgb Pixel(int x, int y) { return BitmapPixel(window(), x, y); }
  QPointF Vertex(int i) { return VertexAt(window(), i); }
  int CountPixels(QRgb colour) {
    const QImage& image = window().surface->bitmap().image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == colour;
    }
    return count;
  }

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void dragMovesVertexLetterEdgesAndReadout() {
    Click(window().readoutBoxes[0]);
    Press(bitmap(), {400, 100});
    MoveTo(bitmap(), {420, 110});
    // While the vertex moves, its letter keeps its offset from it; when the drag ends, it is
    // placed again, here at the reset's place for the vertex as it now stands.
    QCOMPARE(window().surface->letters[0].letter->pos(), QPoint(380, 80));
    Release(bitmap(), {420, 110});
    QCOMPARE(window().surface->letters[0].letter->pos(), QPoint(400, 80));
    QCOMPARE(Vertex(0), QPointF(420, 110));
    QCOMPARE(Vertex(5), QPointF(420, 110));  // the closing copy follows entry 0
    const ui::LineObject& first = window().surface->edges[0];
    const ui::LineObject& closing = window().surface->edges[4];
    QCOMPARE(QPointF(first.x1, first.y1), QPointF(420, 110));
    QCOMPARE(QPointF(closing.x2, closing.y2), QPointF(420, 110));
    QCOMPARE(QPointF(first.x2, first.y2), QPointF(200, 350));  // the far ends stay
    QVERIFY(window().readout.rows[0].value->text() != QString(" 98"));
    QCOMPARE(ShownSum(window()), 540);
    QCOMPARE(window().state.gesture.dragVertex, 0);  // the release ended the drag
  }

  // Any vertex of any shape: the edge leaving it and the edge arriving at it follow, and no
  // other edge moves.
  void dragOfAnyVertexMovesItsTwoEdges_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("vertex");
    QTest::newRow("三角形 Ｃ, the last") << "三角形" << 2;
    QTest::newRow("四角形 Ｂ") << "四角形" << 1;
    QTest::newRow("五角形 D") << "五角形" << 3;
    QTest::newRow("六角形 Ｆ, the last") << "六角形" << 5;
    QTest::newRow("七角形 Ｃ") << "七角形" << 2;
    QTest::newRow("八角形 Ｅ") << "八角形" << 4;
    QTest::newRow("八角形 Ｈ, the last") << "八角形" << 7;
  }
  void dragOfAnyVertexMovesItsTwoEdges() {
    QFETCH(QString, shape);
    QFETCH(int, vertex);
    QVERIFY(Choose(window().shapeList, shape));
    const int n = window().state.vertices.vertexCount;
    std::vector<QLineF> before;
    for (int i = 0; i < n; ++i) {
      const ui::LineObject& e = window().surface->edges[i];
      before.emplace_back(e.x1, e.y1, e.x2, e.y2);
    }
    const QPointF from = Vertex(vertex);
    const QPointF to = from + QPointF(15, 10);
    Drag(bitmap(), from.toPoint(), to.toPoint());
    QCOMPARE(Vertex(vertex), to);
    const int leaving = vertex;
    const int arriving = (vertex + n - 1) % n;
    for (int i = 0; i < n; ++i) {
      const ui::LineObject& e = window().surface->edges[i];
      QLineF expected = before[i];
      if (i == leaving) expected.setP1(to);
      if (i == arriving) expected.setP2(to);
      QCOMPARE(QLineF(e.x1, e.y1, e.x2, e.y2), expected);
    }
    QCOMPARE(ShownSum(window()), (n - 2) * 180);
  }

  void wedgeFollowsAndLeavesNoTrail() {
    QCOMPARE(Pixel(402, 110), render::PaletteColor(14) & 0xffffff);
    Drag(bitmap(), {400, 100}, {460, 160});
    QCOMPARE(Pixel(402, 110), qRgb(255, 255, 255) & 0xffffff);
    // The new seed lies 10 pixels into the angle; the wedge is yellow around it.
    QCOMPARE(Pixel(461, 170), render::PaletteColor(14) & 0xffffff);
    QCOMPARE(BlackPixels(window().surface->bitmap().image()), 0);
  }

  void nonClearKeepsTheTrailAndRightClickRemovesIt() {
    const QRgb green = render::PaletteColor(10) & 0xffffff;
    const int oneWedge = CountPixels(green);
    QVERIFY(oneWedge > 500);
    Click(window().nonClearBox);
    Drag(bitmap(), {650, 250}, {700, 300});
    QVERIFY2(CountPixels(green) > 2 * oneWedge, "the intermediate wedges stay as a trail");
    const QPointF e = Vertex(4);
    Press(bitmap(), {5, 5}, Qt::RightButton);
    Release(bitmap(), {5, 5}, Qt::RightButton);
    QCOMPARE(Vertex(4), e);  // the right click moves nothing
    QVERIFY(std::abs(CountPixels(green) - oneWedge) < oneWedge / 5);
    QCOMPARE(Pixel(691, 303), green);  // the current wedge, 10 pixels into the angle
  }

  void grabDistance_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("grabs");
    QTest::newRow("30, 30") << QPoint(430, 130) << true;
    QTest::newRow("-30, -30") << QPoint(370, 70) << true;
    QTest::newRow("31, 0") << QPoint(431, 100) << false;
    QTest::newRow("0, -31") << QPoint(400, 69) << false;
  }
  void grabDistance() {
    QFETCH(QPoint, press);
    QFETCH(bool, grabs);
    Drag(bitmap(), press, press + QPoint(5, 5));
    QCOMPARE(Vertex(0) != QPointF(400, 100), grabs);
    if (grabs) QCOMPARE(Vertex(0), QPointF(405, 105));
  }

  void highestNumberedVertexWins() {
    Drag(bitmap(), {200, 350}, {260, 480});  // Ｂ next to Ｃ at (275, 500)
    Drag(bitmap(), {268, 490}, {268, 400});  // within reach of both: Ｃ moves
    QCOMPARE(Vertex(1), QPointF(260, 480));
    QCOMPARE(Vertex(2), QPointF(275, 410));
  }

  void pressAndReleaseWithoutMoveChangesNothing() {
    const QImage before = window().surface->bitmap().image().copy();
    Press(bitmap(), {400, 100});
    Release(bitmap(), {400, 100});
    QCOMPARE(Vertex(0), QPointF(400, 100));
    QCOMPARE(window().surface->bitmap().image(), before);
  }

  void movingWithoutAButtonOnlyMovesTheCursor() {
    MoveTo(bitmap(), {400, 100});
    MoveTo(bitmap(), {300, 200});
    QCOMPARE(Vertex(0), QPointF(400, 100));
    QCOMPARE(window().state.gesture.lastX, 300.f);
    QCOMPARE(window().state.gesture.lastY, 200.f);
    const ui::EraserCursor& s = window().surface->eraserCursor;
    QCOMPARE(QPointF(s.left + s.width / 2.0, s.top + s.height / 2.0), QPointF(300, 200));
  }

  void releasingTheRightButtonEndsTheDrag() {
    Press(bitmap(), {400, 100});
    MoveTo(bitmap(), {410, 100});
    Press(bitmap(), {410, 100}, Qt::RightButton);
    Release(bitmap(), {410, 100}, Qt::RightButton);
    MoveTo(bitmap(), {450, 100});
    QCOMPARE(Vertex(0), QPointF(410, 100));
    Release(bitmap(), {450, 100});
  }

  void dragContinuesOutsideTheSurface() {
    Drag(bitmap(), {650, 250}, {900, 250});  // beyond the right edge, over the readout
    QCOMPARE(Vertex(4), QPointF(900, 250));
  }

  void farAwayAndBack_data() {
    QTest::addColumn<QPoint>("far");
    QTest::newRow("1e7, -1e7") << QPoint(10000000, -10000000);
    QTest::newRow("-1e9, 1e9") << QPoint(-1000000000, 1000000000);
  }
  void farAwayAndBack() {
    QFETCH(QPoint, far);
    Click(window().readoutBoxes[0]);
    // The same drag to a near point and back is the yardstick of this run.
    auto dragVia = [&](QPoint via) {
      QElapsedTimer clock;
      clock.start();
      Press(bitmap(), {275, 500});
      MoveTo(bitmap(), via);
      const int sum = ShownSum(window());
      MoveTo(bitmap(), {275, 500});
      Release(bitmap(), {275, 500});
      return std::pair{clock.nsecsElapsed() / 1.0e6, sum};
    };
    const double nearMs = dragVia({300, 520}).first;
    const auto [farMs, sumThere] = dragVia(far);
    QCOMPARE(sumThere, 540);
    qInfo("drag to %d, %d and back: %.2f ms, near: %.2f ms", far.x(), far.y(), farMs, nearMs);
    // Only a gross regression fails: a walk along the far edge pixel by pixel would take
    // seconds, many times the near drag.
    QVERIFY2(farMs < 1000 || farMs < 50 * nearMs, "a far drag costs many times a near one");
    QCOMPARE(ShownSum(window()), 540);
    QCOMPARE(BlackPixels(window().surface->bitmap().image()), 0);
    const QImage shot = window_->grab().toImage();
    QCOMPARE(shot.size(), QSize(1024, 687));
  }

  // Ｅ dragged beyond the board, under the panel or far off, shows its letter at the board's
  // edge. With no tool on, a press on that letter catches Ｅ: it comes onto the board's nearest
  // pixel and follows the pointer from there, its auxiliary line too, its letter placed anew at
  // the release. While the memo pen or the straight line is on no vertex can be dragged, and the
  // letter catches nothing either. All through real mouse events.
  void aVertexBeyondTheBoardIsCaughtByItsLetter_data() {
    QTest::addColumn<QPoint>("far");
    QTest::addColumn<QString>("tool");  // clicked before the press
    QTest::addColumn<bool>("caught");
    QTest::addColumn<QPoint>("onBoard");  // where a catch brings Ｅ
    const QPoint panel(950, 250);
    QTest::newRow("under the panel") << panel << "" << true << QPoint(845, 250);
    QTest::newRow("1e7 pixels off") << QPoint(10000000, -10000000) << "" << true << QPoint(845, 0);
    QTest::newRow("below the board") << QPoint(700, 800) << "" << true << QPoint(700, 629);
    QTest::newRow("with the auxiliary lines") << panel << "補助線" << true << QPoint(845, 250);
    QTest::newRow("with nonClear") << panel << "nonClear" << true << QPoint(845, 250);
    QTest::newRow("with the memo pen") << panel << "メモ" << false << panel;
    QTest::newRow("with the straight line") << panel << "直線" << false << panel;
  }
  void aVertexBeyondTheBoardIsCaughtByItsLetter() {
    QFETCH(QPoint, far);
    QFETCH(QString, tool);
    QFETCH(bool, caught);
    QFETCH(QPoint, onBoard);
    Drag(bitmap(), {650, 250}, far);
    QCOMPARE(Vertex(4), QPointF(far));
    const ui::LetterObject& letter = *window().surface->letters[4].letter;
    const QRect shown = letter.geometry();
    QVERIFY(QRect(0, 0, 846, 630).contains(shown));  // at the board's edge, whole
    if (tool == "補助線") Click(window().auxLinesButton);
    if (tool == "nonClear") Click(window().nonClearBox);
    if (tool == "メモ") Click(window().memoButton);
    if (tool == "直線") Click(window().lineButton);

    const QPoint at = shown.center();
    Press(bitmap(), at);
    QCOMPARE(Vertex(4), QPointF(caught ? onBoard : far));
    const QPoint to(500, 300);
    MoveTo(bitmap(), (at + to) / 2);
    MoveTo(bitmap(), to);
    Release(bitmap(), to);
    const QPointF end = caught ? QPointF(onBoard + to - at) : QPointF(far);
    QCOMPARE(Vertex(4), end);
    QCOMPARE(ShownSum(window()), 540);
    if (!caught) return;
    const ui::LineObject& leaving = window().surface->edges[4];
    QCOMPARE(QPointF(leaving.x1, leaving.y1), end);
    if (tool == "補助線") {
      const ui::LineObject& aux = window().surface->slotLines[4];
      QVERIFY(QPointF(aux.x1, aux.y1) == end || QPointF(aux.x2, aux.y2) == end);
    }
    QVERIFY(letter.geometry() != shown);  // placed beside Ｅ where it now stands
    QVERIFY(QRect(0, 0, 846, 630).contains(letter.geometry()));
  }

  // A letter that stands at the board's edge because its vertex does, on the board: a press on it
  // drags the vertex by its reach alone, from where it is, as for any vertex on the board.
  void theLetterOfAVertexOnTheBoardCatchesNothing() {
    Drag(bitmap(), {650, 250}, {840, 250});
    const QRect shown = window().surface->letters[4].letter->geometry();
    QCOMPARE(shown.right(), 845);  // its place reaches beyond the edge: shown at it
    const QPoint at = shown.center();
    Press(bitmap(), at);
    QCOMPARE(Vertex(4), QPointF(840, 250));  // nothing brought anywhere
    MoveTo(bitmap(), at + QPoint(-50, 20));
    Release(bitmap(), at + QPoint(-50, 20));
    QCOMPARE(Vertex(4), QPointF(790, 270));
  }

  void presetsAfterADragNeverLeaveBlack() {
    for (const char* shape : {"八角形", "三角形", "四角形"}) {
      QVERIFY(Choose(window().shapeList, shape));
      Drag(bitmap(), QPoint(int(Vertex(0).x()), int(Vertex(0).y())), {430, 420});
      QCOMPARE(BlackPixels(window().surface->bitmap().image()), 0);
    }
  }
};

QTEST_MAIN(DragTest)
#include "drag_test.moc"

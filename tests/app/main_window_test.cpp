// The main window as a user meets it: startup state, shape choice, readout, reset, grid and the
// option group, through the real widgets.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "geometry/letter_place.h"
#include "render/palette.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "tools/reset.h"
#include "tools/vertex_drag.h"
#include "ui/drawing_surface.h"
#include "ui/show.h"

using testing_support::Choose;
using testing_support::Click;

// Each test gets a newly opened window, clicks its real widgets, then reads the result from the
// shared state, the labels, the surface's line objects or a grabbed picture. Qt Test runs init and
// cleanup round each test function and each data row, so no test sees what another left. Some
// tests write into window().state directly; the widgets know nothing of that until ui::Show or a
// click passes it on. The two counting helpers turn the readout and the grid into values that one
// comparison can check.
class MainWindowTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  // A row counts only when its name, value and degree labels agree. If one differs, the answer is
  // {-1}, which equals no expected list, so the comparing test fails. isVisible is also false
  // while the window itself is hidden, so the window must be open.
  std::vector<int> ShownRows() {
    std::vector<int> rows;
    for (int k = 0; k <= 8; ++k) {
      const bool name = window().readout.rows[k].name->isVisible();
      if (name != window().readout.rows[k].value->isVisible() ||
          name != window().readout.rows[k].degree->isVisible())
        return {-1};
      if (name) rows.push_back(k);
    }
    return rows;
  }

  // Adds up the visible flags of the line objects, not pixels: 0 with the grid off, 62 with all of
  // it shown.
  int VisibleGridLines() {
    int count = 0;
    for (const auto& line : window().surface->gridRows) count += line.visible;
    for (const auto& line : window().surface->gridColumns) count += line.visible;
    return count;
  }

 private slots:
  // A failed QVERIFY here makes Qt Test skip the test function, so no test goes on without a
  // window.
  void init() { QVERIFY(testing_support::OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void startupState() {
    QCOMPARE(window_->windowTitle(), QString("Tavelin (by Oskaro)"));
    QCOMPARE(window_->size(), QSize(1024, 687));
    QCOMPARE(window().surface->geometry(), QRect(8, 48, 846, 630));
    QCOMPARE(window().state.modes.lineColour, 0);  // set to 15, then to 0 by the nested click of 黒
    QCOMPARE(window().state.modes.penColour, 12);
    QCOMPARE(window().surface->bitmap().drawWidth(), 3);
    QCOMPARE(window().state.modes.angleShown, false);
    QCOMPARE(window().state.modes.totalShown, false);
    QVERIFY(ShownRows().empty());
    // A line colour is the checked option at startup although all the options are disabled; the
    // two properties are independent.
    QVERIFY(window().lineColourOptions[3]->isChecked());
    QVERIFY(!window().penOptions[0]->isChecked());
    for (auto* o : window().penOptions) QVERIFY(!o->isEnabled());
    for (auto* o : window().lineColourOptions) QVERIFY(!o->isEnabled());
    for (auto* b : window().slotBoxes) QVERIFY(!b->isChecked());
    for (auto* b :
         {window().memoButton, window().gridButton, window().lineButton, window().auxLinesButton}) {
      QVERIFY(!b->font().bold());
    }
    QCOMPARE(window().shapeList->currentText(), QString("五角形"));
    // The fourth letter is the half-width D while the first is the full-width Ａ. The comparison is
    // exact, so changing either form fails here.
    QCOMPARE(window().surface->letters[3].letter->text(), QString("D"));
    QCOMPARE(window().surface->letters[0].letter->text(), QString("Ａ"));
    QVERIFY(!window().surface->pointPLetter.letter->isVisible());
  }

  void startupLettersAndEdges() {
    // Top left corners of the letters, set off from their vertices: Ａ at (400, 100) has its letter
    // 40 left and 30 up, at (360, 70); Ｂ at (200, 350) has it 40 left and 10 down, at (160, 360).
    const QPoint expected[] = {{360, 70}, {160, 360}, {235, 510}, {550, 510}, {650, 220}};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(window().surface->letters[i].letter->pos(), expected[i]);
      QVERIFY(window().surface->letters[i].letter->isVisible());
      QVERIFY(window().surface->edges[i].visible);
    }
    for (int i = 5; i < 8; ++i) {
      QVERIFY(!window().surface->edges[i].visible);
      QVERIFY(!window().surface->letters[i].letter->isVisible());
    }
    // Edge i starts at vertex i, so the pentagon's last edge, 4, runs from Ｅ back to Ａ.
    const ui::LineObject& closing = window().surface->edges[4];
    QCOMPARE(QLineF(closing.x1, closing.y1, closing.x2, closing.y2), QLineF(650, 250, 400, 100));
    for (const ui::LineObject& slot : window().surface->slotLines) {
      // An empty slot's line is parked at x 1000, beyond the surface's width of 846, so nothing of
      // it shows.
      QCOMPARE(slot.x1, 1000.0f);
      QCOMPARE(slot.x2, 1000.0f);
    }
  }

  // The grid is made at startup, hidden, in the light grey of its first line; shown, it lies
  // every 25 pixels, the horizontal lines reaching x = 840 and the vertical ones y = 625.
  void startupGrid_data() {
    // Points are in surface pixels and must lie clear of the pentagon and its letters, as the test
    // first requires white there.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("grey");
    QTest::newRow("top line") << QPoint(50, 0) << true;
    QTest::newRow("left line") << QPoint(0, 300) << true;
    QTest::newRow("line y 250") << QPoint(100, 250) << true;
    QTest::newRow("line y 250 near its end") << QPoint(839, 250) << true;
    QTest::newRow("past the end of line y 250") << QPoint(843, 250) << false;
    QTest::newRow("line x 825 near its end") << QPoint(825, 624) << true;
    QTest::newRow("below the end of line x 825") << QPoint(825, 628) << false;
    QTest::newRow("between the lines") << QPoint(112, 262) << false;
  }
  void startupGrid() {
    QFETCH(QPoint, at);
    QFETCH(bool, grey);
    QCOMPARE(VisibleGridLines(), 0);
    // White before the click proves that the grey found afterwards comes from the grid and not
    // from something already drawn.
    const QColor before = QColor(window().surface->grab().toImage().pixel(at));
    QCOMPARE(before, QColor(Qt::white));
    Click(window().gridButton);
    const QColor shown = QColor(window().surface->grab().toImage().pixel(at));
    QCOMPARE(shown, grey ? QColor(192, 192, 192) : QColor(Qt::white));
  }

  void windowImageShowsTheLayout() {
    const QImage shot = window_->grab().toImage();
    QCOMPARE(shot.size(), QSize(1024, 687));
    QCOMPARE(QColor(shot.pixel(4, 300)), QColor(192, 255, 192));         // window background
    // A grab of the whole window counts from the window's corner, so the surface's origin (8, 48)
    // is added to each board point.
    QCOMPARE(QColor(shot.pixel(8 + 800, 48 + 600)), QColor(Qt::white));  // empty surface
    // Midpoint of the edge from Ａ (400, 100) to Ｂ (200, 350), drawn 4 pixels wide in black.
    QCOMPARE(QColor(shot.pixel(8 + 300, 48 + 225)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(8 + 1, 8 + 1)), QColor(0, 128, 0));  // title label's corner
    // The picture is written only when the variable names a directory, which must already exist,
    // as saving does not create it.
    if (const QByteArray dir = qgetenv("TAVELIN_ARTIFACTS"); !dir.isEmpty()) {
      shot.save(QString::fromLocal8Bit(dir) + "/offscreen-window.png");
    }
  }

  void readoutShowsValuesThatAddUp() {
    Click(window().readoutBoxes[0]);
    QCOMPARE(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The texts are compared with their leading spaces. The numbers add up to the total checked
    // below: 98 + 115 + 117 + 112 + 98 = 540.
    const QStringList values{" 98", " 115", " 117", " 112", "98"};
    for (int k = 0; k < 5; ++k) QCOMPARE(window().readout.rows[k].value->text(), values[k]);
    Click(window().readoutBoxes[1]);
    // Row 8 is the total; rows 0 to 7 belong to the vertices, so a pentagon leaves 5 to 7 hidden.
    QCOMPARE(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4, 8}));
    QCOMPARE(window().readout.rows[8].value->text(), QString("540"));
    QCOMPARE(window().state.modes.angleShown, true);
    QCOMPARE(window().state.modes.totalShown, true);
    // Values stay right-aligned against their degree signs.
    for (int k : {0, 1, 8}) QCOMPARE(window().readout.rows[k].value->geometry().right() + 1, 1008);
  }

  void hidingTheTotalRecomputesHidingTheValuesDoesNot() {
    Click(window().readoutBoxes[0]);
    Click(window().readoutBoxes[1]);
    window().state.vertices.vertexX[2] = 300;  // move Ｃ behind the window's back
    // A hidden label keeps its text, so reading it tells whether the click recomputed. Both boxes
    // must be ticked before this, so that each later click is a hiding one.
    Click(window().readoutBoxes[0]);           // hides the values: no recomputation
    QCOMPARE(window().readout.rows[2].value->text(), QString(" 117"));
    Click(window().readoutBoxes[1]);  // hides the total: recomputes
    QVERIFY(window().readout.rows[2].value->text() != QString(" 117"));
    QVERIFY(ShownRows().empty());
  }

  void shapeChoiceSetsRows_data() {
    QTest::addColumn<bool>("angle");
    QTest::addColumn<bool>("total");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("angle, triangle") << true << false << "三角形" << QList<int>{0, 1, 2};
    QTest::newRow("angle, octagon")
        << true << false << "八角形" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    // Six vertices fill rows 0 to 5, and the total stays in row 8 rather than moving up to 6.
    QTest::newRow("both, hexagon") << true << true << "六角形" << QList<int>{0, 1, 2, 3, 4, 5, 8};
    QTest::newRow("total only, quadrilateral") << false << true << "四角形" << QList<int>{8};
    QTest::newRow("none, heptagon") << false << false << "七角形" << QList<int>{};
  }
  void shapeChoiceSetsRows() {
    QFETCH(bool, angle);
    QFETCH(bool, total);
    QFETCH(QString, shape);
    QFETCH(QList<int>, rows);
    // The boxes are ticked before the shape is chosen, so the rows also show that the choice keeps
    // both settings.
    if (angle) Click(window().readoutBoxes[0]);
    if (total) Click(window().readoutBoxes[1]);
    QVERIFY(Choose(window().shapeList, shape));
    const std::vector<int> shown = ShownRows();
    QCOMPARE(QList<int>(shown.begin(), shown.end()), rows);
  }

  void octagonThenTriangleHidesTheExtraRows() {
    Click(window().readoutBoxes[0]);
    QVERIFY(Choose(window().shapeList, "八角形"));
    QCOMPARE(int(ShownRows().size()), 8);
    QVERIFY(Choose(window().shapeList, "三角形"));
    QCOMPARE(ShownRows(), (std::vector<int>{0, 1, 2}));
    QCOMPARE(window().readout.rows[0].value->text(), QString(" 72"));
    QCOMPARE(window().readout.rows[2].value->text(), QString("63"));
    QCOMPARE(window().state.vertices.vertexX[4], 550.0f);  // entries above n keep the octagon
  }

  void shapeChoiceReloadsThePreset() {
    window().state.vertices.vertexX[1] = 123;
    QVERIFY(Choose(window().shapeList, "五角形"));  // the same shape again still reloads
    QCOMPARE(window().state.vertices.vertexX[1], 200.0f);
    QCOMPARE(window().surface->letters[1].letter->pos(), QPoint(160, 360));
  }

  void unknownListTextStillResets() {
    // An editable list can hold a text that is not among its entries.
    window().shapeList->setEditable(true);
    window().shapeList->setEditText("九角形");
    // The count of 5 is the same before and after, so it cannot show that the reset ran; the grid,
    // switched on here, can.
    Click(window().gridButton);
    board::Board b{window().state, window().canvas};
    // This call goes round the list's own signal, so the test itself calls Show before it counts
    // the grid lines on the surface.
    tools::ChooseShape(b, window().shapeList->currentText().toStdString());
    ui::Show(window());
    QCOMPARE(int(window().state.vertices.vertexCount), 5);
    QCOMPARE(window().state.modes.grid, false);  // the reset ran
    QCOMPARE(VisibleGridLines(), 0);
  }

  void resetKeepsMovedVerticesAndPlacesLetters_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QPoint>("letter");
    QTest::newRow("x 400, y 300") << 400.f << 300.f << QPoint(360, 270);
    QTest::newRow("x 425, y 325") << 425.f << 325.f << QPoint(405, 315);
    QTest::newRow("x 450, y 350") << 450.f << 350.f << QPoint(450, 360);
    // Just short of 450 and 350 the middle offsets still hold: 449.5 - 20 = 429.5 and 349.5 - 10 =
    // 339.5, which toPoint rounds to 430 and 340. At 450 and 350 exactly, the row above has
    // offsets 0 and +10.
    QTest::newRow("x 449.5, y 349.5") << 449.5f << 349.5f << QPoint(430, 340);
    QTest::newRow("far off") << 5000.f << -5000.f << QPoint(5000, -5030);
    QTest::newRow("corner") << 14.f << 12.f << QPoint(-26, -18);
  }
  void resetKeepsMovedVerticesAndPlacesLetters() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QPoint, letter);
    window().state.vertices.vertexX[3] = x;
    window().state.vertices.vertexY[3] = y;
    Click(window().resetButton);
    // Unlike a shape choice, the reset must leave the coordinates as they are and only place the
    // letter and edges again.
    QCOMPARE(window().state.vertices.vertexX[3], x);
    QCOMPARE(window().state.vertices.vertexY[3], y);
    // The rule's place, where that is clear of the pentagon; else a place outside it.
    const board::LetterCorner rule = tools::LetterPlace(x, y);
    QCOMPARE(QPointF(rule.left, rule.top).toPoint(), letter);
    const QPoint placed =
        QPointF(window().state.letters[3].left, window().state.letters[3].top).toPoint();
    const geometry::LetterBox box;
    if (geometry::ClearOfFigure(window().state.vertices, {rule.left, rule.top}, box)) {
      QCOMPARE(placed, letter);
    } else {
      QVERIFY(geometry::ClearOfFigure(window().state.vertices,
                                      {double(placed.x()), double(placed.y())}, box));
    }
    // A place beyond the board's edge shows the letter whole at the nearest place on it.
    const ui::LetterObject& shown = *window().surface->letters[3].letter;
    // The furthest top left corner that keeps the letter whole. A place such as (5000, -5030) is
    // then shown at x room.width(), y 0.
    const QSize room = window().surface->size() - shown.size();
    QCOMPARE(shown.pos(), QPoint(std::clamp(placed.x(), 0, room.width()),
                                 std::clamp(placed.y(), 0, room.height())));
    QVERIFY(window().surface->rect().contains(shown.geometry()));
    const ui::LineObject& edge = window().surface->edges[3];
    QCOMPARE(QPointF(edge.x1, edge.y1), QPointF(x, y));
  }

  void gridToggles() {
    Click(window().gridButton);
    QCOMPARE(VisibleGridLines(), 62);
    QVERIFY(window().gridButton->font().bold());
    QCOMPARE(window().state.modes.grid, true);
    const QImage shot = window().surface->grab().toImage();
    // Row 612 lies between the horizontal lines at 600 and 625, so the grey here can only be the
    // vertical line x 25.
    QCOMPARE(QColor(shot.pixel(25, 612)), QColor(192, 192, 192));
    Click(window().gridButton);
    QCOMPARE(VisibleGridLines(), 0);
    QVERIFY(!window().gridButton->font().bold());
    QCOMPARE(QColor(window().surface->grab().toImage().pixel(25, 612)), QColor(Qt::white));
  }

  void resetAndShapeChoiceTurnTheGridOff() {
    Click(window().gridButton);
    Click(window().resetButton);
    QCOMPARE(VisibleGridLines(), 0);
    QVERIFY(!window().gridButton->font().bold());
    Click(window().gridButton);
    // Confirms that the grid is back on, or the zero after the shape choice would prove nothing.
    QCOMPARE(VisibleGridLines(), 62);
    QVERIFY(Choose(window().shapeList, "六角形"));
    QCOMPARE(VisibleGridLines(), 0);
    QCOMPARE(window().state.modes.grid, false);
  }

  void optionButtonsFormOneGroup() {
    // setChecked works even though the pens are disabled at startup.
    window().penOptions[7]->setChecked(true);  // selecting from code runs the pen's click
    QVERIFY(!window().lineColourOptions[3]->isChecked());
    QCOMPARE(window().state.modes.penColour, 15);
    QCOMPARE(window().surface->bitmap().drawWidth(), 25);
    QVERIFY(window().surface->eraserCursor.visible);
    // The eraser's circle is as wide as the line it draws, 25 pixels.
    QCOMPARE(window().surface->eraserCursor.width, 25);
    window().lineColourOptions[4]->setChecked(true);
    QVERIFY(!window().penOptions[7]->isChecked());
    QCOMPARE(window().state.modes.lineColour, 14);
    QVERIFY(!window().surface->eraserCursor.visible);
    // Counts over both arrays, since pens and line colours share one selection: exactly one may be
    // checked.
    int selected = 0;
    for (auto* o : window().penOptions) selected += o->isChecked();
    for (auto* o : window().lineColourOptions) selected += o->isChecked();
    QCOMPARE(selected, 1);
  }

  void resetUntickingABoxHidesItsSlot() {
    Click(window().slotBoxes[2]);
    window().state.lineSlots.lines[2] = {10, 20, 30,
                                         40};  // a line in the slot, as a drag leaves it
    // The line was written into the state only; Show carries it to the surface, so the reset has a
    // shown line to park at x 1000.
    ui::Show(window());
    Click(window().resetButton);
    QVERIFY(!window().slotBoxes[2]->isChecked());
    QCOMPARE(window().surface->slotLines[2].x1, 1000.0f);
    QCOMPARE(window().surface->slotLines[2].y1, 20.0f);  // the y ends stay
  }

  void quitClosesTheWindow() {
    Click(window().quitButton);
    // Closing hides the window but does not destroy it; window_ keeps it until cleanup, so it can
    // still be asked.
    QVERIFY(!window_->isVisible());
  }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc output must be included after it, or
// the test will not link.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

// The main window as a user meets it: startup state, shape choice, readout, reset, grid and the
// option group, through the real widgets.

#include <QTest>
#include <memory>

#include "app/form1.h"
#include "render/palette.h"
#include "window_driver.h"

using testing_support::Choose;
using testing_support::Click;

// Drives a real app::Form1 with clicks, combo choices and direct writes to the form's fields, then
// compares its state, its labels and grabbed pixels with fixed values. Each test function, and
// each row of a data-driven one, runs between init() and cleanup(), so it starts from a newly
// built window and may leave it in whatever state it likes. Tests reach the widgets through f()
// and read the readout and grid back through ShownRows() and VisibleGridLines().
class Form1Test : public QObject {
  Q_OBJECT

 private:
  // Empty outside a test; f() dereferences it, so call f() only between init() and cleanup().
  std::unique_ptr<app::Form1> window_;
  ui::Form& f() { return window_->form(); }

  // Indices of the readout rows on show: 0 to 7 are the vertices' angles, 8 is the total. A row
  // counts only if its three labels agree; if they differ the result is {-1}, which matches no
  // expected list, so a half-shown row fails the caller's comparison.
  std::vector<int> ShownRows() {
    std::vector<int> rows;
    for (int k = 0; k <= 8; ++k) {
      const bool name = f().Label3[k]->isVisible();
      if (name != f().Label5[k]->isVisible() || name != f().Label6[k]->isVisible()) return {-1};
      if (name) rows.push_back(k);
    }
    return rows;
  }

  // Adds up the visible flags of both line arrays, not painted pixels; tests that care about the
  // drawing grab the surface as well.
  int VisibleGridLines() {
    int count = 0;
    for (const auto& line : f().gamen->Line2) count += line.visible;
    for (const auto& line : f().gamen->Line3) count += line.visible;
    return count;
  }

 private slots:
  void init() {
    window_ = std::make_unique<app::Form1>();
    window_->show();
    // Child widgets report isVisible() as false until their window is shown, so the label checks
    // depend on the show() above.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void startupState() {
    QCOMPARE(window_->windowTitle(), QString("Tavelin (by Oskaro)"));
    QCOMPARE(window_->size(), QSize(1024, 687));
    QCOMPARE(f().gamen->geometry(), QRect(8, 48, 846, 630));
    QCOMPARE(f().lineColor, 0);  // set to 15, then to 0 by the nested click of 黒
    QCOMPARE(f().penColor, 12);
    QCOMPARE(f().gamen->surface().drawWidth(), 3);
    QCOMPARE(f().angleShown, 0);
    QCOMPARE(f().totalShown, 0);
    QVERIFY(ShownRows().empty());
    QVERIFY(f().Option2[3]->isChecked());
    QVERIFY(!f().Option1[0]->isChecked());
    // Both sets of options start disabled, though Option2[3] is already the checked one.
    for (auto* o : f().Option1) QVERIFY(!o->isEnabled());
    for (auto* o : f().Option2) QVERIFY(!o->isEnabled());
    for (auto* b : f().Check1) QVERIFY(!b->isChecked());
    for (auto* b : {f().Command3, f().Command4, f().Command5, f().Command7}) {
      QVERIFY(!b->font().bold());
    }
    QCOMPARE(f().Combo1->currentText(), QString("五角形"));
    QCOMPARE(f().gamen->Label2[3].label->text(), QString("D"));
    QCOMPARE(f().gamen->Label2[0].label->text(), QString("Ａ"));
    QVERIFY(!f().gamen->Label2[8].label->isVisible());
  }

  void startupLettersAndEdges() {
    // Each letter sits at an offset from its vertex: Ａ at (400, 100) has its letter at (360, 70),
    // Ｂ at (200, 350) at (160, 360).
    const QPoint expected[] = {{360, 70}, {160, 360}, {235, 510}, {550, 510}, {650, 220}};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(f().gamen->Label2[i].label->pos(), expected[i]);
      QVERIFY(f().gamen->Label2[i].label->isVisible());
      QVERIFY(f().gamen->Line1[i].visible);
    }
    for (int i = 5; i < 8; ++i) {
      QVERIFY(!f().gamen->Line1[i].visible);
      QVERIFY(!f().gamen->Label2[i].label->isVisible());
    }
    // Edge i starts at vertex i, so the pentagon's last edge runs from Ｅ (650, 250) back to Ａ
    // (400, 100).
    const ui::LineObject& closing = f().gamen->Line1[4];
    QCOMPARE(QLineF(closing.x1, closing.y1, closing.x2, closing.y2), QLineF(650, 250, 400, 100));
    // Unused slots are parked at x = 1000, beyond the surface's width of 846, so they can't be
    // seen.
    for (const ui::LineObject& slot : f().gamen->Line4) {
      QCOMPARE(slot.x1, 1000.0f);
      QCOMPARE(slot.x2, 1000.0f);
    }
  }

  // The grid is made at startup, hidden, in the light grey of its first line; shown, it lies
  // every 25 pixels, the horizontal lines reaching x = 840 and the vertical ones y = 625.
  void startupGrid_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("grey");
    QTest::newRow("top line") << QPoint(50, 0) << true;
    QTest::newRow("left line") << QPoint(0, 300) << true;
    QTest::newRow("line y 250") << QPoint(100, 250) << true;
    QTest::newRow("line y 250 near its end") << QPoint(839, 250) << true;
    QTest::newRow("past the end of line y 250") << QPoint(843, 250) << false;
    QTest::newRow("line x 825 near its end") << QPoint(825, 624) << true;
    QTest::newRow("below the end of line x 825") << QPoint(825, 628) << false;
    // Halfway between the lines x 100 and 125, and y 250 and 275.
    QTest::newRow("between the lines") << QPoint(112, 262) << false;
  }
  void startupGrid() {
    QFETCH(QPoint, at);
    QFETCH(bool, grey);
    QCOMPARE(VisibleGridLines(), 0);
    // Every sampled point must be white first; otherwise grey after the click would not prove that
    // the grid drew it.
    const QColor before = QColor(f().gamen->grab().toImage().pixel(at));
    QCOMPARE(before, QColor(Qt::white));
    Click(f().Command4);
    const QColor shown = QColor(f().gamen->grab().toImage().pixel(at));
    QCOMPARE(shown, grey ? QColor(192, 192, 192) : QColor(Qt::white));
  }

  void windowImageShowsTheLayout() {
    const QImage shot = window_->grab().toImage();
    QCOMPARE(shot.size(), QSize(1024, 687));
    // x = 4 lies left of the surface, which starts at x = 8. The samples inside the surface below
    // add its corner (8, 48), because the grab covers the whole window.
    QCOMPARE(QColor(shot.pixel(4, 300)), QColor(192, 255, 192));         // window background
    QCOMPARE(QColor(shot.pixel(8 + 800, 48 + 600)), QColor(Qt::white));  // empty surface
    // Midpoint of the edge from Ａ (400, 100) to Ｂ (200, 350), drawn 4 pixels wide in black.
    QCOMPARE(QColor(shot.pixel(8 + 300, 48 + 225)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(8 + 1, 8 + 1)), QColor(0, 128, 0));  // title label's corner
    // The picture is written only when the variable names a folder, which must already exist,
    // since save() does not create one.
    if (const QByteArray dir = qgetenv("TAVELIN_ARTIFACTS"); !dir.isEmpty()) {
      shot.save(QString::fromLocal8Bit(dir) + "/offscreen-window.png");
    }
  }

  void readoutShowsValuesThatAddUp() {
    Click(f().Check2[0]);
    QCOMPARE(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    // 98 + 115 + 117 + 112 + 98 = 540, the pentagon's (5 - 2) * 180. The leading space is part of
    // the caption, and the last vertex's caption has none.
    const QStringList values{" 98", " 115", " 117", " 112", "98"};
    for (int k = 0; k < 5; ++k) QCOMPARE(f().Label5[k]->text(), values[k]);
    Click(f().Check2[1]);
    QCOMPARE(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4, 8}));
    QCOMPARE(f().Label5[8]->text(), QString("540"));
    QCOMPARE(f().angleShown, 1);
    QCOMPARE(f().totalShown, 1);
    // Values stay right-aligned against their degree signs.
    for (int k : {0, 1, 8}) QCOMPARE(f().Label5[k]->geometry().right() + 1, 1008);
  }

  void hidingTheTotalRecomputesHidingTheValuesDoesNot() {
    Click(f().Check2[0]);
    Click(f().Check2[1]);
    // Writing the field directly triggers no update, so the old caption stays until something
    // recomputes; that makes a recomputation detectable.
    f().vertices.vertexX[2] = 300;  // move Ｃ behind the window's back
    Click(f().Check2[0]);           // hides the values: no recomputation
    QCOMPARE(f().Label5[2]->text(), QString(" 117"));
    Click(f().Check2[1]);  // hides the total: recomputes
    // The label is hidden by now, but its text can still be read.
    QVERIFY(f().Label5[2]->text() != QString(" 117"));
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
    // The total keeps row 8 whatever the shape, so a hexagon shows 0 to 5 and then 8.
    QTest::newRow("both, hexagon") << true << true << "六角形" << QList<int>{0, 1, 2, 3, 4, 5, 8};
    QTest::newRow("total only, quadrilateral") << false << true << "四角形" << QList<int>{8};
    QTest::newRow("none, heptagon") << false << false << "七角形" << QList<int>{};
  }
  void shapeChoiceSetsRows() {
    QFETCH(bool, angle);
    QFETCH(bool, total);
    QFETCH(QString, shape);
    QFETCH(QList<int>, rows);
    // Both boxes start off, so one click turns each on.
    if (angle) Click(f().Check2[0]);
    if (total) Click(f().Check2[1]);
    QVERIFY(Choose(f().Combo1, shape));
    const std::vector<int> shown = ShownRows();
    QCOMPARE(QList<int>(shown.begin(), shown.end()), rows);
  }

  void octagonThenTriangleHidesTheExtraRows() {
    Click(f().Check2[0]);
    QVERIFY(Choose(f().Combo1, "八角形"));
    QCOMPARE(int(ShownRows().size()), 8);
    QVERIFY(Choose(f().Combo1, "三角形"));
    // Going to fewer vertices must hide rows 3 to 7, not just fill the first three.
    QCOMPARE(ShownRows(), (std::vector<int>{0, 1, 2}));
    QCOMPARE(f().Label5[0]->text(), QString(" 72"));
    QCOMPARE(f().Label5[2]->text(), QString("63"));
    QCOMPARE(f().vertices.vertexX[4], 550.0f);  // entries above n keep the octagon
  }

  void shapeChoiceReloadsThePreset() {
    f().vertices.vertexX[1] = 123;
    QVERIFY(Choose(f().Combo1, "五角形"));  // the same shape again still reloads
    QCOMPARE(f().vertices.vertexX[1], 200.0f);
    QCOMPARE(f().gamen->Label2[1].label->pos(), QPoint(160, 360));
  }

  void unknownListTextStillResets() {
    // An editable combo can hold text that matches no list entry; the handler is then called
    // directly, since setting the text chooses no item.
    f().Combo1->setEditable(true);
    f().Combo1->setEditText("九角形");
    // Turning the grid on first gives the reset something visible to undo.
    Click(f().Command4);
    window_->Combo1_Click();
    QCOMPARE(int(f().vertices.vertexCount), 5);
    QCOMPARE(f().gridShown, 0);  // the reset ran
    QCOMPARE(VisibleGridLines(), 0);
  }

  void resetKeepsMovedVerticesAndPlacesLetters_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QPoint>("letter");
    // The offset depends on the vertex's position. In x it is -40 at 400, -20 at 425 and 0 at 450;
    // in y it is -30 at 300, -10 at 325 and +10 at 350.
    QTest::newRow("x 400, y 300") << 400.f << 300.f << QPoint(360, 270);
    QTest::newRow("x 425, y 325") << 425.f << 325.f << QPoint(405, 315);
    QTest::newRow("x 450, y 350") << 450.f << 350.f << QPoint(450, 360);
    // Still the middle offsets, then rounded: 449.5 - 20 = 429.5 gives 430, and 349.5 - 10 = 339.5
    // gives 340.
    QTest::newRow("x 449.5, y 349.5") << 449.5f << 349.5f << QPoint(430, 340);
    // Letters are not clamped to the surface.
    QTest::newRow("far off") << 5000.f << -5000.f << QPoint(5000, -5030);
  }
  void resetKeepsMovedVerticesAndPlacesLetters() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QPoint, letter);
    f().vertices.vertexX[3] = x;
    f().vertices.vertexY[3] = y;
    Click(f().Command1);
    QCOMPARE(f().vertices.vertexX[3], x);
    QCOMPARE(f().vertices.vertexY[3], y);
    QCOMPARE(f().gamen->Label2[3].label->pos(), letter);
    const ui::LineObject& edge = f().gamen->Line1[3];
    QCOMPARE(QPointF(edge.x1, edge.y1), QPointF(x, y));
  }

  void gridToggles() {
    Click(f().Command4);
    QCOMPARE(VisibleGridLines(), 62);
    QVERIFY(f().Command4->font().bold());
    QCOMPARE(f().gridShown, 1);
    const QImage shot = f().gamen->grab().toImage();
    // y = 612 falls between the horizontal lines at 600 and 625, so only the vertical line x = 25
    // can make this pixel grey.
    QCOMPARE(QColor(shot.pixel(25, 612)), QColor(192, 192, 192));
    Click(f().Command4);
    QCOMPARE(VisibleGridLines(), 0);
    QVERIFY(!f().Command4->font().bold());
    QCOMPARE(QColor(f().gamen->grab().toImage().pixel(25, 612)), QColor(Qt::white));
  }

  void resetAndShapeChoiceTurnTheGridOff() {
    Click(f().Command4);
    Click(f().Command1);
    QCOMPARE(VisibleGridLines(), 0);
    QVERIFY(!f().Command4->font().bold());
    Click(f().Command4);
    // Confirms the grid is on again, so the zero after the shape choice means something.
    QCOMPARE(VisibleGridLines(), 62);
    QVERIFY(Choose(f().Combo1, "六角形"));
    QCOMPARE(VisibleGridLines(), 0);
    QCOMPARE(f().gridShown, 0);
  }

  void optionButtonsFormOneGroup() {
    // The options are disabled at startup and would ignore a mouse click, but setChecked() still
    // works on them.
    f().Option1[7]->setChecked(true);  // selecting from code runs the pen's click
    QVERIFY(!f().Option2[3]->isChecked());
    QCOMPARE(f().penColor, 15);
    QCOMPARE(f().gamen->surface().drawWidth(), 25);
    QVERIFY(f().gamen->Shape1.visible);
    QCOMPARE(f().gamen->Shape1.width, 25);
    f().Option2[4]->setChecked(true);
    QVERIFY(!f().Option1[7]->isChecked());
    QCOMPARE(f().lineColor, 14);
    QVERIFY(!f().gamen->Shape1.visible);
    // Counts across both arrays, since exactly one option may be checked in the two together.
    int selected = 0;
    for (auto* o : f().Option1) selected += o->isChecked();
    for (auto* o : f().Option2) selected += o->isChecked();
    QCOMPARE(selected, 1);
  }

  void resetUntickingABoxHidesItsSlot() {
    Click(f().Check1[2]);
    // Gives the slot ends on the board, so the reset has to move x from 10 back to 1000 while y
    // stays 20.
    f().gamen->setEnds(f().gamen->Line4[2], 10, 20, 30, 40);
    Click(f().Command1);
    QVERIFY(!f().Check1[2]->isChecked());
    QCOMPARE(f().gamen->Line4[2].x1, 1000.0f);
    QCOMPARE(f().gamen->Line4[2].y1, 20.0f);  // the y ends stay
  }

  void quitClosesTheWindow() {
    Click(f().Command2);
    // Closing only hides the window here; window_ still owns it until cleanup().
    QVERIFY(!window_->isVisible());
  }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"

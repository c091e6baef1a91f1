// The two proofs of the angles' total in the real window: the boxes 対角線 and Ｐから, the line
// the panel shows beside them, and the tinted triangles over the board, as they follow a drag, a
// shape choice, undo and redo, Ｐ taken out of the figure and a figure that crosses itself; and
// that a proof is a view only: the bitmap stays as it was, while the board's picture shows it.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/scaling.h"
#include "geometry/angles.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/board_picture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {

const QPoint kVertexA(400, 100);
const QPoint kVertexC(275, 500);
const QPoint kPointP(400, 350);
// Inside the pentagon's middle triangle from Ａ, away from every line and number.
const QPoint kInsideMiddle(420, 450);

QString Shape(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

class ProofsTest : public QObject, public WindowFixture {
  Q_OBJECT

 private:
  ui::ProofPanel& panel() { return window().proofPanel; }
  // The panel's line as one line, as it is read out.
  QString Line() {
    return panel().line->isVisibleTo(window_.get()) ? panel().line->accessibleName() : QString();
  }
  int TotalCaption() {
    return geometry::CaptionValue(window().state.angles.captions[geometry::kTotalCaption]);
  }
  // Every triangle drawn has the vertex among its corners.
  bool AllFrom(int vertex) {
    const QPointF v = VertexAt(window(), vertex);
    const board::ProofPoint corner{float(v.x()), float(v.y())};
    for (const auto& t : surface()->proof().triangles) {
      if (t[0] != corner && t[1] != corner && t[2] != corner) return false;
    }
    return !surface()->proof().triangles.empty();
  }
  void Undo() { QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier); }
  QImage Picture() { return ui::RenderWindowArea(*window_, QRect(QPoint(), app::kLayoutSize)); }

 private slots:
  void init() {
    QVERIFY(OpenWindow(window_));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void countAndSumFollowADragAShapeChoiceAndUndo() {
    QVERIFY(Line().isEmpty());
    Click(panel().diagonalsBox);
    QVERIFY(panel().diagonalsBox->isChecked());
    QCOMPARE(Line(), Shape("三角形 3 個 × 180° = 540°"));
    QCOMPARE(TotalCaption(), 540);
    QVERIFY(AllFrom(0));
    QCOMPARE(surface()->proof().diagonals.size(), std::size_t{2});

    // The diagonals leave the vertex dragged last.
    Drag(surface(), kVertexC, kVertexC + QPoint(30, -40));
    QCOMPARE(Line(), Shape("三角形 3 個 × 180° = 540°"));
    QVERIFY(AllFrom(2));

    QVERIFY(Choose(window().shapeList, Shape("六角形")));
    QCOMPARE(Line(), Shape("三角形 4 個 × 180° = 720°"));
    QCOMPARE(TotalCaption(), 720);
    QCOMPARE(surface()->proof().triangles.size(), std::size_t{4});
    QVERIFY(AllFrom(0));  // a new figure starts from Ａ

    Undo();
    QCOMPARE(window().state.vertices.vertexCount, 5);
    QCOMPARE(Line(), Shape("三角形 3 個 × 180° = 540°"));
    QVERIFY(AllFrom(2));
    Redo();
    QCOMPARE(Line(), Shape("三角形 4 個 × 180° = 720°"));
    Undo();
    Undo();  // the drag
    QVERIFY(AllFrom(0));
    Undo();  // the tick
    QVERIFY(!panel().diagonalsBox->isChecked());
    QVERIFY(Line().isEmpty());
    QVERIFY(surface()->proof().triangles.empty());
  }

  void pointPOutsideTheFigureSaysWhy() {
    QVERIFY(!panel().fromPBox->isEnabled());  // without the auxiliary lines there is no Ｐ
    Click(window().auxLinesButton);
    QVERIFY(panel().fromPBox->isEnabled());
    Click(panel().fromPBox);
    QCOMPARE(Line(), Shape("三角形 5 個 × 180° − 360° = 540°"));
    QCOMPARE(surface()->proof().triangles.size(), std::size_t{5});
    QVERIFY(surface()->proof().turnAtP);

    Drag(surface(), kPointP, {780, 600});
    QCOMPARE(Line(), Shape("Ｐが図形の外にあります"));
    QVERIFY(surface()->proof().triangles.empty());
    QVERIFY(!surface()->proof().turnAtP);

    Drag(surface(), {780, 600}, {400, 500});  // onto the edge Ｃ-Ｄ
    QCOMPARE(Line(), Shape("Ｐが辺の上にあります"));
    Drag(surface(), {400, 500}, kPointP);
    QCOMPARE(Line(), Shape("三角形 5 個 × 180° − 360° = 540°"));

    // Switched off with the auxiliary lines, back with them.
    Click(window().auxLinesButton);
    QVERIFY(!panel().fromPBox->isEnabled());
    QVERIFY(Line().isEmpty());
    QVERIFY(surface()->proof().triangles.empty());
    Click(window().auxLinesButton);
    QCOMPARE(surface()->proof().triangles.size(), std::size_t{5});
  }

  void aCrossingFigureSaysSoInBothProofs() {
    Click(window().auxLinesButton);
    Click(panel().diagonalsBox);
    // Ａ pulled down past the edge Ｃ-Ｄ: its edges cross that one.
    Drag(surface(), kVertexA, {400, 600}, 8);
    QCOMPARE(Line(), Shape("辺が交わるか重なっています"));
    QVERIFY(surface()->proof().triangles.empty());
    Click(panel().fromPBox);
    QVERIFY(!panel().diagonalsBox->isChecked());  // one proof at a time
    QCOMPARE(Line(), Shape("辺が交わるか重なっています"));
    QVERIFY(surface()->proof().triangles.empty());
  }

  void aProofLeavesTheBitmapAndShowsInThePicture() {
    const QImage bitmap = surface()->bitmap().image().copy();
    const QImage picture = Picture();
    const QPoint inPicture = kInsideMiddle + app::kSurfaceOrigin;
    QCOMPARE(picture.pixel(inPicture) & 0xffffff, 0xffffffu);

    Click(panel().diagonalsBox);
    QCOMPARE(surface()->bitmap().image(), bitmap);
    const QImage proofPicture = Picture();
    const QRgb tinted = proofPicture.pixel(inPicture);
    QVERIFY2(tinted != picture.pixel(inPicture), "the picture shows no tint");
    // A light tint: the white shows through, so the wedges do too.
    QVERIFY(qRed(tinted) > 150 && qGreen(tinted) > 150 && qBlue(tinted) > 150);
    // The print takes the window's own image, which shows the same.
    QCOMPARE(window_->grab().toImage().pixel(inPicture), tinted);

    Click(panel().diagonalsBox);
    QCOMPARE(surface()->bitmap().image(), bitmap);
    QCOMPARE(Picture(), picture);
  }
};

QTEST_MAIN(ProofsTest)
#include "proofs_test.moc"

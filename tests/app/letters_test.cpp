// The vertex letters and Ｐ's letter on the drawing surface: they show as their labels would,
// over everything else, and the pointer over a letter still reaches the surface.

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>

#include "app/main_window.h"
#include "geometry/letter_place.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"
#include "ui/printing.h"

using namespace testing_support;

class LettersTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  // 0..7 the vertices, 8 the letter of Ｐ.
  ui::LetterObject& Letter(int i) {
    return i < 8 ? *window().surface->letters[i].letter : *window().surface->pointPLetter.letter;
  }

  // Pointer events as the window system delivers them: to whichever widget lies under the
  // pointer, which is what a child covering the surface would change.
  QPoint InWindow(QPoint surface) { return window().surface->mapTo(window_.get(), surface); }
  void MoveOver(QPoint surface) { QTest::mouseMove(window_->windowHandle(), InWindow(surface)); }
  // Whether the window's last painted picture shows, in the box (surface pixels at scale 1),
  // what the surface paints afresh: nothing left behind, nothing missing.
  bool ScreenShowsSurface(const QRect& box) {
    QCoreApplication::processEvents();
    const QImage screen = window_->screen()
                              ->grabWindow(window_->winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage fresh =
        window().surface->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
    return screen.copy(box.translated(window().surface->pos())) == fresh;
  }
  void PressAt(QPoint surface) {
    QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, InWindow(surface));
  }
  void ReleaseAt(QPoint surface) {
    QTest::mouseRelease(window_->windowHandle(), Qt::LeftButton, {}, InWindow(surface));
  }

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void eraserCircleFollowsOverALetter_data() {
    QTest::addColumn<int>("letter");
    QTest::addColumn<bool>("auxiliaryLines");
    QTest::newRow("Ａ") << 0 << false;
    QTest::newRow("D") << 3 << false;
    QTest::newRow("Ｐ") << 8 << true;
  }
  void eraserCircleFollowsOverALetter() {
    QFETCH(int, letter);
    QFETCH(bool, auxiliaryLines);
    if (auxiliaryLines) Click(window().auxLinesButton);
    Click(window().memoButton);     // メモ
    Click(window().penOptions[7]);  // the thick eraser shows its circle
    const ui::EraserCursor& circle = window().surface->eraserCursor;
    QVERIFY(circle.visible);
    QVERIFY(Letter(letter).isVisible());
    MoveOver({100, 550});  // somewhere bare first
    QCOMPARE(circle.left + circle.width / 2.0f, 100.0f);
    const QPoint over = Letter(letter).geometry().center();
    MoveOver(over);
    QCOMPARE(circle.left + circle.width / 2.0f, float(over.x()));
    QCOMPARE(circle.top + circle.height / 2.0f, float(over.y()));
  }

  // The printed name's line over the top left corner lets the pointer through as well.
  void eraserCircleFollowsOverTheNameLine() {
    ui::ShowName(*window().surface->nameLabel, QStringLiteral("山田太郎"));
    QVERIFY(window().surface->nameLabel->isVisible());
    Click(window().memoButton);
    Click(window().penOptions[7]);
    const ui::EraserCursor& circle = window().surface->eraserCursor;
    MoveOver({100, 550});
    const QPoint over = window().surface->nameLabel->geometry().center();
    MoveOver(over);
    QCOMPARE(circle.left + circle.width / 2.0f, float(over.x()));
    QCOMPARE(circle.top + circle.height / 2.0f, float(over.y()));
  }

  void pressOnALetterStartsTheVertexDrag_data() {
    QTest::addColumn<int>("vertex");
    QTest::addColumn<QPoint>("press");  // on the letter, within the grab distance of the vertex
    QTest::newRow("Ａ above left") << 0 << QPoint(380, 85);
    QTest::newRow("Ｅ above right") << 4 << QPoint(665, 235);
  }
  void pressOnALetterStartsTheVertexDrag() {
    QFETCH(int, vertex);
    QFETCH(QPoint, press);
    QVERIFY(Letter(vertex).geometry().contains(press));
    const QPointF before(window().state.vertices.vertexX[vertex],
                         window().state.vertices.vertexY[vertex]);
    const QPoint step(30, 20);
    PressAt(press);
    MoveOver(press + step / 2);
    MoveOver(press + step);
    ReleaseAt(press + step);
    QCOMPARE(
        QPointF(window().state.vertices.vertexX[vertex], window().state.vertices.vertexY[vertex]),
        before + QPointF(step));
  }

  // A letter that goes leaves nothing of it on the screen: 初期画面 takes Ｐ's away, a smaller
  // shape the last vertices' letters.
  void aHiddenLetterLeavesNoTrace_data() {
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("shape");
    QTest::newRow("Ｐ") << 8 << QString();
    QTest::newRow("Ｆ") << 5 << QStringLiteral("三角形");
    QTest::newRow("Ｈ") << 7 << QStringLiteral("五角形");
  }
  // A press on a letter at the board's edge is tested against the layout's largest letter box
  // (geometry::kLetterSize): every letter fits in it, in the usual view and for the projector,
  // so that a press anywhere on a letter shown at the edge lands inside that box.
  void everyLetterFitsTheBoxAPressIsTestedAgainst() {
    for (bool projector : {false, true}) {
      window_->SetProjectorView(projector);
      for (int i = 0; i <= 8; ++i) {
        const QSize size = Letter(i).size();
        QVERIFY2(
            size.width() <= geometry::kLetterSize.width &&
                size.height() <= geometry::kLetterSize.height,
            qPrintable(
                QString("%1: %2 x %3").arg(Letter(i).text()).arg(size.width()).arg(size.height())));
      }
    }
  }

  void aHiddenLetterLeavesNoTrace() {
    QFETCH(int, letter);
    QFETCH(QString, shape);
    if (letter == 8) {
      Click(window().auxLinesButton);
    } else {
      QVERIFY(Choose(window().shapeList, QStringLiteral("八角形")));
    }
    QVERIFY(Letter(letter).isVisible());
    const QRect box = Letter(letter).geometry();
    QVERIFY2(QTest::qWaitFor([&] { return ScreenShowsSurface(box); }),
             "the screen does not show the letter");
    if (shape.isEmpty()) {
      Click(window().resetButton);
    } else {
      QVERIFY(Choose(window().shapeList, shape));
    }
    QVERIFY(!Letter(letter).isVisible());
    QVERIFY2(QTest::qWaitFor([&] { return ScreenShowsSurface(box); }),
             "the letter's box still shows on the screen after it went");
  }

  // Each letter on the screen is its label's text: the same font and place, over the edges and
  // wedges beneath, which show through round it, at the window's own size and scaled up.
  void letterShowsAsItsLabel_data() {
    QTest::addColumn<int>("letter");
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.5}) {
      for (int i : {0, 1, 3, 4, 8}) {
        QTest::addRow("letter %d at %g", i, scale) << i << scale;
      }
    }
  }
  void letterShowsAsItsLabel() {
    QFETCH(int, letter);
    QFETCH(double, scale);
    if (scale != 1) {
      window_->resize((QSizeF(window_->size()) * scale).toSize());
      QTRY_COMPARE(window().surface->scale(), scale);
    }
    if (letter == 8) Click(window().auxLinesButton);
    // Ａ's letter moved with a drag, over the wedges and edges drawn anew.
    Drag(window().surface, {400, 100}, {380, 140});
    const ui::LetterObject& shown = Letter(letter);
    QVERIFY(shown.isVisible());

    // The letter paints no box: the screen there is the label's text over what lies beneath,
    // which a full repaint without the letter shows.
    QLabel alone(shown.text());
    alone.setFont(shown.look()->font());
    alone.setPalette(shown.look()->palette());
    alone.adjustSize();
    QCOMPARE(alone.size(), shown.size());
    const QImage screen = window().surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = screen.devicePixelRatio();
    QImage beneath(screen.size(), QImage::Format_RGB32);
    beneath.setDevicePixelRatio(ratio);
    ui::LetterObject* tested = letter == 8 ? window().surface->pointPLetter.letter
                                           : window().surface->letters[letter].letter;
    tested->hide();
    window().surface->render(&beneath);
    QImage expected = beneath.copy(QRect(shown.pos() * ratio, alone.size() * ratio));
    expected.setDevicePixelRatio(ratio);
    alone.render(&expected, QPoint(), QRegion(), QWidget::RenderFlags());
    const QImage actual = screen.copy(QRect(shown.pos() * ratio, alone.size() * ratio));
    expected.setDevicePixelRatio(1);
    QCOMPARE(actual, expected);
  }
};

QTEST_MAIN(LettersTest)
#include "letters_test.moc"

// The proof's line as the class meets it, in the usual view and in the projector view: every sum
// and every reason is written at least as large as the readout's names, in one or two rows,
// whole inside the window and on the board, over no other control, the figure, a letter or Ｐ;
// it grows with the captions in the projector view and reads out as the one line.
//
// TAVELIN_ARTIFACTS names a folder for a picture of the window in each case, to look at.

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

#include "geometry/letter_place.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {

enum class Box { Diagonals, FromP };

struct Move {
  QPoint from, to;
};

struct LineCase {
  const char* name;
  const char* shape;
  Box proof;
  bool auxLines;
  std::vector<Move> moves;               // vertex and Ｐ drags before the proof's box is ticked
  const char* line;                      // the line as it is read out
  std::vector<Move> straightLines = {};  // drawn before the box is ticked
  int rows = 0;                          // the rows it must take; 0: one or two
};

const QPoint kPointP(400, 350);

// Every sum of both proofs, on every preset, and every reason: the longest sum is the
// octagon's round Ｐ, the longest reason the crossing figure's.
const std::vector<LineCase>& Cases() {
  static const std::vector<LineCase> cases{
      {"triangle, diagonals", "三角形", Box::Diagonals, false, {}, "三角形 1 個 × 180° = 180°"},
      {"quadrilateral, diagonals",
       "四角形",
       Box::Diagonals,
       false,
       {},
       "三角形 2 個 × 180° = 360°"},
      {"pentagon, diagonals", "五角形", Box::Diagonals, false, {}, "三角形 3 個 × 180° = 540°"},
      {"hexagon, diagonals", "六角形", Box::Diagonals, false, {}, "三角形 4 個 × 180° = 720°"},
      {"heptagon, diagonals", "七角形", Box::Diagonals, false, {}, "三角形 5 個 × 180° = 900°"},
      {"octagon, diagonals", "八角形", Box::Diagonals, false, {}, "三角形 6 個 × 180° = 1080°"},
      {"triangle, from P", "三角形", Box::FromP, true, {}, "三角形 3 個 × 180° − 360° = 180°"},
      {"quadrilateral, from P", "四角形", Box::FromP, true, {}, "三角形 4 個 × 180° − 360° = 360°"},
      {"pentagon, from P", "五角形", Box::FromP, true, {}, "三角形 5 個 × 180° − 360° = 540°"},
      {"hexagon, from P", "六角形", Box::FromP, true, {}, "三角形 6 個 × 180° − 360° = 720°"},
      {"heptagon, from P", "七角形", Box::FromP, true, {}, "三角形 7 個 × 180° − 360° = 900°"},
      {"octagon, from P", "八角形", Box::FromP, true, {}, "三角形 8 個 × 180° − 360° = 1080°"},
      {"P outside the figure",
       "五角形",
       Box::FromP,
       true,
       {{kPointP, {780, 600}}},
       "Ｐが図形の外にあります"},
      {"P on an edge", "五角形", Box::FromP, true, {{kPointP, {400, 500}}}, "Ｐが辺の上にあります"},
      // Ｄ pulled in: Ｐ under the notch's side sees past Ｄ, not Ｅ.
      {"a vertex P does not see",
       "五角形",
       Box::FromP,
       true,
       {{{550, 500}, {400, 300}}, {kPointP, {250, 380}}},
       "ＰからＥが見えません"},
      {"crossing edges, diagonals",
       "八角形",
       Box::Diagonals,
       false,
       {{{400, 100}, {400, 600}}},
       "辺が交わるか重なっています"},
      {"crossing edges, from P",
       "八角形",
       Box::FromP,
       true,
       {{{400, 100}, {400, 600}}},
       "辺が交わるか重なっています"},
      // A figure in the bottom margin, where the line stands first, and one that fills the
      // board but for its corner.
      {"a vertex in the bottom margin",
       "八角形",
       Box::FromP,
       true,
       {{{275, 500}, {60, 610}}},
       "三角形 8 個 × 180° − 360° = 1080°"},
      {"a figure from corner to corner",
       "四角形",
       Box::Diagonals,
       false,
       {{{400, 200}, {20, 20}}, {{200, 500}, {20, 610}}, {{650, 500}, {826, 610}}},
       "三角形 2 個 × 180° = 360°"},
      // Straight lines across the bottom margin and through the top right where one row would
      // stand: two rows fit beside the second.
      {"one row meets a line everywhere",
       "五角形",
       Box::Diagonals,
       false,
       {},
       "三角形 3 個 × 180° = 540°",
       {{{15, 600}, {830, 600}}, {{460, 10}, {495, 40}}},
       2},
  };
  return cases;
}

// The accessible interface of `object` among the descendants of `from`, as a screen reader walks
// the tree; null when it is not there.
QAccessibleInterface* FindInTree(QAccessibleInterface* from, const QObject* object, int depth = 0) {
  if (from == nullptr || depth > 4) return nullptr;
  for (int i = 0; i < from->childCount(); ++i) {
    QAccessibleInterface* child = from->child(i);
    if (child == nullptr) continue;
    if (child->object() == object) return child;
    if (QAccessibleInterface* found = FindInTree(child, object, depth + 1)) return found;
  }
  return nullptr;
}

// A rectangle in window pixels.
QRect InWindow(const QWidget* w, const QWidget* window) {
  return {w->mapTo(window, QPoint()), w->size()};
}

}  // namespace

class ProofLineTest : public QObject, public WindowFixture {
  Q_OBJECT

 private:
  QLabel* line() { return window().proofPanel.line; }
  void ShowCase(const LineCase& c) {
    ui::Window& w = window();
    QVERIFY(Choose(w.shapeList, QString::fromUtf8(c.shape)));
    // The readout shown, so that the line is seen to keep off it as well.
    Click(w.readoutBoxes[0]);
    Click(w.readoutBoxes[1]);
    if (c.auxLines) Click(w.auxLinesButton);
    for (const Move& m : c.moves) Drag(surface(), m.from, m.to, 8);
    if (!c.straightLines.empty()) {
      Click(w.lineButton);
      for (const Move& m : c.straightLines) Drag(surface(), m.from, m.to, 8);
      Click(w.lineButton);
    }
    Click(c.proof == Box::Diagonals ? w.proofPanel.diagonalsBox : w.proofPanel.fromPBox);
  }
  // The readout's largest caption: the angles' names.
  int ReadoutCaptionPixels() {
    int largest = 0;
    for (const ui::ReadoutRow& row : window().readout.rows) {
      largest = std::max(largest, row.name->font().pixelSize());
    }
    return largest;
  }
  void SavePicture(const QString& name) {
    const QByteArray dir = qgetenv("TAVELIN_ARTIFACTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    QString file = name;
    file.replace(u' ', u'-').replace(u',', u'_');
    window_->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(file + ".png"));
  }

 private slots:
  void init() {
    qunsetenv("TAVELIN_VIEW");
    QVERIFY(OpenWindow(window_));
  }
  void cleanup() { window_.reset(); }

  void readsFromTheBack_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("projector");
    for (const bool projector : {false, true}) {
      for (std::size_t i = 0; i < Cases().size(); ++i) {
        QTest::newRow(qPrintable(QString::fromUtf8(Cases()[i].name) +
                                 (projector ? ", projector" : ", usual")))
            << int(i) << projector;
      }
    }
  }
  void readsFromTheBack() {
    QFETCH(int, index);
    QFETCH(bool, projector);
    const LineCase& c = Cases()[std::size_t(index)];
    ShowCase(c);
    // The view switched as the teacher does, with the proof shown: the line takes its new size
    // and a place for it.
    if (projector) QTest::keyClick(window_.get(), Qt::Key_F8);
    QCOMPARE(window_->projectorView(), projector);
    QLabel* label = line();
    QVERIFY(label->isVisibleTo(window_.get()));
    QCOMPARE(label->accessibleName(), QString::fromUtf8(c.line));
    // A screen reader finds it on the board and reads the one line.
    QAccessibleInterface* read =
        FindInTree(QAccessible::queryAccessibleInterface(window_.get()), label);
    QVERIFY2(read != nullptr, "a screen reader does not find the line");
    QCOMPARE(read->text(QAccessible::Name), QString::fromUtf8(c.line));
    SavePicture(QTest::currentDataTag());

    // As large as the readout's names, in one row or two, none of them cut off or wrapped.
    QVERIFY2(label->font().pixelSize() >= ReadoutCaptionPixels(),
             qPrintable(QStringLiteral("%1 px against the readout's %2 px")
                            .arg(label->font().pixelSize())
                            .arg(ReadoutCaptionPixels())));
    const QString text = label->text();
    const int rows = int(text.count(u'\n')) + 1;
    QVERIFY2(rows <= 2, qPrintable(text));
    if (c.rows != 0) QCOMPARE(rows, c.rows);
    QCOMPARE(QString(text).replace(u'\n', u' ').remove(u' '),
             QString::fromUtf8(c.line).remove(u' '));
    QVERIFY(!label->wordWrap());
    const QFontMetrics metrics(label->font());
    const QRect needed = metrics.boundingRect(QRect(), Qt::AlignLeft, text);
    QVERIFY2(label->contentsRect().width() >= needed.width() &&
                 label->contentsRect().height() >= needed.height(),
             "the line is cut off by its own box");
    QVERIFY(label->height() <= rows * metrics.lineSpacing() + metrics.descent() +
                                   label->contentsMargins().top() +
                                   label->contentsMargins().bottom());

    // Whole inside the window and on the board's white.
    const QRect box = InWindow(label, window_.get());
    QVERIFY2(window_->rect().contains(box), "the line leaves the window");
    const QRect board(surface()->mapTo(window_.get(), QPoint()),
                      QSize(int(render::Surface::kWidth * surface()->scale()),
                            int(render::Surface::kHeight * surface()->scale())));
    QVERIFY2(board.contains(box), "the line leaves the board");

    // Over no other control of the window or the board.
    QList<QWidget*> others = window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : surface()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      others.push_back(w);
    }
    for (QWidget* other : others) {
      if (other == label || other == surface() || !other->isVisibleTo(window_.get())) continue;
      QVERIFY2(!InWindow(other, window_.get()).intersects(box),
               qPrintable(QStringLiteral("the line covers %1 (%2)")
                              .arg(other->objectName(), other->accessibleName())));
    }

    // Over no part of the figure, no letter and not Ｐ.
    const double scale = surface()->scale();
    const QRectF onBoard(QPointF(label->pos()) / scale, QSizeF(label->size()) / scale);
    const geometry::LetterBox whole{0, 0, onBoard.width(), onBoard.height(), 2};
    QVERIFY2(
        geometry::ClearOfFigure(window().state.vertices, {onBoard.left(), onBoard.top()}, whole),
        "the line covers the figure");
    std::vector<const ui::LetterObject*> letters;
    for (const ui::PlacedLetter& placed : surface()->letters) letters.push_back(placed.letter);
    letters.push_back(surface()->pointPLetter.letter);
    for (const ui::LetterObject* letter : letters) {
      if (!letter->isVisible()) continue;
      QVERIFY2(!letter->geometry().intersects(label->geometry()),
               qPrintable(QStringLiteral("the line covers the letter %1").arg(letter->text())));
    }
    if (c.auxLines) {
      QVERIFY(!onBoard.contains(QPointF(window().state.pointP.x, window().state.pointP.y)));
    }
  }

  // Larger in the projector view, as the captions are, and back again.
  void growsWithTheCaptions() {
    ShowCase(Cases()[2]);
    const int usual = line()->font().pixelSize();
    const int button = window().resetButton->font().pixelSize();
    QTest::keyClick(window_.get(), Qt::Key_F8);
    QVERIFY(window().resetButton->font().pixelSize() > button);
    QVERIFY(line()->font().pixelSize() > usual);
    QVERIFY(line()->width() > 0 && line()->size() == line()->sizeHint());
    QTest::keyClick(window_.get(), Qt::Key_F8);
    QCOMPARE(line()->font().pixelSize(), usual);
    QCOMPARE(line()->size(), line()->sizeHint());
  }
};

QTEST_MAIN(ProofLineTest)
#include "proof_line_test.moc"

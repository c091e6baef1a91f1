// What a screen reader finds in the window: a Japanese name on every control, and the readout
// values as they currently are.

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/main_window.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {
// Lists the direct children in index order, which the tests rely on when they compare whole lists
// or take the last entry. A widget without an accessible interface gives an empty list. The
// interfaces belong to Qt's accessibility cache, so callers must not delete them.
QList<QAccessibleInterface*> ChildrenOf(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  QList<QAccessibleInterface*> children;
  for (int i = 0; a != nullptr && i < a->childCount(); ++i) children << a->child(i);
  return children;
}

QStringList NamesOf(QWidget* w) {
  QStringList names;
  for (QAccessibleInterface* c : ChildrenOf(w)) names << c->text(QAccessible::Name);
  return names;
}

// Every object below `a`, depth first.
void Walk(QAccessibleInterface* a, QList<QAccessibleInterface*>& all) {
  for (int i = 0; a != nullptr && i < a->childCount(); ++i) {
    all << a->child(i);
    Walk(a->child(i), all);
  }
}

// What the screen reader's review of the screen reads: the objects shown with a size.
bool Reviewed(QAccessibleInterface* a) {
  return !a->state().invisible && !a->rect().isEmpty();
}

// Whether the screen reader's review reads two objects as parts of one line: their heights
// overlap and their middles lie within 5 pixels (Orca's rule).
bool OnOneLine(const QRect& a, const QRect& b) {
  const int top = std::max(a.top(), b.top());
  const int bottom = std::min(a.bottom(), b.bottom());
  return top < bottom && std::abs(a.center().y() - b.center().y()) <= 5;
}

// A missing interface reads as an empty name, so a check for a non-empty name fails there instead
// of dereferencing null.
QString NameOf(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a != nullptr ? a->text(QAccessible::Name) : QString();
}
}  // namespace

class AccessibilityTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
 private slots:
  // Qt Test runs this before every test function and again for each data row, so clicks and drags
  // in one row never reach the next.
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void controlsHaveJapaneseNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("メモ") << "Command3"
                          << "メモ";
    QTest::newRow("angle") << "Check2(0)"
                           << "角度を表示";
    QTest::newRow("ANGLE") << "Check2(1)"
                           << "合計を表示";
    QTest::newRow("nonClear") << "Check3"
                              << "跡を残す";
    // The index in the control's name counts from 0 and the spoken number from 1: Check1(2) is 線
    // 3.
    QTest::newRow("slot 3") << "Check1(2)"
                            << "線 3";
    QTest::newRow("thick eraser") << "Option1(7)"
                                  << "メモ 太字 消しゴム";
    QTest::newRow("thin green") << "Option1(8)"
                                << "メモ 細字 緑";
    QTest::newRow("black line") << "Option2(3)"
                                << "直線の色 黒";
    QTest::newRow("shape list") << "Combo1"
                                << "図形";
    QTest::newRow("surface") << "Gamen"
                             << "作図画面";
  }
  void controlsHaveJapaneseNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    // Each control by the objectName it carries from the window's design.
    QWidget* w = window_->findChild<QWidget*>(control);
    QVERIFY2(w != nullptr, qPrintable("no control named " + control));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QVERIFY(a != nullptr);
    // A list is read by its current entry; what it is for is its description.
    const auto role = qobject_cast<QComboBox*>(w) ? QAccessible::Description : QAccessible::Name;
    QCOMPARE(a->text(role), name);
  }

  void everyControlHasAName() {
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      // QAbstractButton takes in push buttons, check boxes and radio buttons alike; other widgets,
      // such as labels, need no name here.
      if (qobject_cast<QAbstractButton*>(w) == nullptr && qobject_cast<QComboBox*>(w) == nullptr) {
        continue;
      }
      // Trimmed first, so a name of nothing but spaces fails too.
      QVERIFY2(!NameOf(w).trimmed().isEmpty(), qPrintable(w->metaObject()->className()));
    }
  }

  // The readout reads as one object per shown row, in words; its labels are not read apart.
  void readoutRowsReadAsOne() {
    Click(window().readoutBoxes[0]);
    Click(window().readoutBoxes[1]);
    QStringList rows;
    for (QAccessibleInterface* c : ChildrenOf(window_.get())) {
      const QString name = c->text(QAccessible::Name);
      if (c->role() == QAccessible::StaticText && (name.startsWith("∠") || name.startsWith("合計")))
        rows << name;
      QVERIFY2(c->object() != window().readout.rows[0].degree, "a degree sign read apart");
      QVERIFY2(c->object() != window().readout.rows[0].name, "a row's name read apart");
    }
    // The comparison covers order as well as text. The five angles add up to the total: 98 + 115 +
    // 117 + 112 + 98 = 540.
    QCOMPARE(rows, QStringList({"∠Ａ 98度", "∠Ｂ 115度", "∠Ｃ 117度", "∠Ｄ 112度", "∠Ｅ 98度",
                                "合計 540度"}));
    // Dragging 60 pixels down changes single angles, while the total stays 540 and remains the
    // last child.
    Drag(window().surface, {400, 100}, {400, 160});
    QCOMPARE(ChildrenOf(window_.get()).back()->text(QAccessible::Name), QString("合計 540度"));
    const QString a = window().readout.rows[0].value->text().trimmed();
    // Shows that the drag really changed the angle; with the old value still there, the next check
    // could pass on a name that was never updated.
    QVERIFY(a != "98");
    QVERIFY(NamesOf(window_.get()).contains("∠Ａ " + a + "度"));
    Click(window().readoutBoxes[0]);  // the rows go, the total stays
    QCOMPARE(NamesOf(window_.get()).filter("∠").size(), 0);
  }

  // What was said is news, not part of the screen: the picked vertex keeps the screen reader's
  // focus (what "where am I" reads), nothing that the review reads holds the text, and after a
  // moment no object holds it at all.
  void anUtteranceLeavesNothingToRead() {
    window_->announcer().setAlwaysOn(true);
    Click(window().readoutBoxes[0]);
    surface()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(surface(), Qt::Key_Right, Qt::ShiftModifier);
    window_->announcer().flush();
    const QString said = window_->accessibility().lastSaid();
    QVERIFY2(said.startsWith("∠Ａ "), qPrintable(said));
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(surface());
    QVERIFY(board->focusChild() != nullptr);
    const QString a = QString::fromStdString(window().state.angles.captions[0]).trimmed();
    QCOMPARE(board->focusChild()->text(QAccessible::Name), "頂点Ａ " + a + "度");
    QList<QAccessibleInterface*> all;
    Walk(QAccessible::queryAccessibleInterface(window_.get()), all);
    for (QAccessibleInterface* o : all) {
      QVERIFY2(!Reviewed(o) || o->text(QAccessible::Name) != said, "the review reads the news");
    }
    QTest::qWait(3500);
    for (QAccessibleInterface* o : all) {
      QVERIFY2(o->text(QAccessible::Name) != said, "the news stays in the window");
    }
  }

  // The review of the screen reads the board's vertices on a line of their own: none shares one
  // with a control or a readout row of the panel, whatever the heights they stand at.
  void theVerticesKeepALineOfTheirOwn_data() {
    QTest::addColumn<QString>("shape");
    QTest::newRow("pentagon") << "五角形";
    QTest::newRow("octagon") << "八角形";
    QTest::newRow("triangle") << "三角形";
  }
  void theVerticesKeepALineOfTheirOwn() {
    QFETCH(QString, shape);
    QVERIFY(Choose(window().shapeList, shape));
    Click(window().readoutBoxes[0]);
    Click(window().readoutBoxes[1]);
    Click(window().auxLinesButton);
    QList<QAccessibleInterface*> vertices;
    for (QAccessibleInterface* c : ChildrenOf(surface())) {
      if (Reviewed(c)) vertices << c;
    }
    QVERIFY(vertices.size() >= 4);
    QList<QAccessibleInterface*> all;
    Walk(QAccessible::queryAccessibleInterface(window_.get()), all);
    for (QAccessibleInterface* o : all) {
      if (vertices.contains(o) || o->object() == surface() || !Reviewed(o)) continue;
      for (QAccessibleInterface* v : vertices) {
        QVERIFY2(!OnOneLine(v->rect(), o->rect()),
                 qPrintable(v->text(QAccessible::Name) + " on one line with " +
                            o->text(QAccessible::Name)));
      }
    }
  }

  // The board holds its vertices, and Ｐ while it shows, each named by its letter and its angle.
  void theBoardHoldsItsVertices_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("auxLines");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("pentagon") << "五角形" << false
                              << QStringList{"頂点Ａ 98度", "頂点Ｂ 115度", "頂点Ｃ 117度",
                                             "頂点Ｄ 112度", "頂点Ｅ 98度"};
    // The triangle's values as the readout has them.
    QTest::newRow("triangle with Ｐ")
        << "三角形" << true << QStringList{"頂点Ａ #0", "頂点Ｂ #1", "頂点Ｃ #2", "点Ｐ"};
  }
  void theBoardHoldsItsVertices() {
    QFETCH(QString, shape);
    QFETCH(bool, auxLines);
    QFETCH(QStringList, items);
    QVERIFY(Choose(window().shapeList, shape));
    if (auxLines) Click(window().auxLinesButton);
    // Taken by reference, so that the filled-in text replaces the placeholder in the expected
    // list. This has to follow the choice of shape, since the captions are read from the window's
    // current state.
    for (QString& item : items) {
      const int hash = int(item.indexOf('#'));
      if (hash < 0) continue;
      // In "頂点Ｂ #1" the sign is at index 4: the digits after it give k = 1, and left(4) keeps the
      // space, so a caption of 60 would give "頂点Ｂ 60度".
      const int k = item.mid(hash + 1).toInt();
      const std::string& caption = window().state.angles.captions[std::size_t(k)];
      item = item.left(hash) + QString::fromStdString(caption).trimmed() + "度";
    }
    QStringList names;
    for (QAccessibleInterface* c : ChildrenOf(window().surface)) {
      // Vertices must also have the list item role, whereas Ｐ is matched by name alone. Ｐ is
      // collected even when the row does not expect it, so showing it without the auxiliary lines
      // fails the comparison.
      if (c->role() == QAccessible::ListItem && c->text(QAccessible::Name).startsWith("頂点")) {
        names << c->text(QAccessible::Name);
      } else if (c->text(QAccessible::Name) == "点Ｐ") {
        names << c->text(QAccessible::Name);
      }
    }
    QCOMPARE(names, items);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

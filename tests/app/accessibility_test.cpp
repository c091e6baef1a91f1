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
#include <memory>

#include "app/main_window.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {
QString NameOf(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a != nullptr ? a->text(QAccessible::Name) : QString();
}
}  // namespace

class AccessibilityTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
 private slots:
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
      if (qobject_cast<QAbstractButton*>(w) == nullptr && qobject_cast<QComboBox*>(w) == nullptr) {
        continue;
      }
      QVERIFY2(!NameOf(w).trimmed().isEmpty(), qPrintable(w->metaObject()->className()));
    }
  }

  void readoutRowsReadTheirCurrentValues() {
    Click(window().readoutBoxes[0]);
    Click(window().readoutBoxes[1]);
    QCOMPARE(NameOf(window().readout.rows[0].value), QString("∠Ａ 98°"));
    QCOMPARE(NameOf(window().readout.rows[4].value), QString("∠Ｅ 98°"));
    QCOMPARE(NameOf(window().readout.rows[8].value), QString("合計 540°"));
    Drag(window().surface, {400, 100}, {400, 160});
    QCOMPARE(NameOf(window().readout.rows[0].value),
             "∠Ａ " + window().readout.rows[0].value->text().trimmed() + "°");
    QVERIFY(NameOf(window().readout.rows[0].value) != QString("∠Ａ 98°"));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

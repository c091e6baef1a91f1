// What a screen reader finds in the window: a Japanese name on every control, and the readout
// values as they currently are.

#include <QAccessible>
#include <QTest>
#include <memory>

#include "app/form1.h"
#include "window_driver.h"

using namespace testing_support;

namespace {
QString NameOf(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a != nullptr ? a->text(QAccessible::Name) : QString();
}
}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<app::Form1> window_;
  ui::Form& f() { return window_->form(); }

 private slots:
  void init() {
    window_ = std::make_unique<app::Form1>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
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
    QTest::newRow("surface") << "gamen"
                             << "作図画面";
  }
  void controlsHaveJapaneseNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    const QMap<QString, QWidget*> controls{
        {"Command3", f().Command3},     {"Check2(0)", f().Check2[0]},
        {"Check2(1)", f().Check2[1]},   {"Check3", f().Check3},
        {"Check1(2)", f().Check1[2]},   {"Option1(7)", f().Option1[7]},
        {"Option1(8)", f().Option1[8]}, {"Option2(3)", f().Option2[3]},
        {"Combo1", f().Combo1},         {"gamen", f().gamen}};
    QWidget* w = controls.value(control);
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
    Click(f().Check2[0]);
    Click(f().Check2[1]);
    QCOMPARE(NameOf(f().Label5[0]), QString("∠Ａ 98°"));
    QCOMPARE(NameOf(f().Label5[4]), QString("∠Ｅ 98°"));
    QCOMPARE(NameOf(f().Label5[8]), QString("合計 540°"));
    Drag(f().gamen, {400, 100}, {400, 160});
    QCOMPARE(NameOf(f().Label5[0]), "∠Ａ " + f().Label5[0]->text().trimmed() + "°");
    QVERIFY(NameOf(f().Label5[0]) != QString("∠Ａ 98°"));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

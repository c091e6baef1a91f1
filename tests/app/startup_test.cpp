// What the program sets up around its window: Qt's own buttons and dialogs speak Japanese
// whatever the locale (this test is run under LANG=C and under a German locale), and the window
// carries the desktop entry's icon and is tied to that entry.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "app/startup.h"

namespace {

bool HasJapanese(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x3040 && c.unicode() <= 0x9fff) return true;  // kana and kanji
  }
  return false;
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(app::InstallQtJapanese(),
             "Qt's Japanese catalogue (qt_ja.qm, package qt6-translations-l10n) was not found");
    app::SetApplicationIdentity();
  }

  void standardButtonsAreJapanese_data() {
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("OK") << QMessageBox::Ok << QString("OK");
    QTest::newRow("Cancel") << QMessageBox::Cancel << QString("キャンセル");
    QTest::newRow("Yes") << QMessageBox::Yes << QString("はい(&Y)");
    QTest::newRow("No") << QMessageBox::No << QString("いいえ(&N)");
  }
  void standardButtonsAreJapanese() {
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, text);
    QMessageBox box(QMessageBox::Question, "Tavelin", "?",
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(button)->text(), text);
  }

  // The save dialog the PDF goes through: its own title, labels and buttons, and the question
  // before an existing file is replaced.
  void fileDialogIsJapanese() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(HasJapanese(dialog.windowTitle()), qPrintable(dialog.windowTitle()));
    int texts = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      QVERIFY2(HasJapanese(label->text()), qPrintable(label->text()));
      ++texts;
    }
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons != nullptr);
    for (const QAbstractButton* button : buttons->buttons()) {
      QVERIFY2(HasJapanese(button->text()), qPrintable(button->text()));
      ++texts;
    }
    QVERIFY2(texts >= 4, "the dialog shows fewer texts than its labels and buttons");

    const QString replace = QCoreApplication::translate(
        "QFileDialog", "%1 already exists.\nDo you want to replace it?");
    QVERIFY2(HasJapanese(replace) && replace.contains("%1"), qPrintable(replace));
  }

  // The same picture as the icon the desktop entry names, and the entry's name, so that the
  // task bar shows the pentagon and groups the window with its menu entry.
  void windowCarriesTheEntryIcon() {
    QCOMPARE(QGuiApplication::desktopFileName(), QString("tavelin"));
    app::MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    const QImage shown =
        icon.pixmap(QSize(128, 128), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(128, 128));
    const QImage entry = QIcon(TAVELIN_ENTRY_ICON)
                             .pixmap(QSize(128, 128), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, entry);
    // The picture itself: the pentagon's white inside on the light green tile, and Ａ's red
    // wedge under its top vertex.
    QCOMPARE(QColor(shown.pixel(64, 70)), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(8, 100)), QColor(0xdc, 0xf5, 0xd0));
    QCOMPARE(QColor(shown.pixel(64, 26)), QColor(0xe5, 0x39, 0x35));
    // Smaller sizes for the task bar come from the same drawing.
    QVERIFY(!icon.pixmap(QSize(24, 24), 1.0).isNull());
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"

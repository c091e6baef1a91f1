// The notice through the real window: what says it (Ctrl+C, Ctrl+S), how it goes (after its time,
// at the next key, click or touch, not at a modifier alone), where it stands (on the board, clear
// of the letters and vertices, never over the panel or the readout, at the board's top when the
// figure reaches its foot), that no picture of the board shows it, and what a screen reader is
// told.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"
#include "ui/notice.h"

using namespace testing_support;

namespace {

QImage Rgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage ClipboardPicture() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return {};
  return Rgb(QImage::fromData(data->data(QStringLiteral("image/png")), "PNG"));
}

// The notice's place in the window's pixels.
QRect InWindow(const ui::Notice& notice) {
  return QRect(notice.mapTo(notice.window(), QPoint()), notice.size());
}

// Counts the times a widget is shown: each show is what a screen reader is told of
// (QAccessible::ObjectShow, which Orca says of a notification).
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget& widget) { widget.installEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
};

using Action = std::function<void(app::MainWindow&)>;

}  // namespace

Q_DECLARE_METATYPE(Action)

class NoticeTest : public QObject, public WindowFixture {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  ui::Notice& notice() { return window_->notice(); }

  void SaveArtifact(const QString& name) {
    if (const QByteArray dir = qgetenv("TAVELIN_ARTIFACTS"); !dir.isEmpty()) {
      QDir().mkpath(QString::fromLocal8Bit(dir));
      window_->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(name));
    }
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(!UseOwnHomeWithoutPrinters(dir_.path()).isEmpty());
  }
  void init() {
    QVERIFY(OpenWindow(window_));
    QVERIFY(!notice().isVisible());
  }
  void cleanup() { window_.reset(); }

  // Ctrl+C says so; the copy taken while the notice shows, the saved picture and the picture a
  // print takes are the board alone, though the screen shows the notice.
  void noPictureShowsTheNotice() {
    Click(window().memoButton);
    Drag(surface(), {100, 600}, {700, 610});  // writing under the notice's place
    Click(window().memoButton);
    QTest::keySequence(window_.get(), QKeySequence::Copy);
    QVERIFY(notice().isVisible());
    QCOMPARE(notice().text(), QStringLiteral("コピーしました"));
    const QImage first = ClipboardPicture();
    QVERIFY(!first.isNull());
    SaveArtifact(QStringLiteral("notice-copied.png"));

    const QRect place = InWindow(notice());
    const QImage screen = Rgb(window_->grab().toImage());
    QVERIFY2(screen.copy(place) != first.copy(place), "the screen does not show the notice");

    QTest::keySequence(window_.get(), QKeySequence::Copy);
    QVERIFY(notice().isVisible());  // it showed while the picture was taken
    QCOMPARE(ClipboardPicture(), first);

    // A print's picture: the window's grab while the surface paints the board alone.
    QImage printed;
    {
      const ui::DrawingSurface::BoardOnly boardOnly(*surface());
      printed = Rgb(window_->grab().toImage());
    }
    QCOMPARE(printed, first);

    const QString path = QDir(dir_.path()).filePath(QStringLiteral("with-notice.png"));
    ModalScript script({SaveAs(path)});
    QTest::keySequence(window_.get(), QKeySequence::Save);
    QCOMPARE(script.unanswered(), 0);
    QCOMPARE(Rgb(QImage(path, "PNG")), first);
    // And the screen itself shows the board whole again once the notice goes.
    notice().dismiss();
    QCOMPARE(Rgb(window_->grab().toImage()), first);
  }

  // Ctrl+S, once its dialog has closed, names the file and its folder.
  void aSaveNamesItsFileAndFolder() {
    const QString folder = QDir(dir_.path()).filePath(QStringLiteral("授業の記録"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("三角形.png"));
    ModalScript script({SaveAs(path)});
    QTest::keySequence(window_.get(), QKeySequence::Save);
    QCOMPARE(script.unanswered(), 0);
    QVERIFY(QFile::exists(path));
    QVERIFY(notice().isVisible());
    QVERIFY2(notice().text().contains(QStringLiteral("「三角形.png」を保存しました")) &&
                 notice().text().contains(QDir::toNativeSeparators(folder)),
             qPrintable(notice().text()));
    SaveArtifact(QStringLiteral("notice-saved.png"));
  }

  // A cancelled save writes nothing and says nothing.
  void aCancelledSaveSaysNothing() {
    ModalScript script({});  // the dialog is closed unanswered
    QTest::keySequence(window_.get(), QKeySequence::Save);
    QVERIFY(!notice().isVisible());
  }

  void itGoes_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("goes");
    QTest::newRow("its time passes") << Action([](app::MainWindow& w) {
      w.notice().tell(QStringLiteral("短い"), 100);
      QTest::qWait(300);
    }) << true;
    QTest::newRow("a key") << Action([](app::MainWindow& w) {
      QTest::keyClick(w.parts().surface, Qt::Key_A);
    }) << true;
    QTest::newRow("a button clicked")
        << Action([](app::MainWindow& w) { Click(w.parts().gridButton); }) << true;
    QTest::newRow("a press on the board") << Action([](app::MainWindow& w) {
      Press(w.parts().surface, {400, 300});
      Release(w.parts().surface, {400, 300});
    }) << true;
    QTest::newRow("a finger on the board") << Action([](app::MainWindow& w) {
      static QPointingDevice* screen = QTest::createTouchDevice();
      QTest::touchEvent(w.windowHandle(), screen).press(0, {500, 300});
      QTest::touchEvent(w.windowHandle(), screen).release(0, {500, 300});
    }) << true;
    QTest::newRow("Ctrl alone") << Action([](app::MainWindow& w) {
      QTest::keyPress(&w, Qt::Key_Control);
      QTest::keyRelease(&w, Qt::Key_Control);
    }) << false;
    QTest::newRow("the pointer moving") << Action([](app::MainWindow& w) {
      MoveTo(w.parts().surface, {300, 300});
      MoveTo(w.parts().surface, {320, 310});
    }) << false;
  }
  void itGoes() {
    QFETCH(Action, action);
    QFETCH(bool, goes);
    notice().tell(QStringLiteral("お知らせ"));
    QVERIFY(notice().isVisible());
    action(*window_);
    QCOMPARE(notice().isVisible(), !goes);
  }

  void itGoesByItselfAfterAFewSeconds() {
    QTest::keySequence(window_.get(), QKeySequence::Copy);
    QVERIFY(notice().isVisible());
    QTest::qWait(ui::Notice::kShownMs / 2);
    QVERIFY(notice().isVisible());  // long enough to read
    QTRY_VERIFY_WITH_TIMEOUT(!notice().isVisible(), ui::Notice::kShownMs);
  }

  // On the board, clear of the panel and the readout; at its foot, or at its top when a vertex, a
  // letter or the proof's sum lies at the foot; never over a letter or the sum. At the window's
  // own size and scaled.
  void itStandsClearOfTheLesson_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("figureAtTheFoot");
    QTest::addColumn<bool>("proofShown");
    QTest::addColumn<QString>("text");
    const QString line = QStringLiteral(
        "ボードを保管できません（ディスクに空きがありません）。"
        "ここからの操作は次の起動で戻せません。");
    const QString longer =
        QStringLiteral("「%1.png」を保存しました（%2）")
            .arg(QString(60, QChar(u'長')), QStringLiteral("/home/先生/Documents"));
    QTest::newRow("startup") << 1.0 << false << false << line;
    QTest::newRow("a vertex at the foot") << 1.0 << true << false << line;
    QTest::newRow("the proof's sum at the foot") << 1.0 << false << true << line;
    QTest::newRow("scaled, startup") << 1.5 << false << false << line;
    QTest::newRow("scaled, a vertex at the foot") << 1.5 << true << false << line;
    QTest::newRow("scaled, the proof's sum at the foot") << 1.5 << false << true << line;
    QTest::newRow("longer than the board is wide") << 1.0 << false << false << longer;
  }
  void itStandsClearOfTheLesson() {
    QFETCH(double, scale);
    QFETCH(bool, figureAtTheFoot);
    QFETCH(bool, proofShown);
    window().readoutBoxes[0]->setChecked(true);
    window().readoutBoxes[1]->setChecked(true);
    if (figureAtTheFoot) {
      // Ｃ (the pentagon's lower left) dragged to the middle of the board's foot.
      const QPointF c = VertexAt(window(), 2);
      Drag(surface(), c.toPoint(), {423, 615});
    }
    if (proofShown) Click(window().proofPanel.diagonalsBox);
    if (scale != 1) {
      window_->resize(int(std::lround(1024 * scale)), int(std::ceil(687 * scale)));
      QVERIFY(QTest::qWaitFor([&] { return surface()->scale() == scale; }));
    }
    QFETCH(QString, text);
    notice().tell(text);
    QVERIFY(notice().isVisible());
    SaveArtifact(QStringLiteral("notice-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
    const QRect place = InWindow(notice());
    QVERIFY(surface()->geometry().contains(place));
    for (QWidget* panel : {static_cast<QWidget*>(window().readoutBoxes[0]),
                           static_cast<QWidget*>(window().printButton)}) {
      QVERIFY(!place.intersects(panel->geometry()));
    }
    for (const ui::PlacedLetter& placed : surface()->letters) {
      if (placed.letter == nullptr || placed.letter->isHidden()) continue;
      QVERIFY2(!notice().geometry().intersects(placed.letter->geometry()),
               qPrintable(placed.letter->text()));
    }
    QCOMPARE(window().proofPanel.line->isVisible(), proofShown);
    if (proofShown) QVERIFY(!notice().geometry().intersects(window().proofPanel.line->geometry()));
    const bool atTheFoot = notice().geometry().center().y() > surface()->height() / 2;
    QCOMPARE(atTheFoot, !figureAtTheFoot && !proofShown);
    // The whole text shows, on as many lines as it takes.
    const QFontMetrics metrics(notice().font());
    const int lines = notice().height() / metrics.height();
    QVERIFY(lines >= 1);
    QVERIFY(metrics.horizontalAdvance(notice().text()) < notice().width() * lines);
  }

  // A screen reader finds a notification named by the text, told as it shows (Orca says
  // "notification" and the text; tests/screenreader hears it); a second notice while one shows is
  // shown anew, so it is told too. It takes neither the pointer nor the focus.
  void aScreenReaderIsTold() {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&notice());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    ShowCounter counter(notice());
    QTest::keySequence(window_.get(), QKeySequence::Copy);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("コピーしました"));
    notice().tell(QStringLiteral("二つ目"));
    QCOMPARE(counter.shows, 2);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("二つ目"));
    QVERIFY(notice().testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(notice().focusPolicy(), Qt::NoFocus);
  }
};

QTEST_MAIN(NoticeTest)
#include "notice_test.moc"

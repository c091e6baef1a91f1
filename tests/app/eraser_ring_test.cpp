// The eraser's ring belongs to the pointer: the screen shows it only while the pointer is over
// the board with an eraser chosen, and a picture of the board (Ctrl+C, Ctrl+S, a print) never
// shows it.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/screen_check.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/printing.h"

using namespace testing_support;

namespace {

constexpr QRgb kRingGrey = qRgb(192, 192, 192);
// Empty white places of the startup board, where nothing but the ring can be grey.
constexpr QPoint kFirstPlace(720, 580);
constexpr QPoint kSecondPlace(120, 120);
constexpr int kThickEraser = 7;  // 消しゴム of the 太字 row: a ring 25 across

// How many pixels of the ring's grey lie within 20 pixels of `centre` in `image`, where the
// surface's top-left corner is at `corner`.
int RingPixels(const QImage& image, QPoint corner, QPoint centre) {
  int count = 0;
  for (int y = centre.y() - 20; y <= centre.y() + 20; ++y) {
    for (int x = centre.x() - 20; x <= centre.x() + 20; ++x) {
      count += (image.pixel(corner + QPoint(x, y)) & 0xffffff) == (kRingGrey & 0xffffff);
    }
  }
  return count;
}

}  // namespace

class EraserRingTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  int RingOnScreen(QPoint centre) { return RingPixels(ScreenOfSurface(*window_), {}, centre); }
  // The pointer goes to each control, as a hand moves it, and clicks.
  void ChooseEraser() {
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(window().memoButton),
          static_cast<QAbstractButton*>(window().penOptions[kThickEraser])}) {
      QTest::mouseMove(button, button->rect().center());
      Click(button);
    }
  }

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  // Chosen with the pointer on the option, the ring waits for the pointer to come over the board,
  // and shows where it comes, not where it left the board before.
  void ringShowsOnlyWhileThePointerIsOverTheBoard() {
    MoveTo(surface(), kFirstPlace);
    ChooseEraser();
    QVERIFY(window().state.looks.eraser.shown);
    QCOMPARE(RingOnScreen(kFirstPlace), 0);

    MoveTo(surface(), kSecondPlace);
    QVERIFY2(RingOnScreen(kSecondPlace) > 40, "the ring shows round the pointer on the board");
    QCOMPARE(RingOnScreen(kFirstPlace), 0);

    // Onto the panel beside the board, then back, then out of the window altogether.
    QTest::mouseMove(window_.get(), QPoint(950, 400));
    QCOMPARE(RingOnScreen(kSecondPlace), 0);
    MoveTo(surface(), kFirstPlace);
    QVERIFY(RingOnScreen(kFirstPlace) > 40);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(surface(), &leave);
    QCOMPARE(RingOnScreen(kFirstPlace), 0);
    QCOMPARE(DifferenceFromFullRepaint(*window_), QString());
  }

  void picturesShowNoRing_data() {
    QTest::addColumn<QString>("picture");
    QTest::newRow("Ctrl+C") << "copy";
    QTest::newRow("print") << "print";
  }
  void picturesShowNoRing() {
    QFETCH(QString, picture);
    ChooseEraser();
    MoveTo(surface(), kFirstPlace);
    QVERIFY(RingOnScreen(kFirstPlace) > 40);
    QImage image;
    QPoint corner = surface()->pos();
    if (picture == "copy") {
      QGuiApplication::clipboard()->clear();
      QTest::keyClick(window_.get(), Qt::Key_C, Qt::ControlModifier);
      image = QGuiApplication::clipboard()->image();
    } else {
      // The page is the window's grab as the print takes it; the printer is never reached.
      ui::PrintServices services;
      services.askName = [](QWidget&, const QString&, const QString&) { return QString("花子"); };
      services.choosePrinter = [&](QPrinter&) {
        image = window_->grab().toImage();
        return false;
      };
      services.offerPdf = [](QWidget&, const QString&) { return false; };
      ui::OnPrintButtonClicked(window(), *window_, services);
    }
    QVERIFY(!image.isNull());
    QCOMPARE(RingPixels(image, corner, kFirstPlace), 0);
    // The screen shows the ring again once the picture is taken.
    QVERIFY(RingOnScreen(kFirstPlace) > 40);
  }
};

QTEST_MAIN(EraserRingTest)
#include "eraser_ring_test.moc"

// The window as it opens on a given screen (run on an offscreen screen of TAVELIN_SCREEN device
// pixels, with QT_SCALE_FACTOR): all of it, 終了 included, lies on the screen's free area, at the
// largest uniform scale of the layout that fits there, and never larger than laid out.

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "app/main_window.h"
#include "app/scaling.h"
#include "ui/drawing_surface.h"

class OpeningSizeTest : public QObject {
  Q_OBJECT

 private slots:
  void windowOpensWhollyOnTheScreen() {
    const QStringList wanted = qEnvironmentVariable("TAVELIN_SCREEN").split('x');
    QVERIFY2(wanted.size() == 2, "set TAVELIN_SCREEN to the screen's size, e.g. 1366x768");
    app::MainWindow window;
    app::FitToScreen(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QScreen* screen = window.screen();
    const double dpr = screen->devicePixelRatio();
    // Qt rounds the screen's size in pixels, so it may differ from the device's by one.
    QVERIFY(std::abs(screen->geometry().width() * dpr - wanted[0].toInt()) <= dpr);
    QVERIFY(std::abs(screen->geometry().height() * dpr - wanted[1].toInt()) <= dpr);
    const QRect available = screen->availableGeometry();
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QString("frame %1,%2 %3x%4 on a free area of %5x%6")
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
    // 終了 is where a click reaches it.
    QPushButton* quit = window.parts().quitButton;
    QVERIFY(available.contains(QRect(quit->mapToGlobal(QPoint(0, 0)), quit->size())));

    // Never larger than laid out; where smaller, one more pixel of the limiting side would not
    // fit beside the frame.
    const QSize size = window.size();
    QVERIFY(size.width() <= app::kLayoutSize.width() && size.height() <= app::kLayoutSize.height());
    if (size != app::kLayoutSize) {
      const QMargins frame = app::kAssumedFrame;
      const bool widthLimits = size.width() + frame.left() + frame.right() >= available.width() - 1;
      const bool heightLimits =
          size.height() + frame.top() + frame.bottom() >= available.height() - 1;
      QVERIFY2(widthLimits || heightLimits, "the window could have opened larger");
    }
    // It may be made smaller down to half its size, where the captions still fit, or to its
    // opening size on a screen smaller than that.
    QCOMPARE(window.minimumSize(), (app::kLayoutSize / 2).boundedTo(size));
    // The whole layout is scaled to the window, the surface and 終了 alike.
    const double scale = app::FitScale(size);
    QCOMPARE(window.parts().surface->scale(), scale);
    QCOMPARE(quit->width(), int(std::lround(89 * scale)));
    QVERIFY(std::abs(1024 * scale - size.width()) < 1.5);
    QVERIFY(std::abs(687 * scale - size.height()) < 1.5);
  }
};

QTEST_MAIN(OpeningSizeTest)
#include "opening_size_test.moc"

// The view for the back of the room, through the real window: F8 and the 投影 box switch it; it
// changes the screen and neither the bitmap nor the state; undo leaves it; the settings file
// keeps it for the next start; its readout names stand out from the panel's green.

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "render/projector_look.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"

using namespace testing_support;

namespace {

const QRgb kPanelGreen = qRgb(192, 255, 192);
const QRgb kBoard = qRgb(255, 255, 255);

}  // namespace

class ProjectorViewTest : public QObject, public WindowFixture {
  Q_OBJECT

 private slots:
  void init() {
    qunsetenv("TAVELIN_VIEW");
    QVERIFY(OpenWindow(window_));
  }
  void cleanup() { window_.reset(); }

  void switches_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("F8") << true;
    QTest::newRow("the box") << false;
  }
  // On and off again: the screen changes and comes back; the bitmap and the state never change.
  void switches() {
    QFETCH(bool, byKey);
    Drag(surface(), {650, 250}, {600, 300});  // a step to undo, wedges to shade
    const QImage bitmap = surface()->bitmap().image().copy();
    const board::WindowState state = window().state;
    const QImage before = window_->grab().toImage();
    const int caption = window().resetButton->font().pixelSize();
    const auto toggle = [&] {
      if (byKey) {
        QTest::keyClick(window_.get(), Qt::Key_F8);
      } else {
        Click(window().projectorBox);
      }
    };
    toggle();
    QVERIFY(window_->projectorView());
    QVERIFY(window().projectorBox->isChecked());
    QVERIFY(surface()->projector());
    QVERIFY(window().resetButton->font().pixelSize() > caption);
    const QImage projected = window_->grab().toImage();
    QVERIFY(projected != before);
    QVERIFY(projected.save(QDir::temp().filePath("tavelin-projector-view.png")));
    QCOMPARE(surface()->bitmap().image(), bitmap);
    QVERIFY(window().state == state);
    toggle();
    QVERIFY(!window_->projectorView());
    QVERIFY(!window().projectorBox->isChecked());
    QCOMPARE(window_->grab().toImage(), before);
  }

  // The box stands in free space: over no other control of the panel.
  void boxCoversNoControl() {
    const QRect box = window().projectorBox->geometry();
    for (QWidget* w : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w == window().projectorBox || w->isHidden()) continue;
      QVERIFY2(!w->geometry().intersects(box), qPrintable(w->objectName()));
    }
  }

  // Undo takes back the drag, not the view.
  void undoLeavesTheView() {
    Drag(surface(), {650, 250}, {600, 300});
    QTest::keyClick(window_.get(), Qt::Key_F8);
    window_->Undo();
    QVERIFY(window_->projectorView());
    QVERIFY(window().projectorBox->isChecked());
    window_->Undo();
    QVERIFY(window_->projectorView());
  }

  // The wedges on the screen in the projector's colours, the bitmap's pixel as it was.
  void wedgesAreShadedOnTheScreenOnly() {
    window_->SetProjectorView(true);
    const QImage bitmap = surface()->bitmap().image();
    const QImage screen = surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int shaded = 0;
    for (int y = 0; y < bitmap.height(); y += 2) {
      for (int x = 0; x < bitmap.width(); x += 2) {
        const QRgb from = bitmap.pixel(x, y);
        const QRgb to = render::ProjectorShade(from);
        if ((to & 0xffffff) == (from & 0xffffff)) continue;
        // Edges and letters lie over some wedge pixels: count those that show the shade.
        if ((screen.pixel(x, y) & 0xffffff) == (to & 0xffffff)) ++shaded;
      }
    }
    QVERIFY2(shaded > 300, qPrintable(QString::number(shaded)));
  }

  // Every readout name and the board's letters in both views: 4.5 : 1 at least in the
  // projector's, and each name of the hue it has in the usual view.
  void contrast_data() {
    QTest::addColumn<int>("row");
    for (int k = 0; k < 9; ++k) QTest::newRow(qPrintable(QString::number(k))) << k;
  }
  void contrast() {
    QFETCH(int, row);
    QLabel* name = window().readout.rows[row].name;
    const QColor usual = name->palette().color(QPalette::WindowText);
    window_->SetProjectorView(true);
    const QColor dark = name->palette().color(QPalette::WindowText);
    const double ratio = render::ContrastRatio(dark.rgb(), kPanelGreen);
    qInfo("%s %.2f : 1 (was %.2f : 1)", qPrintable(name->text()), ratio,
          render::ContrastRatio(usual.rgb(), kPanelGreen));
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    QVERIFY(dark.lightness() <= usual.lightness());
    if (usual.hsvHue() >= 0) QVERIFY(std::abs(dark.hsvHue() - usual.hsvHue()) <= 2);
    for (const ui::PlacedLetter& letter : surface()->letters) {
      const QColor ink = letter.letter->look()->palette().color(QPalette::WindowText);
      QVERIFY(render::ContrastRatio(ink.rgb(), kBoard) >= 4.5);
    }
  }

  // The lines thicker on the screen in the projector view: more of the board is black.
  void linesAreThicker() {
    const auto blackPixels = [this] {
      const QImage screen = surface()->grab().toImage();
      int n = 0;
      for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) n += (screen.pixel(x, y) & 0xffffff) == 0;
      }
      return n;
    };
    const int usual = blackPixels();
    window_->SetProjectorView(true);
    QVERIFY2(blackPixels() > usual * 5 / 4, qPrintable(QString::number(usual)));
  }

  // The settings file keeps the view: a second window reads it at its start.
  void keptAcrossStarts() {
    QTemporaryDir dir;
    const QString file = dir.filePath("view.ini");
    window_->KeepView(file);
    QVERIFY(!window_->projectorView());
    QTest::keyClick(window_.get(), Qt::Key_F8);
    std::unique_ptr<app::MainWindow> next;
    QVERIFY(OpenWindow(next));
    QVERIFY(!next->projectorView());
    next->KeepView(file);
    QVERIFY(next->projectorView());
    QVERIFY(next->parts().projectorBox->isChecked());
    Click(next->parts().projectorBox);
    std::unique_ptr<app::MainWindow> third;
    QVERIFY(OpenWindow(third));
    third->KeepView(file);
    QVERIFY(!third->projectorView());
  }
};

QTEST_MAIN(ProjectorViewTest)
#include "projector_view_test.moc"

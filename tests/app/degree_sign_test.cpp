// Each degree sign of the readout stands at the top of its own value's digits, as the window
// shows it at every scale: never up at the row above's baseline, where it reads as a decimal
// point ("108." for 108°).

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "support/window_driver.h"
#include "support/window_fixture.h"

using namespace testing_support;

namespace {

// The topmost row of the image within `area` that holds ink: a pixel far darker than the
// panel's green.
int InkTop(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c(image.pixel(x, y));
      if (c.red() < 96 && c.green() < 96 && c.blue() < 96) return y;
    }
  }
  return -1;
}

}  // namespace

class DegreeSignTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void signSitsAtItsDigitsTop_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("own size") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
  }
  void signSitsAtItsDigitsTop() {
    QFETCH(double, scale);
    QVERIFY(Choose(window().shapeList, QStringLiteral("八角形")));
    Click(window().readoutBoxes[0]);
    Click(window().readoutBoxes[1]);
    window_->resize(int(1024 * scale), int(std::ceil(687 * scale)));
    QTRY_COMPARE(window().surface->scale(), scale);
    // Each label's own ink, apart from its neighbours': a value's box reaches into the next row.
    auto inkTop = [](QLabel* label) {
      const QImage own = label->grab().toImage();
      const int top = InkTop(own, own.rect());
      return top < 0 ? -1.0 : label->y() + top / own.devicePixelRatio();
    };
    for (int k = 0; k < int(window().readout.rows.size()); ++k) {
      const ui::ReadoutRow& row = window().readout.rows[k];
      QVERIFY(row.value->isVisible() && row.degree->isVisible());
      const double digits = inkTop(row.value);
      const double sign = inkTop(row.degree);
      const QString where = QString("row %1 (%2 %3°): digits' top at %4, the sign's at %5")
                                .arg(k)
                                .arg(row.name->text(), row.value->text().trimmed())
                                .arg(digits)
                                .arg(sign);
      QVERIFY2(digits >= 0 && sign >= 0, qPrintable(where));
      // Within a pixel of the layout: rounded digits reach a little above flat ones.
      QVERIFY2(std::abs(sign - digits) <= std::max(1.0, scale), qPrintable(where));
      if (k == 0 || k == ui::kTotalRow) continue;
      // Clear of the row above: below its digits' baseline by a few pixels.
      const QLabel* above = window().readout.rows[k - 1].value;
      const QFontMetrics metrics(above->font());
      const double baseline =
          above->y() + (above->height() - metrics.height()) / 2.0 + metrics.ascent();
      QVERIFY2(sign >= baseline + 2 * scale,
               qPrintable(where + QString(", the row above's baseline at %1").arg(baseline)));
    }
  }
};

QTEST_MAIN(DegreeSignTest)
#include "degree_sign_test.moc"

// The angle readout as the class sees it, in the real window: every glyph of every row whole and
// in its place, whatever caption a row can hold, in the installed faces and at any window size.

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"
#include "ui/readout_panel.h"

using namespace testing_support;

namespace {

const QRgb kPanelGreen = qRgb(192, 255, 192);

// Large glyphs are drawn as outlines, whose soft edges may come out a level or two apart from one
// painting to the next; what a cut or a cover takes away differs by far more.
constexpr int kTolerance = 24;

bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
         std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

bool Same(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (!Near(a.pixel(x, y), b.pixel(x, y))) return false;
    }
  }
  return true;
}

// The pixels of the panel that are plainly not its green, with the box around them.
struct Ink {
  std::vector<bool> at;
  QRect box;
};

Ink InkOf(const QImage& image) {
  Ink ink{std::vector<bool>(size_t(image.width()) * image.height()), QRect()};
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (Near(row[x], kPanelGreen)) continue;
      ink.at[size_t(y) * image.width() + x] = true;
      ink.box |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

QImage Green(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kPanelGreen);
  return image;
}

// Every caption a row can hold: the first vertices' " 0" .. " 360", the last vertex's closing
// value from -180 n to (n - 2) x 180, and totals up to 1080.
struct Captions {
  const char* name;
  std::array<const char*, 9> text;
};

const std::array<Captions, 4> kCaptions{{
    {"widest values, octagon's extreme closing and total",
     {" 360", " 360", " 360", " 360", " 360", " 360", " 360", "-1440", "1080"}},
    {"each row's most negative closing value",
     {" 360", " 360", "-540", "-720", "-900", "-1080", "-1260", "-1440", "1080"}},
    {"each row's largest closing value",
     {" 360", " 360", "180", "360", "540", "720", "900", "1080", "1080"}},
    {"narrowest", {" 0", " 1", "0", "-1", " 8", "-9", " 10", "-10", "180"}},
}};

}  // namespace

class ReadoutTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  std::vector<QLabel*> ShownLabels() {
    std::vector<QLabel*> labels;
    for (int k = 0; k <= 8; ++k) {
      for (QLabel* l : {window().readout.rows[k].name, window().readout.rows[k].value,
                        window().readout.rows[k].degree}) {
        if (l->isVisible()) labels.push_back(l);
      }
    }
    return labels;
  }
  // The window area around every shown label of the panel, with room for ink beyond them.
  QRect PanelArea() {
    QRect area;
    for (QLabel* l : ShownLabels()) area |= l->geometry();
    return area.adjusted(-16, -16, 16, 16) & window_->rect();
  }
  // One label painted by itself onto the panel's green, clipped to its box as it paints.
  QImage Alone(QLabel* label, QRect area) {
    QImage image = Green(area.size());
    QPainter painter(&image);
    label->render(&painter, label->pos() - area.topLeft(), QRegion(), QWidget::DrawChildren);
    return image;
  }
  // The label's text drawn as it draws it, in its font, colour and alignment, but with nothing
  // to stop it at the label's box.
  QImage Unclipped(QLabel* label, QRect area, const QFont& font) {
    QImage image = Green(area.size());
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(label->palette().color(label->foregroundRole()));
    painter.drawText(label->contentsRect().translated(label->pos() - area.topLeft()),
                     int(label->alignment()) | Qt::TextForceLeftToRight | Qt::TextDontClip,
                     label->text());
    return image;
  }

  void ShowOctagonReadout() {
    Click(window().readoutBoxes[0]);  // angle
    Click(window().readoutBoxes[1]);  // ANGLE
    QVERIFY(Choose(window().shapeList, QStringLiteral("八角形")));
    for (int k = 0; k <= 8; ++k) QVERIFY(window().readout.rows[k].value->isVisible());
  }

 private slots:
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void noGlyphIsCoveredOrClipped_data() {
    QTest::addColumn<int>("captions");     // index into kCaptions; -1 the octagon's own values
    QTest::addColumn<QString>("face");     // empty: the faces the window chose
    QTest::addColumn<QSize>("writtenAt");  // the window's size when the captions are written
    QTest::addColumn<QSize>("windowSize");
    const QSize layout(1024, 687);
    QTest::newRow("octagon") << -1 << QString() << layout << layout;
    for (int i = 0; i < int(kCaptions.size()); ++i) {
      QTest::newRow(kCaptions[i].name) << i << QString() << layout << layout;
    }
    // Faces of other widths stand in for the named ones, which a test machine does not have.
    for (const char* face : {"IPAGothic", "IPAPMincho"}) {
      QTest::addRow("octagon in %s", face) << -1 << QString(face) << layout << layout;
      QTest::addRow("widest in %s", face) << 0 << QString(face) << layout << layout;
      QTest::addRow("negative closings in %s", face) << 1 << QString(face) << layout << layout;
    }
    // Scaled windows round every size; these scales once cut the bold degree sign.
    const auto at = [](double scale) {
      return QSize(int(1024 * scale), int(std::ceil(687 * scale)));
    };
    for (double scale : {0.55, 0.61, 1.5, 1.6, 2.0, 2.5}) {
      QTest::addRow("widest, %gx", scale) << 0 << QString() << layout << at(scale);
      QTest::addRow("negative closings, %gx", scale) << 1 << QString() << layout << at(scale);
    }
    // Written in one size and shown in another: the values fit again when the window scales.
    QTest::newRow("largest closings written at 2x, shown at 0.55x")
        << 2 << QString() << at(2.0) << at(0.55);
    QTest::newRow("negative closings written at 0.55x, shown at 1.6x")
        << 1 << QString() << at(0.55) << at(1.6);
  }
  void noGlyphIsCoveredOrClipped() {
    QFETCH(int, captions);
    QFETCH(QString, face);
    QFETCH(QSize, writtenAt);
    QFETCH(QSize, windowSize);
    ShowOctagonReadout();
    if (!face.isEmpty()) {
      for (int k = 0; k <= 8; ++k) {
        for (QLabel* l : {window().readout.rows[k].name, window().readout.rows[k].value,
                          window().readout.rows[k].degree}) {
          QFont font = l->font();
          font.setFamilies({face});
          l->setFont(font);
        }
        window().readout.rows[k].name->adjustSize();
        window().readout.rows[k].degree->adjustSize();
        ui::PlaceValue(window().readout.rows[k]);
      }
    }
    window_->resize(writtenAt);
    QTRY_COMPARE(window_->size(), writtenAt);
    if (captions >= 0) {
      for (int k = 0; k <= 8; ++k)
        ui::SetValueCaption(window().readout.rows[k], kCaptions[captions].text[k]);
    }
    window_->resize(windowSize);
    QTRY_COMPARE(window_->size(), windowSize);
    if (!face.isEmpty()) QCOMPARE(window().readout.rows[7].value->font().families().value(0), face);

    const QRect area = PanelArea();
    const QImage whole = window_->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<QLabel*> labels = ShownLabels();
    QCOMPARE(int(labels.size()), 27);
    std::vector<int> owner(size_t(area.width()) * area.height(), -1);
    std::vector<Ink> inks;
    for (int i = 0; i < int(labels.size()); ++i) {
      QLabel* l = labels[size_t(i)];
      const QString what = l->accessibleName().isEmpty() ? l->text() : l->accessibleName();
      const QImage alone = Alone(l, area);
      // Nothing clipped: the label shows all the ink its text has.
      QVERIFY2(Same(alone, Unclipped(l, area, l->font())),
               qPrintable("\"" + what + "\" is cut off at its own box"));
      Ink ink = InkOf(alone);
      QVERIFY2(!ink.box.isEmpty(), qPrintable("\"" + what + "\" shows nothing"));
      for (int y = ink.box.top(); y <= ink.box.bottom(); ++y) {
        for (int x = ink.box.left(); x <= ink.box.right(); ++x) {
          const size_t p = size_t(y) * area.width() + x;
          if (!ink.at[p]) continue;
          // Nothing covered: in the window the label's ink is exactly as it paints it alone,
          // and no other label has ink there.
          const auto at = [&] {
            return QString(" at (%1, %2)").arg(area.x() + x).arg(area.y() + y);
          };
          if (!Near(whole.pixel(x, y), alone.pixel(x, y))) {
            QFAIL(qPrintable("\"" + what + "\" is covered" + at()));
          }
          if (owner[p] >= 0) {
            QFAIL(qPrintable("\"" + what + "\" and \"" + labels[size_t(owner[p])]->text() +
                             "\" overlap" + at()));
          }
          owner[p] = i;
        }
      }
      inks.push_back(std::move(ink));
    }

    // In each row: name, value, degree sign from left to right, with the panel's green between.
    for (int k = 0; k <= 8; ++k) {
      const QRect name = inks[size_t(3 * k)].box;
      const QRect value = inks[size_t(3 * k + 1)].box;
      const QRect degree = inks[size_t(3 * k + 2)].box;
      const QString row = window().readout.rows[k].value->accessibleName();
      QVERIFY2(name.right() + 1 < value.left(), qPrintable(row + ": the value reaches its name"));
      // Far enough from it to read as a number of its own, a minus sign included.
      const int room = window().readout.rows[k].value->font().pixelSize() / 8;
      QVERIFY2(value.left() - name.right() - 1 >= room,
               qPrintable(row + QString(": %1 pixels from its name, less than %2")
                                    .arg(value.left() - name.right() - 1)
                                    .arg(room)));
      QVERIFY2(value.right() < degree.left(),
               qPrintable(row + ": the value reaches its degree sign"));
      // The value stays right-aligned against its degree sign.
      QCOMPARE(window().readout.rows[k].value->geometry().right() + 1,
               window().readout.rows[k].degree->x());
    }
  }

  // Values are narrowed only as far as they must be: one that keeps its distance from its name at
  // its natural width keeps that width, and one that does not comes as close as the others.
  void valuesKeepTheirWidthWhereTheyFit_data() {
    QTest::addColumn<int>("captions");
    QTest::newRow("octagon") << -1;
    QTest::newRow("negative closings") << 1;
    QTest::newRow("narrowest") << 3;
  }
  void valuesKeepTheirWidthWhereTheyFit() {
    QFETCH(int, captions);
    ShowOctagonReadout();
    if (captions >= 0) {
      for (int k = 0; k <= 8; ++k)
        ui::SetValueCaption(window().readout.rows[k], kCaptions[captions].text[k]);
    }
    const QRect area = PanelArea();
    int narrowed = 0;
    for (int k = 0; k <= 8; ++k) {
      QLabel* value = window().readout.rows[k].value;
      const QString row = value->accessibleName();
      QFont natural = value->font();
      natural.setStretch(QFont::Unstretched);
      const QRect name = InkOf(Alone(window().readout.rows[k].name, area)).box;
      const QRect shown = InkOf(Alone(value, area)).box;
      const QRect wide = InkOf(Unclipped(value, area, natural)).box;
      QCOMPARE(shown.height(), wide.height());  // narrowed, never made lower
      if (shown == wide) continue;
      ++narrowed;
      const int gap = shown.left() - name.right();
      QVERIFY2(shown.width() < wide.width(), qPrintable(row + " is shifted, not narrowed"));
      QVERIFY2(wide.left() - name.right() < gap, qPrintable(row + " is narrowed though it fits"));
      QVERIFY2(gap <= value->font().pixelSize() / 4,
               qPrintable(row + " is narrowed more than it needs"));
    }
    if (captions == 1) QVERIFY(narrowed >= 4);  // -720 .. -1440 cannot fit at full width
  }

  // Before any print the name line is not shown: a memo stroke at the surface's top-left corner,
  // where it would sit, shows on the screen.
  void nothingCoversTheSurfaceCornerBeforeAPrint() {
    QLabel* nameLine = window().surface->nameLabel;
    QVERIFY(nameLine->text().isEmpty());
    QVERIFY(!nameLine->isVisible());
    const QRect corner(8, 8, 7, 14);  // (8, 8) .. (14, 21)
    QWidget* surface = window().surface;
    for (int y = corner.top(); y <= corner.bottom(); ++y) {
      for (int x = corner.left(); x <= corner.right(); ++x) {
        QCOMPARE(window_->childAt(surface->mapTo(window_.get(), QPoint(x, y))), surface);
      }
    }
    Click(window().memoButton);  // メモ, the thin red pen
    QVERIFY(window().state.modes.tool == board::Tool::Memo);
    for (int y = corner.top(); y <= corner.bottom(); y += 2) {
      Drag(surface, QPoint(corner.left(), y), QPoint(corner.right(), y), 2);
    }
    const QImage bitmap = window().surface->bitmap().image().copy(corner);
    const QImage shown = surface->grab(corner).toImage().convertToFormat(bitmap.format());
    int drawn = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) drawn += (bitmap.pixel(x, y) & 0xffffff) != 0xffffff;
    }
    QVERIFY(drawn > corner.width() * corner.height() / 3);
    QCOMPARE(shown, bitmap);
  }

  // "angle" and "ANGLE" keep their captions and tell what they show; "nonClear" what it keeps.
  void boxesTellWhatTheyDo() {
    const std::array<std::pair<QCheckBox*, QString>, 3> boxes{{
        {window().readoutBoxes[0], "angle"},
        {window().readoutBoxes[1], "ANGLE"},
        {window().nonClearBox, "nonClear"},
    }};
    QStringList tips;
    for (const auto& [box, caption] : boxes) {
      QCOMPARE(box->text(), caption);
      QVERIFY2(!box->toolTip().isEmpty(), qPrintable(caption));
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
      QVERIFY(a != nullptr);
      QCOMPARE(a->text(QAccessible::Description), box->toolTip());
      tips << box->toolTip();
    }
    tips.removeDuplicates();
    QCOMPARE(tips.size(), 3);
  }
};

QTEST_MAIN(ReadoutTest)
#include "readout_test.moc"

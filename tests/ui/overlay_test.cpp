// The area a line object is said to cover holds every pixel that painting it touches: a moved
// line repaints that area before and after, so a pixel outside it would stay on the screen.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <ostream>
#include <string>
#include <vector>

#include "ui/overlay.h"

namespace {

struct Case {
  std::string name;
  ui::LineObject line;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class CoveredAreaTest : public testing::TestWithParam<Case> {};

TEST_P(CoveredAreaTest, HoldsEveryPaintedPixel) {
  const ui::LineObject& line = GetParam().line;
  const QRect surface(0, 0, 846, 630);
  QImage painted(surface.size(), QImage::Format_RGB32);
  painted.fill(Qt::white);
  {
    // As the surface widget paints its lines.
    QPainter p(&painted);
    p.setPen(ui::OverlayPen(line));
    auto clipped = ui::ClipSegment(line.x1, line.y1, line.x2, line.y2,
                                   QRectF(surface).adjusted(-20, -20, 20, 20));
    ASSERT_TRUE(clipped.has_value());
    p.drawLine(*clipped);
  }
  const QRegion covered = ui::CoveredArea(line, surface);
  int paintedPixels = 0;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (painted.pixel(x, y) == qRgb(255, 255, 255)) continue;  // the lines are black
      ++paintedPixels;
      ASSERT_TRUE(covered.contains(QPoint(x, y))) << x << "," << y;
    }
  }
  // A line of no length paints nothing with round ends; any other paints something.
  if (line.x1 != line.x2 || line.y1 != line.y2) {
    EXPECT_GT(paintedPixels, 0);
  }
  // Short pieces, not the bounding box: a long slanted line covers a small part of it.
  const QRect box = covered.boundingRect();
  if (line.x1 != line.x2 && line.y1 != line.y2 && box.width() > 200 && box.height() > 200) {
    long long area = 0;
    for (const QRect& r : covered) area += 1LL * r.width() * r.height();
    EXPECT_LT(area, 1LL * box.width() * box.height() / 3);
  }
}

ui::LineObject Line(float x1, float y1, float x2, float y2, int width) {
  ui::LineObject line;
  line.x1 = x1, line.y1 = y1, line.x2 = x2, line.y2 = y2;
  line.width = width;
  return line;
}

INSTANTIATE_TEST_SUITE_P(Lines, CoveredAreaTest,
                         testing::Values(Case{"edge", Line(360, 90, 200, 350, 1)},
                                         Case{"shallow", Line(10, 300, 830, 340, 1)},
                                         Case{"steep upwards", Line(420, 620, 440, 5, 2)},
                                         Case{"horizontal", Line(100, 200, 700, 200, 3)},
                                         Case{"vertical", Line(400.5f, 10, 400.5f, 600, 1)},
                                         Case{"wide slanted", Line(50, 50, 780, 590, 6)},
                                         Case{"from far off", Line(-1.0e7f, 4.0e6f, 420, 300, 1)},
                                         Case{"across, both ends far off",
                                              Line(-1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f, 1)},
                                         Case{"a point", Line(300, 300, 300, 300, 3)}),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace

#include "render/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/palette.h"

namespace render {
namespace {

struct Box {
  double left, top, right, bottom;
};

struct Segment {
  double x1, y1, x2, y2;
};

bool IsFinite(double v) {
  return std::isfinite(v);
}

// The bitmap grown by `margin` on every side: strokes are clipped to it while their ends are
// still doubles, so that whatever is converted to an integer afterwards is small.
Box AroundBitmap(double margin) {
  return {-margin, -margin, Surface::kWidth - 1 + margin, Surface::kHeight - 1 + margin};
}

// Where the segment's line meets one side of the box (0 left, 1 right, 2 top, 3 bottom). The
// point is reckoned from the end nearer to the box: from a far end, millions of pixels away, the
// few pixels that matter would drown in the rounding of the large numbers.
void CutAt(const Segment& s, int side, const Box& box, double& x, double& y) {
  const double midX = (box.left + box.right) / 2;
  const double midY = (box.top + box.bottom) / 2;
  const double reach1 = std::max(std::abs(s.x1 - midX), std::abs(s.y1 - midY));
  const double reach2 = std::max(std::abs(s.x2 - midX), std::abs(s.y2 - midY));
  const double ax = reach1 <= reach2 ? s.x1 : s.x2;
  const double ay = reach1 <= reach2 ? s.y1 : s.y2;
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  if (side < 2) {
    x = side == 0 ? box.left : box.right;
    y = ay + (x - ax) * (dy / dx);
  } else {
    y = side == 2 ? box.top : box.bottom;
    x = ax + (y - ay) * (dx / dy);
  }
}

// Liang-Barsky clipping of a segment with finite ends to the box. Returns false when nothing of
// it lies in the box. Ends inside the box are kept exactly; cut ends lie on the box.
bool Clip(Segment& s, const Box& box) {
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  // Side k is kept where p[k] * t <= q[k], t running from 0 at the first end to 1 at the second.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - box.left, box.right - s.x1, s.y1 - box.top, box.bottom - s.y1};
  double t0 = 0;
  double t1 = 1;
  int entrySide = -1;
  int exitSide = -1;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;  // parallel to this side and beyond it
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0 && t > t0) {
      t0 = t;
      entrySide = k;
    } else if (p[k] > 0 && t < t1) {
      t1 = t;
      exitSide = k;
    }
  }
  if (t0 > t1) return false;

  Segment cut = s;
  if (entrySide >= 0) CutAt(s, entrySide, box, cut.x1, cut.y1);
  if (exitSide >= 0) CutAt(s, exitSide, box, cut.x2, cut.y2);
  // Cut points of a segment whose both ends are far away can stray by rounding.
  cut.x1 = std::clamp(cut.x1, box.left, box.right);
  cut.x2 = std::clamp(cut.x2, box.left, box.right);
  cut.y1 = std::clamp(cut.y1, box.top, box.bottom);
  cut.y2 = std::clamp(cut.y2, box.top, box.bottom);
  s = cut;
  return true;
}

// Whole pixels round to the nearest, halves to even, as the seed points of the wedges do.
double ToPixel(double v) {
  return std::nearbyint(v);
}

// An x range in doubles cut to the bitmap's columns; false when no column is left.
bool ColumnsOf(double lo, double hi, int& x1, int& x2) {
  const double first = std::max(std::ceil(lo), 0.0);
  const double last = std::min(std::floor(hi), double{Surface::kWidth - 1});
  if (!(first <= last)) return false;
  x1 = static_cast<int>(first);
  x2 = static_cast<int>(last);
  return true;
}

// Narrows [lo, hi] to the u with low <= a * u <= high.
void Constrain(double a, double low, double high, double& lo, double& hi) {
  if (a == 0) {
    if (!(low <= 0 && 0 <= high)) hi = lo - 1;  // no u at all
    return;
  }
  const double u1 = low / a;
  const double u2 = high / a;
  lo = std::max(lo, std::min(u1, u2));
  hi = std::min(hi, std::max(u1, u2));
}

// The midpoint circle of radius r, one octant: the height b at column a (0 <= a <= r) is the
// largest b with a^2 + (b - 1/2)^2 < r^2, which is where the midpoint algorithm's decision puts
// it. Reckoned directly, so that only the columns on the bitmap need to be visited.
long long OctantHeight(long long r, long long a) {
  const long long d = r * r - a * a;
  long long b = static_cast<long long>(std::floor((1 + std::sqrt(1.0 + 4.0 * double(d))) / 2));
  while (b > 0 && b * b - b >= d) --b;
  while ((b + 1) * b < d) ++b;  // (b + 1)^2 - (b + 1) < d
  return b;
}

}  // namespace

Surface::Surface()
    : image_(kWidth, kHeight, QImage::Format_RGB32),
      checkpoint_(std::size_t{kWidth} * kHeight, std::uint8_t{kWhite}) {
  image_.fill(PaletteColor(kWhite));
}

void Surface::setDrawWidth(int width) {
  drawWidth_ = std::clamp(width, 1, kMaxDrawWidth);
}

void Surface::beginPainting() {
  bits_ = image_.bits();  // detaches the bitmap if a copy of image() still shares it
  stride_ = image_.bytesPerLine();
}

void Surface::paintRun(int y, int x1, int x2, QRgb colour) {
  QRgb* pixels = row(y);
  int first = -1;
  int last = -1;
  for (int x = x1; x <= x2; ++x) {
    if (pixels[x] == colour) continue;
    pixels[x] = colour;
    if (first < 0) first = x;
    last = x;
  }
  if (first >= 0) recordRun(y, first, last);
}

void Surface::line(float x1, float y1, float x2, float y2, int colour) {
  anyLine(x1, y1, x2, y2, colour, image_.rect());
}

void Surface::lineWithin(float x1, float y1, float x2, float y2, int colour, const QRect& within) {
  const QRect area = within.intersected(image_.rect());
  if (!area.isEmpty()) anyLine(x1, y1, x2, y2, colour, area);
}

void Surface::anyLine(float x1, float y1, float x2, float y2, int colour, const QRect& area) {
  if (!IsFinite(x1) || !IsFinite(y1) || !IsFinite(x2) || !IsFinite(y2)) return;
  beginPainting();
  const QRgb paint = PaletteColor(colour);
  if (drawWidth_ <= 1) {
    thinLine(x1, y1, x2, y2, paint, area);
  } else {
    wideLine(x1, y1, x2, y2, paint, area);
  }
}

// The line is always walked from the same clipped ends, whatever part of it is painted, so
// that every part is a part of the same line.
void Surface::thinLine(double x1, double y1, double x2, double y2, QRgb colour, const QRect& area) {
  Segment s{x1, y1, x2, y2};
  if (!Clip(s, AroundBitmap(2))) return;
  int x = static_cast<int>(ToPixel(s.x1));
  int y = static_cast<int>(ToPixel(s.y1));
  const int xEnd = static_cast<int>(ToPixel(s.x2));
  const int yEnd = static_cast<int>(ToPixel(s.y2));

  const int dx = std::abs(xEnd - x);
  const int dy = -std::abs(yEnd - y);
  const int stepX = x < xEnd ? 1 : -1;
  const int stepY = y < yEnd ? 1 : -1;
  int error = dx + dy;
  bool reached = false;
  for (;;) {
    if (plot(x, y, colour, area)) {
      reached = true;
    } else if (reached) {
      break;  // the walk moves one way in x and in y: once out of the area, it stays out
    }
    if (x == xEnd && y == yEnd) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

// The pixels within halfWidth of the segment, row by row. In one row they form a single run
// (the shape is convex), which is the union of what the row cuts from the two end discs and
// from the band along the segment.
void Surface::wideLine(double x1, double y1, double x2, double y2, QRgb colour, const QRect& area) {
  const double halfWidth = this->halfWidth();
  Segment s{x1, y1, x2, y2};
  if (!Clip(s, AroundBitmap(halfWidth + 2))) return;
  const double ax = ToPixel(s.x1) - wideShift();
  const double ay = ToPixel(s.y1) - wideShift();
  const double bx = ToPixel(s.x2) - wideShift();
  const double by = ToPixel(s.y2) - wideShift();
  const double dx = bx - ax;
  const double dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  const double length = std::sqrt(length2);
  const double r2 = halfWidth * halfWidth;

  const double firstRow = std::max(std::ceil(std::min(ay, by) - halfWidth), double(area.top()));
  const double lastRow = std::min(std::floor(std::max(ay, by) + halfWidth), double(area.bottom()));
  if (!(firstRow <= lastRow)) return;
  for (int y = static_cast<int>(firstRow); y <= static_cast<int>(lastRow); ++y) {
    double lo = HUGE_VAL;
    double hi = -HUGE_VAL;
    auto addDisc = [&](double cx, double cy) {
      const double h2 = r2 - (y - cy) * (y - cy);
      if (h2 < 0) return;
      const double h = std::sqrt(h2);
      lo = std::min(lo, cx - h);
      hi = std::max(hi, cx + h);
    };
    addDisc(ax, ay);
    addDisc(bx, by);
    if (length2 > 0) {
      // With u = x - ax and v = y - ay: the foot of the point on the segment's line lies
      // between the ends, 0 <= u dx + v dy <= length^2, and the point is near enough to the
      // line, |u dy - v dx| <= halfWidth * length.
      const double v = y - ay;
      double uLo = -HUGE_VAL;
      double uHi = HUGE_VAL;
      Constrain(dx, -v * dy, length2 - v * dy, uLo, uHi);
      Constrain(dy, v * dx - halfWidth * length, v * dx + halfWidth * length, uLo, uHi);
      if (uLo <= uHi) {
        lo = std::min(lo, ax + uLo);
        hi = std::max(hi, ax + uHi);
      }
    }
    int from = 0;
    int to = 0;
    if (ColumnsOf(std::max(lo, double(area.left())), std::min(hi, double(area.right())), from,
                  to)) {
      paintRun(y, from, to, colour);
    }
  }
}

void Surface::circle(float cx, float cy, float radius, int colour) {
  if (!IsFinite(cx) || !IsFinite(cy) || !(radius >= 0) || radius > kMaxRadius) return;
  const double r = ToPixel(radius);
  const double halfWidth = drawWidth_ <= 1 ? 0.0 : drawWidth_ / 2.0;
  const double centreX = ToPixel(cx);
  const double centreY = ToPixel(cy);
  // A circle that cannot reach the bitmap costs nothing; one that can has a centre small
  // enough for whole numbers.
  const double reach = r + halfWidth + 1;
  if (centreX + reach < 0 || centreX - reach > kWidth - 1 || centreY + reach < 0 ||
      centreY - reach > kHeight - 1) {
    return;
  }
  beginPainting();
  const QRgb paint = PaletteColor(colour);
  const auto x = static_cast<long long>(centreX);
  const auto y = static_cast<long long>(centreY);
  if (drawWidth_ <= 1) {
    thinCircle(x, y, static_cast<long long>(r), paint);
  } else {
    wideCircle(centreX - wideShift(), centreY - wideShift(), r, halfWidth, paint);
  }
}

// The eight octants of the midpoint circle. Each octant steps along one axis, a = 0..last, and
// only the steps whose coordinate along that axis lies on the bitmap are visited. Two octants
// mirrored across the axis they step along share their steps and heights.
void Surface::thinCircle(long long cx, long long cy, long long radius, QRgb colour) {
  long long last = static_cast<long long>(static_cast<double>(radius) / std::sqrt(2.0));
  while (last + 1 <= radius && last + 1 <= OctantHeight(radius, last + 1)) ++last;
  while (last > 0 && last > OctantHeight(radius, last)) --last;
  const long long r2 = radius * radius;

  const QRect bitmap = image_.rect();
  // The steps a in 0..last with 0 <= centre + sign * a < size, each handed to put(a, b) with
  // its height b, which falls by at most one per step.
  auto walk = [&](long long centre, int sign, int size, auto&& put) {
    const long long from = std::max(0LL, sign > 0 ? -centre : centre - (size - 1));
    const long long to = std::min(last, sign > 0 ? size - 1 - centre : centre);
    if (from > to) return;
    long long b = OctantHeight(radius, from);
    for (long long a = from; a <= to; ++a) {
      while (b > 0 && a * a + b * b - b >= r2) --b;
      put(a, b);
    }
  };
  for (int sign : {-1, 1}) {
    walk(cx, sign, kWidth, [&](long long a, long long b) {  // the flat octants, along x
      plot(cx + sign * a, cy - b, colour, bitmap);
      plot(cx + sign * a, cy + b, colour, bitmap);
    });
    walk(cy, sign, kHeight, [&](long long a, long long b) {  // the steep octants, along y
      plot(cx - b, cy + sign * a, colour, bitmap);
      plot(cx + b, cy + sign * a, colour, bitmap);
    });
  }
}

// The ring of pixels whose distance from the centre lies within radius +- halfWidth, row by
// row: one run where the row misses the hole, two where it crosses it.
void Surface::wideCircle(double cx, double cy, double radius, double halfWidth, QRgb colour) {
  const double outer = radius + halfWidth;
  const double inner = radius - halfWidth;
  const int firstRow = static_cast<int>(std::max(0.0, std::ceil(cy - outer)));
  const int lastRow = static_cast<int>(std::min(double{kHeight - 1}, std::floor(cy + outer)));
  for (int y = firstRow; y <= lastRow; ++y) {
    const double dy = y - cy;
    const double outer2 = outer * outer - dy * dy;
    if (outer2 < 0) continue;
    const double reach = std::sqrt(outer2);
    const double inner2 = inner * inner - dy * dy;
    int from = 0;
    int to = 0;
    if (inner <= 0 || inner2 <= 0) {
      if (ColumnsOf(cx - reach, cx + reach, from, to)) paintRun(y, from, to, colour);
      continue;
    }
    const double hole = std::sqrt(inner2);  // the columns nearer than this lie in the hole
    if (ColumnsOf(cx - reach, cx - hole, from, to)) paintRun(y, from, to, colour);
    if (ColumnsOf(cx + hole, cx + reach, from, to)) paintRun(y, from, to, colour);
  }
}

void Surface::borderFill(int sx, int sy) {
  beginPainting();
  fill_.run(image_, sx, sy, PaletteColor(fillColor_),
            [this](int y, int x1, int x2) { recordRun(y, x1, x2); });
}

void Surface::restoreRun(int y, int x1, int x2) {
  QRgb* pixels = row(y) + x1;
  const auto count = static_cast<std::size_t>(x2 - x1 + 1);
  if (background_.isNull()) {
    std::fill_n(pixels, count, PaletteColor(kWhite));
  } else {
    const auto* source = reinterpret_cast<const QRgb*>(background_.constScanLine(y)) + x1;
    std::memcpy(pixels, source, sizeof(QRgb) * count);
  }
  ++changes_;
  dirty_.addRun(y, x1, x2);
  pending_.addRun(y, x1, x2);
}

void Surface::clear() {
  // Every pixel outside the changed tiles still holds the background, so this is the whole
  // clear.
  beginPainting();
  changed_.forEachRun([this](int y, int x1, int x2) { restoreRun(y, x1, x2); });
  changed_.reset();
}

void Surface::clearAll() {
  beginPainting();
  for (int y = 0; y < kHeight; ++y) restoreRun(y, 0, kWidth - 1);
  changed_.reset();
}

void Surface::takeAsBackground() {
  background_ = image_.copy();
  changed_.reset();  // the bitmap is its own background now
}

bool Surface::hasBackground() const {
  return !background_.isNull();
}

bool Surface::paintPicture(const QImage& picture) {
  if (picture.size() != image_.size()) return false;
  const QImage source = picture.convertToFormat(image_.format());
  constexpr QRgb kOpaque = 0xff000000u;
  for (int y = 0; y < kHeight; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      if (PaletteIndex(from[x] | kOpaque) < 0) return false;
    }
  }
  beginPainting();
  for (int y = 0; y < kHeight; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    QRgb* to = row(y);
    // Only the runs that differ are written and recorded, so that a picture much like the
    // bitmap costs a step of its differences.
    for (int x = 0; x < kWidth;) {
      if ((from[x] | kOpaque) == to[x]) {
        ++x;
        continue;
      }
      const int first = x;
      for (; x < kWidth && (from[x] | kOpaque) != to[x]; ++x) to[x] = from[x] | kOpaque;
      recordRun(y, first, x - 1);
    }
  }
  return true;
}

QRegion Surface::takeDirty() {
  QRegion dirty = dirty_.region();
  dirty_.reset();
  return dirty;
}

}  // namespace render

#pragma once
// The drawing surface's persistent bitmap and its raster operations.
//
// Coordinates are the surface's pixels (846 x 630, origin top-left, y downwards), handed over as
// 32-bit floats and allowed to be anything, also millions of pixels off the bitmap: every
// operation clips to the bitmap and costs at most in proportion to the pixels it touches.
// Colours are palette indices (render/palette.h), and every pixel of the bitmap holds one of
// the sixteen palette colours, exactly: nothing puts any other value in.
//
// Rasterising is our own and deterministic, so that a white stroke over a black one with the same
// arguments covers exactly the same pixels, and a closed one-pixel outline of lines and circles
// holds a 4-connected fill.

#include <QImage>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/bitmap_delta.h"
#include "render/border_fill.h"
#include "render/changed_area.h"

namespace render {

enum class FillStyle { Solid, Transparent };

// The settings that the next raster operation uses: the draw width, and the fill style and colour
// of a border fill. They outlast each operation, so they are part of what the bitmap is.
struct DrawSettings {
  int drawWidth = 1;
  FillStyle fillStyle = FillStyle::Transparent;
  int fillColour = 0;

  bool operator==(const DrawSettings&) const = default;
};

class Surface {
 public:
  static constexpr int kWidth = 846;
  static constexpr int kHeight = 630;

  Surface();

  // The draw width in pixels, 1..kMaxDrawWidth; setDrawWidth clamps into that range.
  static constexpr int kMaxDrawWidth = 32767;
  int drawWidth() const { return drawWidth_; }
  void setDrawWidth(int width);

  // A straight segment at the current draw width, between the end points rounded to whole
  // pixels (halves to even). Width 1 is the Bresenham line, 8-connected, both ends included.
  // A wider one covers every pixel whose centre lies within half the width of the segment, so
  // its ends are round and the segments of a stroke join without gaps. An even width is
  // reckoned from the segment moved up and left by half a pixel, so that it covers exactly that
  // many pixels across, not one more. An end that is not a finite number draws nothing.
  void line(float x1, float y1, float x2, float y2, int colour);
  // Only those pixels of the same line that lie within `within`: exactly what line() paints
  // there, so that a stroke of another colour along the whole line covers them.
  void lineWithin(float x1, float y1, float x2, float y2, int colour, const QRect& within);
  // A circle outline at the current draw width round the centre rounded to whole pixels, of the
  // radius rounded to whole pixels. Width 1 is the midpoint circle, 8-connected; a wider one is
  // the ring of pixels whose centre lies within half the width of the circle (an even width
  // round the centre moved up and left by half a pixel, as for lines). Radius 0 is the
  // centre pixel (a disc when wider); a negative radius, one above kMaxRadius or a centre that
  // is not finite draws nothing. The fill style does not change it: the only user of the solid
  // style draws no circle while it is set, so a circle is always an outline.
  static constexpr float kMaxRadius = 1.0e9f;
  void circle(float cx, float cy, float radius, int colour);

  FillStyle fillStyle() const { return fillStyle_; }
  void setFillStyle(FillStyle style) { fillStyle_ = style; }
  int fillColor() const { return fillColor_; }
  void setFillColor(int colour) { fillColor_ = colour; }

  DrawSettings settings() const { return {drawWidth_, fillStyle_, fillColor_}; }
  void setSettings(const DrawSettings& settings) {
    setDrawWidth(settings.drawWidth);
    fillStyle_ = settings.fillStyle;
    fillColor_ = settings.fillColour;
  }

  // Gives the fill colour to every pixel reachable from (sx, sy) through pixels that are not
  // exactly black, stepping to the four horizontal and vertical neighbours only. Paints nothing
  // when the seed is black or outside the bitmap.
  void borderFill(int sx, int sy);

  // Returns the bitmap to its background: plain white, or the picture taken by takeAsBackground.
  // Only the tiles of 16 x 16 pixels with a pixel changed since then are copied back; the result
  // is the same bitmap as clearAll's.
  void clear();
  // Copies the whole background back, whatever changed: the reference for clear().
  void clearAll();
  // The current bitmap becomes what every later clear restores.
  void takeAsBackground();
  bool hasBackground() const;

  // Makes every pixel the picture's (of the bitmap's size, converted to its format), as drawing
  // would: the pixels that change count as changed for clear() and takeDirty() and go into the
  // next takeStep. Returns whether it was taken: a picture of another size, or one with a pixel
  // of a colour outside the palette, changes nothing. (The unused byte of a 32-bit RGB picture
  // is no part of a pixel's colour.)
  bool paintPicture(const QImage& picture);

  const QImage& image() const { return image_; }

  // Grows whenever an operation changes (or, a clear, restores) a pixel: an operation after
  // which it is the same left every pixel as it was.
  std::uint64_t changes() const { return changes_; }

  // The tiles of 16 x 16 pixels (cut to the bitmap) in which a pixel changed since the last call
  // (empty when nothing changed), for the widget to repaint only those. What a clear restored
  // counts as changed.
  QRegion takeDirty();

  // Ends one step of the user: the tiles of 16 x 16 pixels (cut to the bitmap) that differ from
  // the bitmap as it was at the last takeStep (or construction), holding their pixels from
  // then. Found by comparing, in only the tiles that drawing touched since then, with a copy of
  // the palette indices kept for that purpose, so that drawing costs only a tile mark more.
  // Empty, and holding no memory, when the step changed no pixel.
  BitmapDelta takeStep();
  // Exchanges the delta's pixels with the bitmap's at its tiles: swapping a step's delta undoes
  // the step and leaves in it what redoes the step; swapping again redoes it. The swapped tiles
  // count as taken into a step (the next takeStep does not see them), as changed for clear() and
  // as dirty for takeDirty(). Changes not yet taken into a step stay pending elsewhere; in the
  // delta's tiles they go into the delta, so a step should be taken first.
  void swap(BitmapDelta& delta);

  // The memory of the copy that takeStep compares with.
  std::size_t checkpointBytes() const { return checkpoint_.capacity(); }

 private:
  QRgb* row(int y) { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }
  void recordRun(int y, int x1, int x2) {
    ++changes_;
    changed_.addRun(y, x1, x2);
    dirty_.addRun(y, x1, x2);
    pending_.addRun(y, x1, x2);
  }
  // Sets the pixels x1..x2 of row y, which must lie on the bitmap, and records those whose value
  // changed.
  void paintRun(int y, int x1, int x2, QRgb colour);
  // Sets one pixel of a stroke if it lies within `area` (a part of the bitmap) and records it if
  // its value changed. False when the pixel lies outside the area.
  bool plot(long long x, long long y, QRgb colour, const QRect& area) {
    if (x < area.left() || y < area.top() || x > area.right() || y > area.bottom()) return false;
    QRgb& pixel = row(static_cast<int>(y))[x];
    if (pixel == colour) return true;
    pixel = colour;
    ++changes_;
    changed_.add(static_cast<int>(x), static_cast<int>(y));
    dirty_.add(static_cast<int>(x), static_cast<int>(y));
    pending_.add(static_cast<int>(x), static_cast<int>(y));
    return true;
  }
  void restoreRun(int y, int x1, int x2);
  void beginPainting();

  void anyLine(float x1, float y1, float x2, float y2, int colour, const QRect& area);
  void thinLine(double x1, double y1, double x2, double y2, QRgb colour, const QRect& area);
  void wideLine(double x1, double y1, double x2, double y2, QRgb colour, const QRect& area);
  void thinCircle(long long cx, long long cy, long long radius, QRgb colour);
  void wideCircle(double cx, double cy, double radius, double halfWidth, QRgb colour);

  QImage image_;
  QImage background_;  // null while the background is plain white
  // The bitmap at the last takeStep as palette indices, kWidth a row. It differs from the
  // bitmap only in tiles of pending_.
  std::vector<std::uint8_t> checkpoint_;
  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  ChangedTiles changed_{kWidth, kHeight};  // changed since the last clear; the rest is background
  ChangedTiles dirty_{kWidth, kHeight};    // changed since the last takeDirty
  ChangedTiles pending_{kWidth, kHeight};  // changed since the last takeStep, not by a swap
  std::uint64_t changes_ = 0;
  BorderFill fill_;
  int drawWidth_ = 1;
  // Half the draw width, and where a wide stroke's centre line lies: half a pixel up and left
  // of the pixel centres for an even width.
  double halfWidth() const { return drawWidth_ / 2.0; }
  double wideShift() const { return drawWidth_ % 2 == 0 ? 0.5 : 0.0; }
  FillStyle fillStyle_ = FillStyle::Transparent;
  int fillColor_ = 0;
};

}  // namespace render

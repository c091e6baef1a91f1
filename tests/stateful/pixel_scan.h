#pragma once
// Fast scans of the drawing surface's bitmap, run after every random action.

#include <QImage>
#include <cstdint>

namespace stateful {

struct BitmapScan {
  long blackPixels = 0;    // exactly black (0, 0, 0), whatever their alpha
  std::uint64_t hash = 0;  // of every pixel's colour and place, alpha left out
};

// One pass over the bitmap: its black pixels and a hash that tells two bitmaps apart when any
// pixel differs (a multiply-add per pixel in 32 lanes, then mixed). The image must be 32 bits per
// pixel. Built optimised and without sanitizer instrumentation even in sanitizer builds, so that
// a scan of the whole 846 x 630 bitmap stays well below a millisecond.
BitmapScan ScanBitmap(const QImage& image);

}  // namespace stateful

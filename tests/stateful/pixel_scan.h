#pragma once
// Fast scans of the drawing surface's bitmap, run after every random action.

#include <QImage>

namespace stateful {

// How many pixels are exactly black (0, 0, 0), whatever their alpha. The image must be 32 bits
// per pixel. Built optimised and without sanitizer instrumentation even in sanitizer builds, so
// that a scan of the whole 846 x 630 bitmap stays well below a millisecond.
long CountBlackPixels(const QImage& image);

}  // namespace stateful

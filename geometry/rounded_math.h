#pragma once
// The arctangent the directions use and the length the letters' places use, the same to the
// last bit on every target.
//
// The C library's atan and hypot differ between targets in the last bit (glibc's and the
// WebAssembly build's musl disagree on about one whole-pixel slope in twenty), and neither is
// always the nearest double. These are built from additions, multiplications, divisions and
// square roots alone, which IEEE arithmetic rounds the same everywhere, carry about 100 bits and
// round once: to the nearest double, but for a true value within about 2^-100 of a halfway point.

namespace geometry {

// atan(x) in radians, rounded to the nearest double; NaN for NaN, +-pi/2 for +-infinity.
double Arctangent(double x);

// sqrt(x^2 + y^2) rounded to the nearest double; infinity when either is infinite, else NaN for
// a NaN.
double Hypotenuse(double x, double y);

}  // namespace geometry

#pragma once
// The arctangent the directions use, the same to the last bit on every target.
//
// The C library's atan differs between targets in the last bit (glibc's and the WebAssembly
// build's musl disagree on about one integer pixel slope in twenty). This one is built from
// additions, multiplications, divisions and square roots alone, which IEEE arithmetic rounds the
// same everywhere, and carries about 100 bits before it rounds once to the nearest double: the
// correctly rounded arctangent, which is what glibc gives on every slope the program can meet.

namespace geometry {

// atan(x) in radians, rounded to the nearest double; NaN for NaN, +-pi/2 for +-infinity.
double Arctangent(double x);

}  // namespace geometry

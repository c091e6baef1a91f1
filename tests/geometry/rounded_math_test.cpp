// The geometry's own arctangent and length: the nearest double to the true value, on every target.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "geometry/rounded_math.h"

namespace {

using geometry::Arctangent;

struct Case {
  const char* what;
  double x;
  double nearest;  // worked out with 113-bit arithmetic
};

// Among them the slopes of whole-pixel steps on which a common C library's atan gives the
// neighbouring double instead.
const Case kCases[] = {
    {"zero", 0.0, 0.0},
    {"one: pi/4", 1.0, 0x1.921fb54442d18p-1},
    {"a half", 0.5, 0x1.dac670561bb4fp-2},
    {"two", 2.0, 0x1.1b6e192ebbe44p+0},
    {"tiny: x itself", 0x1.5798ee2308c3ap-27, 0x1.5798ee2308c3ap-27},
    {"the least subnormal", 0x1p-1074, 0x1p-1074},
    {"large", 0x1.7d784p+26, 0x1.921fb5194fb3cp+0},
    {"huge: pi/2", 1e300, 0x1.921fb54442d18p+0},
    {"infinity: pi/2", std::numeric_limits<double>::infinity(), 0x1.921fb54442d18p+0},
    {"step 35 across, 114 up", 114.0 / 35.0, 0x1.45ddafc02f13bp+0},
    {"step 53 across, 701 up", 701.0 / 53.0, 0x1.7ece2f265fb21p+0},
    {"step 74 across, 776 up", 776.0 / 74.0, 0x1.79c8fb73d1034p+0},
    {"step 86 across, 629 up", 629.0 / 86.0, 0x1.6f56847ad1321p+0},
    {"step 105 across, 71 up", 71.0 / 105.0, 0x1.306b1801c4218p-1},
    // Slopes of steps of 1/64 pixel whose arctangent lies within 2^-80 of a halfway point, where
    // the quick step leaves the rounding to the full series.
    {"near a halfway point: 556.39 up, 2273.31 across", 0x1.1632p+9 / 0x1.1c2ap+11,
     0x1.eb9505e82123bp-3},
    {"near a halfway point: 2725.53 up, 84.5 across", 0x1.54b1p+11 / 0x1.52p+6,
     0x1.8a30899d188dcp+0},
    {"near a halfway point: 1556.34 up, 540.92 across", 0x1.8516p+10 / 0x1.0e76p+9,
     0x1.3c7dfcfd7395dp+0},
    {"near a halfway point: 2303.86 up, 1946.03 across", 0x1.1ffb8p+11 / 0x1.e682p+10,
     0x1.bd219ca824a55p-1},
    {"near a halfway point: 2799 up, 2620.78 across", 0x1.5dep+11 / 0x1.4799p+11,
     0x1.a2f432bcdecebp-1},
};

TEST(Arctangent, GivesTheNearestDouble) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Arctangent(c.x), c.nearest) << c.what;
    EXPECT_EQ(Arctangent(-c.x), -c.nearest) << c.what << ", negated";
  }
  EXPECT_TRUE(std::signbit(Arctangent(-0.0)));
  EXPECT_TRUE(std::isnan(Arctangent(std::numeric_limits<double>::quiet_NaN())));
}

// Over the slope of every whole-pixel step up to 900 pixels each way: odd, never decreasing as
// the slope grows, and within one ulp of the C library's (which is not always the nearest).
TEST(Arctangent, OddMonotoneAndCloseOverPixelSlopes) {
  std::vector<double> slopes;
  for (int dx = 1; dx <= 900; ++dx) {
    for (int dy = -900; dy <= 900; ++dy) slopes.push_back(double(dy) / double(dx));
  }
  std::sort(slopes.begin(), slopes.end());
  slopes.erase(std::unique(slopes.begin(), slopes.end()), slopes.end());
  double previous = -std::numeric_limits<double>::infinity();
  int faults = 0;
  for (double q : slopes) {
    const double a = Arctangent(q);
    const double library = std::atan(q);
    const bool close = a == library || std::nextafter(library, a) == a;
    if (Arctangent(-q) != -a || a < previous || !close) {
      if (++faults <= 5) ADD_FAILURE() << "slope " << q << ": " << a << ", library " << library;
    }
    previous = a;
  }
  EXPECT_EQ(faults, 0) << "of " << slopes.size() << " slopes";
}

struct LengthCase {
  const char* what;
  double x, y;
  double nearest;  // worked out with 113-bit arithmetic
};

// Among them whole-pixel steps whose length a common C library rounds the other way.
const LengthCase kLengthCases[] = {
    {"zero", 0, 0, 0},
    {"3 by 4", 3, 4, 5},
    {"0.6 by 0.8", 0.6, 0.8, 1},
    {"one side", 0, -7.25, 7.25},
    {"huge", 1e300, 1e300, 0x1.0e4d50f99b211p+997},
    {"tiny", 1e-300, -1e-300, 0x1.e4e8d12762225p-997},
    {"step 11 by 261", 11, 261, 0x1.053b508e1c06ep+8},
    {"step 30 by 226", 30, 226, 0x1.c7f704671ab73p+7},
    {"step 37 by 749", 37, 749, 0x1.76f4e7f14bf03p+9},
    {"step 43 by 45", 43, 45, 0x1.f1ee85590e272p+5},
    {"step 50 by 387", 50, 387, 0x1.8637738649929p+8},
};

TEST(Hypotenuse, GivesTheNearestDouble) {
  for (const LengthCase& c : kLengthCases) {
    EXPECT_EQ(geometry::Hypotenuse(c.x, c.y), c.nearest) << c.what;
    EXPECT_EQ(geometry::Hypotenuse(-c.y, c.x), c.nearest) << c.what << ", turned";
  }
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(geometry::Hypotenuse(kNaN, -kInf), kInf);
  EXPECT_TRUE(std::isnan(geometry::Hypotenuse(kNaN, 1)));
}

}  // namespace

#include "geometry/rounded_math.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

// Built with -ffp-contract=off (see CMakeLists.txt): a fused multiply-add would change the
// rounding of the exact products below from one target to another.

namespace geometry {
namespace {

// A double-double: the unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct DD {
  double hi;
  double lo;
};

// Sum of two doubles as a double-double (Knuth), and the same when |a| >= |b| (Dekker).
constexpr DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bv = s - a;
  const double av = s - bv;
  return {s, (a - av) + (b - bv)};
}
constexpr DD QuickTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// The exact product of two doubles (Dekker's split, |a|, |b| well below 2^996).
constexpr DD TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ta = kSplitter * a, tb = kSplitter * b;
  const double ah = ta - (ta - a), al = a - ah;
  const double bh = tb - (tb - b), bl = b - bh;
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

constexpr DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  s = QuickTwoSum(s.hi, s.lo + t.hi);
  return QuickTwoSum(s.hi, s.lo + t.lo);
}
constexpr DD Negate(DD a) {
  return {-a.hi, -a.lo};
}
constexpr DD Multiply(DD a, DD b) {
  const DD p = TwoProduct(a.hi, b.hi);
  return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}
constexpr DD Divide(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  DD r = Add(a, Negate(Multiply({q1, 0}, b)));
  const double q2 = r.hi / b.hi;
  r = Add(r, Negate(Multiply({q2, 0}, b)));
  const double q3 = r.hi / b.hi;
  return Add(QuickTwoSum(q1, q2), {q3, 0});
}
DD SquareRoot(DD a) {
  const double x = std::sqrt(a.hi);  // IEEE square root: correctly rounded everywhere
  const DD x2 = TwoProduct(x, x);
  const double e = (((a.hi - x2.hi) - x2.lo) + a.lo) * 0.5 / x;
  return QuickTwoSum(x, e);
}

// The Taylor series' coefficients (-1)^k / (2k + 1), worked out as the program is compiled.
constexpr int kTerms = 18;
constexpr std::array<DD, kTerms> Coefficients() {
  std::array<DD, kTerms> c{};
  for (int k = 0; k < kTerms; ++k) {
    const DD term = Divide({1, 0}, {double(2 * k + 1), 0});
    c[k] = k % 2 == 0 ? term : Negate(term);
  }
  return c;
}
constexpr std::array<DD, kTerms> kCoefficients = Coefficients();

// pi/2 as a double-double.
constexpr DD kHalfPi{1.5707963267948966, 6.123233995736766e-17};

// atan(t) for 0 <= t <= 1: three halvings, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring t
// below tan(pi/32) < 0.1, where 18 terms of the Taylor series reach far below 2^-106 of t.
DD SmallArctangent(DD t) {
  constexpr DD kOne{1, 0};
  for (int i = 0; i < 3; ++i) {
    t = Divide(t, Add(kOne, SquareRoot(Add(kOne, Multiply(t, t)))));
  }
  const DD t2 = Multiply(t, t);
  DD sum{0, 0};
  for (int k = kTerms - 1; k >= 0; --k) sum = Add(kCoefficients[k], Multiply(t2, sum));
  const DD r = Multiply(t, sum);
  return {8 * r.hi, 8 * r.lo};
}

// atan(j / 64) for j = 0..64 by the series above: where the quick arctangent starts from.
const std::array<DD, 65>& TableArctangents() {
  static const std::array<DD, 65> table = [] {
    std::array<DD, 65> t{};
    for (int j = 0; j <= 64; ++j) t[j] = SmallArctangent({j / 64.0, 0});
    return t;
  }();
  return table;
}

// atan(t) for 0 <= t <= 1, a cheaper way to nearly the same precision: from c = j/64 nearest to
// t, atan(t) = atan(c) + atan(u) with u = (t - c) / (1 + t c) = numerator / denominator, where
// |u| <= 1/128 and 7 terms of the series leave less than 2^-100 of u. Its error stays below 2^-95
// of the result.
constexpr int kQuickTerms = 7;
DD QuickArctangent(int j, DD numerator, DD denominator) {
  const DD u = Divide(numerator, denominator);
  const DD u2 = Multiply(u, u);
  // Past the third term each is below 2^-42 of the first: plain doubles carry them well enough.
  double tail = 0;
  for (int k = kQuickTerms - 1; k >= 3; --k) tail = kCoefficients[k].hi + u2.hi * tail;
  DD sum{tail, 0};
  for (int k = 2; k >= 0; --k) sum = Add(kCoefficients[k], Multiply(u2, sum));
  return Add(TableArctangents()[j], Multiply(u, sum));
}

// atan(a) for 0 <= a <= 1: t = a, so u = (a - c) / (1 + a c), both exact or nearly.
DD QuickArctangent(double a) {
  const int j = static_cast<int>(a * 64 + 0.5);
  const double c = j / 64.0;
  return QuickArctangent(j, TwoSum(a, -c), Add({1, 0}, TwoProduct(a, c)));
}

// atan(1/a) for a >= 1: t = 1/a, so u = (1 - a c) / (a + c), with no inverse to take first.
DD QuickInverseArctangent(double a) {
  const int j = static_cast<int>(64 / a + 0.5);
  const double c = j / 64.0;
  return QuickArctangent(j, Add({1, 0}, Negate(TwoProduct(a, c))), TwoSum(a, c));
}

// What the quick value may be taken to miss by, relative to it: far above its true error, and
// far below half an ulp, so that the full series is needed only within 2^-80 of a halfway point.
constexpr double kQuickError = 0x1p-80;

// Whether every value within `error` of s.hi + s.lo rounds to s.hi (positive and finite): then
// the nearest double of the true value is s.hi, whatever the full series would add. The
// distances to the neighbouring doubles are exact differences.
bool RoundsToHigh(DD s, double error) {
  // The neighbours are the next bit patterns up and down (the WebAssembly build's library has no
  // std::bit_cast).
  std::uint64_t bits;
  std::memcpy(&bits, &s.hi, sizeof bits);
  const std::uint64_t upBits = bits + 1, downBits = bits - 1;
  double above, below;
  std::memcpy(&above, &upBits, sizeof above);
  std::memcpy(&below, &downBits, sizeof below);
  const double up = above - s.hi;
  const double down = s.hi - below;
  return s.lo + error < 0.5 * up && s.lo - error > -0.5 * down;
}

}  // namespace

double Arctangent(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  double r;
  if (a < 0x1p-27) {
    return x;  // atan(x) = x - x^3/3 + ...: x^3/3 is below half an ulp of x
  } else if (a > 0x1p100) {
    r = kHalfPi.hi;  // pi/2 - 1/a: 1/a is far below half an ulp of pi/2
  } else if (a <= 1) {
    // The quick value decides the rounding but for a true value near a halfway point, where the
    // full series does.
    const DD quick = QuickArctangent(a);
    r = RoundsToHigh(quick, quick.hi * kQuickError) ? quick.hi : SmallArctangent({a, 0}).hi;
  } else {
    // atan(a) = pi/2 - atan(1/a).
    const DD quick = Add(kHalfPi, Negate(QuickInverseArctangent(a)));
    if (RoundsToHigh(quick, quick.hi * kQuickError)) {
      r = quick.hi;
    } else {
      // The full series, with 1/a as a double-double.
      const DD inverse = Divide({1, 0}, {a, 0});
      const DD s = Add(kHalfPi, Negate(SmallArctangent(inverse)));
      r = s.hi;
    }
  }
  return x < 0 ? -r : r;
}

double Hypotenuse(double x, double y) {
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  double a = std::fabs(x), b = std::fabs(y);
  if (a < b) std::swap(a, b);
  if (a == 0) return 0;
  // Squares far from overflow and underflow: scaled by a power of two, which is exact (b may
  // lose bits below 2^-1074, far below half an ulp of the result).
  double scale = 1;
  if (a > 0x1p500) {
    scale = 0x1p600;
    a *= 0x1p-600;
    b *= 0x1p-600;
  } else if (a < 0x1p-500) {
    scale = 0x1p-600;
    a *= 0x1p600;
    b *= 0x1p600;
  }
  const DD sum = Add(TwoProduct(a, a), TwoProduct(b, b));  // a^2 + b^2 to 106 bits
  return SquareRoot(sum).hi * scale;
}

}  // namespace geometry

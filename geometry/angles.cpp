#include "geometry/angles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geometry/rounded_math.h"

namespace geometry {
namespace {

// The arctangent of an edge's slope, kept for the direction of its other end. The two ends'
// differences are the same floats with their signs changed (a float difference changes only
// its sign when the operands swap), so their quotient is the same double; the kept value is
// used only when the bits are the same, and the arctangent depends on nothing else.
class EdgeArctangent {
 public:
  double of(double slope) {
    std::uint64_t bits;  // (the WebAssembly build's library has no std::bit_cast)
    std::memcpy(&bits, &slope, sizeof bits);
    if (!known_ || bits != bits_) {
      value_ = Arctangent(slope);
      bits_ = bits;
      known_ = true;
    }
    return value_;
  }

 private:
  bool known_ = false;
  std::uint64_t bits_ = 0;
  double value_ = 0;
};

// Slanted part of a direction: the quotient of the two float differences taken as a double.
// The arctangent is the geometry's own, so that every target shows the same directions.
double Slope(float dx, float dy, EdgeArctangent& edge) {
  return edge.of(static_cast<double>(-dy) / static_cast<double>(dx)) * 180.0 / kPi;
}

std::optional<double> EdgeDirection(float xf, float yf, float xt, float yt, EdgeArctangent& edge) {
  const float dx = xt - xf;
  const float dy = yt - yf;
  if (xf < xt) {
    if (yf == yt) return 0.0;
    return yf > yt ? Slope(dx, dy, edge) : Slope(dx, dy, edge) + 360.0;
  }
  if (xf == xt) {
    if (yf > yt) return 90.0;
    if (yf < yt) return 270.0;
    return std::nullopt;  // coincident points: no direction
  }
  return Slope(dx, dy, edge) + 180.0;
}

std::string Caption(int value, bool leadingBlank) {
  return (leadingBlank ? " " : "") + std::to_string(value);
}

}  // namespace

std::optional<double> Direction(float xf, float yf, float xt, float yt) {
  EdgeArctangent edge;
  return EdgeDirection(xf, yf, xt, yt, edge);
}

int AngleValue(double d) {
  // Only vertices near the largest floats give a difference that is no number; converting that
  // to an int would be undefined, so it counts as 0.
  if (!std::isfinite(d)) return 0;
  return static_cast<int>(d >= 0 ? std::floor(d + 0.5) : std::floor(d + 360.5));
}

int CaptionValue(std::string_view caption) {
  std::size_t i = 0;
  while (i < caption.size() && caption[i] == ' ') ++i;
  bool negative = false;
  if (i < caption.size() && (caption[i] == '-' || caption[i] == '+')) {
    negative = caption[i] == '-';
    ++i;
  }
  int value = 0;
  for (; i < caption.size() && caption[i] >= '0' && caption[i] <= '9'; ++i) {
    if (value < 100000000) value = value * 10 + (caption[i] - '0');
  }
  return negative ? -value : value;
}

void ComputeAngles(const VertexTable& table, AngleTable& angles) {
  const int n = table.vertexCount;
  const auto& x = table.vertexX;
  const auto& y = table.vertexY;
  // Edge k joins entries k and k + 1; both of its directions take its one arctangent.
  std::array<EdgeArctangent, kTableSize> edges;
  auto direction = [&](int from, int to) {
    return EdgeDirection(x[from], y[from], x[to], y[to], edges[std::min(from, to)]);
  };
  // A direction between coincident points keeps the value of the previous run.
  auto storeA = [&](int i, int from, int to) {
    if (auto d = direction(from, to)) angles.dirA[i] = *d;
  };
  auto storeB = [&](int i, int from, int to) {
    if (auto d = direction(from, to)) angles.dirB[i] = static_cast<float>(*d);
  };

  // The differences below measure the interior of an anticlockwise polygon. A simple clockwise
  // one, such as a triangle with a vertex dragged across the opposite edge, has its interior on
  // the other side: the differences are taken the other way. A polygon that crosses itself has no
  // such side and keeps the plain rule.
  angles.reversed = IsSimpleClockwise(table);
  auto value = [&](double d) { return AngleValue(angles.reversed ? -d : d); };

  // Vertex 0 measures from the next vertex round to the previous one, taken from the closing copy.
  storeA(0, 0, 1);
  storeB(0, n, n - 1);
  angles.captions[0] = Caption(value(double{angles.dirB[0]} - angles.dirA[0]), true);

  for (int i = 1; i <= n - 1; ++i) {
    storeA(i, i, i - 1);
    storeB(i, i, i + 1);
    angles.captions[i] = Caption(value(angles.dirA[i] - double{angles.dirB[i]}), true);
  }

  const std::int16_t total = static_cast<std::int16_t>((n - 2) * 180);
  angles.captions[kTotalCaption] = Caption(total, false);

  // The rounding error of the whole polygon lands on the last vertex, so the shown values always
  // add up to the total.
  int sum = 0;
  for (int i = 0; i <= n - 2; ++i) sum += CaptionValue(angles.captions[i]);
  angles.captions[n - 1] = Caption(CaptionValue(angles.captions[kTotalCaption]) - sum, false);
}

}  // namespace geometry

// The core's results to the last bit, which the desktop build and the WebAssembly build must
// share: the hashes below were taken from the desktop build. A change to the rules that moves
// them needs new hashes (each failure prints the one it got); a change on one target alone is
// a fault of that target's arithmetic.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "geometry/angles.h"
#include "geometry/letter_place.h"
#include "geometry/polygon.h"

namespace {

using geometry::VertexTable;

// FNV-1a over the bytes of each value.
class Hash {
 public:
  template <typename T>
  void add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) value_ = (value_ ^ b) * 1099511628211ull;
  }
  void add(const std::string& s) {
    for (char c : s) add(c);
    add('|');
  }
  std::string hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  std::uint64_t value_ = 1469598103934665603ull;
};

// SplitMix64: the same numbers from every standard library.
class Numbers {
 public:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_ = 0;
};

// The presets with every vertex moved by up to 100 whole pixels each way: simple and crossed
// figures, both ways round.
VertexTable Figure(Numbers& numbers) {
  VertexTable t;
  t.vertexCount = static_cast<std::int16_t>(3 + numbers.below(6));
  geometry::LoadPresetPolygon(t);
  for (int i = 0; i < t.vertexCount; ++i) {
    t.vertexX[i] += static_cast<float>(numbers.below(201) - 100);
    t.vertexY[i] += static_cast<float>(numbers.below(201) - 100);
  }
  t.vertexX[t.vertexCount] = t.vertexX[0];
  t.vertexY[t.vertexCount] = t.vertexY[0];
  return t;
}

constexpr int kFigures = 20000;

// Every whole-pixel step up to 900 pixels each way, the directions as doubles.
TEST(SameBits, DirectionsOfEveryPixelStep) {
  Hash hash;
  for (int dx = -900; dx <= 900; ++dx) {
    for (int dy = -900; dy <= 900; ++dy) {
      hash.add(geometry::Direction(0, 0, float(dx), float(dy)).value_or(-1.0));
    }
  }
  EXPECT_EQ(hash.hex(), "88234fee5e38c58f");
}

// Directions, shown values and orientation of moved presets.
TEST(SameBits, AnglesOfMovedFigures) {
  Numbers numbers;
  Hash hash;
  for (int f = 0; f < kFigures; ++f) {
    const VertexTable t = Figure(numbers);
    geometry::AngleTable a;
    geometry::ComputeAngles(t, a);
    for (int i = 0; i < t.vertexCount; ++i) {
      hash.add(a.dirA[i]);
      hash.add(a.dirB[i]);
      hash.add(a.captions[i]);
    }
    hash.add(a.captions[geometry::kTotalCaption]);
    hash.add(a.reversed);
  }
  EXPECT_EQ(hash.hex(), "7dd12e2f6a008578");
}

// The letters' places round the moved presets.
TEST(SameBits, LettersOfMovedFigures) {
  Numbers numbers;
  Hash hash;
  for (int f = 0; f < kFigures; ++f) {
    const VertexTable t = Figure(numbers);
    for (int i = 0; i < t.vertexCount; ++i) {
      const geometry::Corner c = geometry::PlaceLetter(
          t, i, {t.vertexX[i] - 12.0, t.vertexY[i] - 14.0}, 30, geometry::LetterBox{});
      hash.add(c.left);
      hash.add(c.top);
    }
  }
  EXPECT_EQ(hash.hex(), "6835d20f457334d8");
}

}  // namespace

#pragma once
// One row of the angle readout: the name (∠Ａ … ∠Ｈ, 合計), the value and the degree sign.

#include <array>

class QLabel;

namespace ui {

struct ReadoutRow {
  QLabel* name = nullptr;
  QLabel* value = nullptr;
  QLabel* degree = nullptr;
  // Where the value's right edge goes, in window pixels at the window's current scale; the
  // value sizes itself to its caption leftwards from there.
  int valueRightEdge = 0;
};

// A value's caption before any angle was computed for its row (the caption of the design).
inline constexpr const char* kUncomputedValue = "33";

// Rows 0..7 are the vertices Ａ..Ｈ, row 8 (kTotalRow) the total.
inline constexpr int kTotalRow = 8;

struct Readout {
  std::array<ReadoutRow, 9> rows;
};

}  // namespace ui

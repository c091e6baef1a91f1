#include "tools/straight_line.h"

#include <array>

namespace tools {
namespace {

// Palette index of each colour option: 赤, 緑, 青, 黒, 黄.
constexpr std::array<int, 5> kLineColours{12, 10, 9, 0, 14};

}  // namespace

void Option2_Click(ui::Form& form, int index) {
  if (index < 0 || index >= static_cast<int>(kLineColours.size())) return;
  ui::Gamen& g = *form.gamen;
  g.setShape(g.Shape1.left, g.Shape1.top, g.Shape1.width, false);
  form.lineColor = kLineColours[index];
}

void Check1_Click(ui::Form& form, int index) {
  if (!form.Check1[index]->isChecked()) HideSlotLine(form, index);
}

void HideSlotLine(ui::Form& form, int index) {
  ui::Gamen& g = *form.gamen;
  ui::LineObject& line = g.Line4[index];
  g.setEnds(line, kOutOfSight, line.y1, kOutOfSight, line.y2);
}

}  // namespace tools

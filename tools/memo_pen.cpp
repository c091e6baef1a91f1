#include "tools/memo_pen.h"

#include <array>

namespace tools {
namespace {

struct Pen {
  int colour;      // palette index
  int width;       // draw width in pixels
  int eraserSize;  // width of the eraser cursor's box; 0 for a pen
};

// Row i is option i. Thin pens are 3 wide, thick ones 6; the erasers paint white.
constexpr std::array<Pen, 12> kPens{{
    {12, 3, 0},    // 0 赤 thin
    {14, 3, 0},    // 1 黄 thin
    {9, 3, 0},     // 2 青 thin
    {15, 15, 15},  // 3 消しゴム thin
    {12, 6, 0},    // 4 赤 thick
    {14, 6, 0},    // 5 黄 thick
    {9, 6, 0},     // 6 青 thick
    {15, 25, 25},  // 7 消しゴム thick
    {10, 3, 0},    // 8 緑 thin
    {13, 3, 0},    // 9 紫 thin
    {10, 6, 0},    // 10 緑 thick
    {13, 6, 0},    // 11 紫 thick
}};

}  // namespace

void Option1_Click(ui::Form& form, int index) {
  if (index < 0 || index >= static_cast<int>(kPens.size())) return;
  ui::Gamen& g = *form.gamen;
  const ui::ShapeObject& cursor = g.Shape1;
  g.setShape(cursor.left, cursor.top, cursor.width, false);
  const Pen& pen = kPens[index];
  form.penColor = pen.colour;
  g.surface().setDrawWidth(pen.width);
  if (pen.eraserSize != 0) g.setShape(cursor.left, cursor.top, pen.eraserSize, true);
}

}  // namespace tools

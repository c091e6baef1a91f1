/*
 * Builds the grid by copying the first row line and first column line that the surface already
 * holds, then moving each copy to its place; showing the grid later changes visibility alone.
 */
#include "ui/grid.h"

#include "ui/drawing_surface.h"

namespace ui {
namespace {

constexpr int kRows = 26;
constexpr int kColumns = 36;
constexpr float kStep = 25;
// The rows reach just short of the surface's right edge, the columns to the last row.
constexpr float kRowLength = 840;
// 25 * 25 = 625, the y of the last row.
constexpr float kColumnLength = kStep * (kRows - 1);

}  // namespace

void CreateGridLines(DrawingSurface& surface) {
  surface.setEnds(surface.gridRows[0], 0, 0, kRowLength, 0);
  // Hidden before the loop, so that the copies start hidden too.
  surface.setVisible(surface.gridRows[0], false);
  for (int i = 1; i < kRows; ++i) {
    // Element i is the copy just pushed only if the array held exactly one line on entry.
    surface.gridRows.push_back(surface.gridRows[0]);
    surface.setEnds(surface.gridRows[i], 0, kStep * i, kRowLength, kStep * i);
  }
  surface.setEnds(surface.gridColumns[0], 0, 0, 0, kColumnLength);
  surface.setVisible(surface.gridColumns[0], false);
  for (int i = 1; i < kColumns; ++i) {
    surface.gridColumns.push_back(surface.gridColumns[0]);
    surface.setEnds(surface.gridColumns[i], kStep * i, 0, kStep * i, kColumnLength);
  }
}

void ShowGrid(DrawingSurface& surface, bool shown) {
  for (LineObject& line : surface.gridRows) surface.setVisible(line, shown);
  for (LineObject& line : surface.gridColumns) surface.setVisible(line, shown);
}

}  // namespace ui

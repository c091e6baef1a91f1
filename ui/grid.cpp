#include "ui/grid.h"

#include "ui/drawing_surface.h"

namespace ui {

void CreateGridLines(DrawingSurface& surface) {
  surface.setEnds(surface.gridRows[0], 0, 0, 840, 0);
  surface.setVisible(surface.gridRows[0], false);
  for (int i = 1; i <= 25; ++i) {
    surface.gridRows.push_back(surface.gridRows[0]);
    surface.setEnds(surface.gridRows[i], 0, 25.0f * i, 840, 25.0f * i);
  }
  surface.setEnds(surface.gridColumns[0], 0, 0, 0, 625);
  surface.setVisible(surface.gridColumns[0], false);
  for (int i = 1; i <= 35; ++i) {
    surface.gridColumns.push_back(surface.gridColumns[0]);
    surface.setEnds(surface.gridColumns[i], 25.0f * i, 0, 25.0f * i, 625);
  }
}

void ShowGrid(DrawingSurface& surface, bool shown) {
  for (LineObject& line : surface.gridRows) surface.setVisible(line, shown);
  for (LineObject& line : surface.gridColumns) surface.setVisible(line, shown);
}

}  // namespace ui

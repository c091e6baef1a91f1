#include "ui/grid.h"

#include "ui/drawing_surface.h"

namespace ui {
namespace {

void ShowAll(Window& w, bool shown) {
  for (LineObject& line : w.surface->gridRows) w.surface->setVisible(line, shown);
  for (LineObject& line : w.surface->gridColumns) w.surface->setVisible(line, shown);
}

}  // namespace

void CreateGridLines(Window& w) {
  DrawingSurface& surface = *w.surface;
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

void OnGridButtonClicked(Window& w) {
  if (!w.state.modes.grid) {
    ShowAll(w, true);
    SetBold(w.gridButton, true);
    w.state.modes.grid = true;
  } else {
    HideGrid(w);
    w.state.modes.grid = false;
  }
}

void ResetGrid(Window& w) {
  HideGrid(w);
  w.state.modes.grid = false;
}

void HideGrid(Window& w) {
  ShowAll(w, false);
  SetBold(w.gridButton, false);
}

}  // namespace ui

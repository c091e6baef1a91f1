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
  DrawingSurface& g = *w.surface;
  g.setEnds(g.gridRows[0], 0, 0, 840, 0);
  g.setVisible(g.gridRows[0], false);
  for (int i = 1; i <= 25; ++i) {
    g.gridRows.push_back(g.gridRows[0]);
    g.setEnds(g.gridRows[i], 0, 25.0f * i, 840, 25.0f * i);
  }
  g.setEnds(g.gridColumns[0], 0, 0, 0, 625);
  g.setVisible(g.gridColumns[0], false);
  for (int i = 1; i <= 35; ++i) {
    g.gridColumns.push_back(g.gridColumns[0]);
    g.setEnds(g.gridColumns[i], 25.0f * i, 0, 25.0f * i, 625);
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

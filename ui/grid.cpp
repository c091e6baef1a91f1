#include "ui/grid.h"

#include "ui/drawing_surface.h"

namespace ui {
namespace {

void ShowAll(Window& form, bool shown) {
  for (LineObject& line : form.surface->gridRows) form.surface->setVisible(line, shown);
  for (LineObject& line : form.surface->gridColumns) form.surface->setVisible(line, shown);
}

}  // namespace

void CreateGridLines(Window& form) {
  DrawingSurface& g = *form.surface;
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

void OnGridButtonClicked(Window& form) {
  if (!form.state.modes.grid) {
    ShowAll(form, true);
    SetBold(form.gridButton, true);
    form.state.modes.grid = true;
  } else {
    HideGrid(form);
    form.state.modes.grid = false;
  }
}

void ResetGrid(Window& form) {
  HideGrid(form);
  form.state.modes.grid = false;
}

void HideGrid(Window& form) {
  ShowAll(form, false);
  SetBold(form.gridButton, false);
}

}  // namespace ui

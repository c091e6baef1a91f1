#include "ui/grid.h"

namespace ui {
namespace {

void ShowAll(Form& form, bool shown) {
  for (LineObject& line : form.gamen->Line2) form.gamen->setVisible(line, shown);
  for (LineObject& line : form.gamen->Line3) form.gamen->setVisible(line, shown);
}

}  // namespace

void CreateGridLines(Form& form) {
  Gamen& g = *form.gamen;
  g.setEnds(g.Line2[0], 0, 0, 840, 0);
  g.setVisible(g.Line2[0], false);
  for (int i = 1; i <= 25; ++i) {
    g.Line2.push_back(g.Line2[0]);
    g.setEnds(g.Line2[i], 0, 25.0f * i, 840, 25.0f * i);
  }
  g.setEnds(g.Line3[0], 0, 0, 0, 625);
  g.setVisible(g.Line3[0], false);
  for (int i = 1; i <= 35; ++i) {
    g.Line3.push_back(g.Line3[0]);
    g.setEnds(g.Line3[i], 25.0f * i, 0, 25.0f * i, 625);
  }
}

void Command4_Click(Form& form) {
  if (form.gridShown == 0) {
    ShowAll(form, true);
    SetBold(form.Command4, true);
    form.gridShown = 1;
  } else {
    HideGrid(form);
    form.gridShown = 0;
  }
}

void HideGrid(Form& form) {
  ShowAll(form, false);
  SetBold(form.Command4, false);
}

}  // namespace ui

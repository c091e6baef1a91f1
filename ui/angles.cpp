#include "ui/angles.h"

#include <QCheckBox>

#include "render/angle_marks.h"
#include "ui/drawing_surface.h"
#include "ui/readout_panel.h"
#include "ui/window.h"

namespace ui {

void RefreshAngles(Window& w) {
  RecomputeAngles(w);
  PaintWedges(w);
}

void RecomputeAngles(Window& w) {
  geometry::ComputeAngles(w.vertices, w.angles);
  const int n = w.vertices.vertexCount;
  for (int i = 0; i <= n - 1; ++i) SetValueCaption(w.readout.rows[i], w.angles.captions[i]);
  SetValueCaption(w.readout.rows[kTotalRow], w.angles.captions[geometry::kTotalCaption]);
}

void PaintWedges(Window& w) {
  render::DrawAngleMarks(w.surface->bitmap(), w.vertices, w.angles);
}

void OnReadoutBoxClicked(Window& w, int index) {
  const int n = w.vertices.vertexCount;
  if (index == 0) {
    if (w.angleShown == 0) {
      for (int k = 0; k <= n - 1; ++k) ShowRow(w.readout.rows[k], true);
      RecomputeAngles(w);
      w.angleShown = 1;
    } else {
      for (int k = 0; k <= 7; ++k) ShowRow(w.readout.rows[k], false);
      w.angleShown = 0;
    }
    return;
  }
  // The total recomputes on hiding as well as on showing.
  const bool show = w.totalShown == 0;
  ShowRow(w.readout.rows[kTotalRow], show);
  RecomputeAngles(w);
  w.totalShown = show ? 1 : 0;
}

void ShowRowsForShape(Window& w) {
  const int n = w.vertices.vertexCount;
  if (w.readoutBoxes[0]->isChecked()) {
    for (int k = 0; k <= n - 1; ++k) ShowRow(w.readout.rows[k], true);
  }
  ShowRow(w.readout.rows[kTotalRow], w.readoutBoxes[1]->isChecked());
  for (int k = n; k <= 7; ++k) ShowRow(w.readout.rows[k], false);
}

}  // namespace ui

/*
 * Carries the angles from the window's state into the readout's captions and the surface's wedges,
 * and decides which rows are shown. Painting uses whatever RecomputeAngles stored last, so after a
 * vertex moves the computation has to run first.
 */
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
  geometry::ComputeAngles(w.state.vertices, w.state.angles);
  const int n = w.state.vertices.vertexCount;
  // Hidden rows get their captions too, so a row shown later by ShowRowsForShape already has its
  // value.
  for (int i = 0; i <= n - 1; ++i) SetValueCaption(w.readout.rows[i], w.state.angles.captions[i]);
  SetValueCaption(w.readout.rows[kTotalRow], w.state.angles.captions[geometry::kTotalCaption]);
}

void PaintWedges(Window& w) {
  render::DrawAngleMarks(w.surface->bitmap(), w.state.vertices, w.state.angles);
}

void RepaintWedges(Window& w) {
  w.surface->bitmap().clear();
  PaintWedges(w);
}

void OnReadoutBoxClicked(Window& w, int index) {
  const int n = w.state.vertices.vertexCount;
  if (index == 0) {
    if (!w.state.modes.angleShown) {
      for (int k = 0; k <= n - 1; ++k) ShowRow(w.readout.rows[k], true);
      RecomputeAngles(w);
      w.state.modes.angleShown = true;
    } else {
      for (int k = 0; k <= 7; ++k) ShowRow(w.readout.rows[k], false);
      w.state.modes.angleShown = false;
    }
    return;
  }
  // The total recomputes on hiding as well as on showing.
  const bool show = !w.state.modes.totalShown;
  ShowRow(w.readout.rows[kTotalRow], show);
  RecomputeAngles(w);
  w.state.modes.totalShown = show;
}

void ShowRowsForShape(Window& w) {
  const int n = w.state.vertices.vertexCount;
  // An unticked box leaves rows 0..n-1 as they are; they are not hidden here.
  if (w.readoutBoxes[0]->isChecked()) {
    for (int k = 0; k <= n - 1; ++k) ShowRow(w.readout.rows[k], true);
  }
  ShowRow(w.readout.rows[kTotalRow], w.readoutBoxes[1]->isChecked());
  // For a pentagon this hides rows 5, 6 and 7; with eight vertices the loop does nothing.
  for (int k = n; k <= 7; ++k) ShowRow(w.readout.rows[k], false);
}

}  // namespace ui

#include "tools/auxiliary_lines.h"

#include <cmath>

#include "render/palette.h"
#include "tools/straight_line.h"
#include "tools/vertex_drag.h"
#include "ui/angles.h"

namespace tools {

void Command7_Click(ui::Form& form) {
  const int n = form.vertices.vertexCount;
  if (form.auxMode == 0) {
    form.auxMode = 1;
    form.auxDragging = 0;
    form.lineMode = 0;
    ui::SetBold(form.Command5, false);
    ui::SetBold(form.Command3, false);
    ui::SetBold(form.Command7, true);
    for (int i = 0; i <= 7; ++i) {
      HideSlotLine(form, i);
      form.Check1[i]->setChecked(false);
    }
    PlaceAuxiliaryLines(form);
  } else {
    for (int i = 0; i <= n - 1; ++i) {
      HideSlotLine(form, i);
      form.Check1[i]->setChecked(false);
    }
    form.gamen->Label2[8].label->hide();
    ui::SetBold(form.Command7, false);
    form.auxMode = 0;
  }
}

void PlaceAuxiliaryLines(ui::Form& form) {
  ui::Gamen& g = *form.gamen;
  const auto& v = form.vertices;
  for (int i = 0; i <= v.vertexCount - 1; ++i) {
    g.setColour(g.Line4[i], render::PaletteColor(12));
    g.setEnds(g.Line4[i], v.vertexX[i], v.vertexY[i], form.pointPX, form.pointPY);
    form.Check1[i]->setChecked(true);
  }
  g.placeLabel(g.Label2[8], form.pointPX + 25, form.pointPY - 10);
  g.Label2[8].label->show();
}

void GrabPointP(ui::Form& form, float x, float y) {
  if (form.auxMode == 1 && form.auxDragging == 0 && std::abs(y - form.pointPY) <= kGrabDistance &&
      std::abs(x - form.pointPX) <= kGrabDistance) {
    form.auxDragging = 1;
  }
}

void DragPointPStep(ui::Form& form, float x, float y) {
  form.pointPX += x - form.lastX;
  form.pointPY += y - form.lastY;
  // Nothing is cleared: the wedges are painted again over what the surface shows.
  ui::ComputeAngles(form);
  ui::DrawAngleMarks(form);
  PlaceAuxiliaryLines(form);
}

void ReleasePointP(ui::Form& form) {
  if (form.auxDragging == 1) form.auxDragging = 0;
}

}  // namespace tools

#include "tools/auxiliary_lines.h"

#include <cmath>

#include "render/palette.h"
#include "tools/straight_line.h"
#include "tools/vertex_drag.h"
#include "ui/angles.h"

namespace tools {

void OnAuxLinesButtonClicked(ui::Window& form) {
  const int n = form.vertices.vertexCount;
  if (form.auxMode == 0) {
    form.auxMode = 1;
    form.auxDragging = 0;
    form.lineMode = 0;
    ui::SetBold(form.lineButton, false);
    ui::SetBold(form.memoButton, false);
    ui::SetBold(form.auxLinesButton, true);
    for (int i = 0; i <= 7; ++i) {
      HideSlotLine(form, i);
      form.slotBoxes[i]->setChecked(false);
    }
    PlaceAuxiliaryLines(form);
  } else {
    for (int i = 0; i <= n - 1; ++i) {
      HideSlotLine(form, i);
      form.slotBoxes[i]->setChecked(false);
    }
    form.surface->pointPLetter.label->hide();
    ui::SetBold(form.auxLinesButton, false);
    form.auxMode = 0;
  }
}

void PlaceAuxiliaryLines(ui::Window& form) {
  ui::DrawingSurface& g = *form.surface;
  const auto& v = form.vertices;
  for (int i = 0; i <= v.vertexCount - 1; ++i) {
    g.setColour(g.slotLines[i], render::PaletteColor(12));
    g.setEnds(g.slotLines[i], v.vertexX[i], v.vertexY[i], form.pointPX, form.pointPY);
    form.slotBoxes[i]->setChecked(true);
  }
  g.placeLabel(g.pointPLetter, form.pointPX + 25, form.pointPY - 10);
  g.pointPLetter.label->show();
}

void GrabPointP(ui::Window& form, float x, float y) {
  if (form.auxMode == 1 && form.auxDragging == 0 && std::abs(y - form.pointPY) <= kGrabDistance &&
      std::abs(x - form.pointPX) <= kGrabDistance) {
    form.auxDragging = 1;
  }
}

void DragPointPStep(ui::Window& form, float x, float y) {
  form.pointPX += x - form.lastX;
  form.pointPY += y - form.lastY;
  // Nothing is cleared: the wedges are painted again over what the surface shows.
  ui::RefreshAngles(form);
  PlaceAuxiliaryLines(form);
}

void ReleasePointP(ui::Window& form) {
  if (form.auxDragging == 1) form.auxDragging = 0;
}

}  // namespace tools

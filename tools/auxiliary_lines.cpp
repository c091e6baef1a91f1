#include "tools/auxiliary_lines.h"

#include <QCheckBox>
#include <cmath>

#include "render/palette.h"
#include "tools/straight_line.h"
#include "ui/angles.h"
#include "ui/drawing_surface.h"

namespace tools {

void OnAuxLinesButtonClicked(ui::Window& form) {
  const int n = form.state.vertices.vertexCount;
  if (!form.state.modes.auxLines) {
    form.state.modes.auxLines = true;
    form.state.gesture.draggingP = false;
    // The line tool ends; the memo mode stays on, only its bold goes.
    if (form.state.modes.tool == ui::Tool::Line) form.state.modes.tool = ui::Tool::None;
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
    form.state.modes.auxLines = false;
  }
}

void PlaceAuxiliaryLines(ui::Window& form) {
  ui::DrawingSurface& g = *form.surface;
  const auto& v = form.state.vertices;
  for (int i = 0; i <= v.vertexCount - 1; ++i) {
    g.setColour(g.slotLines[i], render::PaletteColor(12));
    form.state.lineSlots.lines[i] = {v.vertexX[i], v.vertexY[i], form.state.pointP.x,
                                     form.state.pointP.y};
    ui::ShowSlotLine(form, i);
    form.slotBoxes[i]->setChecked(true);
  }
  form.state.pointP.letter = {form.state.pointP.x + 25, form.state.pointP.y - 10};
  ui::ShowPointPLetter(form);
  g.pointPLetter.label->show();
}

void ResetAuxiliaryLines(ui::Window& form) {
  ui::SetBold(form.auxLinesButton, false);
  form.state.modes.auxLines = false;
  form.state.pointP.x = 400;
  form.state.pointP.y = 350;
  form.surface->pointPLetter.label->hide();
}

void GrabPointP(ui::Window& form, float x, float y, float reach) {
  if (form.state.modes.auxLines && !form.state.gesture.draggingP &&
      std::abs(y - form.state.pointP.y) <= reach && std::abs(x - form.state.pointP.x) <= reach) {
    form.state.gesture.draggingP = true;
  }
}

void DragPointPStep(ui::Window& form, float x, float y) {
  form.state.pointP.x += x - form.state.gesture.lastX;
  form.state.pointP.y += y - form.state.gesture.lastY;
  // Nothing is cleared: the wedges are painted again over what the surface shows.
  ui::RefreshAngles(form);
  PlaceAuxiliaryLines(form);
}

void ReleasePointP(ui::Window& form) {
  if (form.state.gesture.draggingP) form.state.gesture.draggingP = false;
}

}  // namespace tools

#include "tools/auxiliary_lines.h"

#include <QCheckBox>
#include <cmath>

#include "render/palette.h"
#include "tools/straight_line.h"
#include "ui/angles.h"
#include "ui/drawing_surface.h"
#include "ui/window.h"

namespace tools {

void OnAuxLinesButtonClicked(ui::Window& w) {
  const int n = w.state.vertices.vertexCount;
  if (!w.state.modes.auxLines) {
    w.state.modes.auxLines = true;
    w.state.gesture.draggingP = false;
    // The line tool ends; the memo mode stays on, only its bold goes.
    if (w.state.modes.tool == ui::Tool::Line) w.state.modes.tool = ui::Tool::None;
    ui::SetBold(w.lineButton, false);
    ui::SetBold(w.memoButton, false);
    ui::SetBold(w.auxLinesButton, true);
    for (int i = 0; i <= 7; ++i) {
      HideSlotLine(w, i);
      w.slotBoxes[i]->setChecked(false);
    }
    PlaceAuxiliaryLines(w);
  } else {
    for (int i = 0; i <= n - 1; ++i) {
      HideSlotLine(w, i);
      w.slotBoxes[i]->setChecked(false);
    }
    w.surface->pointPLetter.letter->hide();
    ui::SetBold(w.auxLinesButton, false);
    w.state.modes.auxLines = false;
  }
}

void PlaceAuxiliaryLines(ui::Window& w) {
  ui::DrawingSurface& surface = *w.surface;
  const auto& v = w.state.vertices;
  for (int i = 0; i <= v.vertexCount - 1; ++i) {
    surface.setColour(surface.slotLines[i], render::PaletteColor(12));
    w.state.lineSlots.lines[i] = {v.vertexX[i], v.vertexY[i], w.state.pointP.x, w.state.pointP.y};
    ui::ShowSlotLine(w, i);
    w.slotBoxes[i]->setChecked(true);
  }
  w.state.pointP.letter = {w.state.pointP.x + 25, w.state.pointP.y - 10};
  ui::ShowPointPLetter(w);
  surface.pointPLetter.letter->show();
}

void ResetAuxiliaryLines(ui::Window& w) {
  ui::SetBold(w.auxLinesButton, false);
  w.state.modes.auxLines = false;
  w.state.pointP.x = 400;
  w.state.pointP.y = 350;
  w.surface->pointPLetter.letter->hide();
}

void GrabPointP(ui::Window& w, float x, float y, float reach) {
  if (w.state.modes.auxLines && !w.state.gesture.draggingP &&
      std::abs(y - w.state.pointP.y) <= reach && std::abs(x - w.state.pointP.x) <= reach) {
    w.state.gesture.draggingP = true;
  }
}

void DragPointPStep(ui::Window& w, float x, float y) {
  w.state.pointP.x += x - w.state.gesture.lastX;
  w.state.pointP.y += y - w.state.gesture.lastY;
  // Nothing is cleared: the wedges are painted again over what the surface shows.
  ui::RefreshAngles(w);
  PlaceAuxiliaryLines(w);
}

void ReleasePointP(ui::Window& w) {
  if (w.state.gesture.draggingP) w.state.gesture.draggingP = false;
}

}  // namespace tools

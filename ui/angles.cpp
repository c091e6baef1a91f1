#include "ui/angles.h"

#include "render/angle_marks.h"
#include "ui/readout_panel.h"

namespace ui {

void ComputeAngles(Form& form) {
  geometry::ComputeAngles(form.vertices, form.angles);
  const int n = form.vertices.vertexCount;
  for (int i = 0; i <= n - 1; ++i) SetValueCaption(form.Label5[i], form.angles.captions[i]);
  SetValueCaption(form.Label5[geometry::kTotalCaption],
                  form.angles.captions[geometry::kTotalCaption]);
}

void DrawAngleMarks(Form& form) {
  render::DrawAngleMarks(form.gamen->surface(), form.vertices, form.angles);
}

}  // namespace ui

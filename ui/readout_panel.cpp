#include "ui/readout_panel.h"

#include "ui/angles.h"

namespace ui {
namespace {

void ShowRow(Form& form, int k, bool shown) {
  form.Label3[k]->setVisible(shown);
  form.Label5[k]->setVisible(shown);
  form.Label6[k]->setVisible(shown);
}

}  // namespace

void Check2_Click(Form& form, int index) {
  const int n = form.vertices.vertexCount;
  if (index == 0) {
    if (form.angleShown == 0) {
      for (int k = 0; k <= n - 1; ++k) ShowRow(form, k, true);
      ComputeAngles(form);
      form.angleShown = 1;
    } else {
      for (int k = 0; k <= 7; ++k) ShowRow(form, k, false);
      form.angleShown = 0;
    }
    return;
  }
  // The total recomputes on hiding as well as on showing.
  const bool show = form.totalShown == 0;
  ShowRow(form, kTotalRow, show);
  ComputeAngles(form);
  form.totalShown = show ? 1 : 0;
}

void ShowRowsForShape(Form& form) {
  const int n = form.vertices.vertexCount;
  if (form.Check2[0]->isChecked()) {
    for (int k = 0; k <= n - 1; ++k) ShowRow(form, k, true);
  }
  ShowRow(form, kTotalRow, form.Check2[1]->isChecked());
  for (int k = n; k <= 7; ++k) ShowRow(form, k, false);
}

void SetValueCaption(QLabel* label, const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  if (label->text() == text) return;  // laying out a large label's text costs more than a drag step
  const int right = label->property("rightEdge").toInt();
  label->setText(text);
  // A screen reader reads the row as a whole: "∠Ａ 98°".
  label->setAccessibleName(label->property("rowName").toString() + ' ' + text.trimmed() + "°");
  // The label's own size hint would lay the text out again; its advance and the font's height
  // give the same box for one line of digits.
  const QMargins margins = label->contentsMargins();
  const int width = label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() +
                    margins.left() + margins.right();
  const int height =
      label->fontMetrics().height() + 2 * label->margin() + margins.top() + margins.bottom();
  label->setGeometry(right - width, label->y(), width, height);
}

}  // namespace ui

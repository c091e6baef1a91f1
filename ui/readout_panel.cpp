#include "ui/readout_panel.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <climits>
#include <utility>

#include "ui/angles.h"

namespace ui {
namespace {

void ShowRow(Form& form, int k, bool shown) {
  form.Label3[k]->setVisible(shown);
  form.Label5[k]->setVisible(shown);
  form.Label6[k]->setVisible(shown);
}

const QLabel* NameOf(const QLabel& value) {
  return qobject_cast<const QLabel*>(value.property("nameLabel").value<QObject*>());
}

// How wide the caption's ink part is in a font: a leading blank has none.
int InkAdvance(const QFontMetrics& metrics, const QString& text, int* whole) {
  *whole = metrics.horizontalAdvance(text);
  return *whole - (text.startsWith(u' ') ? metrics.horizontalAdvance(u' ') : 0);
}

// How a caption sits in a value font: the stretch at which its digits fit their room (100 when
// they fit as they are), and the whole caption's advance and the line's height there.
struct Fit {
  int stretch;
  int advance;
  int height;
};

Fit Measure(const QFont& unnarrowed, const QString& text, int room) {
  int advance = 0;
  const QFontMetrics metrics(unnarrowed);
  const int natural = InkAdvance(metrics, text, &advance);
  if (natural <= room) return {100, advance, metrics.height()};
  // Advances are rounded at each stretch; step down until the digits really fit.
  int stretch = std::clamp(100 * room / std::max(1, natural), 1, 100);
  for (QFont font = unnarrowed;; --stretch) {
    font.setStretch(stretch);
    if (InkAdvance(QFontMetrics(font), text, &advance) <= room || stretch == 1) break;
  }
  return {stretch, advance, metrics.height()};
}

// Measuring a caption lays its text out; a drag shows the same few captions again and again, so
// each caption is measured once per font and room.
Fit FitOf(const QFont& font, const QString& text, int room) {
  static QFont measured;
  static QHash<std::pair<QString, int>, Fit> fits;
  QFont unnarrowed = font;
  unnarrowed.setStretch(QFont::Unstretched);
  if (unnarrowed != measured || fits.size() > 4096) {
    measured = unnarrowed;
    fits.clear();
  }
  const std::pair<QString, int> key(text, room);
  auto it = fits.constFind(key);
  if (it == fits.constEnd()) it = fits.insert(key, Measure(unnarrowed, text, room));
  return *it;
}

void Place(QLabel& label, const QLabel* name) {
  const QString text = label.text();
  const int right = label.property("rightEdge").toInt();
  // A hair of the panel's green between the name and the first digit.
  const int gap = std::max(1, label.font().pixelSize() / 24);
  const int room = name != nullptr ? right - (name->x() + name->width()) - gap : INT_MAX;

  const Fit fit = FitOf(label.font(), text, room);
  const int stretch = label.font().stretch() == QFont::AnyStretch ? 100 : label.font().stretch();
  if (fit.stretch != stretch) {
    QFont font = label.font();
    font.setStretch(fit.stretch);
    label.setFont(font);
  }
  // The label's own size hint would lay the text out again; the measured advance and height give
  // the same box for one line of digits.
  const QMargins margins = label.contentsMargins();
  const int width = fit.advance + 2 * label.margin() + margins.left() + margins.right();
  const int height = fit.height + 2 * label.margin() + margins.top() + margins.bottom();
  label.setGeometry(right - width, label.y(), width, height);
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
  label->setText(text);
  const QLabel* name = NameOf(*label);
  // A screen reader reads the row as a whole: "∠Ａ 98°".
  label->setAccessibleName((name != nullptr ? name->text() : QString()) + ' ' + text.trimmed() +
                           "°");
  Place(*label, name);
}

void PlaceValue(QLabel* label) {
  Place(*label, NameOf(*label));
}

}  // namespace ui

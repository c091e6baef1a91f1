#include "ui/readout_panel.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <algorithm>
#include <utility>

namespace ui {
namespace {

// How far the caption's ink reaches left of its end in a font: a leading blank has none, and the
// first character's ink starts by its left bearing into its advance.
int InkAdvance(const QFontMetrics& metrics, const QString& text, int* whole) {
  *whole = metrics.horizontalAdvance(text);
  const bool blank = text.startsWith(u' ');
  const int lead = blank ? metrics.horizontalAdvance(u' ') : 0;
  const int first = blank ? 1 : 0;
  const int bearing = first < text.size() ? std::max(0, metrics.leftBearing(text[first])) : 0;
  return *whole - lead - bearing;
}

// Where a name's ink ends, in the window: a left-aligned label's text from its contents' left.
int InkRight(const QLabel& name) {
  // Keyed by the whole font: its key leaves out the fallback faces, which decide the ink here.
  static QHash<std::pair<QString, QFont>, int> rights;
  const std::pair<QString, QFont> key(name.text(), name.font());
  auto it = rights.constFind(key);
  if (it == rights.constEnd()) {
    if (rights.size() > 256) rights.clear();
    it = rights.insert(key, QFontMetrics(name.font()).boundingRect(name.text()).right() + 1);
  }
  return name.x() + name.contentsRect().left() + *it;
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

void Place(QLabel& label, const QLabel* name, int right) {
  const QString text = label.text();
  // A clear stroke of the panel's green between the name and the first digit, so that a value
  // such as "-118" never reads as part of its name.
  const int gap = std::max(1, label.font().pixelSize() / 8);
  const int room = right - InkRight(*name) - gap;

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

// How far above the baseline the text's ink reaches (negative), in a font: the digits' cap
// height as the face draws them. Measured once per font and text, as a drag changes the values
// again and again.
int InkTopOf(const QFont& font, const QString& text) {
  static QHash<std::pair<QString, QFont>, int> tops;
  const std::pair<QString, QFont> key(text, font);
  auto it = tops.constFind(key);
  if (it == tops.constEnd()) {
    if (tops.size() > 256) tops.clear();
    it = tops.insert(key, QFontMetrics(font).tightBoundingRect(text).top());
  }
  return *it;
}

// The degree sign's ink starts at the cap height of its own value's digits: beside their tops,
// never as high as the row above's baseline, where it would read as a decimal point. The sign's
// own line may start above its ink; its label moves so that the ink lands there.
void PlaceDegree(ReadoutRow& row) {
  QLabel& value = *row.value;
  QLabel& degree = *row.degree;
  const QFontMetrics digits(value.font());
  const int digitsTop = value.y() + value.contentsMargins().top() + value.margin() +
                        (value.height() - digits.height()) / 2 + digits.ascent() +
                        InkTopOf(value.font(), QStringLiteral("0123456789"));
  const QFontMetrics sign(degree.font());
  const int inkBelowLabelTop = degree.contentsMargins().top() + degree.margin() + sign.ascent() +
                               InkTopOf(degree.font(), degree.text());
  degree.move(degree.x(), digitsTop - inkBelowLabelTop);
}

}  // namespace

void ShowRow(ReadoutRow& row, bool shown) {
  row.name->setVisible(shown);
  row.value->setVisible(shown);
  row.degree->setVisible(shown);
}

void SetValueCaption(ReadoutRow& row, const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  QLabel* label = row.value;
  if (label->text() == text) return;  // laying out a large label's text costs more than a drag step
  label->setText(text);
  // A screen reader reads the row as a whole: "∠Ａ 98°".
  label->setAccessibleName(row.name->text() + ' ' + text.trimmed() + "°");
  Place(*label, row.name, row.valueRightEdge);
  PlaceDegree(row);
}

void PlaceValue(ReadoutRow& row) {
  Place(*row.value, row.name, row.valueRightEdge);
  PlaceDegree(row);
}

}  // namespace ui

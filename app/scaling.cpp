#include "app/scaling.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/drawing_surface.h"
#include "ui/readout_panel.h"
#include "ui/readout_row.h"

namespace app {
namespace {

int Scaled(double v, double scale) {
  return static_cast<int>(std::lround(v * scale));
}

void ScaleFont(QWidget* w, int pixelSize, double scale) {
  QFont font = w->font();
  font.setPixelSize(std::max(1, Scaled(pixelSize, scale)));
  w->setFont(font);
}

// The buttons and the shape list have room round their captions; the boxes and options are cut
// to the width of theirs.
bool IsCaption(const QWidget* w) {
  return qobject_cast<const QPushButton*>(w) != nullptr ||
         qobject_cast<const QComboBox*>(w) != nullptr || w->property(kGrowsWithCaptions).toBool();
}

}  // namespace

void ScaleCaptions(const RememberedLayout& layout, double scale) {
  for (const RememberedLayout::Font& f : layout.fonts) {
    if (f.widget != nullptr && IsCaption(f.widget)) {
      ScaleFont(f.widget, f.pixelSize, scale * layout.captionScale);
    }
  }
}

QString LayoutStyleSheet(double scale) {
  // The boxes and options are small; their captions stay close to the indicator so they fit.
  const QString spacing = QStringLiteral("QCheckBox, QRadioButton { spacing: %1px; }")
                              .arg(std::max(1, Scaled(2, scale)));
  if (scale == 1) return spacing;
  return spacing + QStringLiteral(
                       "QCheckBox::indicator, QRadioButton::indicator"
                       " { width: %1px; height: %1px; }")
                       .arg(std::max(7, Scaled(13, scale)));
}

RememberedLayout RememberLayout(QWidget& window, const ui::Readout& readout) {
  RememberedLayout layout;
  const auto isValue = [&readout](const QWidget* w) {
    return std::any_of(readout.rows.begin(), readout.rows.end(),
                       [w](const ui::ReadoutRow& row) { return row.value == w; });
  };
  for (QWidget* w : window.findChildren<QWidget*>()) {
    layout.fonts.push_back({w, w->font().pixelSize()});
    if (w->parentWidget() != &window) continue;
    // Labels size themselves to their text, again in each scaled font; the readout's values are
    // placed by the readout against their right edges instead.
    const bool sizesItself = qobject_cast<const QLabel*>(w) != nullptr && !isValue(w);
    layout.places.push_back({w, w->geometry(), sizesItself});
  }
  for (std::size_t k = 0; k < readout.rows.size(); ++k) {
    layout.valueRightEdges[k] = readout.rows[k].valueRightEdge;
  }
  return layout;
}

QPoint SurfaceCorner(double scale, QPoint offset) {
  return offset + QPoint(Scaled(kSurfaceOrigin.x(), scale), Scaled(kSurfaceOrigin.y(), scale));
}

double FitScale(QSize area) {
  return std::min(double(area.width()) / kLayoutSize.width(),
                  double(area.height()) / kLayoutSize.height());
}

QPoint LetterboxOffset(QSize area, double scale) {
  return {Scaled((area.width() - kLayoutSize.width() * scale) / 2, 1),
          Scaled((area.height() - kLayoutSize.height() * scale) / 2, 1)};
}

QRect OpeningGeometry(QRect available, QMargins frame) {
  const QSize room = available.marginsRemoved(frame).size();
  const double scale = std::min(1.0, FitScale(room));
  // Rounded down, so that a fitted window never overhangs the area by a pixel.
  // (The small allowance keeps a size that is exact in theory from losing a pixel to rounding.)
  const auto down = [scale](int v) { return std::max(1, int(std::floor(v * scale + 1e-6))); };
  const QSize size(down(kLayoutSize.width()), down(kLayoutSize.height()));
  const QSize outer = size.grownBy(frame);
  const QPoint corner = available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                                     (available.height() - outer.height()) / 2);
  return QRect(corner + QPoint(frame.left(), frame.top()), size);
}

void FitToScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  QMargins frame =
      window.windowHandle() != nullptr ? window.windowHandle()->frameMargins() : QMargins();
  if (frame.isNull()) frame = kAssumedFrame;
  const QRect available = screen->availableGeometry();
  const QRect fitted = OpeningGeometry(available, frame);
  window.setMinimumSize(window.minimumSize().boundedTo(fitted.size()));
  if (fitted.size() == kLayoutSize) return;  // fits as laid out: placed as usual
  window.resize(fitted.size());
  // move() places the frame's corner; the window manager adds the frame below and right of it.
  window.move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

void ApplyScale(QWidget& window, const RememberedLayout& layout, ui::DrawingSurface& surface,
                ui::Readout& readout, double scale, QPoint offset) {
  window.setStyleSheet(LayoutStyleSheet(scale));
  for (const RememberedLayout::Font& f : layout.fonts) {
    if (f.widget == nullptr) continue;
    ScaleFont(f.widget, f.pixelSize, IsCaption(f.widget) ? scale * layout.captionScale : scale);
  }
  // The letters' looks take their size in the new font before the surface places the letters,
  // which keeps each one whole on the board by that size.
  for (QLabel* letter : surface.findChildren<QLabel*>()) letter->adjustSize();
  surface.setScale(scale);

  for (const RememberedLayout::Place& place : layout.places) {
    QWidget* w = place.widget;
    const QRect& r = place.rect;
    const QPoint topLeft = offset + QPoint(Scaled(r.x(), scale), Scaled(r.y(), scale));
    if (w == &surface) {
      w->move(topLeft);
      continue;
    }
    if (place.sizesItself) {
      w->adjustSize();
      w->move(topLeft);
      continue;
    }
    w->setGeometry(QRect(topLeft, QSize(Scaled(r.width(), scale), Scaled(r.height(), scale))));
    for (std::size_t k = 0; k < readout.rows.size(); ++k) {
      ui::ReadoutRow& row = readout.rows[k];
      if (row.value != w) continue;
      // Values keep their right edge against the degree sign; they size themselves to their text.
      row.valueRightEdge = offset.x() + Scaled(layout.valueRightEdges[k], scale);
    }
  }
  // Once names, values and signs stand at their scaled places: each value against its name, and
  // its sign at the height of its digits.
  for (ui::ReadoutRow& row : readout.rows) ui::PlaceValue(row);
}

}  // namespace app

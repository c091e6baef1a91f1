#include "app/scaling.h"

#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/gamen.h"
#include "ui/readout_panel.h"

namespace app {
namespace {

constexpr const char* kLayoutRect = "layoutRect";
constexpr const char* kLayoutFontPx = "layoutFontPx";
constexpr const char* kLayoutRightEdge = "layoutRightEdge";

int Scaled(double v, double scale) {
  return static_cast<int>(std::lround(v * scale));
}

void ScaleFont(QWidget* w, double scale) {
  const QVariant px = w->property(kLayoutFontPx);
  if (!px.isValid()) return;
  QFont font = w->font();
  font.setPixelSize(std::max(1, Scaled(px.toInt(), scale)));
  w->setFont(font);
}

// Labels that size themselves to their text do so again in their scaled font.
bool SizesItself(const QWidget* w) {
  const auto* label = qobject_cast<const QLabel*>(w);
  return label != nullptr && label->property(kLayoutRightEdge).isValid() == false &&
         label->property("sizesItself").toBool();
}

}  // namespace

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

void RememberLayout(QWidget& window) {
  for (QWidget* w : window.findChildren<QWidget*>()) {
    w->setProperty(kLayoutFontPx, w->font().pixelSize());
    if (w->parentWidget() == &window) w->setProperty(kLayoutRect, w->geometry());
    if (w->property("rightEdge").isValid()) {
      w->setProperty(kLayoutRightEdge, w->property("rightEdge"));
    }
  }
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
  if (fitted.size() == kLayoutSize) return;  // fits as laid out: placed as usual
  window.resize(fitted.size());
  // move() places the frame's corner; the window manager adds the frame below and right of it.
  window.move(fitted.topLeft() - QPoint(frame.left(), frame.top()));
}

void ApplyScale(QWidget& window, ui::Gamen& gamen, double scale, QPoint offset) {
  window.setStyleSheet(LayoutStyleSheet(scale));
  for (QWidget* w : window.findChildren<QWidget*>()) ScaleFont(w, scale);
  gamen.setScale(scale);

  for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QVariant layout = w->property(kLayoutRect);
    if (!layout.isValid()) continue;
    const QRect r = layout.toRect();
    const QPoint topLeft = offset + QPoint(Scaled(r.x(), scale), Scaled(r.y(), scale));
    if (w == &gamen) {
      w->move(topLeft);
      continue;
    }
    if (SizesItself(w)) {
      w->adjustSize();
      w->move(topLeft);
      continue;
    }
    w->setGeometry(QRect(topLeft, QSize(Scaled(r.width(), scale), Scaled(r.height(), scale))));
    const QVariant right = w->property(kLayoutRightEdge);
    if (right.isValid()) {
      // Values keep their right edge against the degree sign; they size themselves to their text.
      w->setProperty("rightEdge", offset.x() + Scaled(right.toInt(), scale));
      ui::PlaceValue(static_cast<QLabel*>(w));  // after its name, which comes first
    }
  }
  for (QLabel* letter : gamen.findChildren<QLabel*>()) letter->adjustSize();
}

}  // namespace app

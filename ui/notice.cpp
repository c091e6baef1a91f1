#include "ui/notice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/drawing_surface.h"

namespace ui {
namespace {

// In surface pixels: the room round the text, the gap to the board's edge, and how far round a
// vertex its wedge and letter reach.
constexpr int kPadding = 12;
constexpr int kMargin = 10;
constexpr int kVertexReach = 30;
constexpr int kCornerRadius = 6;
const QColor kBackground(32, 32, 32, 235);
const QColor kText(255, 255, 255);

bool IsModifierOnly(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
      return true;
    default:
      return false;
  }
}

// A notification to the screen reader, named by its text (the accessible name).
QAccessibleInterface* NoticeAccessible(const QString&, QObject* object) {
  auto* notice = dynamic_cast<Notice*>(object);
  return notice != nullptr ? new QAccessibleWidget(notice, QAccessible::Notification) : nullptr;
}

int Scaled(int surfacePixels, double scale) {
  return std::max(1, int(std::lround(surfacePixels * scale)));
}

// How many things of the lesson the rectangle (widget pixels) covers.
int Covered(const DrawingSurface& surface, const QRect& rect) {
  const double scale = surface.scale();
  int covered = 0;
  for (const PlacedLetter& placed : surface.letters) {
    if (placed.letter != nullptr && !placed.letter->isHidden() &&
        placed.letter->geometry().intersects(rect)) {
      ++covered;
    }
  }
  if (surface.pointPLetter.letter != nullptr && !surface.pointPLetter.letter->isHidden() &&
      surface.pointPLetter.letter->geometry().intersects(rect)) {
    ++covered;
  }
  const int reach = Scaled(kVertexReach, scale);
  for (const LineObject& edge : surface.edges) {
    if (!edge.visible) continue;
    const QPoint vertex(int(std::lround(double(edge.x1) * scale)),
                        int(std::lround(double(edge.y1) * scale)));
    if (rect.adjusted(-reach, -reach, reach, reach).contains(vertex)) ++covered;
  }
  // The printed name and the proof's sum, which the class reads from the back.
  for (const QWidget* line : {static_cast<const QWidget*>(surface.nameLabel),
                              static_cast<const QWidget*>(surface.proofLine)}) {
    if (line != nullptr && !line->isHidden() && line->geometry().intersects(rect)) ++covered;
  }
  return covered;
}

}  // namespace

Notice::Notice(DrawingSurface& surface, const QFont& font)
    : QWidget(&surface), surface_(surface), font_(font) {
  static const bool installed = [] {
    QAccessible::installFactory(NoticeAccessible);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("notice"));
  // The board under it keeps the pointer, and the keys stay where they are.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { dismiss(); });
  surface_.installEventFilter(this);  // its size follows the window's scale
  hide();
}

Notice::~Notice() {
  watchForActions(false);
}

void Notice::tell(const QString& text, int ms) {
  text_ = text;
  setAccessibleName(text);
  // Shown anew, so that the screen reader takes a second notice as it took the first.
  hide();
  place();
  show();
  raise();
  update();
  timer_.start(ms);
  watchForActions(true);
}

void Notice::dismiss() {
  timer_.stop();
  watchForActions(false);
  hide();
}

void Notice::watchForActions(bool on) {
  if (on == watching_ || qApp == nullptr) return;
  watching_ = on;
  if (on) {
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
  }
}

bool Notice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &surface_ && event->type() == QEvent::Resize && !isHidden()) place();
  if (!watching_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      dismiss();
      break;
    case QEvent::KeyPress:
      if (!IsModifierOnly(static_cast<const QKeyEvent&>(*event))) dismiss();
      break;
    default:
      break;
  }
  return false;
}

void Notice::place() {
  const double scale = surface_.scale();
  QFont font = font_;
  font.setPixelSize(Scaled(font_.pixelSize() > 0 ? font_.pixelSize() : 16, scale));
  setFont(font);
  const QFontMetrics metrics(font);
  const int margin = Scaled(kMargin, scale);
  const int padding = Scaled(kPadding, scale);
  // One line where it fits the board, else as many as it takes: a notice is never cut short.
  const int room = std::max(1, surface_.width() - 2 * margin - 2 * padding);
  const QRect text =
      metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::AlignCenter | Qt::TextWordWrap, text_);
  const int width = text.width() + 2 * padding;
  const int height = text.height() + padding;
  const int left = (surface_.width() - width) / 2;
  const QRect foot(left, surface_.height() - margin - height, width, height);
  const QRect head(left, margin, width, height);
  const int underFoot = Covered(surface_, foot);
  setGeometry(underFoot == 0 || underFoot <= Covered(surface_, head) ? foot : head);
}

void Notice::paintEvent(QPaintEvent*) {
  // A picture of the board shows the board alone: what lies under the notice shows through.
  if (surface_.paintsBoardOnly()) return;
  const double scale = surface_.scale();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kBackground);
  const double radius = kCornerRadius * scale;
  p.drawRoundedRect(QRectF(rect()), radius, radius);
  p.setPen(kText);
  p.setFont(font());
  const int padding = Scaled(kPadding, scale);
  p.drawText(rect().adjusted(padding, 0, -padding, 0), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace ui

#include "ui/drawing_surface.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/letter_place.h"
#include "render/projector_look.h"
#include "render/tile_hashes.h"
#include "ui/proof_overlay.h"

namespace ui {
namespace {

const QRect kBitmap(0, 0, render::Surface::kWidth, render::Surface::kHeight);

// Widget positions are ints; a letter dragged millions of pixels away only has to stay unseen.
int ToWidgetPixel(float v) {
  if (!std::isfinite(v)) return -100000;
  return static_cast<int>(std::lround(std::clamp(v, -100000.0f, 100000.0f)));
}

// A line is stroked whole, however little of the surface a repaint covers: its pixels then
// depend on the line alone, and the repaint's clip only chooses which of them are copied. Cut to
// the repaint's rectangle, a line would start at a different place in each repaint and pick
// other pixels where it is rasterised, so the screen would depend on the repaints before. Only
// its part on the surface and a margin around it is stroked, the same part every time, so that
// a vertex dragged far off costs no more than one on the surface.
void PaintLine(QPainter& p, const LineObject& line) {
  if (!line.visible) return;
  const double pad = line.width + 2.0;
  const QRectF surface(0, 0, render::Surface::kWidth, render::Surface::kHeight);
  auto clipped =
      ClipSegment(line.x1, line.y1, line.x2, line.y2, surface.adjusted(-pad, -pad, pad, pad));
  if (!clipped) return;
  p.setPen(OverlayPen(line));
  p.drawLine(*clipped);
}

}  // namespace

DrawingSurface::DrawingSurface(QWidget* parent, render::Canvas& canvas)
    : QWidget(parent), canvas_(canvas), shownTiles_(canvas.bitmap().image()) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the paint covers every pixel
  setMouseTracking(true);                 // the eraser cursor follows the pointer without a button
  setAttribute(Qt::WA_AcceptTouchEvents);
  setFixedSize(render::Surface::kWidth, render::Surface::kHeight);
  // The frame that shows a redraw left for later: most steps move an edge as well, which asks
  // for one already.
  canvas_.setRedrawLeftHandler([this] { update(QRect(0, 0, 1, 1)); });
}

TouchGestures::Reactions DrawingSurface::touchReactions() {
  return {
      [this](QPointF at, PointerButton button) {
        if (handlers_.down) handlers_.down(toSurface(at, button));
      },
      [this](QPointF at) {
        if (handlers_.move) handlers_.move(toSurface(at, PointerButton::None));
        setPointerOver(rect().contains(at.toPoint()));
      },
      [this](QPointF at, bool lifted) {
        if (handlers_.up) handlers_.up(toSurface(at, PointerButton::Left));
        if (lifted) setPointerOver(false);  // a lifted finger points nowhere
      },
      [this] {
        if (handlers_.callOff) handlers_.callOff();
      },
      [this](int fingers) {
        if (handlers_.tap) handlers_.tap(fingers);
      },
      [this](QPointF at) {
        if (!handlers_.down) return;
        handlers_.down(toSurface(at, PointerButton::Right));
        flushSurface();
      },
  };
}

void DrawingSurface::setEnds(LineObject& line, float x1, float y1, float x2, float y2) {
  // The auxiliary lines are all set again on every drag step; most of them stay where they are.
  if (line.x1 == x1 && line.y1 == y1 && line.x2 == x2 && line.y2 == y2) return;
  invalidate(line);
  line.x1 = x1, line.y1 = y1, line.x2 = x2, line.y2 = y2;
  invalidate(line);
}

void DrawingSurface::setVisible(LineObject& line, bool visible) {
  if (line.visible == visible) return;
  invalidate(line);
  line.visible = visible;
  invalidate(line);
}

void DrawingSurface::setColour(LineObject& line, QRgb colour) {
  if (line.colour == colour) return;
  line.colour = colour;
  invalidate(line);
}

void DrawingSurface::placeEraserCursor(float left, float top, int width, bool visible) {
  // Placed again on every move of the pointer; most moves of a drag leave it as it was.
  if (eraserCursor.left == left && eraserCursor.top == top && eraserCursor.width == width &&
      eraserCursor.visible == visible) {
    return;
  }
  invalidateEraserCursor();
  eraserCursor.left = left, eraserCursor.top = top, eraserCursor.width = width,
  eraserCursor.visible = visible;
  invalidateEraserCursor();
}

void DrawingSurface::hideEraserCursor() {
  placeEraserCursor(eraserCursor.left, eraserCursor.top, eraserCursor.width, false);
}

void DrawingSurface::showPickMark(bool shown, float x, float y) {
  if (pickMark_.shown == shown && (!shown || (pickMark_.x == x && pickMark_.y == y))) return;
  invalidatePickMark();
  pickMark_ = {shown, x, y};
  invalidatePickMark();
}

void DrawingSurface::invalidatePickMark() {
  if (!pickMark_.shown) return;
  const float reach = kPickMarkRadius + 4;
  const QRectF box(pickMark_.x - reach, pickMark_.y - reach, 2 * reach, 2 * reach);
  const QRectF area = box.intersected(QRectF(kBitmap));
  if (!area.isEmpty()) updateSurfaceArea(area.toAlignedRect());
}

void DrawingSurface::placeLetter(PlacedLetter& placed, float left, float top) {
  placed.left = left;
  placed.top = top;
  // A letter whose place lies beyond the board's edge (its vertex near the edge or dragged off
  // it) is shown where it is nearest to that place and still whole: every vertex keeps its name.
  // The tools catch a vertex beyond the board by its letter there (tools/vertex_drag.h), by the
  // same rule.
  const QSize box = placed.letter->size();
  const geometry::Corner shown = geometry::LetterOnBoard(
      {double(ToWidgetPixel(float(left * scale_))), double(ToWidgetPixel(float(top * scale_)))},
      {double(box.width()), double(box.height())}, {double(width()), double(height())});
  placed.letter->moveTo({int(shown.left), int(shown.top)});
}

void DrawingSurface::setProof(board::ProofView proof) {
  if (proof == proof_) return;
  const QRectF bounds(kBitmap);
  const QRectF before = ProofArea(proof_, bounds);
  proof_ = std::move(proof);
  const QRectF after = ProofArea(proof_, bounds);
  if (!before.isEmpty()) updateSurfaceArea(QRegion(before.toAlignedRect()));
  if (!after.isEmpty()) updateSurfaceArea(QRegion(after.toAlignedRect()));
}

LetterObject* DrawingSurface::makeLetter(QLabel* look) {
  letters_.push_back(std::make_unique<LetterObject>(*this, look));
  return letters_.back().get();
}

void DrawingSurface::setScale(double scale) {
  scale_ = scale;
  touch_.setScale(scale);
  setFixedSize(int(std::lround(render::Surface::kWidth * scale)),
               int(std::lround(render::Surface::kHeight * scale)));
  for (PlacedLetter& placed : letters) {
    if (placed.letter != nullptr) placeLetter(placed, placed.left, placed.top);
  }
  if (nameLabel != nullptr) {
    nameLabel->move(int(std::lround(kNameLabelPlace.x() * scale)),
                    int(std::lround(kNameLabelPlace.y() * scale)));
  }
  placeProofLine(proofLineCorner_);
  update();
}

void DrawingSurface::placeProofLine(board::LineCorner corner) {
  proofLineCorner_ = corner;
  if (proofLine == nullptr) return;
  // From the board's painted edges: the bitmap's last row and column at this scale.
  const int margin = int(std::lround(board::kLineMargin * scale_));
  const int right = int(std::floor(render::Surface::kWidth * scale_)) - margin;
  const int bottom = int(std::floor(render::Surface::kHeight * scale_)) - margin;
  const QSize size = proofLine->size();
  const int left = corner == board::LineCorner::BottomLeft ? margin : right - size.width();
  const int top = corner == board::LineCorner::TopRight ? margin : bottom - size.height();
  proofLine->move(left, top);
}

QRect DrawingSurface::toWidget(const QRect& r) const {
  if (scale_ == 1) return r;
  const QRectF scaled(r.x() * scale_, r.y() * scale_, r.width() * scale_, r.height() * scale_);
  return scaled.toAlignedRect();
}

void DrawingSurface::updateSurfaceArea(const QRegion& surfaceArea) {
  if (scale_ == 1) {
    update(surfaceArea);
    return;
  }
  QRegion widgetArea;
  for (const QRect& r : surfaceArea) widgetArea += toWidget(r);
  update(widgetArea);
}

void DrawingSurface::flushSurface() {
  render::Surface& surface = canvas_.bitmap();
  const QRegion dirty = surface.takeDirty();
  if (dirty.isEmpty()) return;
  // A drag step clears and redraws every wedge, but most of them come back as they were: send
  // the screen only the tiles that differ from what it shows.
  const QImage& image = surface.image();
  const std::vector<QRect> rects = shownTiles_.takeChanged(image, dirty);
  if (rects.empty()) return;
  if (projector_) {
    for (const QRect& r : rects) shade(image, r);
  }
  QRegion area;
  area.setRects(rects.data(), int(rects.size()));
  updateSurfaceArea(area);
}

LineObject DrawingSurface::asPainted(const LineObject& line) const {
  if (!projector_) return line;
  LineObject thicker = line;
  thicker.width = line.width + line.width / 2;  // 4 -> 6; hair lines stay as they are
  return thicker;
}

void DrawingSurface::shade(const QImage& board, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(board.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(shaded_.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) to[x] = render::ProjectorShade(from[x]);
  }
}

void DrawingSurface::setProjector(bool on) {
  if (on == projector_) return;
  flushSurface();  // the screen is told the whole bitmap before it is shaded
  projector_ = on;
  if (on) {
    const QImage& board = canvas_.bitmap().image();
    shaded_ = QImage(board.size(), board.format());
    shade(board, kBitmap);
  } else {
    shaded_ = QImage();
  }
  update();
}

void DrawingSurface::invalidate(const LineObject& line) {
  const QRegion area = CoveredArea(asPainted(line), kBitmap);
  if (!area.isEmpty()) updateSurfaceArea(area);
}

void DrawingSurface::invalidateEraserCursor() {
  if (!eraserCursor.visible) return;
  const QRectF box(eraserCursor.left, eraserCursor.top, eraserCursor.width, eraserCursor.height);
  const QRectF area = box.adjusted(-2, -2, 2, 2).intersected(QRectF(kBitmap));
  if (!area.isEmpty()) updateSurfaceArea(area.toAlignedRect());
}

void DrawingSurface::setPointerOver(bool over) {
  if (pointerOver_ == over) return;
  pointerOver_ = over;
  invalidateEraserCursor();
}

DrawingSurface::BoardOnly::BoardOnly(DrawingSurface& surface)
    : surface_(surface), was_(surface.boardOnly_) {
  surface_.boardOnly_ = true;
}

DrawingSurface::BoardOnly::~BoardOnly() {
  surface_.boardOnly_ = was_;
  // A repaint of the screen meanwhile left the ring out, and the notices.
  surface_.invalidateEraserCursor();
  for (QWidget* child : surface_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible()) child->update();
  }
}

void DrawingSurface::leaveEvent(QEvent* event) {
  setPointerOver(false);
  QWidget::leaveEvent(event);
}

// What one repaint covers. Surface rectangles are what the painter speaks once it is scaled.
struct DrawingSurface::Repaint {
  const QRegion& region;  // widget pixels
  bool whole;             // the whole widget: every line and the proof meet it
  QRectF clip;            // the region's bounds in surface pixels

  // Whether a surface rectangle has pixels in this repaint.
  bool meets(const DrawingSurface& surface, const QRect& surfaceRect) const {
    return whole || region.intersects(surface.toWidget(surfaceRect));
  }
};

QRect DrawingSurface::toSurfaceRect(const QRect& r) const {
  if (scale_ == 1) return r;
  const QRectF s(r.x() / scale_, r.y() / scale_, r.width() / scale_, r.height() / scale_);
  return s.toAlignedRect().intersected(kBitmap);
}

// Layer by layer from the bottom: the bitmap, the grid lines, the proof, the edges and slot
// lines, the eraser's ring and the pick mark, and the letters on top.
void DrawingSurface::paintEvent(QPaintEvent* event) {
  // A frame always follows a redraw left for later, and the window's frame flushes it first;
  // another paint (an expose, a grab) may come before that.
  if (canvas_.redrawWaiting()) flushSurface();
  if (paintObserver_) paintObserver_(event->region());
  QPainter p(this);
  if (scale_ != 1) {
    // The widget is a whole number of pixels and the scaled bitmap mostly is not: the strip of
    // less than a pixel beyond its right and bottom edges shows the paper, not what was there.
    const double right = std::floor(render::Surface::kWidth * scale_);
    const double bottom = std::floor(render::Surface::kHeight * scale_);
    p.fillRect(QRectF(right, 0, width() - right, height()), Qt::white);
    p.fillRect(QRectF(0, bottom, width(), height() - bottom), Qt::white);
    // From here on the painter speaks surface pixels.
    p.scale(scale_, scale_);
  }
  // A line or the proof whose area, the one its changes repaint, lies outside this repaint would
  // have all its pixels clipped away: it is not stroked at all. A drag step repaints small
  // pieces near the vertex, and stroking every edge whole for each costs more than the rest.
  // A repaint of the whole widget (an expose, a picture of the window) meets them all.
  const QRegion& repainted = event->region();
  const Repaint repaint{repainted,
                        repainted.rectCount() == 1 && repainted.boundingRect().contains(rect()),
                        QRectF(toSurfaceRect(event->rect()))};
  paintBitmap(p, repaint);
  paintGrid(p, repaint);
  paintProof(p, repaint);
  paintLines(p, repaint);
  paintOverlays(p, repaint);
  // The letters in widget pixels, where their labels would stand.
  p.resetTransform();
  paintLetters(p, repaint);
}

void DrawingSurface::paintBitmap(QPainter& p, const Repaint& repaint) const {
  const QImage& board = projector_ ? shaded_ : canvas_.bitmap().image();
  for (const QRect& r : repaint.region) {
    const QRect source = toSurfaceRect(r);
    p.drawImage(QRectF(source), board, QRectF(source));
  }
}

void DrawingSurface::paintLineIfMet(QPainter& p, const Repaint& repaint,
                                    const LineObject& line) const {
  if (repaint.whole) {
    PaintLine(p, line);
    return;
  }
  const QRegion area = CoveredArea(line, kBitmap);
  if (std::any_of(area.begin(), area.end(),
                  [&](const QRect& r) { return repaint.meets(*this, r); })) {
    PaintLine(p, line);
  }
}

void DrawingSurface::paintGrid(QPainter& p, const Repaint& repaint) const {
  for (const LineObject& line : gridRows) paintLineIfMet(p, repaint, line);
  for (const LineObject& line : gridColumns) paintLineIfMet(p, repaint, line);
}

void DrawingSurface::paintProof(QPainter& p, const Repaint& repaint) const {
  // Whole, as the lines are: its pixels depend on the proof alone, not on the repaint.
  const QRectF proofArea = ProofArea(proof_, QRectF(kBitmap));
  if (!proofArea.isEmpty() && repaint.meets(*this, proofArea.toAlignedRect())) {
    PaintProof(p, proof_, QRectF(kBitmap));
  }
}

void DrawingSurface::paintLines(QPainter& p, const Repaint& repaint) const {
  for (const LineObject& line : edges) paintLineIfMet(p, repaint, asPainted(line));
  for (const LineObject& line : slotLines) paintLineIfMet(p, repaint, asPainted(line));
}

void DrawingSurface::paintOverlays(QPainter& p, const Repaint& repaint) const {
  if (ringPainted()) {
    const double d = std::min(eraserCursor.width, eraserCursor.height);
    const QRectF box(eraserCursor.left, eraserCursor.top, eraserCursor.width, eraserCursor.height);
    if (box.intersects(repaint.clip.adjusted(-2, -2, 2, 2))) {
      p.setPen(QPen(QColor(eraserCursor.colour), 1));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
    }
  }
  // The picked vertex's mark, in the focus ring's blue with a white line inside.
  if (pickMark_.shown) {
    const QPointF centre(pickMark_.x, pickMark_.y);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 40, 200), 4));
    p.drawEllipse(centre, kPickMarkRadius, kPickMarkRadius);
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(centre, kPickMarkRadius - 2.5, kPickMarkRadius - 2.5);
  }
}

void DrawingSurface::paintLetters(QPainter& p, const Repaint& repaint) const {
  for (const std::unique_ptr<LetterObject>& letter : letters_) {
    if (letter->isHidden() || !repaint.region.intersects(letter->geometry())) continue;
    p.drawImage(letter->pos(), letter->picture(devicePixelRatio()));
  }
}

PointerEvent DrawingSurface::toSurface(QPointF widgetPosition, PointerButton button) const {
  const QPointF pos = widgetPosition / scale_;
  return {button, static_cast<float>(pos.x()), static_cast<float>(pos.y())};
}

namespace {
PointerButton ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return PointerButton::Left;
    case Qt::RightButton:
      return PointerButton::Right;
    default:
      return PointerButton::None;
  }
}
}  // namespace

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
  touch_.mousePressed(*event);
  if (handlers_.down) handlers_.down(toSurface(event->position(), ButtonOf(event->button())));
  flushSurface();
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
  touch_.mouseMoved(event->position());
  if (handlers_.move) handlers_.move(toSurface(event->position(), ButtonOf(event->button())));
  // After the handler has centred the ring on the pointer: a pointer that comes in shows the ring
  // where it is, not where it last left the surface. A held button reports moves beyond it too.
  setPointerOver(rect().contains(event->position().toPoint()));
  if (!canvas_.redrawWaiting())
    flushSurface();  // else the next frame flushes, after the last move before it
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* event) {
  touch_.mouseReleased();
  if (handlers_.up) handlers_.up(toSurface(event->position(), ButtonOf(event->button())));
  flushSurface();
}

bool DrawingSurface::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      if (touch_.touched(*static_cast<QTouchEvent*>(event))) flushSurface();
      return true;
    default:
      return QWidget::event(event);
  }
}

void DrawingSurface::keyPressEvent(QKeyEvent* event) {
  if (keys_.key && keys_.key(*event)) {
    event->accept();
    flushSurface();
    return;
  }
  QWidget::keyPressEvent(event);
}

void DrawingSurface::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (keys_.focusIn) keys_.focusIn(event->reason());
}

void DrawingSurface::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (keys_.focusOut) keys_.focusOut();
}

bool DrawingSurface::focusNextPrevChild(bool next) {
  if (hasFocus() && keys_.tab && keys_.tab(next)) return true;
  return QWidget::focusNextPrevChild(next);
}

}  // namespace ui

#pragma once
// The drawing surface widget: the persistent bitmap, and above it the overlay objects.
//
// Paint order, one layer each: bitmap, grid lines, the proof, edges and slot lines, the eraser
// circle and the pick mark, and the letters last. The overlays must stay above whatever is drawn
// into the bitmap, so none of them is ever part of it. The letters are painted by this widget too,
// not by child widgets: moving a child widget on every drag step costs far more than repainting its
// two small rectangles, and a child would take the pointer from the surface.
//
// The widget only forwards the pointer: it maps each mouse event to surface pixels, here and
// nowhere else, and hands the button and position to the pointer handlers. Touch events are
// taken here too and read by ui/touch_gestures.h, so that a tap of several fingers never reaches
// the handlers as a press.
//
// Everything here is kept in surface pixels. When the window is shown larger (a projector, full
// screen), the widget draws the same bitmap and overlays at `scale` screen pixels per surface
// pixel: lines and text are drawn at the screen's resolution, the bitmap's cells as blocks.

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "board/pointer_event.h"
#include "board/proofs.h"
#include "render/canvas.h"
#include "render/tile_hashes.h"
#include "ui/letter_object.h"
#include "ui/overlay.h"
#include "ui/touch_gestures.h"

class QPainter;

namespace ui {

using board::PointerButton;
using board::PointerEvent;

// What the pointer does on the surface, in surface pixels. Touches and a pen come here as the
// mouse does, and as their gestures make them (ui/touch_gestures.h).
struct PointerHandlers {
  std::function<void(const PointerEvent&)> down, move, up;
  // A second finger came: take back what the first one did since it touched.
  std::function<void()> callOff;
  // Two or more fingers touched and lifted again without wandering, within a moment.
  std::function<void(int fingers)> tap;
};

// The board's keys: it picks and moves the vertices itself (app/board_keys.h). Tab and Shift+Tab
// may stay inside the board, going from one vertex to the next, before they leave it.
struct KeyHandlers {
  std::function<bool(const QKeyEvent&)> key;  // true when the key was the board's
  std::function<void(Qt::FocusReason)> focusIn;
  std::function<void()> focusOut;
  std::function<bool(bool forward)> tab;  // true when the focus stays inside the board
};

class DrawingSurface : public QWidget {
 public:
  // Shows the canvas, which outlives the widget. A redraw left on it for later runs before the
  // screen shows the bitmap: the widget asks for a frame when one is left.
  DrawingSurface(QWidget* parent, render::Canvas& canvas);

  // The bitmap as the window's state has it: a redraw left for later runs first.
  render::Surface& bitmap() { return canvas_.bitmap(); }
  const render::Surface& bitmap() const { return canvas_.bitmap(); }

  // The view for the back of the room: the wedges in the projector's colours and the edges and
  // slot lines thicker, on the screen only; the bitmap and the overlays' data stay as they are.
  bool projector() const { return projector_; }
  void setProjector(bool on);

  // Screen pixels per surface pixel; 1 in the window's own size.
  double scale() const { return scale_; }
  void setScale(double scale);
  void setPointerHandlers(PointerHandlers handlers) { handlers_ = std::move(handlers); }
  void setKeyHandlers(KeyHandlers handlers) { keys_ = std::move(handlers); }
  // Told the area of every repaint, in widget pixels, before it is painted. For measuring what a
  // drag repaints; nothing is told when none is set.
  using PaintObserver = std::function<void(const QRegion& widgetArea)>;
  void setPaintObserver(PaintObserver observer) { paintObserver_ = std::move(observer); }

  // The overlay objects, as the screen shows them: ui::Show sets them from the window's state.
  // Change them only through the setters below, which schedule the repaint of what they cover
  // before and after, and do nothing when nothing changes.
  std::array<LineObject, 8> edges;      // polygon edges
  std::vector<LineObject> gridRows;     // horizontal grid lines
  std::vector<LineObject> gridColumns;  // vertical grid lines
  std::array<LineObject, 8> slotLines;  // line slots
  EraserCursor eraserCursor;            // eraser cursor
  std::array<PlacedLetter, 8> letters;  // the vertices' letters Ａ..Ｈ
  PlacedLetter pointPLetter;
  QLabel* nameLabel = nullptr;  // name line for printing
  // Where the name line sits on the surface, in surface pixels.
  static constexpr QPoint kNameLabelPlace{8, 8};
  // The proof's line (ui/proof_panel.h), a label on this widget that stands in a corner of the
  // board at every scale, its margin from the edges scaled with the board.
  QLabel* proofLine = nullptr;
  void placeProofLine(board::LineCorner corner);

  void setEnds(LineObject& line, float x1, float y1, float x2, float y2);
  void setVisible(LineObject& line, bool visible);
  void setColour(LineObject& line, QRgb colour);
  void placeEraserCursor(float left, float top, int width, bool visible);
  void hideEraserCursor();
  // The ring that marks the vertex or Ｐ the keys move, centred at (x, y) in surface pixels.
  void showPickMark(bool shown, float x, float y);
  bool pickMarkShown() const { return pickMark_.shown; }
  static constexpr float kPickMarkRadius = 16;
  void placeLetter(PlacedLetter& placed, float left, float top);
  // The proof drawn over the bitmap, between the grid lines and the edges (ui/proof_overlay.h);
  // repaints what it covered before and covers now.
  void setProof(board::ProofView proof);
  const board::ProofView& proof() const { return proof_; }
  // Makes a letter of `look`, a label on this widget that is hidden from here on; the widget
  // owns the letter.
  LetterObject* makeLetter(QLabel* look);

  // Shows on the screen what changed in the bitmap since the last call. Called after each
  // handler and before each frame, so the bitmap reaches the screen only between events.
  void flushSurface();

  // The eraser's ring belongs to the pointer, not to the board: the screen shows it only while
  // the state has it shown and the pointer is over the surface, and a picture of the board never.
  bool pointerOver() const { return pointerOver_; }
  bool ringPainted() const { return eraserCursor.visible && pointerOver_ && !boardOnly_; }
  // While one lives, the surface paints the board alone, for a picture of it (a copy, a saved
  // file, a print); so do the surface's own notices (ui/notice.h).
  bool paintsBoardOnly() const { return boardOnly_; }
  class BoardOnly {
   public:
    explicit BoardOnly(DrawingSurface& surface);
    ~BoardOnly();
    BoardOnly(const BoardOnly&) = delete;
    BoardOnly& operator=(const BoardOnly&) = delete;

   private:
    DrawingSurface& surface_;
    bool was_;
  };

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  PointerEvent toSurface(QPointF widgetPosition, PointerButton button) const;
  TouchGestures::Reactions touchReactions();
  QRect toWidget(const QRect& surfaceRect) const;
  QRect toSurfaceRect(const QRect& widgetRect) const;  // cut to the bitmap
  // The paint's layers, from the bottom (see paintEvent).
  struct Repaint;
  void paintBitmap(QPainter& p, const Repaint& repaint) const;
  void paintGrid(QPainter& p, const Repaint& repaint) const;
  void paintProof(QPainter& p, const Repaint& repaint) const;
  void paintLines(QPainter& p, const Repaint& repaint) const;
  void paintOverlays(QPainter& p, const Repaint& repaint) const;
  void paintLetters(QPainter& p, const Repaint& repaint) const;
  void paintLineIfMet(QPainter& p, const Repaint& repaint, const LineObject& line) const;
  LineObject asPainted(const LineObject& line) const;
  void shade(const QImage& board, const QRect& surfaceRect);
  void updateSurfaceArea(const QRegion& surfaceArea);
  void invalidate(const LineObject& line);
  void invalidateEraserCursor();
  void setPointerOver(bool over);
  void invalidatePickMark();

  render::Canvas& canvas_;
  board::ProofView proof_;
  render::ShownTiles shownTiles_;  // what the screen was last told of the bitmap
  bool projector_ = false;
  QImage shaded_;  // in the projector view: the bitmap as the screen shows it, in its colours
  double scale_ = 1;
  board::LineCorner proofLineCorner_ = board::LineCorner::BottomLeft;
  PointerHandlers handlers_;
  KeyHandlers keys_;
  struct PickMark {
    bool shown = false;
    float x = 0, y = 0;
  } pickMark_;
  PaintObserver paintObserver_;
  bool pointerOver_ = false;  // the pointer is over the surface, as its last event told
  bool boardOnly_ = false;
  std::vector<std::unique_ptr<LetterObject>> letters_;  // in paint order, the last on top
  TouchGestures touch_{touchReactions()};
};

}  // namespace ui

#pragma once
// The letters on the drawing surface: the vertices' Ａ..Ｈ and Ｐ, painted by the surface.

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace ui {

class DrawingSurface;

// A letter on the surface. Its look (caption, font, colours, size) is a label that is never shown
// itself: the surface paints the label's picture at the letter's place, so the screen shows the
// same pixels the label would, while a move repaints two small rectangles and the pointer over a
// letter reaches the surface. Positions and sizes are widget pixels, as a child label's would be.
class LetterObject {
 public:
  LetterObject(QWidget& surface, QLabel* look);

  QString text() const { return look_->text(); }
  QPoint pos() const { return pos_; }
  QSize size() const { return look_->size(); }
  QRect geometry() const { return {pos_, size()}; }
  // Shown and on a surface that is shown, as a child widget would be visible.
  bool isVisible() const;
  bool isHidden() const { return !shown_; }
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  void setVisible(bool visible);
  QLabel* look() const { return look_; }

 private:
  friend class DrawingSurface;
  void moveTo(QPoint pos);
  // Repaints the surface where the letter stands.
  void invalidate() const;
  // The look rendered once for a device pixel ratio, again only when it changes.
  const QImage& picture(qreal devicePixelRatio);

  QWidget& surface_;
  QLabel* look_;
  QPoint pos_;
  bool shown_ = true;
  QImage picture_;
  QFont pictureFont_;
  QString pictureText_;
};

// A letter placed on the surface with a fractional position (letters move with the pointer).
struct PlacedLetter {
  LetterObject* letter = nullptr;
  float left = 0, top = 0;
};

}  // namespace ui

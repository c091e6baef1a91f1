#include "ui/letter_object.h"

#include <QWidget>

namespace ui {

LetterObject::LetterObject(QWidget& surface, QLabel* look) : surface_(surface), look_(look) {
  look_->adjustSize();
  look_->hide();
}

bool LetterObject::isVisible() const {
  return shown_ && surface_.isVisible();
}

void LetterObject::setVisible(bool visible) {
  if (shown_ == visible) return;
  shown_ = visible;
  invalidate();  // where it stood or stands now
}

void LetterObject::moveTo(QPoint pos) {
  if (pos == pos_) return;
  if (shown_) invalidate();
  pos_ = pos;
  if (shown_) invalidate();
}

void LetterObject::invalidate() const {
  // A pixel more all round: on a screen of fractional device pixels per pixel the letter's
  // picture reaches into device pixels that its box only partly covers.
  surface_.update(geometry().adjusted(-1, -1, 1, 1));
}

const QImage& LetterObject::picture(qreal devicePixelRatio) {
  const QSize size = look_->size();
  if (picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatio ||
      picture_.deviceIndependentSize() != QSizeF(size) || pictureFont_ != look_->font() ||
      pictureText_ != look_->text()) {
    // The text alone: the board shows through round it, so that a letter never hides a line.
    picture_ =
        QImage((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(devicePixelRatio);
    picture_.fill(Qt::transparent);
    look_->render(&picture_, QPoint(), QRegion(), QWidget::RenderFlags());
    pictureFont_ = look_->font();
    pictureText_ = look_->text();
  }
  return picture_;
}

}  // namespace ui

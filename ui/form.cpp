/*
 * Changes a button's font weight through a copy, keeping its other font settings.
 */
#include "ui/form.h"

namespace ui {

void SetBold(QPushButton* button, bool bold) {
  QFont font = button->font();
  font.setBold(bold);
  button->setFont(font);
}

}  // namespace ui

#include "ui/window.h"

#include <QPushButton>
#include <QRadioButton>

namespace ui {

void SetBold(QPushButton* button, bool bold) {
  QFont font = button->font();
  font.setBold(bold);
  button->setFont(font);
}

void SelectOption(QRadioButton* option, const std::function<void()>& click) {
  if (option->isChecked()) {
    click();
  } else {
    option->setChecked(true);
  }
}

}  // namespace ui

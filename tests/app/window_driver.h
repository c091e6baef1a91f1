#pragma once
// Drives the real main window on the offscreen platform: clicks on its controls and choices in
// its list, as a user makes them.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "app/form1.h"

namespace testing_support {

inline void Click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Opens the list and clicks the entry with the given text.
inline bool Choose(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text);
  if (index < 0) return false;
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  if (!QTest::qWaitForWindowExposed(view->window())) return false;
  const QRect item = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  return combo->currentIndex() == index && !view->isVisible();
}

}  // namespace testing_support

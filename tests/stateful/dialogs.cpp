/*
 * Timer-driven replies to modal dialogs, given while the dialog's own event loop runs. Every
 * millisecond look() takes the active modal widget and hands it to the next scripted answer; the
 * functions at the end build such answers as lambdas that return false for a dialog of another
 * type. The DialogAnswers object has to exist before the dialog opens, because the code that opens
 * it may not return until it is closed.
 */
#include "dialogs.h"

#include "support/dialog_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace stateful {
namespace {

bool PressRole(QWidget& dialog, QMessageBox::ButtonRole role) {
  auto* box = qobject_cast<QMessageBox*>(&dialog);
  if (!box) return false;
  for (QAbstractButton* button : box->buttons()) {
    if (box->buttonRole(button) == role) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace

DialogAnswers::DialogAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
  timer_.setInterval(1);
  connect(&timer_, &QTimer::timeout, this, [this] { look(); });
  timer_.start();
}

void DialogAnswers::look() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (!dialog || !dialog->isVisible()) return;
  // A dialog still open on the tick after its answer equals current_ and falls through to be
  // rejected. The QPointer turns null when the dialog is destroyed, so a later one at the same
  // address counts as new.
  const bool answered = dialog != current_ && next_ < answers_.size();
  if (answered) {
    current_ = dialog;
    // The index advances before the answer runs, so an answer that returns false is used up too.
    if (answers_[next_++](*dialog)) return;
  }
  ++unexpected_;
  if (auto* d = qobject_cast<QDialog*>(dialog)) {
    d->reject();
  } else {
    dialog->close();
  }
}

DialogAnswers::Answer TypeName(const QString& name) {
  return [name](QWidget& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (!input) return false;
    input->setTextValue(name);
    input->accept();
    return true;
  };
}

DialogAnswers::Answer CancelName() {
  return [](QWidget& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (!input) return false;
    input->reject();
    return true;
  };
}

DialogAnswers::Answer AcceptMessage() {
  return [](QWidget& dialog) {
    // Qt gives a standard Yes button YesRole, not AcceptRole, so both are tried; the second only
    // when the first found no button.
    return PressRole(dialog, QMessageBox::AcceptRole) || PressRole(dialog, QMessageBox::YesRole);
  };
}

DialogAnswers::Answer DeclineMessage() {
  return [](QWidget& dialog) {
    return PressRole(dialog, QMessageBox::RejectRole) || PressRole(dialog, QMessageBox::NoRole);
  };
}

DialogAnswers::Answer SaveFileAs(const QString& path) {
  return [path](QWidget& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (!files) return false;
    testing_support::SaveFileInDialog(*files, path);
    return true;
  };
}

}  // namespace stateful

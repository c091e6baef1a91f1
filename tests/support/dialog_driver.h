#pragma once
// Answers the real modal dialogs that a click opens, as a user at the screen would.
//
// A ModalScript watches for the application's modal window while the click runs its dialogs'
// event loops. Each dialog that comes is written down (what kind, its title, its text) and handed
// to the next step of the script, which answers it. A dialog beyond the steps, one that a step
// left open, and any dialog after the deadline is rejected, so a click under test never waits
// for a hand that does not come.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

namespace testing_support {

// What a dialog showed when it came, before it was answered.
struct SeenDialog {
  QString kind;  // "input", "message", "file" or the class name of anything else
  QString title;
  QString text;                          // the prompt, the message or the proposed file
  QString initial;                       // the input field's text when it opened
  Qt::TextFormat format = Qt::AutoText;  // of a message's text
  QStringList buttons;                   // of a message
};

class ModalScript : public QObject {
 public:
  using Step = std::function<void(QWidget& dialog)>;

  // `pollMs`: how often the script looks for a dialog; a test of many clicks looks more often.
  explicit ModalScript(std::vector<Step> steps, int deadlineMs = 20000, int pollMs = 10)
      : steps_(std::move(steps)), deadlineMs_(deadlineMs) {
    clock_.start();
    timer_.setInterval(pollMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }

  const std::vector<SeenDialog>& seen() const { return seen_; }
  // Dialogs that no step was there for, or that a step did not close.
  int unanswered() const { return unanswered_; }
  bool allStepsUsed() const { return next_ == steps_.size(); }

 private:
  void Poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) return;
    if (dialog == current_ || next_ == steps_.size() || clock_.elapsed() > deadlineMs_) {
      ++unanswered_;
      Close(*dialog);
      return;
    }
    current_ = dialog;
    seen_.push_back(Describe(*dialog));
    steps_[next_++](*dialog);
  }

  static void Close(QWidget& dialog) {
    if (auto* d = qobject_cast<QDialog*>(&dialog)) {
      d->reject();
    } else {
      dialog.close();
    }
  }

  static SeenDialog Describe(QWidget& dialog) {
    SeenDialog seen;
    seen.title = dialog.windowTitle();
    if (auto* input = qobject_cast<QInputDialog*>(&dialog)) {
      seen.kind = "input";
      seen.text = input->labelText();
      seen.initial = input->textValue();
    } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      seen.kind = "message";
      seen.text = box->text();
      seen.format = box->textFormat();
      for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    } else if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      seen.kind = "file";
      seen.text = files->selectedFiles().value(0);
    } else {
      seen.kind = dialog.metaObject()->className();
    }
    return seen;
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<SeenDialog> seen_;
  QPointer<QWidget> current_;
  int unanswered_ = 0;
  int deadlineMs_;
  QElapsedTimer clock_;
  QTimer timer_;
};

// Steps. Each answers the dialog kind it expects and leaves any other open, which the script
// then counts as unanswered and rejects.

inline ModalScript::Step TypeAndAccept(const QString& text) {
  return [text](QWidget& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (!input) return;
    input->setTextValue(text);
    input->accept();
  };
}

inline ModalScript::Step Cancel() {
  return [](QWidget& dialog) {
    if (auto* d = qobject_cast<QDialog*>(&dialog)) d->reject();
  };
}

// Clicks the message box's button of this role.
inline ModalScript::Step Press(QMessageBox::ButtonRole role) {
  return [role](QWidget& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) return;
    for (QAbstractButton* button : box->buttons()) {
      if (box->buttonRole(button) == role) {
        button->click();
        return;
      }
    }
  };
}

// Chooses this file in an open save dialog and accepts it, as a user does: the folder, then the
// name typed into the name field (selectFile() leaves a field that has the focus as it is).
void SaveFileInDialog(QFileDialog& files, const QString& path);

// Chooses this file in a save dialog and accepts it. The file must not exist yet, so that no
// question about replacing it comes in between.
inline ModalScript::Step SaveAs(const QString& path) {
  return [path](QWidget& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) SaveFileInDialog(*files, path);
  };
}

// Cuts the test off from every print server and gives it a home of its own under `folder`, with
// a Documents folder where the print and save dialogs start. Returns that Documents folder as
// Qt reports it, or an empty string when it could not be set up.
QString UseOwnHomeWithoutPrinters(const QString& folder);

}  // namespace testing_support

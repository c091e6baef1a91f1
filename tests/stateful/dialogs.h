#pragma once
// Answers the modal dialogs of the print click as a pupil at the screen would: a small script of
// answers, one per dialog, in the order the dialogs come. The click runs each dialog's own event
// loop; a timer of ours looks for the dialog there and answers it. A dialog beyond the script, or
// one an answer did not close, is rejected and counted, so a click never waits for a hand that
// does not come.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace stateful {

class DialogAnswers : public QObject {
 public:
  using Answer = std::function<bool(QWidget& dialog)>;  // false: not the dialog expected

  explicit DialogAnswers(std::vector<Answer> answers);

  bool allUsed() const { return next_ == answers_.size(); }
  int unexpected() const { return unexpected_; }

 private:
  void look();

  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  int unexpected_ = 0;
  QPointer<QWidget> current_;
  QTimer timer_;
};

// The answers.
DialogAnswers::Answer TypeName(const QString& name);    // the name dialog: type and confirm
DialogAnswers::Answer CancelName();                     // the name dialog: cancel
DialogAnswers::Answer AcceptMessage();                  // a message box: its accepting button
DialogAnswers::Answer DeclineMessage();                 // a message box: its declining button
DialogAnswers::Answer SaveFileAs(const QString& path);  // a save dialog: this file

}  // namespace stateful

/*
 * Turns the outcome of reading a board file into words and carries the two dialogs around it. A
 * path comes from the file dialog, and the result of reading it, with that path, becomes one
 * message of four parts: what happened, where, what to do, and that the board stays. The message
 * box shows finished text and knows nothing of faults.
 */
#include "ui/board_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/printing.h"

namespace ui {
namespace {

const QString kTitle = QStringLiteral("ボードを開く");
const QString kStays = QStringLiteral("いまのボードはそのままです。");
const QString kChoose = QStringLiteral(
    "このプログラムが Ctrl+S で保存した PNG 画像を、Ctrl+O でもう一度選んでください。");

}  // namespace

QString AskBoardPathInDialog(QWidget& window) {
  // Both spellings are listed because name filters can be case-sensitive, which would hide a file
  // such as A.PNG.
  return QFileDialog::getOpenFileName(&window, kTitle, PdfStartFolder(),
                                      QStringLiteral("PNG 画像 (*.png *.PNG)"));
}

QString BoardProblemMessage(const board::BoardRead& read, const QString& path) {
  const QString where = QDir::toNativeSeparators(path);
  QString what;
  // Holds for TooLarge, NotPng, Damaged and BadValue; the other faults replace it.
  QString todo = kChoose;
  switch (read.fault) {
    case board::BoardFault::None:
      return {};
    case board::BoardFault::Unreadable:
      what = QStringLiteral("このファイルを読めませんでした。");
      todo = QStringLiteral("ファイルがあるか、読む権限があるかを確かめてください。");
      break;
    case board::BoardFault::TooLarge:
      what = QStringLiteral("このファイルは、ボードの画像としては大きすぎます。");
      break;
    case board::BoardFault::NotPng:
      what = QStringLiteral("このファイルは PNG 画像でないか、途中で切れているか壊れています。");
      break;
    case board::BoardFault::NoBoard:
      what = QStringLiteral("この画像にはボードが含まれていません。");
      todo = QStringLiteral(
          "ボードが入っているのは、このプログラムが Ctrl+S で保存した PNG 画像だけです。");
      break;
    case board::BoardFault::Damaged:
      what = QStringLiteral("この画像のボードは壊れているため、開けません。");
      break;
    case board::BoardFault::NewerFormat:
      what =
          QStringLiteral("このボードは、新しい版の Tavelin で保存されています（ボードの形式 %1）。")
              .arg(read.formatMajor);
      todo = QStringLiteral("Tavelin を新しい版に更新してから、もう一度開いてください。");
      break;
    case board::BoardFault::BadValue:
      what = QStringLiteral("この画像のボードには正しくない値があるため、開けません。");
      break;
  }
  // One arg call fills all places in a single pass, so a folder named "%3" stays as it is; chained
  // calls would replace it.
  return QStringLiteral("%1\n\n%2\n\n%3\n%4").arg(what, where, todo, kStays);
}

void TellBoardProblemInMessageBox(QWidget& window, const QString& message) {
  QMessageBox box(QMessageBox::Warning, kTitle, QString(), QMessageBox::Ok, &window);
  // Under the default AutoText, a path resembling markup could be rendered as rich text.
  box.setTextFormat(Qt::PlainText);  // the path may carry a pupil's name
  box.setText(message);
  box.exec();
}

}  // namespace ui

#pragma once
// Where opening a board file meets the user: the file dialog of Ctrl+O and the message that
// tells why a file was not opened.

#include <QString>

#include "board/board_file.h"

class QWidget;

namespace ui {

// The open dialog, in the documents folder (else the home folder), offering PNG pictures; empty
// when the user cancels.
QString AskBoardPathInDialog(QWidget& window);

// Why the file at `path` was not opened, and what to do, in words for the user. The board on the
// screen stays as it was in every case, and the message says so.
QString BoardProblemMessage(const board::BoardRead& read, const QString& path);
void TellBoardProblemInMessageBox(QWidget& window, const QString& message);

}  // namespace ui

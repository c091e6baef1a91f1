#pragma once
// The board as a picture, for a worksheet or a class record: Ctrl+C puts it on the clipboard,
// Ctrl+S saves it as a PNG file or, for a name ending in .pdf, as the landscape page of a print.
//
// The picture is the window's layout at its own size (1024 x 687) whatever the window's scale:
// pixel for pixel what the window shows at its natural size. Taking it changes nothing on the
// screen and nothing of the board; a save that fails says so and leaves the board as it is.

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "board/board_file.h"
#include "ui/window.h"

namespace ui {

// The area of the window, as its own grab shows it, in an image of the area's size at one image
// pixel per window pixel. The widgets paint into the image only; the screen is not touched. The
// area may reach beyond the window's own size: the widgets there are painted all the same.
QImage RenderWindowArea(QWidget& window, const QRect& area);

// Puts the picture on the clipboard as an image, with its PNG data ("image/png") beside it for
// programs that paste a picture file's data.
void CopyBoardPicture(const QImage& picture);

// The real dialogs, used by default; see PictureServices.
QString AskPicturePathInDialog(QWidget& window, const QString& proposedPath);
void TellPictureProblemInMessageBox(QWidget& window, const QString& message);

// Where a save meets the user and the clock. Every member starts as the real one; a test replaces
// the ones it answers itself.
struct PictureServices {
  // Asks where the picture goes, starting at the proposed path; empty when the user cancels.
  std::function<QString(QWidget& window, const QString& proposedPath)> askPath =
      AskPicturePathInDialog;
  // Says that the file could not be written, and why.
  std::function<void(QWidget& window, const QString& message)> tellProblem =
      TellPictureProblemInMessageBox;
  // The time that names a picture of no pupil.
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

enum class PictureOutcome {
  Cancelled,  // nothing was written
  SavedPng,
  SavedPdf,
  NotSaved,  // the file could not be written; the user was told
};

// The file name proposed for the picture: "<name>.png" from the pupil's name of the board's last
// print (the same safe stem as the PDF of a print; none once a reset or a shape choice began
// another pupil's board), else "多角形の内角 yyyy-MM-dd HH-mm.png" from the
// time, which has no ':' so that every file system takes it.
QString PictureFileNameFor(const QString& printedName, const QDateTime& when);

// Ctrl+S: asks for the file, starting in the documents folder (else the home folder) with the
// proposed name, and writes the picture there: as a PDF page when the name ends in ".pdf", else
// as PNG, ".png" added to a name that ends in neither. The PNG carries the whole board
// (board/board_file.h), so that opening it gives the board back. The file written goes into
// `savedPath` when one is given.
PictureOutcome SaveBoardPicture(const Window& parts, QWidget& window, const QImage& picture,
                                const PictureServices& services = {}, QString* savedPath = nullptr);

// Write the picture as a whole file or not at all: an existing file is replaced only once the new
// one is complete. Empty on success, else what went wrong, in words for the user.
QString WritePicturePng(const QString& path, const QImage& picture);
QString WritePicturePng(const QString& path, const QImage& picture, const board::SavedBoard& board);
QString WritePicturePdf(const QString& path, const QImage& picture);

}  // namespace ui

#pragma once
// Printing the window with the pupil's name: the click of 印刷.
//
// The click runs these steps in this order, and a step that fails ends it:
//   1. ask for the name (title "印刷"); cancelled or empty text: stop, nothing has changed;
//   2. Label7 = "名前：" + the name as typed;
//   3. the surface's bitmap becomes its background picture;
//   4. the default printer, landscape;
//   5. the window's image on the page, scaled to fit and centred;
//   6. end the document, which sends the page.
// The page is the window's own rendering (QWidget::grab), so it shows what the screen shows: the
// surface with every overlay, Label7 and the readout rows that are shown. Nothing is drawn twice.
//
// The printer is first needed in step 4, so a missing printer is found there: steps 2 and 3 have
// run and stay, as after any print (they are also what the page shows), and steps 5 and 6 do not
// run. The user is told what happened in a message and may save the same page as a PDF file
// instead.

#include <QLabel>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/form.h"

namespace ui {

// The real dialogs and the real printer, used by default; see PrintServices.
QString AskNameInDialog(QWidget& window, const QString& title, const QString& prompt);
bool UseDefaultPrinter(QPrinter& printer);
bool OfferPdfInMessageBox(QWidget& window, const QString& message);
QString AskPdfPathInDialog(QWidget& window, const QString& proposedPath);
void TellInMessageBox(QWidget& window, const QString& message, bool isProblem);

// Where the click meets the user and the system. Every member starts as the real dialog or the
// real printer; a test replaces the ones it answers itself.
struct PrintServices {
  // Asks for the name; empty text when the user cancels.
  std::function<QString(QWidget& window, const QString& title, const QString& prompt)> askName =
      AskNameInDialog;
  // Directs the printer at the system's default printer; false when there is none.
  std::function<bool(QPrinter& printer)> choosePrinter = UseDefaultPrinter;
  // Says why the page was not printed and offers to save it as a PDF; true to save it.
  std::function<bool(QWidget& window, const QString& message)> offerPdf = OfferPdfInMessageBox;
  // Asks where the PDF goes, starting at the proposed path; empty when the user cancels.
  std::function<QString(QWidget& window, const QString& proposedPath)> askPdfPath =
      AskPdfPathInDialog;
  // Tells where the PDF went, or that it could not be written (isProblem).
  std::function<void(QWidget& window, const QString& message, bool isProblem)> tell =
      TellInMessageBox;
};

enum class PrintOutcome {
  NoName,      // cancelled or empty: nothing changed
  Printed,     // the page went to the printer
  SavedAsPdf,  // no printer, or it failed: the page was saved as a PDF file instead
  NotPrinted,  // no printer, or it failed, and no PDF was written
};

// Click of Command6 (印刷). `window` is the main window whose image is printed; the dialogs are
// modal to it. The name is the user's text as typed, any length and any characters.
PrintOutcome Command6_Click(Form& form, QWidget& window, const PrintServices& services = {});

// Writes "名前：" + name into the label as plain text, so markup or an <img> in a name shows
// literally and loads nothing; line breaks in the name break the label's line. The label sizes
// itself to its text but never beyond the surface's bottom-right corner: the caption keeps the
// whole name, and the surface clips what does not fit, as it clips every overlay.
void ShowName(QLabel& label, const QString& name);

// Paints the image on one page of the printer, scaled to fit the page's printable area keeping its
// aspect ratio, and centred; ends the document. Empty on success, otherwise what went wrong, in
// words for the user.
QString PrintImage(QPrinter& printer, const QPixmap& image);

// A file name "<stem>.pdf" for a PDF of the page of this pupil, safe to propose in a save dialog:
// no path separators or characters that other systems reject (replaced by '_'), no control or
// invisible formatting characters (replaced by '_'), no leading dots (a hidden file) or "..",
// no blanks or dots at either end, at most 100 characters and 200 UTF-8 bytes before ".pdf".
// "印刷.pdf" when nothing is left.
QString PdfFileNameFor(const QString& name);

}  // namespace ui

#pragma once
// Printing the window with the pupil's name: the click of 印刷.
//
// The click runs these steps in this order, and a step that fails ends it:
//   1. ask for the name (title "印刷") and clean it (CleanName); nothing left, which is also what
//      a cancel gives: stop, nothing has changed;
//   2. the name becomes the board's printedName, and the name line shows "名前：" + the name;
//   3. the default printer, landscape;
//   4. the window's image on the page, scaled to fit and centred;
//   5. end the document, which sends the page.
// The page is the window's own rendering (QWidget::grab), so it shows what the screen shows: the
// surface with every overlay, the name line and the readout rows that are shown. Nothing is drawn
// twice. The surface's bitmap is not kept as a picture for later clears: the page already has it,
// and a kept picture would bring back wedges and writing of the printed figure after every clear.
// The name line is an overlay shown from the board's state, never part of the bitmap: the reset
// that takes the name off the board takes it out of every later picture too.
//
// The name dialog opens empty every time: a name is typed for the pupil whose board is printed.
//
// The printer is first needed in step 3, so a missing printer is found there: step 2 has run and
// stays, as after any print (it is also what the page shows), and steps 4 and 5 do not run. The
// user is told what happened in a message and may save the same page as a PDF file instead.

#include <QString>
#include <functional>

class QLabel;
class QPainter;
class QPixmap;
class QPrinter;
class QWidget;

namespace ui {

struct Window;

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

// Click of printButton (印刷). `window` is the main window whose image is printed; the dialogs are
// modal to it. The name is the user's text, any length and any characters; what is shown, printed
// and proposed as a file name is its CleanName.
PrintOutcome OnPrintButtonClicked(Window& parts, QWidget& window,
                                  const PrintServices& services = {});

// The name as the screen, the page and the file name carry it: control characters and the
// bidirectional embeddings, overrides and isolates (U+202A..U+202E, U+2066..U+2069) removed, so
// that nothing invisible turns or hides a part of it; every line break (CR, LF, CR LF, VT, FF,
// NEL, U+2028, U+2029) one blank, so that the name stays one line. Blanks stay as they are.
QString CleanName(const QString& typed);

// Writes "名前：" + CleanName(name) into the label as plain text, so markup or an <img> in a name
// shows literally and loads nothing, and shows the label; an empty name empties and hides it.
// The label sizes itself to its text but never beyond the surface's bottom-right corner: the
// caption keeps the whole name, and the surface clips what does not fit, as it clips every
// overlay.
void ShowName(QLabel& label, const QString& name);

// Paints the image on one page of the printer, scaled to fit the page's printable area keeping its
// aspect ratio, and centred; ends the document. Empty on success, otherwise what went wrong, in
// words for the user.
QString PrintImage(QPrinter& printer, const QPixmap& image);

// The page's drawing of PrintImage on a painter that is active on a page: the image scaled to fit
// the painter's viewport (the printable area) keeping its aspect ratio, centred, its pixels kept.
void DrawImageOnPage(QPainter& painter, const QPixmap& image);

// A file name "<stem>.pdf" for a PDF of the page of this pupil, from CleanName(name), safe to
// propose in a save dialog: no path separators or characters that other systems reject (replaced by
// '_'), no control or invisible formatting characters (replaced by '_'), no leading dots (a hidden
// file) or "..", no blanks or dots at either end, at most 100 characters and 200 UTF-8 bytes before
// ".pdf". "印刷.pdf" when nothing is left.
QString PdfFileNameFor(const QString& name);

// The stem of PdfFileNameFor (what comes before ".pdf"), for files of other kinds; empty when
// nothing of the name is usable.
QString SafeFileStem(const QString& name);

// The folder the PDF save dialog starts in: the user's documents folder when it exists, else the
// home folder. A save dialog given a folder that does not exist would open in the working
// directory instead.
QString PdfStartFolder();

}  // namespace ui

// The board as a picture through the real window: Ctrl+C puts the layout's picture on the
// clipboard and Ctrl+S saves it, whatever control has the focus and whatever the window's scale.
// The picture is checked against the window's own grab at its natural size; the save dialog is
// the real one, answered by the test, and so is the message about a file that could not be
// written.

#include <sys/resource.h>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>
#include <memory>

#include "app/main_window.h"
#include "board/board_file.h"
#include "pdf_pages.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/board_picture.h"
#include "ui/drawing_surface.h"
#include "ui/notice.h"
#include "ui/printing.h"

using namespace testing_support;

namespace {

const QSize kLayout(1024, 687);
const QString kTitle = QStringLiteral("画像として保存");

QImage Rgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

// How many pixels differ, and where the first one is; a message for a failed check.
QString Difference(const QImage& got, const QImage& want) {
  if (got.size() != want.size()) {
    return QString("size %1 x %2, not %3 x %4")
        .arg(got.width())
        .arg(got.height())
        .arg(want.width())
        .arg(want.height());
  }
  int count = 0;
  QPoint first;
  for (int y = 0; y < got.height(); ++y) {
    for (int x = 0; x < got.width(); ++x) {
      if ((got.pixel(x, y) & 0xffffff) == (want.pixel(x, y) & 0xffffff)) continue;
      if (count++ == 0) first = QPoint(x, y);
    }
  }
  if (count == 0) return QString();
  return QString("%1 pixels differ, the first at (%2, %3)")
      .arg(count)
      .arg(first.x())
      .arg(first.y());
}

// Limits the size of any file this process writes, as a full disk would, while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not the end of the process
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

}  // namespace

class BoardPictureTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString documents_;  // where the save dialog starts
  QString saveDir_;    // where the test saves

  QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  // The window at a scale of its layout, as a maximised window or a projector shows it.
  bool ShowAtScale(double scale) {
    const QSize size(int(std::lround(1024 * scale)), int(std::ceil(687 * scale)));
    window_->resize(size);
    return QTest::qWaitFor(
        [&] { return window_->size() == size && window().surface->scale() == scale; });
  }
  // What the window shows at its natural size: the oracle for every picture.
  QImage NaturalGrab() {
    window_->notice().dismiss();  // the notice is the screen's, never the picture's
    if (!ShowAtScale(1)) return QImage();
    return Rgb(window_->grab().toImage());
  }

  // A board with something in every region of the picture: writing on the surface, the readout
  // rows, a moved vertex, and the name of a real print (into a PDF file of the test's).
  void FillBoard(const QString& printedName = QString()) {
    window().readoutBoxes[0]->setChecked(true);
    window().readoutBoxes[1]->setChecked(true);
    QTest::mouseClick(window().memoButton, Qt::LeftButton);  // メモ
    QTest::mousePress(window().surface, Qt::LeftButton, {}, {100, 500});
    for (int x = 110; x <= 500; x += 10) QTest::mouseMove(window().surface, {x, 500 + (x % 40)});
    QTest::mouseRelease(window().surface, Qt::LeftButton, {}, {500, 520});
    QTest::mouseClick(window().memoButton, Qt::LeftButton);
    if (printedName.isEmpty()) return;
    ui::PrintServices print;
    print.askName = [printedName](QWidget&, const QString&, const QString&) { return printedName; };
    print.choosePrinter = [this](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(dir_.filePath("printed.pdf"));
      return true;
    };
    QCOMPARE(ui::OnPrintButtonClicked(window(), *window_, print), ui::PrintOutcome::Printed);
  }

  // Presses keys where a user's keys go: to the control with the focus, else to the window.
  void PressKeys(QKeySequence keys) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = window_.get();
    QTest::keySequence(target, keys);
  }
  void FocusOn(const QString& control) {
    if (control == "list") {
      window().shapeList->setFocus();
    } else if (control == "surface") {
      window().surface->setFocus();
    } else if (control == "box") {
      window().slotBoxes[2]->setFocus();
    } else if (QWidget* focused = QApplication::focusWidget()) {
      focused->clearFocus();
    }
  }

  // Checks a PNG file against the picture.
  void CheckPng(const QString& path, const QImage& want) {
    const QImage saved(path, "PNG");
    QVERIFY2(!saved.isNull(), qPrintable("not a PNG: " + path));
    const QString difference = Difference(Rgb(saved), want);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
  // One landscape page, with the picture on it upright.
  void CheckPdf(const QString& path, const QImage& want) {
    const PdfFacts facts = ReadQtPdf(path);
    QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
    QCOMPARE(facts.pages, 1);
    QVERIFY(facts.size.width() > facts.size.height());
    if (!HavePoppler()) return;  // the file itself was checked; no renderer to look further
    const QImage page = RenderFirstPage(path, 90);
    QVERIFY(!page.isNull());
    const Placement placed = FindWindowImage(page, want);
    QVERIFY2(placed.found, qPrintable(placed.detail));
    QCOMPARE(placed.quarterTurns, 0);
  }

  // Runs Ctrl+S with the real dialogs answered by the script.
  std::vector<SeenDialog> SaveWithKeys(std::vector<ModalScript::Step> steps, int* unanswered) {
    ModalScript script(std::move(steps));
    PressKeys(QKeySequence::Save);
    *unanswered = script.unanswered();
    return script.seen();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // No print server: the page of a PDF is then the one a print without a printer gives.
    documents_ = UseOwnHomeWithoutPrinters(dir_.path());
    QVERIFY2(!documents_.isEmpty(), "the test's own home could not be set up");
    saveDir_ = dir_.filePath("saved");
    QVERIFY(QDir().mkpath(saveDir_));
  }
  void init() {
    QVERIFY(QDir(saveDir_).removeRecursively());
    QVERIFY(QDir().mkpath(saveDir_));
    QGuiApplication::clipboard()->clear();
    QVERIFY(testing_support::OpenWindow(window_));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() {
    window_.reset();
    QVERIFY(FilesIn(documents_).isEmpty());  // nothing is ever written where the dialog starts
  }

  // A picture taken while a vertex is still dragged, the button held, shows the wedges where
  // the vertex is now: the redraw that the last move left for the next frame runs first. In the
  // projector view too, whose shaded copy of the bitmap only that redraw brings up to date.
  void pictureInTheMiddleOfADragShowsTheCurrentPosition_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("projector");
    for (const bool projector : {false, true}) {
      const char* view = projector ? "projector view" : "usual view";
      QTest::addRow("the window's grab, as a print takes it, %s", view) << "grab" << projector;
      QTest::addRow("the surface's grab, %s", view) << "surface" << projector;
      QTest::addRow("Ctrl+C, %s", view) << "copy" << projector;
    }
  }
  void pictureInTheMiddleOfADragShowsTheCurrentPosition() {
    QFETCH(QString, picture);
    QFETCH(bool, projector);
    const auto take = [&] {
      if (picture == "grab") return Rgb(window_->grab().toImage());
      if (picture == "surface") return Rgb(window_->parts().surface->grab().toImage());
      PressKeys(QKeySequence::Copy);
      return Rgb(qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()));
    };
    if (projector) {
      QTest::keyClick(window_.get(), Qt::Key_F8);
      QVERIFY(window_->projectorView());
    }
    const QImage start = take();
    QTest::mousePress(surface(), Qt::LeftButton, {}, {400, 100});  // vertex Ａ
    QTest::mouseMove(surface(), {430, 160});
    QTest::mouseMove(surface(), {460, 220});  // its redraw waits for the frame
    QCOMPARE(window().state.vertices.vertexX[0], 460.0f);
    QVERIFY(window_->parts().canvas.redrawWaiting());  // the moves ran, their redraw did not
    const QImage held = take();
    surface()->flushSurface();  // what the next frame does
    const QImage settled = take();
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, {460, 220});
    QVERIFY(!Difference(settled, start).isEmpty());  // the drag changed the picture
    const QString difference = Difference(held, settled);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Ctrl+C, whichever control has the focus and at any scale, gives the picture of the layout
  // at its natural size, as PNG data and as an image, and leaves the screen as it was but for the
  // notice that says so.
  void copyGivesTheNaturalPicture_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("focus");
    for (double scale : {1.0, 1.5}) {
      for (const char* focus : {"list", "surface", "box", "none"}) {
        QTest::addRow("scale %.1f, focus on %s", scale, focus) << scale << QString(focus);
      }
    }
    QTest::newRow("small screen, scale 0.75") << 0.75 << "list";
    QTest::newRow("wider than the layout") << 0.0 << "list";  // letterboxed at scale 1
  }
  void copyGivesTheNaturalPicture() {
    QFETCH(double, scale);
    QFETCH(QString, focus);
    FillBoard("山田太郎");
    if (scale == 0) {
      window_->resize(1200, 687);
      QTRY_COMPARE(window_->size(), QSize(1200, 687));
      QCOMPARE(window().surface->scale(), 1.0);
      QCOMPARE(window().surface->pos(), QPoint(88 + 8, 48));
    } else {
      QVERIFY(ShowAtScale(scale));
    }
    FocusOn(focus);
    QWidget* const focused = QApplication::focusWidget();
    const QImage screenBefore = Rgb(window_->grab().toImage());

    QElapsedTimer clock;
    clock.start();
    PressKeys(QKeySequence::Copy);
    const qint64 ms = clock.elapsed();
    qInfo("Ctrl+C at scale %.2f took %lld ms", window().surface->scale(), ms);
    QVERIFY2(ms < 3000, "taking the picture is grossly slow");

    // The notice tells of the copy; beside it the screen, the focus and the scale are as they
    // were.
    QVERIFY(window_->notice().isVisible());
    QCOMPARE(window_->notice().text(), QStringLiteral("コピーしました"));
    window_->notice().dismiss();
    QCOMPARE(QApplication::focusWidget(), focused);
    const QString screenChange = Difference(Rgb(window_->grab().toImage()), screenBefore);
    QVERIFY2(screenChange.isEmpty(), qPrintable("the screen changed: " + screenChange));
    QCOMPARE(window().surface->bitmap().image().size(), QSize(846, 630));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY2(data != nullptr, "nothing on the clipboard");
    QVERIFY2(data->formats().contains("image/png"), qPrintable(data->formats().join(", ")));
    const QImage png = QImage::fromData(data->data("image/png"), "PNG");
    QVERIFY(data->hasImage());
    const QImage image = qvariant_cast<QImage>(data->imageData());

    const QImage natural = NaturalGrab();
    QCOMPARE(natural.size(), kLayout);
    QString difference = Difference(Rgb(png), natural);
    QVERIFY2(difference.isEmpty(), qPrintable("PNG data: " + difference));
    difference = Difference(Rgb(image), natural);
    QVERIFY2(difference.isEmpty(), qPrintable("image: " + difference));
  }

  // Ctrl+S through the real dialog: it opens in the documents folder with a name from the date
  // and time, and writes a PNG of the picture, or the page of a print for a name ending in .pdf.
  void saveWritesThePicture_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("typed");    // into the dialog's name field
    QTest::addColumn<QString>("written");  // the file that must come of it
    QTest::newRow("png") << 1.0 << "板書.png"
                         << "板書.png";
    QTest::newRow("png, scaled window") << 1.5 << "板書.PNG"
                                        << "板書.PNG";
    QTest::newRow("no extension") << 1.0 << "板書"
                                  << "板書.png";
    QTest::newRow("pdf") << 1.0 << "板書.pdf"
                         << "板書.pdf";
    QTest::newRow("pdf, scaled window") << 1.5 << "板書.pdf"
                                        << "板書.pdf";
  }
  void saveWritesThePicture() {
    QFETCH(double, scale);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    FillBoard();
    QVERIFY(ShowAtScale(scale));
    const QDateTime before = QDateTime::currentDateTime();
    int unanswered = 0;
    const std::vector<SeenDialog> seen =
        SaveWithKeys({SaveAs(QDir(saveDir_).filePath(typed))}, &unanswered);
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(unanswered, 0);
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].kind, QString("file"));
    QCOMPARE(seen[0].title, kTitle);

    // The proposed name: the minute of the key press, with no ':' in it.
    const QFileInfo proposed(seen[0].text);
    QCOMPARE(proposed.absolutePath(), QFileInfo(documents_).absoluteFilePath());
    static const QRegularExpression pattern(
        R"(^多角形の内角 (\d{4}-\d{2}-\d{2} \d{2}-\d{2})\.png$)");
    const QRegularExpressionMatch match = pattern.match(proposed.fileName());
    QVERIFY2(match.hasMatch(), qPrintable(proposed.fileName()));
    const QDateTime when = QDateTime::fromString(match.captured(1), "yyyy-MM-dd HH-mm");
    QVERIFY(when.isValid());
    QVERIFY2(when >= before.addSecs(-before.time().second() - 1) && when <= after,
             qPrintable(match.captured(1)));

    QCOMPARE(FilesIn(saveDir_), QStringList{written});
    const QString path = QDir(saveDir_).filePath(written);
    const QImage natural = NaturalGrab();
    if (written.endsWith(".pdf")) {
      CheckPdf(path, natural);
    } else {
      CheckPng(path, natural);
    }
  }

  // The name of a print belongs to the pupil's board. 初期画面 and a shape choice, the shape on
  // the board too, begin the next pupil's board: the name line goes, and no picture of the new
  // board carries the name, neither the window's (as a print takes it) nor Ctrl+C's nor the PNG
  // of Ctrl+S with its board, and the save proposes no file of the last pupil. The next print
  // asks for a name with an empty field. Against a window that never printed.
  void theNameLeavesWithItsBoard_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("初期画面") << "初期画面";
    QTest::newRow("another shape") << "三角形";
    QTest::newRow("the same shape again") << "五角形";
  }
  void theNameLeavesWithItsBoard() {
    QFETCH(QString, action);
    app::MainWindow unprinted;
    unprinted.show();
    QVERIFY(QTest::qWaitForWindowExposed(&unprinted));
    for (app::MainWindow* w : {window_.get(), &unprinted}) {
      Drag(w->parts().surface, {400, 100}, {430, 140});  // vertex Ａ
    }
    {
      // No printer: the page is offered as a PDF, which the teacher declines here.
      ModalScript script(
          {TypeAndAccept(QStringLiteral("山田花子")), Press(QMessageBox::RejectRole)});
      Click(window().printButton);
      QVERIFY(script.allStepsUsed());
      QCOMPARE(script.unanswered(), 0);
    }
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(window().surface->nameLabel->text(), QStringLiteral("名前：山田花子"));
    QVERIFY(window().surface->nameLabel->isVisible());
    QVERIFY(!Difference(Rgb(window_->grab().toImage()), Rgb(unprinted.grab().toImage())).isEmpty());

    for (app::MainWindow* w : {window_.get(), &unprinted}) {
      if (action == "初期画面") {
        Click(w->parts().resetButton);
      } else {
        QVERIFY(Choose(w->parts().shapeList, action));
      }
    }
    QCOMPARE(window().state.printedName, QString());
    QVERIFY(!window().surface->nameLabel->isVisible());
    const QImage want = Rgb(unprinted.grab().toImage());
    QString difference = Difference(Rgb(window_->grab().toImage()), want);
    QVERIFY2(difference.isEmpty(), qPrintable("the window: " + difference));

    PressKeys(QKeySequence::Copy);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr && copied->hasImage());
    difference = Difference(Rgb(qvariant_cast<QImage>(copied->imageData())), want);
    QVERIFY2(difference.isEmpty(), qPrintable("Ctrl+C: " + difference));

    const QString path = QDir(saveDir_).filePath("next.png");
    int unanswered = 0;
    const std::vector<SeenDialog> seen = SaveWithKeys({SaveAs(path)}, &unanswered);
    QCOMPARE(unanswered, 0);
    QCOMPARE(seen.size(), std::size_t(1));
    QVERIFY2(QFileInfo(seen[0].text).fileName().startsWith(QStringLiteral("多角形の内角 ")),
             qPrintable(seen[0].text));
    CheckPng(path, want);
    const board::BoardRead read = board::ReadBoardFile(path);
    QVERIFY2(read.board.has_value(), qPrintable(read.detail));
    QCOMPARE(read.board->state.printedName, QString());

    {
      ModalScript script({Cancel()});
      Click(window().printButton);
      QVERIFY(script.allStepsUsed());
      QCOMPARE(script.seen().front().kind, QString("input"));
      QCOMPARE(script.seen().front().initial, QString());
    }
    QVERIFY(!window().surface->nameLabel->isVisible());
  }

  // The proposed name: from the time before a print, from the pupil's cleaned name after one
  // (as the PDF of a print proposes it), from the time again when the name leaves nothing usable;
  // in the documents folder, else the home folder.
  void proposedName_data() {
    QTest::addColumn<QString>("printed");  // empty: no print
    QTest::addColumn<bool>("documents");   // the documents folder is there
    QTest::addColumn<QString>("proposed");
    QTest::newRow("no print") << "" << true << "多角形の内角 2026-12-22 14-05.png";
    QTest::newRow("no print, no documents folder")
        << "" << false << "多角形の内角 2026-12-22 14-05.png";
    QTest::newRow("after a print") << "山田\u202E\t太郎\r\n2組" << true << "山田太郎 2組.png";
    QTest::newRow("a name with separators") << "../太郎:1" << true << "_太郎_1.png";
    QTest::newRow("a name of blanks") << "   " << true << "多角形の内角 2026-12-22 14-05.png";
  }
  void proposedName() {
    QFETCH(QString, printed);
    QFETCH(bool, documents);
    QFETCH(QString, proposed);
    if (!printed.isEmpty()) FillBoard(printed);
    const QString moved = dir_.filePath("documents-away");
    if (!documents) QVERIFY(QDir().rename(documents_, moved));
    const auto putBack = qScopeGuard([&] {
      if (!documents) QDir().rename(moved, documents_);
    });

    QString asked;
    ui::PictureServices services;
    services.now = [] { return QDateTime(QDate(2026, 12, 22), QTime(14, 5, 59)); };
    services.askPath = [&](QWidget&, const QString& path) {
      asked = path;
      return QString();  // cancelled
    };
    services.tellProblem = [](QWidget&, const QString& message) {
      QFAIL(qPrintable("told: " + message));
    };
    const ui::PictureOutcome outcome =
        ui::SaveBoardPicture(window(), *window_, Rgb(window_->grab().toImage()), services);
    QCOMPARE(outcome, ui::PictureOutcome::Cancelled);
    QCOMPARE(QFileInfo(asked).fileName(), proposed);
    QCOMPARE(QFileInfo(asked).absolutePath(),
             QFileInfo(documents ? documents_ : QDir::homePath()).absoluteFilePath());
    QCOMPARE(ui::PictureFileNameFor(window().state.printedName,
                                    QDateTime(QDate(2026, 12, 22), QTime(14, 5))),
             proposed);
    QCOMPARE(FilesIn(saveDir_), QStringList());
  }

  // A name that ends in neither .png nor .pdf gets .png, also where the dialog itself adds none
  // (a dot inside the name); the case of a suffix does not matter.
  void suffixOfTheChosenName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("pdf");
    QTest::newRow("dot in the name") << "3.14 の角"
                                     << "3.14 の角.png" << false;
    QTest::newRow("other suffix") << "板書.jpg"
                                  << "板書.jpg.png" << false;
    QTest::newRow("capital PDF") << "板書.PDF"
                                 << "板書.PDF" << true;
  }
  void suffixOfTheChosenName() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, pdf);
    ui::PictureServices services;
    services.askPath = [&](QWidget&, const QString&) { return QDir(saveDir_).filePath(chosen); };
    services.tellProblem = [](QWidget&, const QString& message) {
      QFAIL(qPrintable("told: " + message));
    };
    const QImage picture = NaturalGrab();
    QCOMPARE(ui::SaveBoardPicture(window(), *window_, picture, services),
             pdf ? ui::PictureOutcome::SavedPdf : ui::PictureOutcome::SavedPng);
    QCOMPARE(FilesIn(saveDir_), QStringList{written});
    if (pdf) {
      CheckPdf(QDir(saveDir_).filePath(written), picture);
    } else {
      CheckPng(QDir(saveDir_).filePath(written), picture);
    }
  }

  // A file that cannot be written is reported in the real message box, in Japanese with the
  // path; nothing is left behind, an existing file stays as it was, and the program goes on.
  void writeFailureIsReported_data() {
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder, png") << "missing"
                                         << "板書.png";
    QTest::newRow("missing folder, pdf") << "missing"
                                         << "板書.pdf";
    QTest::newRow("a folder of the name") << "folder"
                                          << "板書.png";
    QTest::newRow("full disk, png") << "full"
                                    << "板書.png";
    QTest::newRow("full disk, pdf") << "full"
                                    << "板書.pdf";
    QTest::newRow("full disk, over an existing file") << "existing"
                                                      << "板書.png";
  }
  void writeFailureIsReported() {
    QFETCH(QString, cause);
    QFETCH(QString, name);
    FillBoard();
    const QString path = cause == "missing" ? dir_.filePath("no-such-folder/" + name)
                                            : QDir(saveDir_).filePath(name);
    if (cause == "folder") QVERIFY(QDir().mkpath(path));
    const QByteArray old = "an earlier file";
    if (cause == "existing") {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(old);
    }
    const QImage picture = NaturalGrab();
    const QImage screenBefore = Rgb(window_->grab().toImage());

    ui::PictureServices services;
    services.askPath = [&](QWidget&, const QString&) { return path; };
    ModalScript script({Press(QMessageBox::AcceptRole)});
    ui::PictureOutcome outcome;
    {
      // Far smaller than any picture, larger than the earlier file.
      std::unique_ptr<FileSizeLimit> limit;
      if (cause == "full" || cause == "existing") {
        limit = std::make_unique<FileSizeLimit>(1024);
        QVERIFY(limit->ok());
      }
      outcome = ui::SaveBoardPicture(window(), *window_, picture, services);
    }
    QCOMPARE(outcome, ui::PictureOutcome::NotSaved);
    QCOMPARE(script.unanswered(), 0);
    QCOMPARE(script.seen().size(), std::size_t(1));
    const SeenDialog& told = script.seen()[0];
    QCOMPARE(told.kind, QString("message"));
    QCOMPARE(told.title, kTitle);
    QCOMPARE(told.format, Qt::PlainText);
    QVERIFY2(told.text.contains("保存できませんでした"), qPrintable(told.text));
    QVERIFY2(told.text.contains(QDir::toNativeSeparators(path)), qPrintable(told.text));

    if (cause == "missing") {
      QVERIFY(!QFileInfo::exists(path));
    } else if (cause == "folder") {
      QVERIFY(QFileInfo(path).isDir());
      QCOMPARE(FilesIn(path), QStringList());
      QCOMPARE(FilesIn(saveDir_), QStringList{name});
    } else if (cause == "existing") {
      QCOMPARE(FilesIn(saveDir_), QStringList{name});
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), old);
    } else {
      QCOMPARE(FilesIn(saveDir_), QStringList());  // no broken file, no temporary one
    }

    // The program goes on: the board is as it was, and the next copy works.
    QCOMPARE(Difference(Rgb(window_->grab().toImage()), screenBefore), QString());
    window_->activateWindow();  // back from the message
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    PressKeys(QKeySequence::Copy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr && data->hasFormat("image/png"));
    const QImage copied = QImage::fromData(data->data("image/png"), "PNG");
    QCOMPARE(Difference(Rgb(copied), picture), QString());
  }

  // A cancelled dialog writes nothing; while it is open it keeps its own keys: Ctrl+C in its
  // name field copies the text, not the board.
  void cancelWritesNothing() {
    FillBoard();
    QString copiedInDialog;
    bool imageInDialog = true;
    const ModalScript::Step copyThenCancel = [&](QWidget& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (!files) return;
      if (auto* field = files->findChild<QLineEdit*>("fileNameEdit")) {
        field->setFocus();
        field->setText("板書の名前");
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Copy);
        copiedInDialog = QGuiApplication::clipboard()->text();
        imageInDialog = QGuiApplication::clipboard()->mimeData()->hasImage();
      }
      files->reject();
    };
    int unanswered = 0;
    const std::vector<SeenDialog> seen = SaveWithKeys({copyThenCancel}, &unanswered);
    QCOMPARE(unanswered, 0);
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].kind, QString("file"));
    QCOMPARE(copiedInDialog, QString("板書の名前"));
    QVERIFY(!imageInDialog);
    QCOMPARE(FilesIn(saveDir_), QStringList());
  }
};

QTEST_MAIN(BoardPictureTest)
#include "board_picture_test.moc"

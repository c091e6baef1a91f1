// Printing through a real print system: the test starts a CUPS scheduler of its own with a
// cups-pdf queue as the default printer, prints through the click with the real dialogs and the
// real default printer, and looks at the PDF that comes out of the queue: one page, the window's
// image on it in landscape, filling the page and centred, with the window's colours where the
// window has them.
//
// Skipped, with the reason, where the scheduler cannot run here (not root, packages missing).

#include <QDir>
#include <QPrinterInfo>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "cups_server.h"
#include "pdf_pages.h"
#include "render/palette.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/printing.h"

using namespace testing_support;

namespace {

constexpr int kJobDeadlineMs = 45000;
constexpr int kDpi = 90;  // the page at about the window's own size
constexpr QRgb kWindowGreen = qRgb(192, 255, 192);
constexpr int kTolerance = 24;  // per channel, for colours that went through PostScript

}  // namespace

class PrintCupsTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  std::unique_ptr<CupsServer> cups_;

  // One named colour of the window, looked for where the window shows it plainly and compared
  // with the same place on the page.
  void CheckColour(const Placement& placed, const QImage& window, const char* what,
                   const std::function<bool(QRgb)>& isIt) {
    const std::optional<QPoint> spot = UniformSpot(window, isIt, 4);
    QVERIFY2(spot, qPrintable(QString("no %1 in the window").arg(what)));
    const QRgb want = window.pixel(*spot);
    const QRect area = placed.ToPage(QRect(*spot - QPoint(1, 1), QSize(3, 3)), window.size());
    const QRgb got = MeanColour(placed.upright, area);
    QVERIFY2(ColourDistance(want, got) <= kTolerance,
             qPrintable(QString("%1 at (%2, %3): #%4 on the page, #%5 in the window")
                            .arg(what)
                            .arg(spot->x())
                            .arg(spot->y())
                            .arg(got & 0xffffff, 6, 16, QChar('0'))
                            .arg(want & 0xffffff, 6, 16, QChar('0'))));
  }

 private slots:
  void initTestCase() {
    cups_ = std::make_unique<CupsServer>();
    const QString why = cups_->start();
    if (!why.isEmpty()) QSKIP(qPrintable("cannot run a CUPS scheduler here: " + why));
    // This process's print system is the test's scheduler alone; libcups reads these before
    // its first request, which comes after this.
    qputenv("CUPS_SERVER", cups_->address().toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    qputenv("HOME", cups_->scratch().toLocal8Bit());  // no lpoptions of the user's
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    QCOMPARE(printer.printerName(), cups_->queue());
  }
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }
  void cleanupTestCase() { cups_.reset(); }

  void printsTheWindowOnTheDefaultPrinter() {
    ModalScript script({TypeAndAccept("山田太郎")});
    const ui::PrintOutcome outcome = ui::OnPrintButtonClicked(window(), *window_);
    QCOMPARE(script.unanswered(), 0);
    QVERIFY(script.allStepsUsed());
    QCOMPARE(outcome, ui::PrintOutcome::Printed);
    const QImage window = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QVERIFY2(cups_->waitUntilIdle(kJobDeadlineMs), qPrintable(cups_->logTail()));
    const QStringList files = cups_->outputFiles();
    QVERIFY2(files.size() == 1, qPrintable(files.join(", ") + "\n" + cups_->logTail()));

    const PdfFacts facts = ReadWithPdfinfo(files[0]);
    QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
    QCOMPARE(facts.pages, 1);

    const QImage page = RenderFirstPage(files[0], kDpi);
    QVERIFY(!page.isNull());
    const Placement placed = FindWindowImage(page, window);
    QVERIFY2(placed.found, qPrintable(placed.detail));
    qInfo(
        "page %d x %d pixels, picture turned %d quarter(s) clockwise to stand upright, "
        "%d x %d pixels at (%d, %d); %s",
        page.width(), page.height(), placed.quarterTurns, placed.bounds.width(),
        placed.bounds.height(), placed.bounds.x(), placed.bounds.y(), qPrintable(placed.detail));

    // Landscape: the window's long side runs along the sheet's long side. The queue's paper is
    // portrait A4, so the page comes out as a portrait sheet with the picture turned a quarter.
    const bool sheetIsPortrait = page.height() > page.width();
    QCOMPARE(placed.quarterTurns != 0, sheetIsPortrait);
    const QImage& upright = placed.upright;
    const QRect& ink = placed.bounds;
    QVERIFY2(ink.width() > 0.9 * upright.width(),
             qPrintable(QString("%1 of %2 pixels wide").arg(ink.width()).arg(upright.width())));
    QVERIFY(std::abs(ink.center().x() - upright.rect().center().x()) <= upright.width() / 50);
    QVERIFY(std::abs(ink.center().y() - upright.rect().center().y()) <= upright.height() / 50);

    CheckColour(placed, window, "window background",
                [](QRgb c) { return (c & 0xffffff) == (kWindowGreen & 0xffffff); });
    CheckColour(placed, window, "white surface", [](QRgb c) { return (c & 0xffffff) == 0xffffff; });
    CheckColour(placed, window, "wedge of Ａ",
                [](QRgb c) { return (c & 0xffffff) == (render::PaletteColor(14) & 0xffffff); });
  }

  // A printer that is not the default one is not used: the click says there is none.
  void noDefaultPrinterNoPrint() {
    const QString other = cups_->queue() + "_other";
    const int before = int(cups_->outputFiles().size());
    QVERIFY(cups_->run("lpadmin", {"-x", cups_->queue()}));  // the default goes with it
    QVERIFY(cups_->run("lpadmin", {"-p", other, "-E", "-v", "cups-pdf:/" + cups_->queue(), "-P",
                                   QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                          "ppd/cups-pdf/CUPS-PDF_opt.ppd")}));
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());

    ModalScript script({TypeAndAccept("花子"), Press(QMessageBox::RejectRole)});
    const ui::PrintOutcome outcome = ui::OnPrintButtonClicked(window(), *window_);
    QCOMPARE(outcome, ui::PrintOutcome::NotPrinted);
    QCOMPARE(script.unanswered(), 0);
    QVERIFY(script.allStepsUsed());
    QVERIFY(script.seen()[1].text.contains("プリンターが見つからない"));
    QString jobs;
    QVERIFY(cups_->run("lpstat", {"-W", "all", "-o", other}, &jobs));
    QCOMPARE(jobs.trimmed(), QString());
    QCOMPARE(int(cups_->outputFiles().size()), before);
  }
};

QTEST_MAIN(PrintCupsTest)
#include "print_cups_test.moc"

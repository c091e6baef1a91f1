// Printing when there is no printer, or the printer fails: the message, what the click leaves,
// and the PDF file offered instead, all through the real dialogs answered by the test.
//
// "No printer" is real: the print system this process asks is a CUPS server address where no
// server listens, so the system has no default printer. A failing printer is one whose output
// cannot be opened.

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "pdf_pages.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"
#include "ui/printing.h"

using namespace testing_support;

namespace {

// The offer's buttons.
constexpr auto kSave = QMessageBox::AcceptRole;
constexpr auto kDontSave = QMessageBox::RejectRole;

}  // namespace

class PrintNoPrinterTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString documents_;  // where the save dialog starts
  QString saveDir_;    // where the test saves

  struct ClickResult {
    ui::PrintOutcome outcome;
    std::vector<SeenDialog> seen;
    int unanswered;
  };
  ClickResult RunClick(std::vector<ModalScript::Step> steps, const ui::PrintServices& services) {
    ModalScript script(std::move(steps));
    const ui::PrintOutcome outcome = ui::OnPrintButtonClicked(window(), *window_, services);
    return {outcome, script.seen(), script.unanswered()};
  }

  QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  // The saved page is one landscape page with the window's image on it.
  void CheckSavedPage(const QString& path) {
    const PdfFacts facts = ReadQtPdf(path);
    QVERIFY2(facts.error.isEmpty(), qPrintable(facts.error));
    QCOMPARE(facts.pages, 1);
    QVERIFY(facts.size.width() > facts.size.height());
    if (!HavePoppler()) return;  // the file itself was checked; no renderer to look further
    const QImage page = RenderFirstPage(path, 90);
    QVERIFY(!page.isNull());
    const QImage window = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Placement placed = FindWindowImage(page, window);
    QVERIFY2(placed.found, qPrintable(placed.detail));
    QCOMPARE(placed.quarterTurns, 0);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // No print server, and a home of the test's own, so that the save dialog starts in a known
    // folder.
    documents_ = UseOwnHomeWithoutPrinters(dir_.path());
    QVERIFY2(!documents_.isEmpty(), "the test's own home could not be set up");
    saveDir_ = dir_.filePath("saved");
    QVERIFY(QDir().mkpath(saveDir_));
    if (!QPrinterInfo::defaultPrinter().isNull()) {
      QFAIL("a default printer is there although no print server is");
    }
  }
  void init() {
    for (const QString& file : FilesIn(saveDir_)) QVERIFY(QDir(saveDir_).remove(file));
    QVERIFY(OpenWindow(window_));
  }
  void cleanup() { window_.reset(); }

  // The system has no printer: a message says so and offers the PDF; a save dialog proposes a
  // harmless name in the documents folder; a last message says where the file went.
  void noPrinterOffersPdf_data() {
    QTest::addColumn<QString>("answer");  // save, save without suffix, decline, cancel the dialog
    QTest::newRow("saved") << "save";
    QTest::newRow("saved without .pdf") << "bare";
    QTest::newRow("declined") << "decline";
    QTest::newRow("save dialog cancelled") << "cancel";
  }
  void noPrinterOffersPdf() {
    QFETCH(QString, answer);
    const QString name = "../太郎";
    const QString chosen = QDir(saveDir_).filePath(answer == "bare" ? "ページ" : "ページ.pdf");
    const QString written = QDir(saveDir_).filePath("ページ.pdf");
    std::vector<ModalScript::Step> steps{TypeAndAccept(name)};
    if (answer == "decline") {
      steps.push_back(Press(kDontSave));
    } else {
      steps.push_back(Press(kSave));
      steps.push_back(answer == "cancel" ? Cancel() : SaveAs(chosen));
      if (answer != "cancel") steps.push_back(Press(QMessageBox::AcceptRole));
    }
    const bool saves = answer == "save" || answer == "bare";

    const ClickResult click = RunClick(steps, {});
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(click.seen.size(), steps.size());
    QCOMPARE(click.outcome, saves ? ui::PrintOutcome::SavedAsPdf : ui::PrintOutcome::NotPrinted);

    const SeenDialog& offer = click.seen[1];
    QCOMPARE(offer.kind, QString("message"));
    QCOMPARE(offer.title, QString("印刷"));
    QCOMPARE(offer.format, Qt::PlainText);
    QVERIFY2(offer.text.contains("プリンターが見つからない"), qPrintable(offer.text));
    QVERIFY(offer.text.contains("PDF"));
    QCOMPARE(offer.buttons.size(), 2);

    if (answer != "decline") {
      const SeenDialog& save = click.seen[2];
      QCOMPARE(save.kind, QString("file"));
      QCOMPARE(QFileInfo(save.text).fileName(), QString("_太郎.pdf"));
      QCOMPARE(QFileInfo(save.text).absolutePath(), QFileInfo(documents_).absoluteFilePath());
    }
    if (saves) {
      const SeenDialog& told = click.seen[3];
      QCOMPARE(told.kind, QString("message"));
      QCOMPARE(told.format, Qt::PlainText);
      QVERIFY(told.text.contains("保存しました"));
      QVERIFY2(told.text.contains(QDir::toNativeSeparators(written)), qPrintable(told.text));
      QCOMPARE(FilesIn(saveDir_), QStringList{"ページ.pdf"});
      CheckSavedPage(written);
    } else {
      QVERIFY(FilesIn(saveDir_).isEmpty());
    }
    QVERIFY(FilesIn(documents_).isEmpty());

    // The name was shown before the printer was needed, and stays; the surface keeps no picture.
    QCOMPARE(window().surface->nameLabel->text(), QString("名前：") + name);
    QVERIFY(window().surface->nameLabel->isVisible());
    QVERIFY(!window().surface->bitmap().hasBackground());
  }

  // The save dialog opens in the documents folder while there is one, else in the home folder,
  // never in the working directory; the proposed file is the cleaned name's.
  void saveDialogStartsInDocumentsElseHome_data() {
    QTest::addColumn<QString>("documents");  // what stands at the documents folder's place
    QTest::newRow("documents folder") << "folder";
    QTest::newRow("no documents folder") << "none";
    QTest::newRow("a file named Documents") << "file";
  }
  void saveDialogStartsInDocumentsElseHome() {
    QFETCH(QString, documents);
    const QString home = QDir::homePath();
    const QString moved = dir_.filePath("documents-away");
    if (documents != "folder") QVERIFY(QDir().rename(documents_, moved));
    const auto putBack = qScopeGuard([&] {
      if (documents == "file") QFile::remove(documents_);
      if (documents != "folder") QDir().rename(moved, documents_);
    });
    if (documents == "file") {
      QFile file(documents_);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The working directory is somewhere else again, so that a fallback to it shows.
    const QString elsewhere = dir_.filePath("elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    const QString workingBefore = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere));
    const auto goBack = qScopeGuard([&] { QDir::setCurrent(workingBefore); });

    QString opensIn;
    const ModalScript::Step lookAndCancel = [&](QWidget& dialog) {
      if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        opensIn = files->directory().absolutePath();
        files->reject();
      }
    };
    const ClickResult click =
        RunClick({TypeAndAccept("山田\u202E\t太郎\r\n2組"), Press(kSave), lookAndCancel}, {});
    QCOMPARE(click.outcome, ui::PrintOutcome::NotPrinted);
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(click.seen.size(), std::size_t(3));
    const QString expected = documents == "folder" ? documents_ : home;
    QCOMPARE(QFileInfo(opensIn).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
    QCOMPARE(ui::PdfStartFolder(), expected);
    const QFileInfo proposed(click.seen[2].text);
    QCOMPARE(proposed.fileName(), QString("山田太郎 2組.pdf"));
    QCOMPARE(proposed.absolutePath(), QFileInfo(expected).absoluteFilePath());
    QCOMPARE(window().surface->nameLabel->text(), QString("名前：山田太郎 2組"));
  }

  // The printer is looked for before anything is set on it, and without one nothing after
  // runs: the page is not turned to landscape and nothing is painted.
  void nothingRunsAfterTheMissingPrinter() {
    QPrinter* seenPrinter = nullptr;
    QPageLayout::Orientation orientationAtChoice = QPageLayout::Landscape;
    QPageLayout::Orientation orientationAtOffer = QPageLayout::Landscape;
    QPrinter::PrinterState stateAtOffer = QPrinter::Error;
    int offers = 0;
    ui::PrintServices services;
    services.choosePrinter = [&](QPrinter& printer) {
      seenPrinter = &printer;
      orientationAtChoice = printer.pageLayout().orientation();
      return ui::UseDefaultPrinter(printer);  // the real check, which finds none
    };
    services.offerPdf = [&](QWidget&, const QString&) {
      ++offers;
      orientationAtOffer = seenPrinter->pageLayout().orientation();
      stateAtOffer = seenPrinter->printerState();
      return false;
    };
    const ClickResult click = RunClick({TypeAndAccept("花子")}, services);
    QCOMPARE(click.outcome, ui::PrintOutcome::NotPrinted);
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(offers, 1);
    QCOMPARE(orientationAtChoice, QPageLayout::Portrait);  // Qt's own default, untouched
    QCOMPARE(orientationAtOffer, QPageLayout::Portrait);
    QCOMPARE(stateAtOffer, QPrinter::Idle);
  }

  // A printer that fails to start: the message says so, nothing reaches the printer's output,
  // and the PDF is still offered.
  void failingPrinterOffersPdf_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("declined") << false;
  }
  void failingPrinterOffersPdf() {
    QFETCH(bool, save);
    const QString unreachable = dir_.filePath("no-such-folder/page.pdf");
    ui::PrintServices services;
    services.choosePrinter = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(unreachable);
      return true;
    };
    const QString written = QDir(saveDir_).filePath("花子.pdf");
    std::vector<ModalScript::Step> steps{TypeAndAccept("花子")};
    if (save) {
      steps.push_back(Press(kSave));
      steps.push_back(SaveAs(written));
      steps.push_back(Press(QMessageBox::AcceptRole));
    } else {
      steps.push_back(Press(kDontSave));
    }
    const ClickResult click = RunClick(steps, services);
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(click.seen.size(), steps.size());
    QCOMPARE(click.outcome, save ? ui::PrintOutcome::SavedAsPdf : ui::PrintOutcome::NotPrinted);
    QVERIFY2(click.seen[1].text.contains("印刷を始められませんでした"),
             qPrintable(click.seen[1].text));
    QVERIFY(!QFileInfo::exists(unreachable));
    if (save) {
      QCOMPARE(QFileInfo(click.seen[2].text).fileName(), QString("花子.pdf"));
      CheckSavedPage(written);
    } else {
      QVERIFY(FilesIn(saveDir_).isEmpty());
    }
  }

  // A PDF that cannot be written is reported as such, not as saved.
  void unwritablePdfIsReported() {
    const QString unwritable = dir_.filePath("no-such-folder/ページ.pdf");
    const ClickResult click =
        RunClick({TypeAndAccept("花子"), Press(kSave), Press(QMessageBox::AcceptRole)}, [&] {
          ui::PrintServices services;
          // The save dialog would not accept a missing folder; answer it as a user who typed
          // the path would have it taken.
          services.askPdfPath = [&](QWidget&, const QString&) { return unwritable; };
          return services;
        }());
    QCOMPARE(click.outcome, ui::PrintOutcome::NotPrinted);
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(click.seen.size(), std::size_t(3));  // the name, the offer, the report
    QVERIFY2(click.seen[2].text.contains("保存できませんでした"), qPrintable(click.seen[2].text));
    QVERIFY(click.seen[2].text.contains(QDir::toNativeSeparators(unwritable)));
    QVERIFY(!QFileInfo::exists(unwritable));
  }
};

QTEST_MAIN(PrintNoPrinterTest)
#include "print_no_printer_test.moc"

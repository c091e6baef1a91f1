// The click of 印刷 through the real window, with the real name dialog answered by the test and
// the page printed into a PDF file: what a cancel leaves, how names show, the background picture
// that later clears restore, a second print, and the page itself.

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/form1.h"
#include "dialog_driver.h"
#include "pdf_pages.h"
#include "render/palette.h"
#include "ui/printing.h"
#include "window_driver.h"

using namespace testing_support;

namespace {

const QString kPrompt =
    QStringLiteral("名前を入力してください。\n\n名前を入力しないと印刷できません。");
const QString kPrefix = QStringLiteral("名前：");

constexpr int kBlue = 9;  // palette indices of the test's strokes
constexpr int kMagenta = 5;
constexpr int kBrown = 6;

QString Repeat(const QString& piece, int times) {
  QString s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

}  // namespace

class PrintClickTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<app::Form1> window_;
  QTemporaryDir dir_;
  QString redImage_;
  int printers_ = 0;  // printers handed out by the test's printer
  int pages_ = 0;

  ui::Form& f() { return window_->form(); }
  render::Surface& surface() { return f().gamen->surface(); }

  // The page goes into a fresh PDF file of the test's; the printer's own setting is portrait.
  ui::PrintServices PdfPrinter() {
    ui::PrintServices services;
    services.choosePrinter = [this](QPrinter& printer) {
      ++printers_;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(PagePath(++pages_));
      printer.setPageOrientation(QPageLayout::Portrait);
      return true;
    };
    return services;
  }
  QString PagePath(int n) { return dir_.filePath(QString("page%1.pdf").arg(n)); }

  struct ClickResult {
    ui::PrintOutcome outcome;
    std::vector<SeenDialog> seen;
    int unanswered;
  };
  ClickResult RunClick(std::vector<ModalScript::Step> steps) {
    ModalScript script(std::move(steps));
    const ui::PrintOutcome outcome = ui::Command6_Click(f(), *window_, PdfPrinter());
    return {outcome, script.seen(), script.unanswered()};
  }
  // Prints with this name through the dialog; false (with the reason logged) when it did not.
  bool PrintAs(const QString& name) {
    const ClickResult click = RunClick({TypeAndAccept(name)});
    if (click.outcome == ui::PrintOutcome::Printed && click.unanswered == 0) return true;
    qWarning("printing as %s: outcome %d, %d dialogs unanswered", qPrintable(name),
             int(click.outcome), click.unanswered);
    return false;
  }

  // A stroke into the bitmap, as the memo pen leaves one: y = row, x from x1 to x2.
  void Stroke(int row, int x1, int x2, int colour) {
    surface().line(float(x1), float(row), float(x2), float(row), colour);
    f().gamen->flushSurface();
  }
  bool Is(QRgb pixel, int colour) {
    return (pixel & 0xffffff) == (render::PaletteColor(colour) & 0xffffff);
  }
  // Sampled every 10 pixels along the stroke.
  bool StrokeShows(int row, int x1, int x2, int colour) {
    for (int x = x1; x <= x2; x += 10) {
      if (!Is(surface().image().pixel(x, row), colour)) return false;
    }
    return true;
  }
  bool StrokeGone(int row, int x1, int x2) { return StrokeShows(row, x1, x2, render::kWhite); }
  int WedgePixels() {
    int count = 0;
    const QImage& image = surface().image();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += Is(image.pixel(x, y), 14);  // vertex Ａ
    }
    return count;
  }
  void RightClick() {
    Press(f().gamen, {800, 40}, Qt::RightButton);
    Release(f().gamen, {800, 40}, Qt::RightButton);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    redImage_ = dir_.filePath("red.png");
    QImage red(60, 60, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(redImage_));
  }
  void init() {
    window_ = std::make_unique<app::Form1>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    printers_ = 0;
  }
  void cleanup() { window_.reset(); }

  // Cancel and an empty answer stop the click: no name, no new background picture, no printer.
  void withoutNameNothingChanges_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("printedBefore");
    QTest::newRow("cancel at start") << true << false;
    QTest::newRow("empty at start") << false << false;
    QTest::newRow("cancel after a print") << true << true;
    QTest::newRow("empty after a print") << false << true;
  }
  void withoutNameNothingChanges() {
    QFETCH(bool, cancel);
    QFETCH(bool, printedBefore);
    if (printedBefore) QVERIFY(PrintAs("一郎"));
    const QString caption = f().gamen->Label7->text();
    const QSize labelSize = f().gamen->Label7->size();
    const int printersBefore = printers_;
    Stroke(600, 100, 300, kBlue);
    const QImage bitmap = surface().image().copy();

    const ClickResult click = RunClick({cancel ? Cancel() : TypeAndAccept("")});
    QCOMPARE(click.outcome, ui::PrintOutcome::NoName);
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(int(click.seen.size()), 1);
    QCOMPARE(click.seen[0].kind, QString("input"));
    QCOMPARE(click.seen[0].title, QString("印刷"));
    QCOMPARE(click.seen[0].text, kPrompt);
    QCOMPARE(click.seen[0].initial, QString());

    QCOMPARE(f().gamen->Label7->text(), caption);
    QCOMPARE(f().gamen->Label7->size(), labelSize);
    QCOMPARE(surface().image(), bitmap);
    QCOMPARE(surface().hasBackground(), printedBefore);
    QCOMPARE(printers_, printersBefore);
    // The stroke was not taken into the picture: a clear removes it.
    RightClick();
    QVERIFY(StrokeGone(600, 100, 300));
  }

  // Whatever is typed is the name, shown as it is: markup stays text and loads nothing, long
  // names and line breaks stay inside the surface, and the page is printed in landscape although
  // the printer was set to portrait.
  void nameShowsAsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("three blanks") << "   ";
    QTest::newRow("plain") << "山田太郎";
    QTest::newRow("bold markup") << "<b>太郎</b>";
    QTest::newRow("image tag") << QString("<img src=\"%1\" width=60 height=60>").arg(redImage_);
    QTest::newRow("image tag as url")
        << QString("<img src=\"file://%1\">").arg(QDir::fromNativeSeparators(redImage_));
    QTest::newRow("link") << "<a href=\"https://example.com/\">ここ</a>";
    QTest::newRow("entities") << "&lt;&amp;&gt;";
    QTest::newRow("html document") << "<html><body><h1>大</h1></body></html>";
    QTest::newRow("line breaks") << "一行目\n二行目\n三行目";
    QTest::newRow("10 000 characters") << Repeat("長", 10000);
    QTest::newRow("2 000 line breaks") << Repeat("行\n", 2000);
    QTest::newRow("other scripts") << "Ａлиса مرحبا 😀 עברית";
  }
  void nameShowsAsTyped() {
    QFETCH(QString, name);
    const ClickResult click = RunClick({TypeAndAccept(name)});
    QCOMPARE(click.outcome, ui::PrintOutcome::Printed);
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(int(click.seen.size()), 1);
    QCOMPARE(click.seen[0].title, QString("印刷"));
    QCOMPARE(click.seen[0].text, kPrompt);

    QLabel* label = f().gamen->Label7;
    QCOMPARE(label->text(), kPrefix + name);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->isVisible());
    QCOMPARE(label->pos(), QPoint(8, 8));
    QVERIFY(f().gamen->rect().contains(label->geometry()));

    // As plain text the label is at least as wide and as tall as the literal text's lines; as
    // rich text the tags would vanish and the entities shrink to one character.
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split('\n');
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const QSize room = f().gamen->size() - QSize(8, 8);
    QVERIFY2(label->width() >= std::min(widest, room.width()),
             qPrintable(QString("label %1 wide, text %2").arg(label->width()).arg(widest)));
    QVERIFY(label->height() >= std::min(int(lines.size()) * metrics.height(), room.height()));
    // Nothing was loaded: not one red pixel in the label.
    const QImage shown = label->grab().toImage();
    QVERIFY(!UniformSpot(
        shown, [](QRgb c) { return ColourDistance(c, qRgb(255, 0, 0)) < 60; }, 1));

    // The window kept its size and the page came out.
    QCOMPARE(window_->size(), QSize(1024, 687));
    QVERIFY(surface().hasBackground());
    const PdfFacts page = ReadQtPdf(PagePath(pages_));
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QCOMPARE(page.pages, 1);
    QVERIFY2(page.size.width() > page.size.height(),
             qPrintable(QString("%1 x %2 pt").arg(page.size.width()).arg(page.size.height())));
  }

  // After a print, every clear brings back the bitmap as it was at the print: the strokes of
  // then return, a later one goes, and the current wedges are painted over. Without a print a
  // clear gives white.
  void clearsRestoreThePrintedBitmap_data() {
    QTest::addColumn<bool>("print");
    QTest::newRow("after a print") << true;
    QTest::newRow("after a cancel") << false;
  }
  void clearsRestoreThePrintedBitmap() {
    QFETCH(bool, print);
    Stroke(600, 100, 300, kBlue);
    if (print) {
      QVERIFY(PrintAs("花子"));
    } else {
      QCOMPARE(RunClick({Cancel()}).outcome, ui::PrintOutcome::NoName);
    }
    const QString caption = f().gamen->Label7->text();

    Stroke(580, 500, 700, kMagenta);
    RightClick();
    QCOMPARE(StrokeShows(600, 100, 300, kBlue), print);
    QCOMPARE(StrokeGone(600, 100, 300), !print);
    QVERIFY(StrokeGone(580, 500, 700));
    QVERIFY(WedgePixels() > 0);

    Stroke(580, 500, 700, kMagenta);
    Click(f().Command1);  // 初期画面
    QCOMPARE(StrokeShows(600, 100, 300, kBlue), print);
    QVERIFY(StrokeGone(580, 500, 700));
    QVERIFY(WedgePixels() > 0);
    QCOMPARE(f().gamen->Label7->text(), caption);
  }

  // A second print replaces the name and takes the bitmap as it is then, with the first
  // picture in it.
  void secondPrintReplacesNameAndPicture() {
    Stroke(600, 100, 300, kBlue);
    QVERIFY(PrintAs("一郎"));
    QCOMPARE(f().gamen->Label7->text(), QString("名前：一郎"));
    Stroke(580, 500, 700, kMagenta);
    QVERIFY(PrintAs("二郎"));
    QCOMPARE(f().gamen->Label7->text(), QString("名前：二郎"));
    QCOMPARE(printers_, 2);

    Stroke(560, 100, 300, kBrown);
    RightClick();
    QVERIFY(StrokeShows(600, 100, 300, kBlue));
    QVERIFY(StrokeShows(580, 500, 700, kMagenta));
    QVERIFY(StrokeGone(560, 100, 300));
    Click(f().Command1);
    QVERIFY(StrokeShows(600, 100, 300, kBlue));
    QVERIFY(StrokeShows(580, 500, 700, kMagenta));
  }

  // The page is the window as the screen shows it, name included, filling the landscape page's
  // width and centred on it.
  void pageIsTheWindow() {
    if (!HavePoppler()) QSKIP("poppler's pdftoppm and pdfinfo are not installed");
    QVERIFY(PrintAs("山田太郎"));
    const QImage window = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage page = RenderFirstPage(PagePath(pages_), 90);
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());

    const Placement placed = FindWindowImage(page, window);
    QVERIFY2(placed.found, qPrintable(placed.detail));
    QCOMPARE(placed.quarterTurns, 0);
    const QRect& ink = placed.bounds;
    QVERIFY2(ink.width() > 0.9 * page.width(), qPrintable(QString::number(ink.width())));
    QVERIFY(std::abs(ink.center().x() - page.rect().center().x()) <= 3);
    QVERIFY(std::abs(ink.center().y() - page.rect().center().y()) <= 3);

    // The name's label: its dark text is on the page where the window has it.
    const QRect name = f().gamen->Label7->geometry().translated(f().gamen->pos());
    auto dark = [](const QImage& image, const QRect& r) {
      int n = 0;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
      }
      return double(n) / (r.width() * r.height());
    };
    const double onScreen = dark(window, name);
    const double onPage = dark(placed.upright, placed.ToPage(name, window.size()));
    QVERIFY(onScreen > 0.05);
    QVERIFY2(std::abs(onPage - onScreen) < 0.5 * onScreen,
             qPrintable(
                 QString("dark share %1 on the page, %2 on the screen").arg(onPage).arg(onScreen)));
  }
};

QTEST_MAIN(PrintClickTest)
#include "print_click_test.moc"

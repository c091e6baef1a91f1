// The click of 印刷 through the real window, with the real name dialog answered by the test and
// the page printed into a PDF file: what a cancel leaves, how names show, the name label hidden
// until a print, later clears that leave nothing of the printed figure, a second print, and the
// page itself.

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "pdf_pages.h"
#include "render/palette.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"
#include "ui/printing.h"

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

class PrintClickTest : public QObject, public testing_support::WindowFixture {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString redImage_;
  int printers_ = 0;  // printers handed out by the test's printer
  int pages_ = 0;

  render::Surface& bitmap() { return window().surface->bitmap(); }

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
    const ui::PrintOutcome outcome = ui::OnPrintButtonClicked(window(), *window_, PdfPrinter());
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
  static void Stroke(app::MainWindow& window, int row, int x1, int x2, int colour) {
    window.parts().surface->bitmap().line(float(x1), float(row), float(x2), float(row), colour);
    window.parts().surface->flushSurface();
  }
  void Stroke(int row, int x1, int x2, int colour) { Stroke(*window_, row, x1, x2, colour); }
  // Pixels in which two bitmaps differ; in `where` the first of them.
  static int Differing(const QImage& a, const QImage& b, QPoint& where) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if ((a.pixel(x, y) & 0xffffff) == (b.pixel(x, y) & 0xffffff)) continue;
        if (count++ == 0) where = QPoint(x, y);
      }
    }
    return count;
  }
  bool Is(QRgb pixel, int colour) {
    return (pixel & 0xffffff) == (render::PaletteColor(colour) & 0xffffff);
  }
  // Sampled every 10 pixels along the stroke.
  bool StrokeShows(int row, int x1, int x2, int colour) {
    for (int x = x1; x <= x2; x += 10) {
      if (!Is(bitmap().image().pixel(x, row), colour)) return false;
    }
    return true;
  }
  bool StrokeGone(int row, int x1, int x2) { return StrokeShows(row, x1, x2, render::kWhite); }
  int WedgePixels() {
    int count = 0;
    const QImage& image = bitmap().image();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += Is(image.pixel(x, y), 14);  // vertex Ａ
    }
    return count;
  }
  void RightClick() {
    Press(window().surface, {800, 40}, Qt::RightButton);
    Release(window().surface, {800, 40}, Qt::RightButton);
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
    QVERIFY(OpenWindow(window_));
    printers_ = 0;
  }
  void cleanup() { window_.reset(); }

  // Cancel, an empty answer and one of nothing but invisible characters stop the click: no
  // name, no printer, and the label stays as it was, hidden before the first print.
  void withoutNameNothingChanges_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("printedBefore");
    const QString invisible = QString("\t") + QChar(0) + "\u0007\u202E\u2066\u2069";
    QTest::newRow("cancel at start") << true << QString() << false;
    QTest::newRow("empty at start") << false << QString() << false;
    QTest::newRow("only controls at start") << false << invisible << false;
    QTest::newRow("cancel after a print") << true << QString() << true;
    QTest::newRow("empty after a print") << false << QString() << true;
    QTest::newRow("only controls after a print") << false << invisible << true;
  }
  void withoutNameNothingChanges() {
    QFETCH(bool, cancel);
    QFETCH(QString, typed);
    QFETCH(bool, printedBefore);
    if (printedBefore) QVERIFY(PrintAs("一郎"));
    const QString caption = window().surface->nameLabel->text();
    const QSize labelSize = window().surface->nameLabel->size();
    QCOMPARE(window().surface->nameLabel->isVisible(), printedBefore);
    const int printersBefore = printers_;
    Stroke(600, 100, 300, kBlue);
    const QImage before = bitmap().image().copy();

    const ClickResult click = RunClick({cancel ? Cancel() : TypeAndAccept(typed)});
    QCOMPARE(click.outcome, ui::PrintOutcome::NoName);
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(int(click.seen.size()), 1);
    QCOMPARE(click.seen[0].kind, QString("input"));
    QCOMPARE(click.seen[0].title, QString("印刷"));
    QCOMPARE(click.seen[0].text, kPrompt);
    QCOMPARE(click.seen[0].initial, QString());

    QCOMPARE(window().surface->nameLabel->text(), caption);
    QCOMPARE(window().surface->nameLabel->size(), labelSize);
    QCOMPARE(window().surface->nameLabel->isVisible(), printedBefore);
    QCOMPARE(bitmap().image(), before);
    QVERIFY(!bitmap().hasBackground());
    QCOMPARE(printers_, printersBefore);
    // A clear removes the stroke.
    RightClick();
    QVERIFY(StrokeGone(600, 100, 300));
  }

  // Whatever is typed is the name, shown as it is but for the invisible characters: markup stays
  // text and loads nothing, long names stay inside the surface, controls and bidirectional
  // overrides are gone, a line break is a blank, and the page is printed in landscape although
  // the printer was set to portrait.
  void nameShowsAsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");  // when not the name itself
    QTest::newRow("three blanks") << "   " << QString();
    QTest::newRow("plain") << "山田太郎" << QString();
    QTest::newRow("bold markup") << "<b>太郎</b>" << QString();
    QTest::newRow("image tag") << QString("<img src=\"%1\" width=60 height=60>").arg(redImage_)
                               << QString();
    QTest::newRow("image tag as url")
        << QString("<img src=\"file://%1\">").arg(QDir::fromNativeSeparators(redImage_))
        << QString();
    QTest::newRow("link") << "<a href=\"https://example.com/\">ここ</a>" << QString();
    QTest::newRow("entities") << "&lt;&amp;&gt;" << QString();
    QTest::newRow("html document") << "<html><body><h1>大</h1></body></html>" << QString();
    QTest::newRow("10 000 characters") << Repeat("長", 10000) << QString();
    QTest::newRow("other scripts") << "Ａлиса مرحبا 😀 עברית" << QString();
    QTest::newRow("LF") << "一行目\n二行目\n三行目"
                        << "一行目 二行目 三行目";
    QTest::newRow("CR") << "山田\r太郎"
                        << "山田 太郎";
    QTest::newRow("CRLF") << "山田\r\n太郎"
                          << "山田 太郎";
    QTest::newRow("2 000 line breaks") << Repeat("行\n", 2000) << Repeat("行 ", 2000);
    QTest::newRow("only line breaks") << "\r\n\n"
                                      << "  ";
    QTest::newRow("tab") << "山田\t太郎"
                         << "山田太郎";
    QTest::newRow("NUL") << QString("山田") + QChar(0) + "太郎"
                         << "山田太郎";
    QTest::newRow("U+0007") << "山田\u0007太郎"
                            << "山田太郎";
    QTest::newRow("U+202E") << "山田\u202E太郎"
                            << "山田太郎";
    QTest::newRow("U+2066 U+2069") << "\u2066山田\u2069太郎"
                                   << "山田太郎";
  }
  void nameShowsAsTyped() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    if (shown.isNull()) shown = name;
    const ClickResult click = RunClick({TypeAndAccept(name)});
    QCOMPARE(click.outcome, ui::PrintOutcome::Printed);
    QCOMPARE(click.unanswered, 0);
    QCOMPARE(int(click.seen.size()), 1);
    QCOMPARE(click.seen[0].title, QString("印刷"));
    QCOMPARE(click.seen[0].text, kPrompt);

    QLabel* label = window().surface->nameLabel;
    QCOMPARE(label->text(), kPrefix + shown);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->isVisible());
    QCOMPARE(label->pos(), QPoint(8, 8));
    QVERIFY(window().surface->rect().contains(label->geometry()));

    // As plain text the label is at least as wide as the literal text; as rich text the tags
    // would vanish and the entities shrink to one character. It is one line high.
    const QFontMetrics metrics(label->font());
    const int wide = metrics.horizontalAdvance(label->text());
    const QSize room = window().surface->size() - QSize(8, 8);
    QVERIFY2(label->width() >= std::min(wide, room.width()),
             qPrintable(QString("label %1 wide, text %2").arg(label->width()).arg(wide)));
    QVERIFY2(
        label->height() >= metrics.height() && label->height() < 2 * metrics.height(),
        qPrintable(QString("label %1 high, a line %2").arg(label->height()).arg(metrics.height())));
    // Nothing was loaded: not one red pixel in the label.
    const QImage labelImage = label->grab().toImage();
    QVERIFY(!UniformSpot(
        labelImage, [](QRgb c) { return ColourDistance(c, qRgb(255, 0, 0)) < 60; }, 1));

    // The window kept its size and the page came out.
    QCOMPARE(window_->size(), QSize(1024, 687));
    const PdfFacts page = ReadQtPdf(PagePath(pages_));
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QCOMPARE(page.pages, 1);
    QVERIFY2(page.size.width() > page.size.height(),
             qPrintable(QString("%1 x %2 pt").arg(page.size.width()).arg(page.size.height())));
  }

  // Before any print the name label is hidden and covers nothing: writing under its place shows.
  // A print shows it, with the name, over the writing.
  void nameLabelShowsOnlyWithAName() {
    QLabel* label = window().surface->nameLabel;
    QCOMPARE(label->text(), QString());
    QVERIFY(label->isHidden());
    const QPoint under = label->geometry().center();
    for (int row = 8; row <= 30; ++row) Stroke(row, 0, 200, kBlue);
    QVERIFY(Is(window().surface->grab().toImage().pixel(under), kBlue));

    QVERIFY(PrintAs("花子"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), kPrefix + "花子");
    QCOMPARE(label->pos(), QPoint(8, 8));
    const QImage seen = window().surface->grab().toImage();
    QVERIFY(!Is(seen.pixel(label->geometry().center()), kBlue));
    QVERIFY(Is(seen.pixel(2, 15), kBlue));  // left of the label, not covered
  }

  // A print keeps nothing of the figure for later: its strokes go with the next clear, as without
  // a print, the wedges are those of the moment, and the name stays.
  void clearsAfterAPrintLeaveWhite_data() {
    QTest::addColumn<bool>("print");
    QTest::newRow("after a print") << true;
    QTest::newRow("after a cancel") << false;
  }
  void clearsAfterAPrintLeaveWhite() {
    QFETCH(bool, print);
    Stroke(600, 100, 300, kBlue);
    if (print) {
      QVERIFY(PrintAs("花子"));
    } else {
      QCOMPARE(RunClick({Cancel()}).outcome, ui::PrintOutcome::NoName);
    }
    const QString caption = window().surface->nameLabel->text();
    QVERIFY(StrokeShows(600, 100, 300, kBlue));  // the print itself clears nothing

    Stroke(580, 500, 700, kMagenta);
    RightClick();
    QVERIFY(StrokeGone(600, 100, 300));
    QVERIFY(StrokeGone(580, 500, 700));
    QVERIFY(WedgePixels() > 0);
    QCOMPARE(window().surface->nameLabel->text(), caption);  // the same pupil's board
    QCOMPARE(window().surface->nameLabel->isVisible(), print);

    Stroke(580, 500, 700, kMagenta);
    Click(window().resetButton);  // 初期画面: the next pupil's board
    QVERIFY(StrokeGone(580, 500, 700));
    QVERIFY(WedgePixels() > 0);
    QCOMPARE(window().surface->nameLabel->text(), QString());
    QVERIFY(!window().surface->nameLabel->isVisible());
  }

  // After a print, a drag of Ａ and a choice of 三角形 leave the same bitmap as in a window that
  // never printed: no wedge of the printed pentagon and no writing of then remains.
  void noPixelOfThePrintedFigureRemains() {
    app::MainWindow unprinted;
    unprinted.show();
    QVERIFY(QTest::qWaitForWindowExposed(&unprinted));
    QCOMPARE(unprinted.parts().surface->bitmap().image(), bitmap().image());
    for (app::MainWindow* w : {window_.get(), &unprinted}) Stroke(*w, 600, 100, 300, kBlue);
    QVERIFY(PrintAs("花子"));

    QPoint where;
    auto same = [&](const char* after) {
      const int differing =
          Differing(bitmap().image(), unprinted.parts().surface->bitmap().image(), where);
      if (differing == 0) return true;
      qWarning("after %s: %d pixels differ from the window that did not print, first (%d, %d)",
               after, differing, where.x(), where.y());
      return false;
    };
    const QPoint a(400, 100);  // Ａ of the pentagon
    for (app::MainWindow* w : {window_.get(), &unprinted})
      Drag(w->parts().surface, a, a + QPoint(60, 60));
    QCOMPARE(window().state.vertices.vertexX[0], unprinted.parts().state.vertices.vertexX[0]);
    QVERIFY(window().state.vertices.vertexX[0] != a.x());
    QVERIFY(same("the drag of Ａ"));
    QCOMPARE(window().surface->nameLabel->text(), kPrefix + "花子");

    for (app::MainWindow* w : {window_.get(), &unprinted}) {
      QVERIFY(Choose(w->parts().shapeList, QStringLiteral("三角形")));
    }
    QCOMPARE(window().state.vertices.vertexCount, 3);
    QVERIFY(same("the choice of 三角形"));
    QVERIFY(StrokeGone(600, 100, 300));
    // Another figure is another pupil's board: the name went with the printed one.
    QCOMPARE(window().surface->nameLabel->text(), QString());
    QVERIFY(!window().surface->nameLabel->isVisible());
    QCOMPARE(window_->grab().toImage(), unprinted.grab().toImage());
  }

  // A second print replaces the name; a clear after it removes the writing from before either.
  void secondPrintReplacesName() {
    Stroke(600, 100, 300, kBlue);
    QVERIFY(PrintAs("一郎"));
    QCOMPARE(window().surface->nameLabel->text(), QString("名前：一郎"));
    Stroke(580, 500, 700, kMagenta);
    QVERIFY(PrintAs("二郎"));
    QCOMPARE(window().surface->nameLabel->text(), QString("名前：二郎"));
    QCOMPARE(printers_, 2);

    Stroke(560, 100, 300, kBrown);
    RightClick();
    QVERIFY(StrokeGone(600, 100, 300));
    QVERIFY(StrokeGone(580, 500, 700));
    QVERIFY(StrokeGone(560, 100, 300));
    QVERIFY(WedgePixels() > 0);
  }

  // The page is the window as the screen shows it, name included (as cleaned), filling the
  // landscape page's width and centred on it.
  void pageIsTheWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "山田太郎"
                           << "山田太郎";
    QTest::newRow("controls and a line break") << "山田\u202E\t太郎\r\n2組"
                                               << "山田太郎 2組";
  }
  void pageIsTheWindow() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    if (!HavePoppler()) QSKIP("poppler's pdftoppm and pdfinfo are not installed");
    QVERIFY(PrintAs(name));
    QCOMPARE(window().surface->nameLabel->text(), kPrefix + shown);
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
    const QRect nameBox = surface()->nameLabel->geometry().translated(surface()->pos());
    auto dark = [](const QImage& image, const QRect& r) {
      int n = 0;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
      }
      return double(n) / (r.width() * r.height());
    };
    const double onScreen = dark(window, nameBox);
    const double onPage = dark(placed.upright, placed.ToPage(nameBox, window.size()));
    QVERIFY(onScreen > 0.05);
    QVERIFY2(std::abs(onPage - onScreen) < 0.5 * onScreen,
             qPrintable(
                 QString("dark share %1 on the page, %2 on the screen").arg(onPage).arg(onScreen)));
  }
};

QTEST_MAIN(PrintClickTest)
#include "print_click_test.moc"

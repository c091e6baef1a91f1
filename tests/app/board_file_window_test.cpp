// Board files through the real window: Ctrl+S writes the board into the picture, and Ctrl+O, a
// drop and a file named at the start open it as one step that Ctrl+Z takes back; a file that is
// no whole board gets its message and leaves the window exactly as it was; a drop of what cannot
// be opened says why in the notice. Keeping: every step goes into the data folder, readable by its
// user only, and the next start shows the startup screen with the last board one Ctrl+Z (or one
// click of the button beside the board) away, and keeps only the newest files. On a full disk the
// last good board stays kept, and the notice says once that the lesson is not being kept and once
// that it is again.

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImageWriter>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/undo_history.h"
#include "board/board_file.h"
#include "support/dialog_driver.h"
#include "support/full_disk.h"
#include "support/window_driver.h"
#include "support/window_fixture.h"
#include "ui/drawing_surface.h"
#include "ui/notice.h"
#include "ui/printing.h"
#include "ui/show.h"

using namespace testing_support;

Q_DECLARE_METATYPE(QList<QUrl>)

namespace {

// The eraser cursor follows the pointer on the surface, so a picture depends on where the pointer
// was last. Every look is taken with it parked at this one point.
constexpr QPoint kPark(830, 615);

// The window as a user meets it: its picture, its board and its name line.
struct Look {
  // The whole window, the drawing alone and the board's data are held apart, so that a failed
  // comparison can tell which of them went wrong.
  QImage picture;
  QImage bitmap;
  app::Snapshot board;
  QString name;
  bool nameShown = false;
};

// Taking a look moves the pointer first and lets pending events run, so that the grab shows a
// settled window. The bitmap is copied deeply, because the surface goes on drawing into its own
// image after this returns.
Look LookAt(app::MainWindow& w) {
  MoveTo(w.parts().surface, kPark);
  QApplication::processEvents();
  Look look;
  look.picture = w.grab().toImage();
  look.bitmap = w.parts().surface->bitmap().image().copy();
  look.board = app::TakeSnapshot(w.parts().state, w.parts().canvas);
  look.name = w.parts().surface->nameLabel->text();
  look.nameShown = w.parts().surface->nameLabel->isVisibleTo(&w);
  return look;
}

// Equal as the user sees it; the pointer's place does not count.
QString Difference(const Look& a, const Look& b) {
  // The checks go from the data to the picture, and the first mismatch is the one reported. "The
  // window pictures differ" therefore means that board, bitmap and name line agreed and something
  // else in the window did not. An empty string means equal.
  if (!app::SameBoard(a.board, b.board)) return QStringLiteral("the boards differ");
  if (a.bitmap != b.bitmap) return QStringLiteral("the bitmaps differ");
  if (a.name != b.name || a.nameShown != b.nameShown) {
    return QStringLiteral("the name lines differ: '%1' / '%2'").arg(a.name, b.name);
  }
  if (a.picture != b.picture) return QStringLiteral("the window pictures differ");
  return {};
}

// A lesson: a pen stroke, a line, the auxiliary lines, a dragged vertex and a printed name.
void TeachALesson(app::MainWindow& w, const QString& pupil) {
  ui::Window& parts = w.parts();
  Click(parts.memoButton);
  Drag(parts.surface, {100, 560}, {300, 600});
  Click(parts.lineButton);
  Drag(parts.surface, {120, 120}, {700, 480});
  Click(parts.lineButton);
  Click(parts.auxLinesButton);
  Drag(parts.surface, {650, 250}, {700, 300});
  Click(parts.readoutBoxes[0]);
  // The name a print leaves on the board, without its dialogs (tests/print drives those).
  if (!pupil.isEmpty()) {
    w.history().nameBoard(ui::CleanName(pupil));
    ui::Show(parts);
  }
}

ModalScript::Step ChooseFile(const QString& path) {
  // The path is captured by value because the step runs later, when the dialog has opened. A
  // dialog that is no file dialog is left untouched.
  return [path](QWidget& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) SaveFileInDialog(*files, path);
  };
}

void Drop(QWidget& window, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPointF at(400, 300);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(&window, &drop);
  QApplication::processEvents();
}

void Drop(QWidget& window, const QString& path) {
  Drop(window, {QUrl::fromLocalFile(path)});
}

// The board kept in a file, or none when it does not read whole.
std::optional<board::SavedBoard> KeptBoard(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  board::BoardRead read = board::DecodeBoard(file.readAll());
  return std::move(read.board);
}

}  // namespace

class BoardFileWindowTest : public QObject, public WindowFixture {
  Q_OBJECT

 private:
  // One folder serves all the tests and goes away with the test object. Files of earlier tests are
  // still in it, so each test uses names of its own; a shared keeping folder would bring in
  // another test's last board.
  QTemporaryDir dir_;
  QString documents_;

  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

  void Save(app::MainWindow& w, const QString& path) {
    // The script must exist before the key is sent: the dialog is modal, and control comes back
    // here only after it has closed. No step left unanswered shows that the dialog really came up.
    ModalScript script({SaveAs(path)});
    QTest::keySequence(&w, QKeySequence::Save);
    QCOMPARE(script.unanswered(), 0);
    QVERIFY(QFile::exists(path));
  }

  // The board of a lesson saved into a file; the look of the window as it was saved.
  Look SavedLesson(const QString& path, const QString& pupil = QStringLiteral("山田 花子")) {
    TeachALesson(*window_, pupil);
    // The look is taken before the save, so it is the state the file has to bring back. Taking it
    // also parks the pointer before the picture is written.
    const Look before = LookAt(*window_);
    Save(*window_, path);
    return before;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // This runs once, before the first init, so the home folder is already the test's own when the
    // first window opens.
    documents_ = UseOwnHomeWithoutPrinters(dir_.path());
    QVERIFY(!documents_.isEmpty());
  }
  // The window opened here has not been told to keep anything; a test about keeping calls
  // KeepBoards itself with its own folder.
  void init() { QVERIFY(OpenWindow(window_)); }
  void cleanup() { window_.reset(); }

  void aSavedPictureReopensAsTheBoardInANewWindow() {
    const QString path = Path("lesson.png");
    const Look saved = SavedLesson(path);
    // The picture itself is the window's, as any viewer shows it.
    QCOMPARE(QImage(path).size(), QSize(1024, 687));

    // The first window stays open with its lesson, and the second starts from the startup board.
    // What the second shows after opening can only have come from the file.
    std::unique_ptr<app::MainWindow> other;
    QVERIFY(OpenWindow(other));
    QVERIFY(other->OpenBoardFile(path));
    const QString difference = Difference(LookAt(*other), saved);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void openingIsOneStepThatUndoTakesBack() {
    const QString path = Path("one-step.png");
    SavedLesson(path);
    // The reset and the drag make a board that is neither the startup one nor the saved one. The
    // undo below must bring back exactly this board, not merely a fresh one.
    Click(window().resetButton);
    Drag(surface(), {400, 100}, {380, 200});
    const Look before = LookAt(*window_);
    const std::size_t steps = window_->history().undoCount();

    ModalScript script({ChooseFile(path)});
    QTest::keySequence(window_.get(), QKeySequence::Open);
    QCOMPARE(script.unanswered(), 0);
    QCOMPARE(window_->history().undoCount(), steps + 1);
    const Look opened = LookAt(*window_);
    // Without this check, an opening that changed nothing would pass the undo comparison below.
    QVERIFY(!Difference(opened, before).isEmpty());

    window_->Undo();
    QString difference = Difference(LookAt(*window_), before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    window_->Redo();
    difference = Difference(LookAt(*window_), opened);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void aDroppedFileOpens() {
    const QString path = Path("dropped.png");
    const Look saved = SavedLesson(path);
    // The reset clears the lesson away, so a drop that is ignored leaves a different look and
    // fails.
    Click(window().resetButton);
    Drop(*window_, path);
    const QString difference = Difference(LookAt(*window_), saved);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void aFileThatIsNoBoardIsToldAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");
    QImage plain(40, 30, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    plain.save(&buffer, "PNG");
    QTest::newRow("a plain picture") << png << QStringLiteral("ボードが含まれていません");

    board::SavedBoard startup = board::TakeBoard({}, render::Surface());
    startup.state.vertices.vertexCount = 3;
    const QByteArray board = board::EncodeBoardPng(plain, startup);
    QTest::newRow("a board cut short")
        << board.left(board.size() - 30) << QStringLiteral("途中で切れているか壊れています");

    QCborMap newer = QCborValue::fromCbor(board::EncodeBoard(startup)).toMap();
    newer[QStringLiteral("format")] = QCborArray{board::kFormatMajor + 1, 0};
    QByteArray newerPng;
    QBuffer newerBuffer(&newerPng);
    newerBuffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&newerBuffer, "png");
    writer.setText(QString::fromLatin1(board::kPngKey),
                   QString::fromLatin1(QCborValue(newer).toCbor().toBase64()));
    writer.write(plain);
    QTest::newRow("a newer format") << newerPng << QStringLiteral("新しい版に更新");
  }
  void aFileThatIsNoBoardIsToldAndChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    const QString path = Path("hostile.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    TeachALesson(*window_, QStringLiteral("佐藤"));
    const Look before = LookAt(*window_);
    const std::size_t steps = window_->history().undoCount();

    ModalScript script({Press(QMessageBox::AcceptRole)});
    QVERIFY(!window_->OpenBoardFile(path));
    QCOMPARE(script.seen().size(), std::size_t(1));
    const SeenDialog& message = script.seen().front();
    QCOMPARE(message.kind, QStringLiteral("message"));
    QCOMPARE(message.format, Qt::PlainText);
    QVERIFY2(message.text.contains(told), qPrintable(message.text));
    QVERIFY(message.text.contains(QStringLiteral("いまのボードはそのままです")));
    QCOMPARE(window_->history().undoCount(), steps);
    const QString difference = Difference(LookAt(*window_), before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void aDropThatCannotBeOpenedSaysWhy_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("told");
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(Path("one.png")),
                                              QUrl::fromLocalFile(Path("two.png"))}
                               << QStringLiteral("一度に一つ");
    QTest::newRow("a web address")
        << QList<QUrl>{QUrl(QStringLiteral("https://example.org/lesson.png"))}
        << QStringLiteral("画像をいったん保存して");
  }
  void aDropThatCannotBeOpenedSaysWhy() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, told);
    // Boards that would open one by one.
    TeachALesson(*window_, QStringLiteral("佐藤"));
    QString first;
    for (const QUrl& url : urls) {
      if (!url.isLocalFile()) continue;
      if (first.isEmpty()) {
        first = url.toLocalFile();
        Save(*window_, first);
      } else {
        QVERIFY(QFile::copy(first, url.toLocalFile()));
      }
    }
    window_->notice().dismiss();
    const Look before = LookAt(*window_);
    const std::size_t steps = window_->history().undoCount();
    ModalScript script({});
    Drop(*window_, urls);
    QCOMPARE(script.seen().size(), std::size_t(0));  // no dialog to close
    ui::Notice& notice = window_->notice();
    QVERIFY(notice.isVisible());
    QVERIFY2(notice.text().contains(told), qPrintable(notice.text()));
    QCOMPARE(window_->history().undoCount(), steps);
    notice.dismiss();
    const QString difference = Difference(LookAt(*window_), before);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // A QLabel left at its default guesses the format and would render such a name as rich text. Its
  // text() returns the same string either way, so the format is checked as well as the text.
  void aNameOfMarkupShowsAsText() {
    const QString path = Path("markup.png");
    SavedLesson(path, QStringLiteral("<b>太郎</b><img src=x>"));
    std::unique_ptr<app::MainWindow> other;
    QVERIFY(OpenWindow(other));
    QVERIFY(other->OpenBoardFile(path));
    QLabel* name = other->parts().surface->nameLabel;
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), QStringLiteral("名前：<b>太郎</b><img src=x>"));
  }

  void aSaveThatCannotBeWrittenKeepsTheOldFileWhole() {
    const QString path = Path("kept-whole.png");
    SavedLesson(path);
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    // A folder of the file's name stands where the file would go.
    const QString folder = Path("a-folder.png");
    QVERIFY(QDir().mkpath(folder));
    // The board now differs from the one in the first file, so a save that strayed into that file
    // would change its bytes.
    Drag(surface(), {400, 100}, {300, 60});
    // Two answers are needed: the first picks the folder as the target, where no file can be
    // written, and the second closes the message about it.
    ModalScript script({SaveAs(folder), Press(QMessageBox::AcceptRole)});
    QTest::keySequence(window_.get(), QKeySequence::Save);
    QVERIFY(QFileInfo(folder).isDir());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
  }

  // Ctrl+S into a full disk: its message says so, nothing is left there, and no notice tells of a
  // save.
  void aSaveOnAFullDiskSaysSo() {
    FullDisk disk(Path("full-save"), 256 * 1024);
    const QString why = disk.start();
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    QVERIFY(disk.fill());
    const QStringList before = QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden);
    const QString path = QDir(disk.folder()).filePath(QStringLiteral("lesson.png"));
    TeachALesson(*window_, QStringLiteral("山田"));
    ModalScript script({SaveAs(path), Press(QMessageBox::AcceptRole)});
    QTest::keySequence(window_.get(), QKeySequence::Save);
    QCOMPARE(script.unanswered(), 0);
    QCOMPARE(script.seen().size(), std::size_t(2));
    QVERIFY2(script.seen()[1].text.contains(QStringLiteral("ディスクに空きがありません")),
             qPrintable(script.seen()[1].text));
    QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), before);
    QVERIFY(!window_->notice().isVisible());
  }

  void keepingWritesEveryStepForItsUserOnly() {
    const QString folder = Path("kept-steps");
    window_->KeepBoards(folder);
    QVERIFY(window_->lastBoardButton() == nullptr);  // no earlier run
    Click(window().memoButton);
    Drag(surface(), {100, 560}, {300, 600});
    // KeepNow writes at once, so the folder can be read without waiting. The click and the stroke
    // still leave a single file, since a window writes its steps into one file.
    QVERIFY(window_->KeepNow());
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    QCOMPARE(files.size(), 1);
    struct stat facts {};
    QCOMPARE(::stat(QFile::encodeName(files[0].absoluteFilePath()).constData(), &facts), 0);
    // The mask drops the bits for the kind of file and leaves the permissions: read and write for
    // the owner on the file, plus entry on the folder, and nothing for group or others.
    QCOMPARE(facts.st_mode & 0777, mode_t(0600));
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &facts), 0);
    QCOMPARE(facts.st_mode & 0777, mode_t(0700));
    QFile file(files[0].absoluteFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const board::BoardRead read = board::DecodeBoard(file.readAll());
    QVERIFY(read.board.has_value());
    // A kept file is the bare encoded board, not a picture, so it is decoded directly and compared
    // with the window's current board.
    QVERIFY(*read.board == window_->CurrentBoard());
  }

  void theNextStartShowsTheStartupAndGivesTheLastBoardBack() {
    const QString folder = Path("next-start");
    window_->KeepBoards(folder);
    TeachALesson(*window_, QStringLiteral("鈴木"));
    const Look lesson = LookAt(*window_);
    window_->close();  // keeps the board
    window_.reset();

    // A window that keeps nothing supplies the picture of a plain startup, the yardstick for the
    // window that does keep.
    std::unique_ptr<app::MainWindow> plain;
    QVERIFY(OpenWindow(plain));
    const Look startup = LookAt(*plain);
    plain.reset();

    QVERIFY(OpenWindow(window_));
    window_->KeepBoards(folder);
    QPushButton* button = window_->lastBoardButton();
    QVERIFY(button != nullptr);
    QVERIFY(button->isVisible());
    // The button stands beside the board, in the panel's column, not over the surface.
    QVERIFY(!button->geometry().intersects(surface()->geometry()));
    button->hide();  // the startup screen under it is the plain one
    QString difference = Difference(LookAt(*window_), startup);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The button was hidden only for the comparison. It must be showing again here, or the check
    // after Ctrl+Z would pass without the undo having removed it.
    button->show();

    // No step has been made in this window, yet there is something to undo: the last board lies
    // behind the startup screen in the history.
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QVERIFY(!button->isVisible());
    difference = Difference(LookAt(*window_), lesson);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void theButtonGivesTheLastBoardBackAndAStepTakesItAway() {
    const QString folder = Path("button");
    window_->KeepBoards(folder);
    TeachALesson(*window_, {});
    const Look lesson = LookAt(*window_);
    window_->close();
    window_.reset();

    QVERIFY(OpenWindow(window_));
    window_->KeepBoards(folder);
    Click(window_->lastBoardButton());
    const QString difference = Difference(LookAt(*window_), lesson);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // The folder still holds a board, so the next window offers the button again. This time it is
    // left alone, and an ordinary step, the grid, has to make it go.
    window_.reset();
    QVERIFY(OpenWindow(window_));
    window_->KeepBoards(folder);
    QVERIFY(window_->lastBoardButton()->isVisible());
    Click(window().gridButton);
    QVERIFY(!window_->lastBoardButton()->isVisible());
  }

  // The program's own start: it keeps, with a keeper that looked ahead, before its window first
  // shows. The button stands from the first frame; the last board is one Ctrl+Z away once the
  // event loop turns, and behind a board file that opens right after the window shows.
  void aStartThatKeepsBeforeTheWindowShows_data() {
    QTest::addColumn<bool>("fileAtStart");
    QTest::newRow("alone") << false;
    QTest::newRow("a file named at the start") << true;
  }
  void aStartThatKeepsBeforeTheWindowShows() {
    QFETCH(bool, fileAtStart);
    // The row's flag is part of both names, so the second row does not find the board kept by the
    // first.
    const QString folder = Path(QStringLiteral("start-%1").arg(fileAtStart));
    const QString file = Path(QStringLiteral("start-%1.png").arg(fileAtStart));
    window_->KeepBoards(folder);
    // The same lesson goes into the file here and into the kept folder when the window closes. In
    // the row with a file the history then reads: kept lesson, startup, opened lesson.
    const Look lesson = SavedLesson(file, QStringLiteral("田中"));
    window_->close();  // keeps the board
    window_.reset();
    std::unique_ptr<app::MainWindow> plain;
    QVERIFY(OpenWindow(plain));
    const Look startup = LookAt(*plain);
    plain.reset();

    auto keeper = std::make_unique<app::BoardKeeper>(folder);
    // The keeper begins looking for the last board before the window exists. It is then moved into
    // the window, which owns it from there on.
    keeper->lookAhead();
    window_ = std::make_unique<app::MainWindow>();
    window_->KeepBoards(std::move(keeper));
    QPushButton* button = window_->lastBoardButton();
    QVERIFY(button != nullptr);
    window_->show();
    // The file is opened straight after show, before the wait that lets the event loop turn. This
    // is the tight order: the last board must still end up behind the file's step and not on top
    // of it.
    if (fileAtStart) QVERIFY(window_->OpenBoardFile(file));
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QString difference;
    if (fileAtStart) {
      QVERIFY(!button->isVisible());  // the file's opening is a step
      difference = Difference(LookAt(*window_), lesson);
      QVERIFY2(difference.isEmpty(), qPrintable(difference));
      window_->Undo();
    } else {
      QVERIFY(button->isVisible());
      button->hide();  // the startup screen under it is the plain one
    }
    // Both rows meet here at the startup screen, one by an undo and the other from the start. One
    // more undo must give the kept lesson, which shows that opening a file does not cost the user
    // the last board.
    difference = Difference(LookAt(*window_), startup);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    window_->Undo();
    difference = Difference(LookAt(*window_), lesson);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void twoWindowsKeepTheirOwnFilesAndTheNewestComesBack() {
    const QString folder = Path("two-windows");
    std::unique_ptr<app::MainWindow> other;
    QVERIFY(OpenWindow(other));
    window_->KeepBoards(folder);
    QTest::qWait(5);  // another start time
    other->KeepBoards(folder);
    Click(window().gridButton);
    QVERIFY(window_->KeepNow());
    // The pause sets the two writes clearly apart in time. The other window both started later and
    // kept later, so its board is the newest by either measure.
    QTest::qWait(20);
    Drag(other->parts().surface, {400, 100}, {420, 140});
    QVERIFY(other->KeepNow());
    const Look newest = LookAt(*other);
    QCOMPARE(QDir(folder).entryInfoList(QDir::Files).size(), 2);
    window_.reset();
    other.reset();

    QVERIFY(OpenWindow(window_));
    window_->KeepBoards(folder);
    // A single undo has to reach the board with the dragged vertex. The first window's board, with
    // the grid on, would differ.
    window_->Undo();
    const QString difference = Difference(LookAt(*window_), newest);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Figures for the log, judged by nothing but gross bounds: the size of a saved lesson, the
  // time to open it, and what keeping one step costs.
  void figures() {
    const QString path = Path("figures.png");
    SavedLesson(path);
    const qint64 bytes = QFileInfo(path).size();
    QElapsedTimer clock;
    clock.start();
    constexpr int kRounds = 20;
    for (int i = 0; i < kRounds; ++i) QVERIFY(window_->OpenBoardFile(path));
    // The elapsed nanoseconds become milliseconds for one round: 400,000,000 ns over 20 rounds is
    // 400 ms in all and 20 ms each.
    const double openMs = double(clock.nsecsElapsed()) / 1e6 / kRounds;
    window_->KeepBoards(Path("figures-kept"));
    // The clock restarts after KeepBoards, so setting up the folder is not counted as part of a
    // kept step.
    clock.restart();
    for (int i = 0; i < kRounds; ++i) QVERIFY(window_->KeepNow());
    const double keepMs = double(clock.nsecsElapsed()) / 1e6 / kRounds;
    const qint64 kept = QDir(Path("figures-kept")).entryInfoList(QDir::Files).value(0).size();
    std::printf("saved lesson: %lld bytes; open: %.1f ms; kept step: %.1f ms, %lld bytes\n",
                (long long)bytes, openMs, keepMs, (long long)kept);
    QVERIFY(openMs < 2000);
    QVERIFY(keepMs < 2000);
  }

  // A start finds more kept files than it keeps: the newest stay, and no more. The newest is the
  // last kept, whatever its window's start time in its name: here the windows that started first
  // kept last, so that going by the names keeps the wrong ones.
  void aStartKeepsTheNewestKeptFiles_data() {
    QTest::addColumn<int>("planted");
    QTest::newRow("four") << 4;
    QTest::newRow("five") << 5;
    QTest::newRow("six") << 6;
    QTest::newRow("nine") << 9;
  }
  void aStartKeepsTheNewestKeptFiles() {
    QFETCH(int, planted);
    const QString folder = Path(QStringLiteral("many-%1").arg(planted));
    QVERIFY(QDir().mkpath(folder));
    const QByteArray bytes = board::EncodeBoard(window_->CurrentBoard());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList newest;  // newest first
    for (int i = planted; i-- > 0;) {
      const QDateTime when = now.addSecs(-60 * (i + 1));  // kept last
      const QDateTime started = now.addSecs(-3600 - 60 * (planted - i));
      const QString name = QStringLiteral("board-%1-%2.cbor")
                               .arg(started.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
                               .arg(1000 + i);
      QFile file(QDir(folder).filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      QCOMPARE(file.write(bytes), bytes.size());
      QVERIFY(file.flush());  // the data first, else its write would stamp the time anew
      QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
      file.close();
      newest.prepend(name);
    }
    window_->KeepBoards(folder);
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    constexpr int kNewestKept = 5;  // as the teachers were told
    QStringList expected = newest.mid(0, kNewestKept);
    expected.sort();
    QCOMPARE(left, expected);
  }

  // The data folder on a full disk: keeping fails without a zero-byte or cut file in place, the
  // notice says so once with the reason and says again when keeping works, and the next start
  // gives back the last board that was kept whole.
  void keepingOnAFullDiskTellsOnceAndKeepsTheLastBoard() {
    FullDisk disk(Path("full-disk"), 256 * 1024);
    const QString why = disk.start();
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    const QString folder = QDir(disk.folder()).filePath(QStringLiteral("boards"));
    ui::Notice& notice = window_->notice();
    window_->KeepBoards(folder);
    Click(window().gridButton);
    QVERIFY(window_->KeepNow());
    QVERIFY(!notice.isVisible());
    const board::SavedBoard good = window_->CurrentBoard();
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString kept = QDir(folder).filePath(files.front());

    QVERIFY(disk.fill());
    Drag(surface(), {400, 100}, {380, 200});
    QVERIFY(!window_->KeepNow());
    QVERIFY(notice.isVisible());
    QVERIFY2(notice.text().contains(QStringLiteral("保管できません")) &&
                 notice.text().contains(QStringLiteral("ディスクに空きがありません")),
             qPrintable(notice.text()));
    std::optional<board::SavedBoard> inFile = KeptBoard(kept);
    QVERIFY(inFile.has_value());
    QVERIFY(*inFile == good);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);

    // The next action takes the notice away; keeping that keeps failing tells nothing more.
    Click(window().auxLinesButton);
    QVERIFY(!notice.isVisible());
    QVERIFY(!window_->KeepNow());
    QVERIFY(!notice.isVisible());
    inFile = KeptBoard(kept);
    QVERIFY(inFile.has_value() && *inFile == good);

    disk.makeRoom();
    Click(window().gridButton);
    QVERIFY(window_->KeepNow());
    QVERIFY(notice.isVisible());
    QVERIFY2(notice.text().contains(QStringLiteral("また保管できる")), qPrintable(notice.text()));
    inFile = KeptBoard(kept);
    QVERIFY(inFile.has_value() && *inFile == window_->CurrentBoard());
    notice.dismiss();
    const Look last = LookAt(*window_);
    window_.reset();

    QVERIFY(OpenWindow(window_));
    window_->KeepBoards(folder);
    window_->Undo();
    const QString difference = Difference(LookAt(*window_), last);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  void aDamagedKeptFileIsPassedOver() {
    const QString folder = Path("damaged");
    window_->KeepBoards(folder);
    Click(window().gridButton);
    QVERIFY(window_->KeepNow());
    const Look kept = LookAt(*window_);
    window_.reset();
    // The damaged file is written after this pause and has a name full of nines, so it comes after
    // the good one by time and by name. The keeper has to pass over it and go back to the older
    // board.
    QTest::qWait(20);
    QFile newer(QDir(folder).filePath("board-99999999-000000-000-1.cbor"));
    QVERIFY(newer.open(QIODevice::WriteOnly));
    newer.write("\xa1\x61");  // a map cut short
    newer.close();

    QVERIFY(OpenWindow(window_));
    window_->KeepBoards(folder);
    window_->Undo();
    const QString difference = Difference(LookAt(*window_), kept);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
};

QTEST_MAIN(BoardFileWindowTest)
#include "board_file_window_test.moc"

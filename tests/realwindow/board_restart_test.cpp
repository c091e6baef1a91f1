// The board outlives the program, on a real X server: a lesson saved with Ctrl+S and the program
// ended with 終了 comes back from `tavelin <file>` as the same screenshot; a lesson ended with
// 終了, or with kill -9 after a step, comes back with the first Ctrl+Z of the next start; a plain
// picture named at the start gets its message and leaves the startup board; a data folder on a
// full disk is told over the board, once as keeping stops and once as it works again, and the
// last board kept whole is what the next start gives back.
//
// Runs under xvfb-run without a window manager (the client area's corner is the window's place).
// Keys and clicks come from xdotool; each program gets a home of its own for its data folder. A
// drop cannot be made with xdotool (it drags no files); the offscreen window test sends the drop.

#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "support/full_disk.h"

namespace {

constexpr int kDeadlineMs = 20000;
constexpr int kSettleMs = 400;
constexpr QPoint kSurfaceOrigin(8, 48);
constexpr QPoint kMemoButton(572, 24);   // メモ
constexpr QPoint kQuitButton(964, 656);  // 終了
constexpr QPoint kRest(880, 630);        // no control there
constexpr QPoint kPanel(900, 460);       // no control there either, away from kRest
const char* const kCaption = "^Tavelin \\(by Oskaro\\)$";

std::optional<QString> Xdotool(const QStringList& args) {
  QProcess tool;
  tool.start(QStringLiteral(TAVELIN_XDOTOOL), args);
  if (!tool.waitForFinished(10000) || tool.exitCode() != 0) {
    tool.kill();
    tool.waitForFinished(1000);
    return std::nullopt;
  }
  return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture with the board's foot, where a notice stands, painted over.
QImage WithoutTheFoot(QImage picture) {
  constexpr int kFoot = 70;
  for (int y = kSurfaceOrigin.y() + 630 - kFoot; y < kSurfaceOrigin.y() + 630; ++y) {
    for (int x = kSurfaceOrigin.x(); x < kSurfaceOrigin.x() + 846; ++x) {
      picture.setPixel(x, y, qRgb(255, 0, 255));
    }
  }
  return picture;
}

QImage Grab(const QRect& area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Grabs until two pictures kSettleMs apart agree.
QImage GrabSettled(const QRect& area) {
  QImage current = Grab(area);
  for (int i = 0; i < 25; ++i) {
    QTest::qWait(kSettleMs);
    const QImage next = Grab(area);
    if (next == current) return next;
    current = next;
  }
  return current;
}

class Program {
 public:
  explicit Program(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
  }
  ~Program() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  // Starts it and waits for its window; the client area on the screen, or none.
  std::optional<QRect> start(const QStringList& arguments = {}) {
    process_.start(QStringLiteral(TAVELIN_PROGRAM), arguments);
    process_.waitForStarted(kDeadlineMs);
    QDeadlineTimer deadline(kDeadlineMs);
    while (process_.state() == QProcess::Running && !deadline.hasExpired()) {
      const auto found = Xdotool({"search", "--onlyvisible", "--name", kCaption});
      if (found && !found->isEmpty() && !found->contains(u'\n')) {
        window_ = *found;
        const auto shell = Xdotool({"getwindowgeometry", "--shell", window_});
        if (!shell) return std::nullopt;
        QHash<QString, int> v;
        for (const QString& line : shell->split(u'\n')) {
          const QStringList kv = line.split(u'=');
          if (kv.size() == 2) v.insert(kv[0], kv[1].toInt());
        }
        client_ = QRect(v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]);
        // No window manager gives the new window the keyboard: the test does, as a click would.
        Xdotool({"windowfocus", window_});
        return client_;
      }
      QTest::qWait(50);
    }
    return std::nullopt;
  }

  void click(QPoint client) {
    const QPoint at = client_.topLeft() + client;
    Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    Xdotool({"click", "1"});
    QTest::qWait(100);
  }
  void drag(QPoint from, QPoint to) {
    const QPoint a = client_.topLeft() + kSurfaceOrigin + from;
    const QPoint b = client_.topLeft() + kSurfaceOrigin + to;
    Xdotool({"mousemove", "--sync", QString::number(a.x()), QString::number(a.y())});
    Xdotool({"mousedown", "1"});
    for (int s = 1; s <= 4; ++s) {
      const QPoint p = a + (b - a) * s / 4;
      Xdotool({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
    }
    Xdotool({"mouseup", "1"});
    QTest::qWait(100);
  }
  void keys(const QString& keys) {
    Xdotool({"key", "--clearmodifiers", keys});
    QTest::qWait(200);
  }
  void type(const QString& text) { Xdotool({"type", "--delay", "20", text}); }
  // The window as the user sees it, the pointer resting where no control reacts.
  QImage picture() {
    const QPoint at = client_.topLeft() + kRest;
    Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    return GrabSettled(client_);
  }
  bool waitForEnd() {
    // Already ended counts: waitForFinished is false for a process that is no longer running.
    process_.waitForFinished(kDeadlineMs);
    const bool ended = process_.state() == QProcess::NotRunning;
    if (!ended) {
      qWarning() << "client" << client_ << "window" << window_ << "output"
                 << QString::fromLocal8Bit(process_.readAll());
    }
    return ended;
  }
  void killHard() {
    ::kill(pid_t(process_.processId()), SIGKILL);
    process_.waitForFinished(kDeadlineMs);
  }
  // Waits for a window of this title (a dialog) and returns its id.
  std::optional<QString> waitForDialog(const QString& title, int deadlineMs = kDeadlineMs) {
    QDeadlineTimer deadline(deadlineMs);
    do {
      const auto found = Xdotool({"search", "--onlyvisible", "--name", title});
      if (found && !found->isEmpty()) return found->section(u'\n', 0, 0);
      if (!deadline.hasExpired()) QTest::qWait(50);
    } while (!deadline.hasExpired());
    return std::nullopt;
  }

 private:
  QProcess process_;
  QString window_;
  QRect client_;
};

}  // namespace

class BoardRestartTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString home_;

  // A short lesson: a pen stroke and a dragged vertex.
  void teach(Program& program) {
    program.drag({650, 250}, {700, 300});
    program.click(kMemoButton);
    program.drag({100, 560}, {300, 600});
  }

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    home_ = dir_.filePath(QString::fromLatin1(QTest::currentTestFunction()));
    QVERIFY(QDir().mkpath(home_ + "/Documents"));
  }

  void aSavedLessonReopensFromTheCommandLine() {
    const QString path = home_ + "/Documents/lesson.png";
    QImage saved;
    {
      Program program(home_);
      QVERIFY(program.start());
      teach(program);
      saved = program.picture();
      program.keys("ctrl+s");
      QVERIFY(program.waitForDialog(QStringLiteral("画像として保存")));
      QTest::qWait(300);
      program.keys("ctrl+a");
      program.type(path);
      program.keys("Return");
      QDeadlineTimer deadline(kDeadlineMs);
      while (!QFile::exists(path) && !deadline.hasExpired()) QTest::qWait(50);
      QVERIFY(QFile::exists(path));
      program.click(kQuitButton);
      QVERIFY(program.waitForEnd());
    }
    Program again(home_);
    QVERIFY(again.start({path}));
    QCOMPARE(again.picture(), saved);
  }

  void aLessonEndedWithQuitComesBackWithCtrlZ() {
    QImage lesson;
    {
      Program program(home_);
      QVERIFY(program.start());
      teach(program);
      lesson = program.picture();
      program.click(kQuitButton);
      QVERIFY(program.waitForEnd());
    }
    Program again(home_);
    QVERIFY(again.start());
    const QImage start = again.picture();
    QVERIFY(start != lesson);
    again.keys("ctrl+z");
    const QImage back = again.picture();
    if (back != lesson) {
      lesson.save(QStringLiteral("lesson.png"));
      back.save(QStringLiteral("back.png"));
      start.save(QStringLiteral("start.png"));
    }
    QCOMPARE(back, lesson);
  }

  void aLessonKilledAfterAStepComesBackWithCtrlZ() {
    QImage lesson;
    {
      Program program(home_);
      QVERIFY(program.start());
      teach(program);
      lesson = program.picture();
      QTest::qWait(1500);  // the kept board is written at most once a second
      program.killHard();
    }
    Program again(home_);
    QVERIFY(again.start());
    again.keys("ctrl+z");
    QCOMPARE(again.picture(), lesson);
  }

  void aFullDataFolderIsToldAndTheLastGoodBoardStays() {
    testing_support::FullDisk disk(home_ + QStringLiteral("/.local/share"), 1024 * 1024);
    const QString why = disk.start();
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    const QString boards = home_ + QStringLiteral("/.local/share/tavelin/boards");
    QImage lesson;
    {
      Program program(home_);
      QVERIFY(program.start());
      teach(program);
      QTest::qWait(1500);  // the kept board is written at most once a second
      const QStringList files = QDir(boards).entryList(QDir::Files | QDir::Hidden);
      QCOMPARE(files.size(), 1);
      const QString kept = QDir(boards).filePath(files.front());
      const QByteArray good = Contents(kept);
      QVERIFY(!good.isEmpty());

      QVERIFY(disk.fill());
      program.drag({400, 100}, {380, 200});  // Ａ
      QTest::qWait(1500);
      const QImage told = program.picture();
      QCOMPARE(Contents(kept), good);
      QCOMPARE(QDir(boards).entryList(QDir::Files | QDir::Hidden), files);
      program.click(kPanel);  // an action: the notice goes
      const QImage quiet = program.picture();
      // The notice stood at the board's foot, and nothing else on the screen was its.
      QVERIFY2(told != quiet, "no notice showed");
      QCOMPARE(WithoutTheFoot(told), WithoutTheFoot(quiet));

      disk.makeRoom();
      program.click(kMemoButton);  // a step, kept now that there is room
      QTest::qWait(1500);
      const QImage keptAgain = program.picture();
      QVERIFY(Contents(kept) != good);
      program.click(kPanel);
      lesson = program.picture();
      QVERIFY2(keptAgain != lesson, "no notice showed as keeping worked again");
      QCOMPARE(WithoutTheFoot(keptAgain), WithoutTheFoot(lesson));
      program.click(kQuitButton);
      QVERIFY(program.waitForEnd());
    }
    Program again(home_);
    QVERIFY(again.start());
    again.keys("ctrl+z");
    QCOMPARE(again.picture(), lesson);
  }

  void aPlainPictureIsToldAndTheStartupStays() {
    const QString path = home_ + "/plain.png";
    QImage plain(40, 30, QImage::Format_RGB32);
    plain.fill(Qt::white);
    QVERIFY(plain.save(path));
    QImage startup;
    {
      Program program(home_);
      QVERIFY(program.start());
      startup = program.picture();
      program.click(kQuitButton);
      QVERIFY(program.waitForEnd());
    }
    Program again(home_);
    QVERIFY(again.start({path}));
    const std::optional<QString> message = again.waitForDialog(QStringLiteral("ボードを開く"));
    QVERIFY(message);
    // Without a window manager the message gets the keys once it is given the focus; it may
    // take them a moment after it shows.
    QDeadlineTimer deadline(kDeadlineMs);
    while (again.waitForDialog(QStringLiteral("ボードを開く"), 0) && !deadline.hasExpired()) {
      Xdotool({"windowfocus", "--sync", *message});
      again.keys("Return");
    }
    QCOMPARE(again.picture(), startup);
  }
};

QTEST_MAIN(BoardRestartTest)
#include "board_restart_test.moc"

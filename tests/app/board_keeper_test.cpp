// The keeper's file below the window: a write that cannot be finished (a file size limit, a full
// disk) leaves the last board kept whole in its place and no other file behind, says why, and
// the next keep with room to write succeeds again.

#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>

#include "app/board_keeper.h"
#include "board/board.h"
#include "board/board_file.h"
#include "render/canvas.h"
#include "support/full_disk.h"
#include "tools/reset.h"

using testing_support::FullDisk;

namespace {

// The startup board, under a name.
board::SavedBoard Board(const QString& name) {
  board::WindowState state;
  render::Canvas canvas;
  board::Board b{state, canvas};
  tools::StartUp(b);
  state.printedName = name;
  return board::TakeBoard(state, canvas.bitmap());
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file in the folder, hidden ones too.
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Lowers the limit on the size of a file this process writes, for as long as it lives: a write
// beyond it fails with EFBIG (its signal ignored), as a write to a full disk fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = SIG_DFL;
  bool ok_ = false;
};

}  // namespace

class BoardKeeperTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  // The limit cuts the new board's write at its start, in its middle and one byte short.
  void aWriteCutShortLeavesTheLastBoardWhole_data() {
    QTest::addColumn<int>("cut");  // bytes allowed, -1 for one byte short of the board
    QTest::newRow("nothing written") << 0;
    QTest::newRow("half written") << -2;
    QTest::newRow("one byte short") << -1;
  }
  void aWriteCutShortLeavesTheLastBoardWhole() {
    QFETCH(int, cut);
    const QString folder = QDir(dir_.path()).filePath(QString::fromLatin1(QTest::currentDataTag()));
    app::BoardKeeper keeper(folder);
    const board::SavedBoard first = Board(QStringLiteral("一"));
    QVERIFY(keeper.keep(first));
    QCOMPARE(keeper.failure(), 0);
    const QByteArray kept = Contents(keeper.path());
    QCOMPARE(kept, board::EncodeBoard(first));

    const board::SavedBoard second = Board(QStringLiteral("二番目のボードの名前"));
    const qsizetype size = board::EncodeBoard(second).size();
    const rlim_t limit = rlim_t(cut == -1 ? size - 1 : cut == -2 ? size / 2 : cut);
    {
      FileSizeLimit limited(limit);
      QVERIFY(limited.ok());
      QVERIFY(!keeper.keep(second));
    }
    QCOMPARE(keeper.failure(), EFBIG);
    QCOMPARE(Contents(keeper.path()), kept);
    QCOMPARE(FilesIn(folder), QStringList{QFileInfo(keeper.path()).fileName()});
    QVERIFY(!app::BoardKeeper::ReasonInWords(keeper.failure()).isEmpty());

    QVERIFY(keeper.keep(second));
    QCOMPARE(keeper.failure(), 0);
    QCOMPARE(Contents(keeper.path()), board::EncodeBoard(second));
  }

  // The folder gone after the start (a cleaned home): the next keep makes it again, for its user
  // only.
  void aFolderGoneIsMadeAgainForItsUserOnly() {
    const QString folder = QDir(dir_.path()).filePath(QStringLiteral("gone/boards"));
    app::BoardKeeper keeper(folder);
    QVERIFY(QDir(QDir(dir_.path()).filePath(QStringLiteral("gone"))).removeRecursively());
    const board::SavedBoard board = Board(QStringLiteral("一"));
    QVERIFY(keeper.keep(board));
    QCOMPARE(Contents(keeper.path()), board::EncodeBoard(board));
    struct stat facts {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &facts), 0);
    QCOMPARE(facts.st_mode & 0777, mode_t(0700));
    QCOMPARE(::stat(QFile::encodeName(keeper.path()).constData(), &facts), 0);
    QCOMPARE(facts.st_mode & 0777, mode_t(0600));
  }

  // A data folder on a disk that is full: the kept board stays, nothing else appears, and once
  // there is room the next keep writes the board whole.
  void aFullDiskLeavesTheLastBoardWhole() {
    FullDisk disk(QDir(dir_.path()).filePath(QStringLiteral("full")), 256 * 1024);
    const QString why = disk.start();
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    const QString folder = QDir(disk.folder()).filePath(QStringLiteral("boards"));
    app::BoardKeeper keeper(folder);
    const board::SavedBoard first = Board(QStringLiteral("一"));
    QVERIFY(keeper.keep(first));
    const QByteArray kept = Contents(keeper.path());

    QVERIFY(disk.fill());
    const board::SavedBoard second = Board(QStringLiteral("二"));
    QVERIFY(!keeper.keep(second));
    QCOMPARE(keeper.failure(), ENOSPC);
    QCOMPARE(app::BoardKeeper::ReasonInWords(keeper.failure()),
             QStringLiteral("ディスクに空きがありません"));
    QCOMPARE(Contents(keeper.path()), kept);
    QCOMPARE(FilesIn(folder), QStringList{QFileInfo(keeper.path()).fileName()});
    // A second keep of the full disk fails alike and leaves the same.
    QVERIFY(!keeper.keep(second));
    QCOMPARE(Contents(keeper.path()), kept);
    QCOMPARE(FilesIn(folder).size(), 1);

    disk.makeRoom();
    QVERIFY(keeper.keep(second));
    QCOMPARE(keeper.failure(), 0);
    QCOMPARE(Contents(keeper.path()), board::EncodeBoard(second));
    QCOMPARE(FilesIn(folder).size(), 1);
  }

  // A full disk at the first keep of a run: no file of this run appears at all, and the newest
  // board of an earlier run is what the next start finds.
  void aFullDiskAtTheFirstKeepLeavesNoFile() {
    FullDisk disk(QDir(dir_.path()).filePath(QStringLiteral("full-first")), 256 * 1024);
    const QString why = disk.start();
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    const QString folder = QDir(disk.folder()).filePath(QStringLiteral("boards"));
    const board::SavedBoard earlier = Board(QStringLiteral("前の授業"));
    {
      app::BoardKeeper run(folder);
      QVERIFY(run.keep(earlier));
    }
    QTest::qWait(5);  // another start time
    app::BoardKeeper keeper(folder);
    QVERIFY(disk.fill());
    QVERIFY(!keeper.keep(Board(QStringLiteral("この授業"))));
    QVERIFY(!QFile::exists(keeper.path()));
    QCOMPARE(FilesIn(folder).size(), 1);
    app::BoardKeeper next(folder);
    const std::optional<board::SavedBoard> last = next.lastBoard();
    QVERIFY(last.has_value());
    QVERIFY(*last == earlier);
  }
};

QTEST_GUILESS_MAIN(BoardKeeperTest)
#include "board_keeper_test.moc"

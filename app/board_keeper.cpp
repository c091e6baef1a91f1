#include "app/board_keeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <system_error>

namespace app {
namespace {

const QString kPrefix = QStringLiteral("board-");
const QString kSuffix = QStringLiteral(".cbor");
// The file being written, beside the kept one; never taken for a kept file.
const QString kPartSuffix = QStringLiteral(".part");
// A part file this old belongs to no write that still goes on.
constexpr qint64 kStalePartSeconds = 60;

// The kept files, newest first.
QFileInfoList KeptFiles(const QString& folder) {
  QDir dir(folder);
  return dir.entryInfoList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Time);
}

// The folder, made when missing, for its user only.
void MakeFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return;
  QDir().mkpath(folder);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The rename of a synced file survives a power cut only once its folder is synced too.
void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes `bytes` into a new file at `temp` and renames it to `path`, and only when every write,
// the sync and the close succeeded: a full disk may fail any of them (a small file's data first
// reaches the disk at the sync). Returns 0, or the errno of the first failure, with the
// temporary file removed and `path` untouched.
int WriteWhole(const QString& temp, const QString& path, const QByteArray& bytes) {
  const QByteArray tempName = QFile::encodeName(temp);
  // Made for its user only, so the board is never readable by others, not for a moment.
  const int fd =
      ::open(tempName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  int error = 0;
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0 && error == 0) {
    const ssize_t written = ::write(fd, data, std::size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error = written < 0 ? errno : EIO;
      break;
    }
    data += written;
    left -= written;
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
    error = errno;
  }
  if (error != 0) ::unlink(tempName.constData());
  return error;
}

// Reads only files and plain values: safe on a thread of its own.
std::optional<board::SavedBoard> LastBoardIn(const QString& folder, const QString& own) {
  for (const QFileInfo& info : KeptFiles(folder)) {
    if (info.absoluteFilePath() == QFileInfo(own).absoluteFilePath()) continue;
    if (info.size() > board::kMaxBoardBytes) continue;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    board::BoardRead read = board::DecodeBoard(file.read(board::kMaxBoardBytes + 1));
    if (read.board) return std::move(read.board);
  }
  return std::nullopt;
}

}  // namespace

BoardKeeper::BoardKeeper(const QString& folder) : folder_(folder) {
  QDir().mkpath(folder_);
  QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The start time orders the files of one machine; the process tells two windows of one
  // millisecond apart.
  path_ = QDir(folder_).filePath(
      kPrefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
      QStringLiteral("-%1").arg(QCoreApplication::applicationPid()) + kSuffix);
}

bool BoardKeeper::keep(const board::SavedBoard& board) {
  // The folder may have gone since the start (a cleaned home, a medium put back).
  MakeFolder(folder_);
  failure_ = WriteWhole(path_ + kPartSuffix, path_, board::EncodeBoard(board));
  if (failure_ != 0) return false;
  SyncFolder(folder_);
  return true;
}

QString BoardKeeper::ReasonInWords(int error) {
  switch (error) {
    case 0:
      return {};
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("ディスクに空きがありません");
    case EROFS:
      return QStringLiteral("ディスクが読み取り専用になっています");
    case EACCES:
    case EPERM:
      return QStringLiteral("保管先のフォルダーに書き込む権限がありません");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("保管先のフォルダーがありません");
    case EFBIG:
      return QStringLiteral("ファイルの大きさの制限を超えています");
    case EIO:
      return QStringLiteral("ディスクの読み書きに失敗しました");
    default:
      return QStringLiteral("ディスクに書き込めません");
  }
}

std::optional<board::SavedBoard> BoardKeeper::lastBoard() {
  if (ahead_.valid()) return ahead_.get();
  return LastBoardIn(folder_, path_);
}

void BoardKeeper::lookAhead() {
  if (ahead_.valid()) return;
  try {
    ahead_ = std::async(std::launch::async, LastBoardIn, folder_, path_);
  } catch (const std::system_error&) {
    // No thread to spare: lastBoard() looks for itself.
  }
}

void BoardKeeper::removeStale() const {
  const QFileInfoList files = KeptFiles(folder_);
  for (qsizetype i = kFilesKept; i < files.size(); ++i) {
    if (files[i].absoluteFilePath() == QFileInfo(path_).absoluteFilePath()) continue;
    QFile::remove(files[i].absoluteFilePath());
  }
  const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-kStalePartSeconds);
  const QString ownPart = QFileInfo(path_ + kPartSuffix).absoluteFilePath();
  for (const QFileInfo& part : QDir(folder_).entryInfoList(
           {kPrefix + QLatin1Char('*') + kSuffix + kPartSuffix}, QDir::Files | QDir::Hidden)) {
    if (part.absoluteFilePath() != ownPart && part.lastModified().toUTC() < stale) {
      QFile::remove(part.absoluteFilePath());
    }
  }
}

}  // namespace app

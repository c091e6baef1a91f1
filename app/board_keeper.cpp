#include "app/board_keeper.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace app {
namespace {

const QString kPrefix = QStringLiteral("board-");
const QString kSuffix = QStringLiteral(".cbor");

// The kept files, newest first.
QFileInfoList KeptFiles(const QString& folder) {
  QDir dir(folder);
  return dir.entryInfoList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Time);
}

// The rename of a synced file survives a power cut only once its folder is synced too.
void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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
  const QByteArray bytes = board::EncodeBoard(board);
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Set on the temporary file, so the board is never readable by others, not for a moment.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // QSaveFile syncs the data before it renames the file into place.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    file.cancelWriting();
    return false;
  }
  SyncFolder(folder_);
  return true;
}

std::optional<board::SavedBoard> BoardKeeper::lastBoard() const {
  for (const QFileInfo& info : KeptFiles(folder_)) {
    if (info.absoluteFilePath() == QFileInfo(path_).absoluteFilePath()) continue;
    if (info.size() > board::kMaxBoardBytes) continue;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) continue;
    board::BoardRead read = board::DecodeBoard(file.read(board::kMaxBoardBytes + 1));
    if (read.board) return std::move(read.board);
  }
  return std::nullopt;
}

void BoardKeeper::removeStale() const {
  const QFileInfoList files = KeptFiles(folder_);
  for (qsizetype i = kFilesKept; i < files.size(); ++i) {
    if (files[i].absoluteFilePath() == QFileInfo(path_).absoluteFilePath()) continue;
    QFile::remove(files[i].absoluteFilePath());
  }
}

}  // namespace app

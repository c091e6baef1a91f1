/*
 * Fills in and accepts a file dialog from code, and points the process's environment at a home
 * folder without printers.
 */
#include "support/dialog_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace testing_support {

void SaveFileInDialog(QFileDialog& files, const QString& path) {
  const QFileInfo file(path);
  // The folder goes first, because the name field gets only the bare file name.
  files.setDirectory(file.absolutePath());
  if (auto* field = files.findChild<QLineEdit*>("fileNameEdit")) {
    field->setText(file.fileName());
  } else {
    files.selectFile(path);
  }
  static_cast<QDialog&>(files).accept();  // the file dialog's own accept is protected
}

QString UseOwnHomeWithoutPrinters(const QString& folder) {
  // libcups reads this before its first request, which comes later.
  qputenv("CUPS_SERVER", QDir(folder).filePath("no-server-here.sock").toLocal8Bit());
  qunsetenv("PRINTER");
  qunsetenv("LPDEST");
  const QString home = QDir(folder).filePath("home");
  if (!QDir().mkpath(home + "/Documents") || !QDir().mkpath(home + "/.config")) return {};
  qputenv("HOME", home.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Canonical paths resolve symbolic links, so a folder reached through a link still matches. If
  // Qt reports any other Documents folder, the caller gets an empty string.
  if (QFileInfo(documents).canonicalFilePath() !=
      QFileInfo(home + "/Documents").canonicalFilePath()) {
    return {};
  }
  return documents;
}

}  // namespace testing_support

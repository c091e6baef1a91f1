#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <memory>

#include "app/main_window.h"
#include "app/scaling.h"
#include "app/startup.h"

int main(int argc, char* argv[]) {
  // Without a reachable display Qt would abort with a terse message of its own; say plainly
  // what is missing instead.
  if (!app::DisplayReachable()) {
    std::fputs(app::kNoDisplayMessage, stderr);
    return app::kNoDisplayStatus;
  }
  QApplication application(argc, argv);
  app::InstallQtJapanese();
  app::TieToDesktopEntry();
  // The board is kept in the user's data folder between runs; without one, nothing is kept.
  // The last run's board is read and checked while the window is built.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  std::unique_ptr<app::BoardKeeper> keeper;
  if (!data.isEmpty()) {
    keeper = std::make_unique<app::BoardKeeper>(QDir(data).filePath(QStringLiteral("boards")));
    keeper->lookAhead();
  }
  app::MainWindow window;
  if (keeper) window.KeepBoards(std::move(keeper));
  // The view (the projector's or the usual) is kept in the user's settings folder.
  const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  if (!config.isEmpty()) window.KeepView(QDir(config).filePath(QStringLiteral("view.ini")));
  app::FitToScreen(window);
  window.show();
  // Only once the window is on the screen: its icon, drawn from the SVG, need not hold it up.
  app::GiveWindowsTheIcon();
  // `tavelin board.png`, and a file manager's "open with": the file's board, once the window
  // shows, so that a message about it has a window to stand on.
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 1) window.OpenBoardFile(arguments.at(1));
  return application.exec();
}

#include <QApplication>
#include <cstdio>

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
  app::SetApplicationIdentity();
  app::MainWindow window;
  app::FitToScreen(window);
  window.show();
  return application.exec();
}

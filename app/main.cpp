#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/form1.h"

namespace {

// Without a display the toolkit would abort with a terse message of its own; say plainly what
// is missing instead.
bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!HasDisplay()) {
    std::fputs(
        "画面（ディスプレイ）が見つからないため起動できません。\n"
        "Tavelin needs a display: no X11 or Wayland display was found (DISPLAY and "
        "WAYLAND_DISPLAY are unset).\n",
        stderr);
    return 1;
  }
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName("tavelin");  // matches the window to its desktop entry
  app::Form1 window;
  window.show();
  return application.exec();
}

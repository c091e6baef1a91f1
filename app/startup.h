#pragma once
// What the program settles before and right after the application object exists: whether a
// display can be reached at all, Qt's own texts in Japanese, and the window's icon and desktop
// entry.

namespace app {

// The message, on standard error, and the exit status of a start without a reachable display.
extern const char* const kNoDisplayMessage;
inline constexpr int kNoDisplayStatus = 1;

// Whether the platform Qt will pick can open a window. An X display that is named but does not
// answer (a DISPLAY left over from an ended remote session) counts as none: Qt would abort on it.
// Platforms that need no display server (offscreen, minimal, ...) always can.
bool DisplayReachable();

// Loads Qt's Japanese catalogue for its own dialogs and buttons whatever the locale, so that
// OK, キャンセル and the file dialog match the rest of the window. Returns whether it was found.
bool InstallQtJapanese();

// The desktop entry's name, which ties the running window to the menu entry.
inline constexpr const char* kDesktopFileName = "tavelin";
// The icon of the desktop entry, built into the program.
inline constexpr const char* kIconResource = ":/icons/tavelin.svg";

// Ties every window to the entry: before the first window is made, so that it carries the
// entry's name from the start.
void TieToDesktopEntry();

// Gives every window the entry's icon. Drawing it from the SVG (the SVG plugins loaded, four
// sizes rendered) takes a few milliseconds; the program gives it once its window is on the
// screen, which takes the new icon at once.
void GiveWindowsTheIcon();

// Both: the entry's name and its icon.
void SetApplicationIdentity();

}  // namespace app

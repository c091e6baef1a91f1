#pragma once
// What the screen shows of the drawing surface, against what a full repaint of the same state
// shows: the two must be the same pixels, however the repaints before came about.

#include <QImage>
#include <QString>

#include "app/main_window.h"

namespace testing_support {

// The surface as the screen shows it now, in device pixels, once the repaints asked for are done.
QImage ScreenOfSurface(app::MainWindow& window);

// Empty when the screen's surface equals a full repaint of it; else where and how it differs.
// The full repaint is left on the screen.
QString DifferenceFromFullRepaint(app::MainWindow& window);

}  // namespace testing_support

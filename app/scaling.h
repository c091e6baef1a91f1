#pragma once
// Showing the fixed layout larger or smaller: on a projector, full screen or maximised, the whole
// window scales uniformly to fit and is letterboxed in its own background colour.
//
// Every control keeps its place and font size in layout pixels; only the widgets' geometry on the
// screen changes. The drawing surface keeps its 846 x 630 cells and maps the pointer back.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

namespace ui {
class Gamen;
}

namespace app {

inline constexpr QSize kLayoutSize(1024, 687);

// Remembers every control's geometry and font size as laid out; run once after building.
void RememberLayout(QWidget& window);

// The largest uniform scale at which the layout fits the area, and where its top-left goes so
// that it is centred.
double FitScale(QSize area);
QPoint LetterboxOffset(QSize area, double scale);

// The style of the small boxes and options at a scale.
QString LayoutStyleSheet(double scale);

// Places every control at `scale` times its layout geometry, shifted by `offset`, with fonts
// scaled alike.
void ApplyScale(QWidget& window, ui::Gamen& gamen, double scale, QPoint offset);

}  // namespace app

#pragma once
// Showing the fixed layout larger or smaller: on a projector, full screen or maximised, the whole
// window scales uniformly to fit and is letterboxed in its own background colour.
//
// Every control keeps its place and font size in layout pixels; only the widgets' geometry on the
// screen changes. The drawing surface keeps its 846 x 630 cells and maps the pointer back.

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

namespace ui {
class DrawingSurface;
struct Readout;
}  // namespace ui

namespace app {

inline constexpr QSize kLayoutSize(1024, 687);
// Where the drawing surface's top-left corner is in the layout.
inline constexpr QPoint kSurfaceOrigin(8, 48);

// The surface's top-left corner in a window shown at `scale` with the layout at `offset`.
QPoint SurfaceCorner(double scale, QPoint offset);

// Every control's geometry and font size as laid out, in layout pixels, so that each scale
// starts from the layout and not from the last scale.
struct RememberedLayout {
  struct Font {
    QPointer<QWidget> widget;  // null once the widget is gone
    int pixelSize;
  };
  struct Place {
    QWidget* widget;  // a direct child of the window
    QRect rect;
    bool sizesItself;  // a label that takes the size of its text at every scale
  };
  std::vector<Font> fonts;
  std::vector<Place> places;
  std::array<int, 9> valueRightEdges{};  // the readout values' right edges
  // The buttons' and the shape list's captions at this times their size (the projector view's
  // larger captions).
  double captionScale = 1;
};

// A widget with this property true scales its font with the buttons' captions, larger in the
// projector view, though it is no button.
inline constexpr char kGrowsWithCaptions[] = "growsWithCaptions";

// Remembers the layout; run once after building.
RememberedLayout RememberLayout(QWidget& window, const ui::Readout& readout);

// The largest uniform scale at which the layout fits the area, and where its top-left goes so
// that it is centred.
double FitScale(QSize area);
QPoint LetterboxOffset(QSize area, double scale);

// Where the window opens on a screen whose free area (without panels and docks) is `available`,
// for a window frame of `frame`: at its natural size where that fits, else at the largest
// uniform scale of the layout that fits with its frame, centred. The result is the client area.
QRect OpeningGeometry(QRect available, QMargins frame);

// The frame assumed while the window manager has not told its real one: a title bar and thin
// borders, in device-independent pixels.
inline constexpr QMargins kAssumedFrame(8, 40, 8, 8);

// Sizes (and, when it has to shrink, places) the window before it is first shown, so that all
// of it, with 終了 and the title bar's close button, is on its screen; on a screen too small for
// the window's minimum size, that minimum comes down to the opening size.
void FitToScreen(QWidget& window);

// The captions alone again at `scale` times their layout size and the layout's caption scale.
void ScaleCaptions(const RememberedLayout& layout, double scale);

// The style of the small boxes and options at a scale.
QString LayoutStyleSheet(double scale);

// Places every control at `scale` times its layout geometry, shifted by `offset`, with fonts
// scaled alike.
void ApplyScale(QWidget& window, const RememberedLayout& layout, ui::DrawingSurface& surface,
                ui::Readout& readout, double scale, QPoint offset);

}  // namespace app

#pragma once
// The window's two Japanese faces. Sizes are given in points as laid out for a 96-dpi screen and
// set in pixels, so the layout looks the same whatever dpi the screen reports.

#include <QFont>

namespace app {

enum class Face { Gothic, Mincho };

// "ＭＳ Ｐゴシック" / "ＭＳ Ｐ明朝" where installed, else IPA's proportional faces of the same
// size.
QFont JapaneseFont(Face face, double points, bool bold = false);

// The font of controls that have none of their own.
QFont DefaultFont();

}  // namespace app

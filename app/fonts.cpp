/*
 * Builds the window's fonts, each with a list of families that Qt tries in order.
 */
#include "app/fonts.h"

#include <QStringList>
#include <cmath>

namespace app {

QFont JapaneseFont(Face face, double points, bool bold) {
  QFont font;
  font.setFamilies(face == Face::Gothic
                       ? QStringList{"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAGothic"}
                       : QStringList{"ＭＳ Ｐ明朝", "MS PMincho", "IPAPMincho", "IPAMincho"});
  // 9 points become 9 * 96 / 72 = 12 pixels.
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  return font;
}

QFont DefaultFont() {
  return JapaneseFont(Face::Gothic, 9);
}

}  // namespace app

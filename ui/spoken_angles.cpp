/*
 * Turns two snapshots of the board's state into one Japanese phrase to be spoken, and keeps
 * nothing between calls. MoveNews and StepNews both build on AngleNews, which compares the caption
 * texts rather than the angles themselves. A changed vertex count is reported through ShapeNews,
 * because rows of two different polygons cannot be compared one by one. An empty string means
 * there is nothing to say, and callers here test for it or filter it out.
 */
#include "ui/spoken_angles.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <vector>

#include "geometry/polygon.h"
#include "tools/keyboard_move.h"

namespace ui {
namespace {

constexpr std::array<const char*, 8> kLetters{"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ"};
constexpr int kTotalRow = geometry::kTotalCaption;

// An unlisted vertex count gives an empty name, so ShapeNews would then start with a blank.
QString ShapeName(int vertexCount) {
  for (const auto& shape : geometry::kShapeNames) {
    if (shape.vertexCount == vertexCount) {
      return QString::fromUtf8(shape.text.data(), int(shape.text.size()));
    }
  }
  return {};
}

QString OnOff(bool on) {
  return on ? QStringLiteral("オン") : QStringLiteral("オフ");
}

}  // namespace

QString VertexLetter(int k) {
  return k >= 0 && k < int(kLetters.size()) ? QString::fromUtf8(kLetters[k]) : QString();
}

QString SpokenValue(const std::string& caption) {
  return QString::fromStdString(caption).trimmed() + QStringLiteral("度");
}

QString SpokenRow(const board::WindowState& state, int row) {
  if (row == kTotalRow) {
    return QStringLiteral("合計 ") + SpokenValue(state.angles.captions[kTotalRow]);
  }
  return QStringLiteral("∠") + VertexLetter(row) + ' ' + SpokenValue(state.angles.captions[row]);
}

QString SpokenItem(const board::WindowState& state, int item) {
  // Ｐ has no angle of its own, and its number 8 is also the total's caption index, so it must be
  // answered before the captions are read.
  if (item == tools::kPointPItem) return QStringLiteral("点Ｐ");
  return QStringLiteral("頂点") + VertexLetter(item) + ' ' +
         SpokenValue(state.angles.captions[item]);
}

QString AngleNews(const board::WindowState& before, const board::WindowState& now, int moved) {
  const int n = now.vertices.vertexCount;
  if (n != before.vertices.vertexCount) return ShapeNews(now);
  // Compares what is displayed: a change too small to alter the caption is no news.
  const auto changed = [&](int k) { return before.angles.captions[k] != now.angles.captions[k]; };
  QStringList words;
  // The moved vertex leads even if its own caption stayed the same, provided another one changed;
  // otherwise the words gathered here are dropped below.
  if (moved >= 0 && moved < n) words << SpokenRow(now, moved);
  bool any = moved >= 0 && moved < n && changed(moved);
  QStringList others;
  for (int k = 0; k < n; ++k) {
    if (k == moved || !changed(k)) continue;
    others << SpokenRow(now, k);
    any = true;
  }
  if (!any) return {};
  words << SpokenRow(now, kTotalRow) << others;
  return words.join(' ');
}

// Rounds to whole pixels, halves away from zero: 119.5 is spoken as 120.
QString SpokenPlace(const board::PointP& p) {
  return QStringLiteral("横 %1 縦 %2").arg(std::lround(p.x)).arg(std::lround(p.y));
}

QString MoveNews(const board::WindowState& before, const board::WindowState& now, int item) {
  const int n = now.vertices.vertexCount;
  const bool vertex = item >= 0 && item < n;
  // Ｐ is passed as -1, so that angles are never attributed to it.
  const QString news = AngleNews(before, now, vertex ? item : -1);
  if (!news.isEmpty()) return news;
  if (item == tools::kPointPItem) return SpokenItem(now, item) + ' ' + SpokenPlace(now.pointP);
  return vertex ? SpokenItem(now, item) : QString();
}

QString StepNews(const board::WindowState& before, const board::WindowState& now) {
  const int n = now.vertices.vertexCount;
  if (n != before.vertices.vertexCount) return ShapeNews(now);
  std::vector<int> moved;
  for (int k = 0; k < n; ++k) {
    if (before.vertices.vertexX[std::size_t(k)] != now.vertices.vertexX[std::size_t(k)] ||
        before.vertices.vertexY[std::size_t(k)] != now.vertices.vertexY[std::size_t(k)]) {
      moved.push_back(k);
    }
  }
  QStringList words;
  // Only a single moved vertex can be named; with more, AngleNews gets -1 and lists the total
  // before the changed angles.
  if (moved.size() == 1) {
    const int k = moved.front();
    const QString news = AngleNews(before, now, k);
    words << QStringLiteral("頂点") + VertexLetter(k) + QStringLiteral("の移動 ") +
                 (news.isEmpty() ? SpokenRow(now, k) : news);
  } else if (!moved.empty()) {
    words << AngleNews(before, now, -1);
  }
  if (before.pointP.x != now.pointP.x || before.pointP.y != now.pointP.y) {
    words << QStringLiteral("点Ｐの移動 ") + SpokenPlace(now.pointP);
  }
  words << ModeNews(before, now);
  // AngleNews and ModeNews may have added empty strings, which would leave stray blanks in the
  // joined phrase.
  words.removeAll(QString());
  return words.join(' ');
}

QString ShapeNews(const board::WindowState& state) {
  return ShapeName(state.vertices.vertexCount) + ' ' + SpokenRow(state, kTotalRow);
}

QString ModeNews(const board::WindowState& before, const board::WindowState& now) {
  const board::Modes& a = before.modes;
  const board::Modes& b = now.modes;
  QStringList words;
  const auto flag = [&words](bool was, bool is, const char* name) {
    if (was != is) words << QString::fromUtf8(name) + ' ' + OnOff(is);
  };
  flag(a.angleShown, b.angleShown, "角度を表示");
  flag(a.totalShown, b.totalShown, "合計を表示");
  flag(a.keepTrail, b.keepTrail, "跡を残す");
  flag(a.grid, b.grid, "方眼");
  flag(a.auxLines, b.auxLines, "補助線");
  // Each tool is compared separately, so going from Memo to Line gives two entries: "メモ オフ 直線 オン".
  flag(a.tool == board::Tool::Memo, b.tool == board::Tool::Memo, "メモ");
  flag(a.tool == board::Tool::Line, b.tool == board::Tool::Line, "直線");
  return words.join(' ');
}

}  // namespace ui

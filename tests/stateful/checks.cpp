#include "checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "render/palette.h"
#include "ui/drawing_surface.h"

namespace stateful {
namespace {

template <typename T>
const T& Printable(const T& value) {
  return value;
}
std::string Printable(const QString& text) {
  return text.toStdString();
}

// Collects the differences of one comparison round.
class Report {
 public:
  Report() { out_.precision(10); }
  // Names are put together only for a difference: this runs a few hundred times per action.
  template <typename A, typename B>
  void same(const char* what, const A& actual, const B& expected) {
    same(what, -1, actual, expected);
  }
  template <typename A, typename B>
  void same(const char* what, int index, const A& actual, const B& expected) {
    ++Totals().comparisons;
    if (actual == expected) return;
    out_ << what;
    if (index >= 0) out_ << "(" << index << ")";
    out_ << ": window " << Printable(actual) << ", expected " << Printable(expected) << "\n";
  }
  void fail(const std::string& what) { out_ << what << "\n"; }
  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
};

std::string Name(const char* base, int i) {
  return std::string(base) + "(" + std::to_string(i) + ")";
}

bool Bold(const QPushButton* b) {
  return b->font().bold();
}

bool Shown(const QWidget* w) {
  return !w->isHidden();
}

bool Shown(const ui::LetterObject* letter) {
  return !letter->isHidden();
}

// A readout value: blanks first, then an optional minus sign and at least one digit, nothing
// after. Gives the number and how many blanks led.
struct Caption {
  int value = 0;
  int blanks = 0;
  bool minus = false;
};
std::optional<Caption> Parse(const QString& text) {
  Caption c;
  int i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i, ++c.blanks;
  if (i < text.size() && text[i] == QLatin1Char('-')) ++i, c.minus = true;
  if (i == text.size()) return std::nullopt;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (!text[i].isDigit() || text[i].unicode() > '9') return std::nullopt;
    v = v * 10 + (text[i].unicode() - '0');
    if (v > 100000) return std::nullopt;
  }
  c.value = int(c.minus ? -v : v);
  return c;
}

// The direction from a towards b, anticlockwise on the screen from growing x, in [0, 360).
double Direction(double ax, double ay, double bx, double by) {
  double d = std::atan2(-(by - ay), bx - ax) * 180.0 / M_PI;
  if (d < 0) d += 360;
  return d;
}

// Whether the outline through entries 0..n is simple and runs clockwise on the screen, worked out
// here independently of the program: every edge has a length, no two edges that are not
// neighbours have a point in common (crossing, touching or overlapping), and the trapezoid sum
// of (x(i+1) - x(i)) * (y(i+1) + y(i)) is negative, which with y growing downwards means
// clockwise. Long doubles hold the products of these window coordinates exactly, and nothing is
// divided.
bool SimpleAndClockwise(const float* x, const float* y, int n) {
  using L = long double;
  auto cross = [](L ax, L ay, L bx, L by) { return ax * by - ay * bx; };
  // The closed segments p-q and r-s meet: p + t(q - p) = r + u(s - r) with t and u in 0..1, or,
  // when they are parallel and on one line, their stretches along it overlap.
  auto meet = [&](int p, int q, int r, int s) {
    const L dx = L(x[q]) - x[p], dy = L(y[q]) - y[p];
    const L ex = L(x[s]) - x[r], ey = L(y[s]) - y[r];
    const L fx = L(x[r]) - x[p], fy = L(y[r]) - y[p];
    L denom = cross(dx, dy, ex, ey);
    L t = cross(fx, fy, ex, ey);
    L u = cross(fx, fy, dx, dy);
    if (denom != 0) {
      if (denom < 0) denom = -denom, t = -t, u = -u;
      return 0 <= t && t <= denom && 0 <= u && u <= denom;
    }
    if (u != 0) return false;  // parallel, on two lines
    const L len = dx * dx + dy * dy;
    const L from = fx * dx + fy * dy;
    const L to = from + ex * dx + ey * dy;
    return std::max(from, to) >= 0 && std::min(from, to) <= len;
  };
  L trapezoids = 0;
  for (int i = 0; i < n; ++i) {
    if (x[i] == x[i + 1] && y[i] == y[i + 1]) return false;
    trapezoids += (L(x[i + 1]) - x[i]) * (L(y[i + 1]) + y[i]);
  }
  for (int j = 0; j < n; ++j) {
    for (int k = j + 2; k < n; ++k) {
      if (!(j == 0 && k == n - 1) && meet(j, j + 1, k, k + 1)) return false;
    }
  }
  return trapezoids < 0;
}

// How far apart two angles are, the short way round.
double Apart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

void CompareEdge(Report& r, int i, const ui::LineObject& actual, const Line& expected) {
  r.same("edges shown", i, actual.visible, expected.shown);
  if (!expected.shown) return;
  r.same("edges x1", i, actual.x1, expected.x1);
  r.same("edges y1", i, actual.y1, expected.y1);
  r.same("edges x2", i, actual.x2, expected.x2);
  r.same("edges y2", i, actual.y2, expected.y2);
}

}  // namespace

Tally& Totals() {
  static Tally tally;
  return tally;
}

std::string Differences(const Model& m, ui::Window& f) {
  Report r;
  ui::DrawingSurface& g = *f.surface;

  r.same("vertexCount", int(f.state.vertices.vertexCount), m.n);
  for (int i = 0; i <= 8; ++i) {
    r.same("vertexX", i, f.state.vertices.vertexX[i], m.vx[i]);
    r.same("vertexY", i, f.state.vertices.vertexY[i], m.vy[i]);
  }
  r.same("fanVertex", f.state.proofs.fanVertex, m.fanVertex);
  r.same("pointPX", f.state.pointP.x, m.px);
  r.same("pointPY", f.state.pointP.y, m.py);
  r.same("keyPick", f.keyPick, m.keyPick);

  r.same("memoOn", int(f.state.modes.tool == board::Tool::Memo), m.memoOn);
  r.same("lineOn", int(f.state.modes.tool == board::Tool::Line), m.lineOn);
  r.same("auxLinesOn", f.state.modes.auxLines, m.auxLinesOn);
  r.same("draggingP", f.state.gesture.draggingP, m.draggingP);
  r.same("penDown", f.state.gesture.penDown, m.penDown);
  r.same("lineDrawing", f.state.gesture.lineDrawing, m.lineDrawing);
  r.same("dragVertex", int(f.state.gesture.dragVertex), m.dragVertex);
  r.same("nextSlot", f.state.lineSlots.next, m.nextSlot);
  r.same("penColour", f.state.modes.penColour, m.penColour);
  r.same("lineColour", f.state.modes.lineColour, m.lineColour);
  r.same("gridOn", f.state.modes.grid, m.gridOn);
  r.same("angleShown", f.state.modes.angleShown, m.angleShown);
  r.same("totalShown", f.state.modes.totalShown, m.totalShown);
  if (m.lastKnown) {
    r.same("lastX", f.state.gesture.lastX, m.lastX);
    r.same("lastY", f.state.gesture.lastY, m.lastY);
  }
  r.same("draw width", g.bitmap().drawWidth(), m.drawWidth);

  r.same("メモ bold", Bold(f.memoButton), m.boldMemo);
  r.same("方眼 bold", Bold(f.gridButton), m.boldGrid);
  r.same("直線 bold", Bold(f.lineButton), m.boldLine);
  r.same("補助線 bold", Bold(f.auxLinesButton), m.boldAux);
  r.same("初期画面 bold", Bold(f.resetButton), false);
  r.same("印刷 bold", Bold(f.printButton), false);
  r.same("終了 bold", Bold(f.quitButton), false);

  for (int i = 0; i < kPens; ++i) {
    r.same("Option1 enabled", i, f.penOptions[i]->isEnabled(), m.pensEnabled);
    r.same("Option1 selected", i, f.penOptions[i]->isChecked(), m.selectedOption == i);
  }
  for (int i = 0; i < kLineColours; ++i) {
    r.same("Option2 enabled", i, f.lineColourOptions[i]->isEnabled(), m.coloursEnabled);
    r.same("Option2 selected", i, f.lineColourOptions[i]->isChecked(),
           m.selectedOption == kFirstColourOption + i);
  }

  for (int i = 0; i < 8; ++i) {
    r.same("Check1 ticked", i, f.slotBoxes[i]->isChecked(), m.slotTicked[i]);
    const ui::LineObject& line = g.slotLines[i];
    const SlotLine& s = m.slotLines[i];
    r.same("slotLines x1", i, line.x1, s.x1);
    r.same("slotLines x2", i, line.x2, s.x2);
    if (s.y1) r.same("slotLines y1", i, line.y1, *s.y1);
    if (s.y2) r.same("slotLines y2", i, line.y2, *s.y2);
    if (s.colour) {
      r.same("slotLines colour", i, line.colour & 0xffffffu,
             render::PaletteColor(*s.colour) & 0xffffffu);
    }
  }
  for (int i = 0; i < 2; ++i)
    r.same("Check2 ticked", i, f.readoutBoxes[i]->isChecked(), m.angleBoxes[i]);
  r.same("Check3 ticked", f.nonClearBox->isChecked(), m.nonClear);

  for (int k = 0; k <= 8; ++k) {
    r.same("readout row name shown", k, Shown(f.readout.rows[k].name), m.rowShown[k]);
    r.same("readout row value shown", k, Shown(f.readout.rows[k].value), m.rowShown[k]);
    r.same("readout row degree shown", k, Shown(f.readout.rows[k].degree), m.rowShown[k]);
  }

  for (int i = 0; i < 8; ++i) CompareEdge(r, i, g.edges[i], m.edges[i]);
  for (int i = 0; i <= 8; ++i) {
    const ui::PlacedLetter& letter = i < 8 ? g.letters[i] : g.pointPLetter;
    r.same("letters shown", i, Shown(letter.letter), m.letters[i].shown);
    if (!m.letters[i].shown) continue;
    r.same("letters left", i, letter.left, m.letters[i].left);
    r.same("letters top", i, letter.top, m.letters[i].top);
  }

  // The surface shows what the window's state holds: every line end and letter corner.
  const auto ends = [](const ui::LineObject& l) { return board::LineEnds{l.x1, l.y1, l.x2, l.y2}; };
  const auto corner = [](const ui::PlacedLetter& l) { return board::LetterCorner{l.left, l.top}; };
  for (int i = 0; i < 8; ++i) {
    r.same("edge as in the state", i, ends(g.edges[i]) == f.state.edges[i], true);
    r.same("slot line as in the state", i, ends(g.slotLines[i]) == f.state.lineSlots.lines[i],
           true);
    r.same("letter as in the state", i, corner(g.letters[i]) == f.state.letters[i], true);
    r.same("slot in use as its box", i, f.state.lineSlots.inUse[i], f.slotBoxes[i]->isChecked());
  }
  r.same("Ｐ's letter as in the state", corner(g.pointPLetter) == f.state.pointP.letter, true);
  r.same("nonClear as its box", f.state.modes.keepTrail, f.nonClearBox->isChecked());

  r.same("eraserCursor shown", g.eraserCursor.visible, m.eraser.shown);
  r.same("eraserCursor width", g.eraserCursor.width, m.eraser.width);
  r.same("eraserCursor height", g.eraserCursor.height, EraserCursor::kHeight);
  if (m.eraser.left) r.same("eraserCursor left", g.eraserCursor.left, *m.eraser.left);
  if (m.eraser.top) r.same("eraserCursor top", g.eraserCursor.top, *m.eraser.top);

  int gridLinesShown = 0;
  for (const ui::LineObject& line : g.gridRows) gridLinesShown += line.visible;
  for (const ui::LineObject& line : g.gridColumns) gridLinesShown += line.visible;
  r.same("grid lines", int(g.gridRows.size() + g.gridColumns.size()), 62);
  r.same("grid lines shown", gridLinesShown, m.gridOn == 1 ? 62 : 0);

  r.same("nameLabel caption", g.nameLabel->text(), QString::fromStdString(m.nameLine));
  r.same("list text", f.shapeList->currentText(), QString::fromUtf8(kShapeTexts[m.shapeIndex]));
  return r.text();
}

std::string Violations(const Model& m, ui::Window& f, long blackPixels) {
  Report r;
  ui::DrawingSurface& g = *f.surface;
  const int n = f.state.vertices.vertexCount;
  Tally& t = Totals();

  // The shown values add up to the total.
  ++t.invariants;
  const auto total = Parse(f.readout.rows[8].value->text());
  if (!total || total->blanks != 0 || total->minus || total->value != (n - 2) * 180) {
    r.fail("total caption \"" + f.readout.rows[8].value->text().toStdString() + "\" is not " +
           std::to_string((n - 2) * 180));
  }
  int sum = 0;
  for (int i = 0; i < n; ++i) {
    const QString text = f.readout.rows[i].value->text();
    const auto c = Parse(text);
    const bool last = i == n - 1;
    if (!c || c->blanks != (last ? 0 : 1) || (!last && (c->minus || c->value > 360))) {
      r.fail(Name("caption of readout value", i) + " is \"" + text.toStdString() + "\"");
      continue;
    }
    sum += c->value;
  }
  if (total && sum != total->value) {
    r.fail("the shown values add up to " + std::to_string(sum) + ", the total shows " +
           std::to_string(total->value));
  }

  // Each value but the last, which takes the rounding of all, is the polygon's angle there: for
  // a simple polygon its interior angle, whichever way round it runs; otherwise the angle turned
  // anticlockwise from the next vertex to the previous one, as for the presets.
  ++t.invariants;
  const auto& x = f.state.vertices.vertexX;
  const auto& y = f.state.vertices.vertexY;
  const bool clockwise = SimpleAndClockwise(x.data(), y.data(), n);
  for (int i = 0; i + 1 < n; ++i) {
    const int prev = i == 0 ? n - 1 : i - 1;
    const bool coincident =
        (x[i] == x[prev] && y[i] == y[prev]) || (x[i] == x[i + 1] && y[i] == y[i + 1]);
    const auto c = Parse(f.readout.rows[i].value->text());
    if (coincident || !c) continue;
    const double toPrev = Direction(x[i], y[i], x[prev], y[prev]);
    const double toNext = Direction(x[i], y[i], x[i + 1], y[i + 1]);
    const double angle = clockwise ? toNext - toPrev : toPrev - toNext;
    if (Apart(c->value, angle) > 1.0) {
      r.fail(Name("shown value", i) + " " + std::to_string(c->value) + " but the polygon has " +
             std::to_string(std::fmod(angle + 360.0, 360.0)) + " there" +
             (clockwise ? " (simple, clockwise)" : ""));
    }
  }

  // No pure black pixel: the wedges' outlines are all painted over.
  ++t.invariants;
  if (blackPixels != 0) {
    const long black = blackPixels;
    r.fail(std::to_string(black) + " pure black pixels in the bitmap");
  }

  // The slotLines.
  ++t.invariants;
  int ticked = 0;
  for (int i = 0; i < 8; ++i) {
    if (!f.slotBoxes[i]->isChecked()) continue;
    ++ticked;
    const SlotLine& s = m.slotLines[i];
    if (!s.placedByTool) continue;
    const ui::LineObject& line = g.slotLines[i];
    if (line.x1 != s.x1 || line.x2 != s.x2 || (s.y1 && line.y1 != *s.y1) ||
        (s.y2 && line.y2 != *s.y2)) {
      r.fail(Name("the line of ticked slot", i) + " is not where its tool put it");
    }
  }
  if (ticked > 8) r.fail("more than eight slotLines in use");
  if (f.state.modes.tool == board::Tool::Line &&
      (f.state.lineSlots.next < 1 || f.state.lineSlots.next > 8)) {
    r.fail("the line tool is on with no slot for its next line (nextSlot " +
           std::to_string(f.state.lineSlots.next) + ")");
  }

  // The draw width.
  ++t.invariants;
  const int w = g.bitmap().drawWidth();
  if (w != 3 && w != 6 && w != 15 && w != 25) r.fail("draw width " + std::to_string(w));

  return r.text();
}

}  // namespace stateful

#include "board/board_file.h"

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <functional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <zlib.h>

#include "render/palette.h"

#ifndef TAVELIN_VERSION
// Stored in each file under "program". DecodeBoard accepts at most 64 characters there, so a
// longer version string would make the program refuse its own files.
#define TAVELIN_VERSION "0"
#endif

namespace board {
namespace {

constexpr int kPixelCount = render::Surface::kWidth * render::Surface::kHeight;
// The decoded picture of a board is the window's, 1024 x 687; anything far larger is no board's.
constexpr int kMaxPictureMegabytes = 64;
// The writer indexes these three tables with the enum's value and the reader casts the index found
// back to the enum. The order must therefore match the enums, and changing a spelling makes
// existing files unreadable.
constexpr std::array<const char*, 3> kToolNames{"none", "memo", "line"};
constexpr std::array<const char*, 3> kProofNames{"none", "diagonals", "fromP"};
constexpr std::array<const char*, 2> kFillNames{"solid", "transparent"};
constexpr int kMaxEraserWidth = 1000;
constexpr std::size_t kMaxCaptionChars = 8;

QString Key(const char* key) {
  return QString::fromLatin1(key);
}

// The palette index nearest to the colour: the exact one for every colour the bitmap holds.
std::uint8_t NearestIndex(QRgb colour) {
  // Compares squared distances in RGB. The largest possible, 3 * 255 * 255 = 195075, fits an int
  // easily, and the strict comparison below keeps the lower index when two entries are equally
  // near.
  int best = 0;
  int bestDistance = INT32_MAX;
  for (int i = 0; i < int(render::kPalette.size()); ++i) {
    const QRgb p = render::kPalette[i];
    const int dr = qRed(p) - qRed(colour);
    const int dg = qGreen(p) - qGreen(colour);
    const int db = qBlue(p) - qBlue(colour);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<std::uint8_t>(best);
}

// The bitmap's runs: for each run of one index, the index as one byte and the run's length - 1
// as a variable-length number of at most three bytes, seven bits each, low bits first.
constexpr int kMaxNumberBytes = 3;

// Runs go on across row ends, since the pixels are one long sequence. A run of 300 pixels of index
// 5 has n = 299: the low seven bits are 43, written as 0xAB with the continuation bit, then 299 >>
// 7 = 2, so the bytes are 05 AB 02. A single pixel takes two bytes, its index and a 0.
QByteArray EncodeRuns(const std::vector<std::uint8_t>& pixels) {
  QByteArray code;
  std::size_t i = 0;
  while (i < pixels.size()) {
    std::size_t end = i + 1;
    while (end < pixels.size() && pixels[end] == pixels[i]) ++end;
    code.append(char(pixels[i]));
    std::size_t n = end - i - 1;
    while (n >= 0x80) {
      code.append(char((n & 0x7f) | 0x80));
      n >>= 7;
    }
    code.append(char(n));
    i = end;
  }
  return code;
}

// Decodes the runs into exactly kPixelCount indices; false for an index outside the palette, a
// run beyond the bitmap's end, a number too long, too few pixels or bytes left over.
bool DecodeRuns(QByteArrayView code, std::vector<std::uint8_t>& pixels, QString& what) {
  pixels.assign(kPixelCount, 0);
  std::size_t filled = 0;
  qsizetype at = 0;
  while (at < code.size()) {
    const auto index = static_cast<std::uint8_t>(code[at++]);
    if (index >= render::kPalette.size()) {
      what = QStringLiteral("index %1 outside the palette").arg(index);
      return false;
    }
    std::size_t n = 0;
    int shift = 0;
    for (int k = 0;; ++k) {
      if (at >= code.size() || k == kMaxNumberBytes) {
        what = QStringLiteral("run length cut short or too long");
        return false;
      }
      const auto byte = static_cast<std::uint8_t>(code[at++]);
      n |= std::size_t(byte & 0x7f) << shift;
      shift += 7;
      if ((byte & 0x80) == 0) break;
    }
    const std::size_t length = n + 1;
    if (length > pixels.size() - filled) {
      what = QStringLiteral("more pixels than the bitmap holds");
      return false;
    }
    std::fill_n(pixels.begin() + std::ptrdiff_t(filled), length, index);
    filled += length;
  }
  if (filled != pixels.size()) {
    what = QStringLiteral("%1 pixels instead of %2").arg(filled).arg(pixels.size());
    return false;
  }
  return true;
}

// ---- How each kind of value is written and read back.
//
// A rule turns a field into its CBOR value and back, checking the value's type and range. Reading
// stops at the first wrong value, which the fault names: a plain value (true or false, a number,
// a text) and an array or a map by its key, a value of parts (a corner, a line's ends, the runs)
// and an array's element by its path from the board, such as "lineSlots.lines".

// A value's name in a fault, spelled out only when there is one: its key, after the path of its
// map when `within` is given and not empty.
struct Name {
  const char* key;
  const QString* within = nullptr;

  QString Spelled() const {
    return within && !within->isEmpty() ? *within + u'.' + Key(key) : Key(key);
  }
};

// The first wrong value met, in the format's own names.
class FirstFault {
 public:
  bool ok() const { return detail_.isEmpty(); }
  const QString& detail() const { return detail_; }
  void set(const Name& name, const QString& what) {
    if (ok()) detail_ = name.Spelled() + QStringLiteral(": ") + what;
  }
  void set(const Name& name, const char* what) { set(name, Key(what)); }

 private:
  QString detail_;
};

// An array of exactly `size` elements, or an empty one and the fault.
QCborArray Sized(FirstFault& fault, const QCborValue& v, const Name& name, qsizetype size) {
  if (!v.isArray()) {
    fault.set(name, "not an array");
    return {};
  }
  QCborArray a = v.toArray();
  if (a.size() != size) {
    fault.set(name, "of the wrong size");
    return {};
  }
  return a;
}

struct Flag {
  static constexpr bool kNamedByPath = false;
  QCborValue Write(bool b) const { return b; }
  void Read(FirstFault& fault, const QCborValue& v, const Name& name, bool& b) const {
    if (!v.isBool()) return fault.set(name, "not true or false");
    b = v.toBool();
  }
};

struct Integer {
  static constexpr bool kNamedByPath = false;
  int low, high;

  template <class T>
  QCborValue Write(T n) const {
    return qint64(n);
  }
  template <class T>
  void Read(FirstFault& fault, const QCborValue& v, const Name& name, T& n) const {
    if (!v.isInteger()) return fault.set(name, "not an integer");
    const qint64 i = v.toInteger();
    if (i < low || i > high) return fault.set(name, "out of range");
    n = T(i);
  }
};

// A finite number within [low, high], integer or floating point.
struct Number {
  static constexpr bool kNamedByPath = false;
  double low, high;

  template <class T>
  QCborValue Write(T x) const {
    return double(x);
  }
  template <class T>
  void Read(FirstFault& fault, const QCborValue& v, const Name& name, T& x) const {
    if (!v.isDouble() && !v.isInteger()) return fault.set(name, "not a number");
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < low || d > high) {
      return fault.set(name, "not finite or out of range");
    }
    x = T(d);
  }
};

// A place on or around the surface.
constexpr Number kCoordinate{-kMaxCoordinate, kMaxCoordinate};

// The place of something that follows the pointer, which may be anywhere: it is written as the
// nearest place within reach, which does as well.
struct PointerPlace : Number {
  QCborValue Write(float x) const { return double(std::clamp(x, -kMaxCoordinate, kMaxCoordinate)); }
};
constexpr PointerPlace kPointerPlace{kCoordinate};

// A text of at most maxChars, and `clean` when that is given.
struct Text {
  static constexpr bool kNamedByPath = false;
  qsizetype maxChars;
  bool (*clean)(const QString&) = nullptr;
  const char* unclean = nullptr;  // the fault of a text that is not clean

  QCborValue Write(const QString& s) const { return s; }
  QCborValue Write(const std::string& s) const { return QString::fromStdString(s); }
  bool Read(FirstFault& fault, const QCborValue& v, const Name& name, QString& s) const {
    if (!v.isString()) {
      fault.set(name, "not a string");
      return false;
    }
    s = v.toString();
    if (s.size() > maxChars) fault.set(name, "too long");
    if (fault.ok() && clean && !clean(s)) fault.set(name, unclean);
    return fault.ok();
  }
  void Read(FirstFault& fault, const QCborValue& v, const Name& name, std::string& s) const {
    QString text;
    if (Read(fault, v, name, text)) s = text.toStdString();
  }
};

// One of the names, standing for the enumerator of its index.
struct Choice {
  static constexpr bool kNamedByPath = false;
  std::span<const char* const> names;

  template <class E>
  QCborValue Write(E e) const {
    return Key(names[static_cast<std::size_t>(e)]);
  }
  template <class E>
  void Read(FirstFault& fault, const QCborValue& v, const Name& name, E& e) const {
    QString s;
    if (!Text{32}.Read(fault, v, name, s)) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (s == Key(names[i])) {
        e = static_cast<E>(i);
        return;
      }
    }
    fault.set(name, "not one of its names");
  }
};

// A line's ends as [x1, y1, x2, y2].
struct Ends {
  static constexpr bool kNamedByPath = true;
  QCborValue Write(const LineEnds& e) const {
    return QCborArray{double(e.x1), double(e.y1), double(e.x2), double(e.y2)};
  }
  void Read(FirstFault& fault, const QCborValue& v, const Name& name, LineEnds& e) const {
    const QCborArray a = Sized(fault, v, name, 4);
    if (fault.ok()) kCoordinate.Read(fault, a[0], name, e.x1);
    if (fault.ok()) kCoordinate.Read(fault, a[1], name, e.y1);
    if (fault.ok()) kCoordinate.Read(fault, a[2], name, e.x2);
    if (fault.ok()) kCoordinate.Read(fault, a[3], name, e.y2);
  }
};

// A letter's corner as [left, top].
struct Corner {
  static constexpr bool kNamedByPath = true;
  QCborValue Write(const LetterCorner& c) const {
    return QCborArray{double(c.left), double(c.top)};
  }
  void Read(FirstFault& fault, const QCborValue& v, const Name& name, LetterCorner& c) const {
    const QCborArray a = Sized(fault, v, name, 2);
    if (fault.ok()) kCoordinate.Read(fault, a[0], name, c.left);
    if (fault.ok()) kCoordinate.Read(fault, a[1], name, c.top);
  }
};

// The bitmap's pixels as a byte string of runs (EncodeRuns).
struct Runs {
  static constexpr bool kNamedByPath = true;
  QCborValue Write(const std::vector<std::uint8_t>& pixels) const { return EncodeRuns(pixels); }
  void Read(FirstFault& fault, const QCborValue& v, const Name& name,
            std::vector<std::uint8_t>& pixels) const {
    if (!v.isByteArray()) return fault.set(name, "not a byte string");
    QString what;
    if (!DecodeRuns(v.toByteArray(), pixels, what)) fault.set(name, what);
  }
};

constexpr Integer kPalette{0, 15};

// Accepts blanks, minus signs and ASCII digits in any order, and the empty caption too: "-45"
// passes, "4.5" and "45°" do not.
bool IsCaption(const QString& caption) {
  if (std::size_t(caption.size()) > kMaxCaptionChars) return false;
  for (QChar c : caption) {
    if (c != u' ' && c != u'-' && !(c >= u'0' && c <= u'9')) return false;
  }
  return true;
}

// A name as the name line shows it: one line, no control characters and nothing that turns or
// hides a part of it.
bool IsCleanName(const QString& name) {
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (c.category() == QChar::Other_Control) return false;
    // These are the Unicode embedding, override and isolate controls, which reorder the text
    // around them. Their category is format, not control, so the test above lets them through.
    if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) return false;
    // The line and paragraph separators would break the name into lines, and they too lie outside
    // the control category.
    if (u == 0x2028 || u == 0x2029) return false;
  }
  return true;
}

// One array of a group of arrays of equal length whose elements i belong together (a row).
template <class A, class Rule>
struct Column {
  const char* key;
  A& field;
  Rule rule;
};
template <class A, class Rule>
Column(const char*, A&, Rule) -> Column<A, Rule>;

struct MapOptions {
  bool mayBeAbsent = false;  // a key of a later minor version: absent, its field keeps its default
  bool readLast = false;
};

// ---- The board's keys.
//
// One function per map of the board, each line one key: its name, the field of the state it
// carries and the rule its value follows, in the order the file holds them. A minor version adds
// keys here (as a map that may be absent); README.md lists them for teachers and tools.

template <class S, class T>
concept Of = std::same_as<std::remove_const_t<S>, T>;

// "vertices": the polygon, entry n being the closing copy of entry 0.
template <class W, Of<geometry::VertexTable> T>
void Keys(W& w, T& t) {
  w.value("count", t.vertexCount, Integer{3, geometry::kMaxVertices});
  w.rows(Column{"x", t.vertexX, kCoordinate}, Column{"y", t.vertexY, kCoordinate});
  // Edge i runs from entry i to entry i + 1: the last edge closes on the copy of entry 0.
  w.check("vertices", "the closing copy differs from the first vertex", [&] {
    return t.vertexX[t.vertexCount] == t.vertexX[0] && t.vertexY[t.vertexCount] == t.vertexY[0];
  });
}

// "angles": each vertex's two directions and its caption; entry 8 is the total's.
template <class W, Of<geometry::AngleTable> A>
void Keys(W& w, A& a) {
  constexpr Number kDirection{0, 360};
  w.rows(
      Column{"dirA", a.dirA, kDirection}, Column{"dirB", a.dirB, kDirection},
      Column{"captions", a.captions, Text{kMaxCaptionChars, IsCaption, "not a number's caption"}});
  w.value("reversed", a.reversed, Flag{});
}

// "pointP"
template <class W, Of<PointP> P>
void Keys(W& w, P& p) {
  w.value("x", p.x, kCoordinate);
  w.value("y", p.y, kCoordinate);
  w.value("letter", p.letter, Corner{});
}

// "modes"
template <class W, Of<Modes> M>
void Keys(W& w, M& m) {
  w.value("tool", m.tool, Choice{kToolNames});
  w.value("auxLines", m.auxLines, Flag{});
  w.value("grid", m.grid, Flag{});
  w.value("angleShown", m.angleShown, Flag{});
  w.value("totalShown", m.totalShown, Flag{});
  w.value("keepTrail", m.keepTrail, Flag{});
  w.value("penColour", m.penColour, kPalette);
  w.value("lineColour", m.lineColour, kPalette);
}

// "looks.eraser"
template <class W, Of<EraserRing> E>
void Keys(W& w, E& e) {
  w.value("left", e.left, kPointerPlace);
  w.value("top", e.top, kPointerPlace);
  w.value("width", e.width, Integer{1, kMaxEraserWidth});
  w.value("shown", e.shown, Flag{});
}

// "looks": what the controls show beyond the modes.
template <class W, Of<Looks> L>
void Keys(W& w, L& l) {
  w.value("memoBold", l.memoBold, Flag{});
  w.value("lineBold", l.lineBold, Flag{});
  w.value("auxLinesBold", l.auxLinesBold, Flag{});
  w.value("pensEnabled", l.pensEnabled, Flag{});
  w.value("lineColoursEnabled", l.lineColoursEnabled, Flag{});
  w.value("chosenPen", l.chosenPen, Integer{-1, 11});
  w.value("chosenLineColour", l.chosenLineColour, Integer{-1, 4});
  // The seventeen options are one group: one of them at most is selected.
  w.check("looks", "a pen and a line colour both chosen",
          [&] { return l.chosenPen < 0 || l.chosenLineColour < 0; });
  w.map("eraser", l.eraser);
}

// "lineSlots.displaced": the lines the auxiliary lines took off, waiting to come back.
template <class W, Of<DisplacedLines> D>
void Keys(W& w, D& d) {
  w.rows(Column{"waiting", d.waiting, Flag{}}, Column{"lines", d.lines, Ends{}},
         Column{"colours", d.colours, kPalette});
  // An entry that waits for nothing holds zeros, whatever the file says.
  w.settle(d, [](DisplacedLines& read) {
    for (std::size_t i = 0; i < read.waiting.size(); ++i) {
      if (!read.waiting[i]) {
        read.lines[i] = {};
        read.colours[i] = 0;
      }
    }
  });
}

// "lineSlots"
template <class W, Of<LineSlots> S>
void Keys(W& w, S& s) {
  w.rows(Column{"inUse", s.inUse, Flag{}}, Column{"lines", s.lines, Ends{}},
         Column{"colours", s.colours, kPalette});
  w.value("next", s.next, Integer{0, int(s.inUse.size())});
  w.map("displaced", s.displaced, {.mayBeAbsent = true});  // came with 1.2
}

// "proofs"
template <class W, Of<Proofs> P>
void Keys(W& w, P& p) {
  w.value("shown", p.shown, Choice{kProofNames});
  w.value("fanVertex", p.fanVertex, Integer{0, geometry::kMaxVertices - 1});
}

// "drawing": the bitmap's drawing settings.
template <class W, Of<render::DrawSettings> D>
void Keys(W& w, D& d) {
  w.value("width", d.drawWidth, Integer{1, render::Surface::kMaxDrawWidth});
  w.value("fill", d.fillStyle, Choice{kFillNames});
  w.value("fillColour", d.fillColour, kPalette);
}

// "bitmap": the surface's size, then its pixels.
template <class W, Of<std::vector<std::uint8_t>> P>
void Keys(W& w, P& pixels) {
  int width = render::Surface::kWidth;
  int height = render::Surface::kHeight;
  w.value("width", width, Integer{0, INT32_MAX});
  w.value("height", height, Integer{0, INT32_MAX});
  w.check("bitmap", "not the surface's size",
          [&] { return width == render::Surface::kWidth && height == render::Surface::kHeight; });
  w.value("runs", pixels, Runs{});
}

// "board": the map that holds all the others.
template <class W, Of<SavedBoard> B>
void Keys(W& w, B& b) {
  auto& s = b.state;
  w.map("vertices", s.vertices);
  w.map("angles", s.angles);
  w.array("edges", s.edges, Ends{});
  w.array("letters", s.letters, Corner{});
  w.map("pointP", s.pointP);
  w.map("modes", s.modes);
  w.map("looks", s.looks);
  w.map("lineSlots", s.lineSlots);
  // A line waits to come back when the auxiliary lines go off, never while they are off.
  w.check("lineSlots.displaced", "lines waiting while the auxiliary lines are off",
          [&] { return s.modes.auxLines || s.lineSlots.displaced == DisplacedLines{}; });
  w.map("proofs", s.proofs, {.mayBeAbsent = true});  // came with 1.1
  w.map("drawing", b.drawing);
  // Read last, once every other value has passed: the runs are its one costly value.
  w.map("bitmap", b.pixels, {.readLast = true});
  w.value("name", s.printedName, Text{kMaxNameChars, IsCleanName, "holds control characters"});
}

// The file's value around the board.
constexpr char kFormatKey[] = "format";    // [major, minor]
constexpr char kProgramKey[] = "program";  // the version of the program that wrote it
constexpr char kBoardKey[] = "board";
constexpr Text kProgram{64};

// ---- The two walks over the keys.
//
// The keys above are walked by a MapWriter, which puts each field into its map in the keys'
// order (the order the file holds them in), and by a MapReader, which checks each value and
// puts it into its field. The reader checks in the keys' order, with two exceptions that let a
// map's own keys be judged before what they hold: an array's elements are checked once the
// plain keys that follow it are (at the next map or check, or the map's end), and a map read
// last is read at its map's end.

class MapWriter {
 public:
  QCborMap out;

  template <class T, class Rule>
  void value(const char* key, const T& field, const Rule& rule) {
    out[Key(key)] = rule.Write(field);
  }
  template <class T, std::size_t N, class Rule>
  void array(const char* key, const std::array<T, N>& field, const Rule& rule) {
    QCborArray a;
    for (const T& element : field) a.append(rule.Write(element));
    out[Key(key)] = a;
  }
  template <class... Columns>
  void rows(const Columns&... columns) {
    (array(columns.key, columns.field, columns.rule), ...);
  }
  template <class S>
  void map(const char* key, const S& field, MapOptions = {}) {
    MapWriter inner;
    Keys(inner, field);
    out[Key(key)] = inner.out;
  }
  // What only the reader does.
  template <class Holds>
  void check(const char*, const char*, Holds&&) {}
  template <class S, class Mend>
  void settle(S&, Mend&&) {}
};

class MapReader {
 public:
  // `path` is the map's own path from the board, empty for the board.
  MapReader(FirstFault& fault, const QCborMap& in, QString path)
      : fault_(fault), in_(in), path_(std::move(path)) {}

  template <class T, class Rule>
  void value(const char* key, T& field, const Rule& rule) {
    if (!fault_.ok()) return;
    rule.Read(fault_, in_.value(QLatin1StringView(key)),
              Name{key, Rule::kNamedByPath ? &path_ : nullptr}, field);
  }
  template <class T, std::size_t N, class Rule>
  void array(const char* key, std::array<T, N>& field, const Rule& rule) {
    rows(Column{key, field, rule});
  }
  // The arrays' sizes now, their rows later: row i's elements one after another.
  template <class... Columns>
  void rows(const Columns&... columns) {
    if (!fault_.ok()) return;
    auto cells = std::tuple{Cells(columns)...};  // checks each array in order
    if (!fault_.ok()) return;
    later_.push_back([this, cells] {
      const std::size_t count = std::get<0>(cells).column.field.size();
      for (std::size_t i = 0; i < count && fault_.ok(); ++i) {
        std::apply([&](const auto&... c) { (c.Read(fault_, i), ...); }, cells);
      }
    });
  }
  template <class S>
  void map(const char* key, S& field, MapOptions options = {}) {
    if (options.readLast) {
      last_.push_back([this, key, &field, options] { ReadMap(key, field, options); });
      return;
    }
    Flush();
    ReadMap(key, field, options);
  }
  // A rule across values: `holds` is asked once they are all read.
  template <class Holds>
  void check(const char* name, const char* what, Holds&& holds) {
    Flush();
    if (fault_.ok() && !holds()) fault_.set(Name{name}, what);
  }
  // Mends the fields read so far into their one form.
  template <class S, class Mend>
  void settle(S& field, Mend&& mend) {
    Flush();
    if (fault_.ok()) mend(field);
  }

  void Finish() {
    Flush();
    for (const auto& read : last_) read();
    last_.clear();
  }

 private:
  template <class C>
  struct ColumnCells {
    C column;
    QCborArray array;
    Name name;
    void Read(FirstFault& fault, std::size_t i) const {
      if (fault.ok()) column.rule.Read(fault, array[qsizetype(i)], name, column.field[i]);
    }
  };
  template <class C>
  ColumnCells<C> Cells(const C& column) {
    QCborArray array;
    if (fault_.ok()) {
      array = Sized(fault_, in_.value(QLatin1StringView(column.key)), Name{column.key},
                    qsizetype(column.field.size()));
    }
    return {column, array, Name{column.key, &path_}};
  }

  void Flush() {
    for (const auto& read : later_) read();
    later_.clear();
  }
  template <class S>
  void ReadMap(const char* key, S& field, MapOptions options) {
    if (!fault_.ok()) return;
    if (options.mayBeAbsent && !in_.contains(QLatin1StringView(key))) return;
    const QCborValue v = in_.value(QLatin1StringView(key));
    if (!v.isMap()) return fault_.set(Name{key}, "not a map");
    MapReader inner(fault_, v.toMap(), Name{key, &path_}.Spelled());
    Keys(inner, field);
    inner.Finish();
  }

  FirstFault& fault_;
  const QCborMap in_;
  const QString path_;
  std::vector<std::function<void()>> later_;  // the elements of the arrays met
  std::vector<std::function<void()>> last_;   // the maps read last
};

// The board's text chunk as the file holds it.
struct BoardChunk {
  QByteArrayView type;  // zTXt, tEXt or iTXt
  QByteArrayView data;  // keyword first
  bool crcMatches = false;
};

struct ChunkWalk {
  bool fits = false;  // every chunk's stated length lies within the file, and the end is there
  // The first text chunk of the board's keyword, wherever it stands: a tool that rewrites the
  // picture may move it behind the pixels, which PNG allows.
  std::optional<BoardChunk> board;
};

quint32 BigEndian(QByteArrayView bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return quint32(static_cast<unsigned char>(bytes[i])); };
  return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
}

// Walks the chunks up to the end chunk. libpng takes a chunk's length as it stands and asks for
// that much memory before it reads, which for a few damaged bytes can be two gigabytes; a file
// whose chunks fit it asks for no more than its own size.
ChunkWalk WalkChunks(QByteArrayView png) {
  constexpr qsizetype kSignature = 8;
  constexpr qsizetype kFrame = 12;  // length, type and CRC
  const QByteArray keyword = QByteArray(kPngKey) + '\0';
  ChunkWalk walk;
  qsizetype at = kSignature;
  while (at + kFrame <= png.size()) {
    const quint32 length = BigEndian(png, at);
    if (length > quint32(png.size() - at - kFrame)) return walk;
    const QByteArrayView type = png.sliced(at + 4, 4);
    const QByteArrayView data = png.sliced(at + 8, qsizetype(length));
    if (type == "IEND") {
      walk.fits = true;
      return walk;
    }
    if (!walk.board && (type == "zTXt" || type == "tEXt" || type == "iTXt") &&
        data.startsWith(keyword)) {
      const QByteArrayView typeAndData = png.sliced(at + 4, 4 + qsizetype(length));
      const uLong crc =
          crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), uInt(typeAndData.size()));
      walk.board = BoardChunk{type, data, crc == BigEndian(png, at + 8 + qsizetype(length))};
    }
    at += kFrame + qsizetype(length);
  }
  return walk;  // no end: the file was cut short
}

// libpng hands over no text that inflates beyond this (its cap on a chunk's memory), nor does
// any tool built on it: such a chunk is damaged, or a bomb, but no board.
constexpr qsizetype kMaxInflatedText = 8000000;
// The base64 of the largest board value: four characters for three bytes.
constexpr qsizetype kMaxTextChars = (kMaxBoardBytes + 2) / 3 * 4;

enum class Inflated { Whole, BeyondLimit, Damaged };

// Inflates a zlib stream, keeping its first `keep` bytes in `text` and counting the rest in a
// small buffer, so that a bomb costs time bounded by kMaxInflatedText and no memory beyond `keep`.
Inflated Inflate(QByteArrayView stream, qsizetype keep, QByteArray& text, qsizetype& length) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return Inflated::Damaged;
  z.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(stream.data()));
  z.avail_in = uInt(stream.size());
  std::array<char, 1 << 16> buffer{};
  length = 0;
  int status = Z_OK;
  while (status == Z_OK && length <= kMaxInflatedText) {
    z.next_out = reinterpret_cast<Bytef*>(buffer.data());
    z.avail_out = uInt(buffer.size());
    status = inflate(&z, Z_NO_FLUSH);
    const auto produced = qsizetype(buffer.size() - z.avail_out);
    if (text.size() < keep) text.append(buffer.data(), std::min(produced, keep - text.size()));
    length += produced;
    // No progress with input left to read: the stream was cut short.
    if (status == Z_BUF_ERROR || (status == Z_OK && produced == 0 && z.avail_in == 0)) break;
  }
  inflateEnd(&z);
  if (length > kMaxInflatedText) return Inflated::BeyondLimit;
  return status == Z_STREAM_END ? Inflated::Whole : Inflated::Damaged;
}

// The board's text out of its chunk, or the fault of a chunk that does not give one.
struct ChunkText {
  QByteArray text;
  BoardFault fault = BoardFault::None;
  QString detail;
};

ChunkText BoardText(const BoardChunk& chunk) {
  const auto fault = [](BoardFault f, const char* detail) {
    return ChunkText{{}, f, QString::fromLatin1(detail)};
  };
  if (!chunk.crcMatches) return fault(BoardFault::Damaged, "chunk CRC");
  QByteArrayView rest = chunk.data.sliced(qsizetype(sizeof(kPngKey)));  // past the keyword's 0
  bool compressed = chunk.type == "zTXt";
  if (chunk.type == "iTXt") {
    // A flag and a method, then the language and the translated keyword, each ended by a 0.
    if (rest.size() < 2) return fault(BoardFault::Damaged, "iTXt header");
    compressed = rest[0] != 0;
    if (compressed && rest[1] != 0) return fault(BoardFault::Damaged, "compression method");
    rest = rest.sliced(2);
    for (int field = 0; field < 2; ++field) {
      const qsizetype end = rest.indexOf('\0');
      if (end < 0) return fault(BoardFault::Damaged, "iTXt header");
      rest = rest.sliced(end + 1);
    }
  } else if (compressed) {
    if (rest.isEmpty() || rest[0] != 0) return fault(BoardFault::Damaged, "compression method");
    rest = rest.sliced(1);
  }
  if (!compressed) {
    if (rest.size() > kMaxTextChars) return fault(BoardFault::TooLarge, "chunk");
    return ChunkText{rest.toByteArray(), BoardFault::None, {}};
  }
  ChunkText read;
  qsizetype length = 0;
  switch (Inflate(rest, kMaxTextChars + 1, read.text, length)) {
    case Inflated::Whole:
      if (length > kMaxTextChars) return fault(BoardFault::TooLarge, "chunk");
      return read;
    case Inflated::BeyondLimit:
      return fault(BoardFault::Damaged, "chunk inflates beyond any PNG text");
    case Inflated::Damaged:
      break;
  }
  return fault(BoardFault::Damaged, "chunk does not inflate");
}

BoardRead Fault(BoardFault fault, const QString& detail = {}) {
  BoardRead read;
  read.fault = fault;
  read.detail = detail;
  return read;
}

}  // namespace

SavedBoard TakeBoard(const WindowState& state, const render::Surface& bitmap) {
  SavedBoard board;
  board.state = state;
  board.state.gesture = Gesture{};
  board.state.printedName.truncate(kMaxNameChars);
  board.drawing = bitmap.settings();
  board.pixels.resize(kPixelCount);
  const QImage& image = bitmap.image();
  std::size_t at = 0;
  QRgb last = render::PaletteColor(render::kWhite);
  std::uint8_t lastIndex = render::kWhite;
  for (int y = 0; y < render::Surface::kHeight; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < render::Surface::kWidth; ++x) {
      const QRgb colour = row[x] | 0xff000000u;
      if (colour != last) {
        last = colour;
        lastIndex = NearestIndex(colour);
      }
      board.pixels[at++] = lastIndex;
    }
  }
  return board;
}

QImage BoardPicture(const SavedBoard& board) {
  QImage image(render::Surface::kWidth, render::Surface::kHeight, QImage::Format_RGB32);
  // A board without its full set of pixels, such as a default one, gives a white picture. The
  // check also keeps the running index below from going past the vector's end.
  if (board.pixels.size() != std::size_t(kPixelCount)) {
    image.fill(render::PaletteColor(render::kWhite));
    return image;
  }
  std::size_t at = 0;
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] = render::PaletteColor(board.pixels[at++]);
  }
  return image;
}

QByteArray EncodeBoard(const SavedBoard& saved) {
  MapWriter board;
  Keys(board, saved);
  QCborMap file;
  file[Key(kFormatKey)] = QCborArray{kFormatMajor, kFormatMinor};
  file[Key(kProgramKey)] = Key(TAVELIN_VERSION);
  file[Key(kBoardKey)] = board.out;
  // Whole-number coordinates (the presets, most of a lesson) take one to three bytes each.
  return QCborValue(file).toCbor(QCborValue::EncodingOptions(QCborValue::UseFloat) |
                                 QCborValue::UseIntegers);
}

BoardRead DecodeBoard(QByteArrayView cbor) {
  if (cbor.size() > kMaxBoardBytes) return Fault(BoardFault::TooLarge, QStringLiteral("board"));
  QCborParserError error;
  const QCborValue value = QCborValue::fromCbor(cbor.toByteArray(), &error);
  if (error.error != QCborError::NoError) {
    return Fault(BoardFault::Damaged, error.errorString());
  }
  if (!value.isMap()) return Fault(BoardFault::Damaged, QStringLiteral("not a map"));
  const QCborMap file = value.toMap();

  FirstFault fault;
  const QCborArray format = Sized(fault, file.value(Key(kFormatKey)), Name{kFormatKey}, 2);
  constexpr Integer kVersion{0, INT32_MAX};
  int major = 0;
  int minor = 0;
  if (fault.ok()) kVersion.Read(fault, format[0], Name{kFormatKey}, major);
  if (fault.ok()) kVersion.Read(fault, format[1], Name{kFormatKey}, minor);
  if (!fault.ok()) return Fault(BoardFault::Damaged, fault.detail());
  if (major > kFormatMajor) {
    BoardRead read = Fault(BoardFault::NewerFormat, QStringLiteral("format %1").arg(major));
    read.formatMajor = major;
    return read;
  }
  if (major < 1) return Fault(BoardFault::BadValue, QStringLiteral("format: out of range"));
  QString program;
  kProgram.Read(fault, file.value(Key(kProgramKey)), Name{kProgramKey}, program);

  SavedBoard saved;
  if (fault.ok()) {
    const QCborValue board = file.value(Key(kBoardKey));
    if (board.isMap()) {
      MapReader reader(fault, board.toMap(), QString());
      Keys(reader, saved);
      reader.Finish();
    } else {
      fault.set(Name{kBoardKey}, "not a map");
    }
  }
  if (!fault.ok()) return Fault(BoardFault::BadValue, fault.detail());

  BoardRead read;
  read.board = std::move(saved);
  return read;
}

// The picture is what an image viewer shows, while reading back a board uses only the text. The
// two are passed separately and nothing here compares them. An empty result means that writing
// failed.
QByteArray EncodeBoardPng(const QImage& picture, const SavedBoard& board) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // Latin-1 text longer than a line: Qt's PNG writer puts it in a zTXt chunk.
  writer.setText(Key(kPngKey), QString::fromLatin1(EncodeBoard(board).toBase64()));
  if (!writer.write(picture)) return {};
  return png;
}

BoardRead ReadBoardPng(const QByteArray& png) {
  if (png.size() > kMaxFileBytes) return Fault(BoardFault::TooLarge, QStringLiteral("file"));
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!png.startsWith(QByteArrayView(kSignature.data(), qsizetype(kSignature.size())))) {
    return Fault(BoardFault::NotPng);
  }
  const ChunkWalk chunks = WalkChunks(png);
  if (!chunks.fits) return Fault(BoardFault::NotPng, QStringLiteral("chunks"));
  QByteArray bytes = png;  // the buffer needs a device it may open; this shares the data
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setAllocationLimit(kMaxPictureMegabytes);
  // The whole picture must decode: a file cut short or damaged is not taken, board or not.
  const QImage picture = reader.read();
  if (picture.isNull()) return Fault(BoardFault::NotPng, reader.errorString());
  // The board's text comes from the walk, not from Qt's reader: that one gives only the texts
  // before the pixels.
  if (!chunks.board) return Fault(BoardFault::NoBoard);
  const ChunkText text = BoardText(*chunks.board);
  if (text.fault != BoardFault::None) return Fault(text.fault, text.detail);
  const auto decoded =
      QByteArray::fromBase64Encoding(text.text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return Fault(BoardFault::Damaged, QStringLiteral("base64"));
  return DecodeBoard(*decoded);
}

BoardRead ReadBoardFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) return Fault(BoardFault::Unreadable);
  // Refuses by the stated size before the file is opened. The size of the bytes actually read is
  // checked again in ReadBoardPng.
  if (info.size() > kMaxFileBytes) return Fault(BoardFault::TooLarge, QStringLiteral("file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fault(BoardFault::Unreadable, file.errorString());
  // Read at most one byte beyond the cap: a file that grew since it was looked at is still
  // refused without reading it all.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  // A read that fails midway returns fewer bytes, just as a short file does. Only the error state
  // tells them apart, and it gives Unreadable instead of a complaint about the PNG.
  if (file.error() != QFileDevice::NoError) {
    return Fault(BoardFault::Unreadable, file.errorString());
  }
  return ReadBoardPng(bytes);
}

}  // namespace board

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
#include <string_view>

#include <zlib.h>

#include "render/palette.h"

#ifndef TAVELIN_VERSION
#define TAVELIN_VERSION "0"
#endif

namespace board {
namespace {

constexpr int kPixelCount = render::Surface::kWidth * render::Surface::kHeight;
// The decoded picture of a board is the window's, 1024 x 687; anything far larger is no board's.
constexpr int kMaxPictureMegabytes = 64;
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
bool DecodeRuns(QByteArrayView code, std::vector<std::uint8_t>& pixels, QString& detail) {
  pixels.assign(kPixelCount, 0);
  std::size_t filled = 0;
  qsizetype at = 0;
  while (at < code.size()) {
    const auto index = static_cast<std::uint8_t>(code[at++]);
    if (index >= render::kPalette.size()) {
      detail = QStringLiteral("bitmap.runs: index %1 outside the palette").arg(index);
      return false;
    }
    std::size_t n = 0;
    int shift = 0;
    for (int k = 0;; ++k) {
      if (at >= code.size() || k == kMaxNumberBytes) {
        detail = QStringLiteral("bitmap.runs: run length cut short or too long");
        return false;
      }
      const auto byte = static_cast<std::uint8_t>(code[at++]);
      n |= std::size_t(byte & 0x7f) << shift;
      shift += 7;
      if ((byte & 0x80) == 0) break;
    }
    const std::size_t length = n + 1;
    if (length > pixels.size() - filled) {
      detail = QStringLiteral("bitmap.runs: more pixels than the bitmap holds");
      return false;
    }
    std::fill_n(pixels.begin() + std::ptrdiff_t(filled), length, index);
    filled += length;
  }
  if (filled != pixels.size()) {
    detail = QStringLiteral("bitmap.runs: %1 pixels instead of %2").arg(filled).arg(pixels.size());
    return false;
  }
  return true;
}

QCborArray Numbers(const float* values, std::size_t count) {
  QCborArray array;
  for (std::size_t i = 0; i < count; ++i) array.append(double(values[i]));
  return array;
}

template <std::size_t N>
QCborArray Numbers(const std::array<float, N>& values) {
  return Numbers(values.data(), N);
}

QCborArray Ends(const LineEnds& e) {
  return QCborArray{double(e.x1), double(e.y1), double(e.x2), double(e.y2)};
}

QCborArray Corner(const LetterCorner& c) {
  return QCborArray{double(c.left), double(c.top)};
}

QCborMap EncodeState(const WindowState& s) {
  QCborMap vertices;
  vertices[Key("count")] = s.vertices.vertexCount;
  vertices[Key("x")] = Numbers(s.vertices.vertexX);
  vertices[Key("y")] = Numbers(s.vertices.vertexY);

  QCborArray dirA, captions;
  for (double d : s.angles.dirA) dirA.append(d);
  for (const std::string& c : s.angles.captions) captions.append(QString::fromStdString(c));
  QCborMap angles;
  angles[Key("dirA")] = dirA;
  angles[Key("dirB")] = Numbers(s.angles.dirB);
  angles[Key("captions")] = captions;
  angles[Key("reversed")] = s.angles.reversed;

  QCborArray edges, letters;
  for (const LineEnds& e : s.edges) edges.append(Ends(e));
  for (const LetterCorner& c : s.letters) letters.append(Corner(c));

  QCborMap pointP;
  pointP[Key("x")] = double(s.pointP.x);
  pointP[Key("y")] = double(s.pointP.y);
  pointP[Key("letter")] = Corner(s.pointP.letter);

  const Modes& m = s.modes;
  QCborMap modes;
  modes[Key("tool")] = Key(kToolNames[static_cast<std::size_t>(m.tool)]);
  modes[Key("auxLines")] = m.auxLines;
  modes[Key("grid")] = m.grid;
  modes[Key("angleShown")] = m.angleShown;
  modes[Key("totalShown")] = m.totalShown;
  modes[Key("keepTrail")] = m.keepTrail;
  modes[Key("penColour")] = m.penColour;
  modes[Key("lineColour")] = m.lineColour;

  const Looks& l = s.looks;
  QCborMap eraser;
  // The ring's place follows the pointer, which may be anywhere; any place within reach does.
  eraser[Key("left")] = double(std::clamp(l.eraser.left, -kMaxCoordinate, kMaxCoordinate));
  eraser[Key("top")] = double(std::clamp(l.eraser.top, -kMaxCoordinate, kMaxCoordinate));
  eraser[Key("width")] = l.eraser.width;
  eraser[Key("shown")] = l.eraser.shown;
  QCborMap looks;
  looks[Key("memoBold")] = l.memoBold;
  looks[Key("lineBold")] = l.lineBold;
  looks[Key("auxLinesBold")] = l.auxLinesBold;
  looks[Key("pensEnabled")] = l.pensEnabled;
  looks[Key("lineColoursEnabled")] = l.lineColoursEnabled;
  looks[Key("chosenPen")] = l.chosenPen;
  looks[Key("chosenLineColour")] = l.chosenLineColour;
  looks[Key("eraser")] = eraser;

  QCborArray inUse, lines, colours;
  for (bool u : s.lineSlots.inUse) inUse.append(u);
  for (const LineEnds& e : s.lineSlots.lines) lines.append(Ends(e));
  for (int c : s.lineSlots.colours) colours.append(c);
  QCborMap lineSlots;
  lineSlots[Key("inUse")] = inUse;
  lineSlots[Key("lines")] = lines;
  lineSlots[Key("colours")] = colours;
  lineSlots[Key("next")] = s.lineSlots.next;
  const DisplacedLines& d = s.lineSlots.displaced;
  QCborArray waiting, displacedLines, displacedColours;
  for (bool w : d.waiting) waiting.append(w);
  for (const LineEnds& e : d.lines) displacedLines.append(Ends(e));
  for (int c : d.colours) displacedColours.append(c);
  QCborMap displaced;
  displaced[Key("waiting")] = waiting;
  displaced[Key("lines")] = displacedLines;
  displaced[Key("colours")] = displacedColours;
  lineSlots[Key("displaced")] = displaced;

  QCborMap proofs;
  proofs[Key("shown")] = Key(kProofNames[static_cast<std::size_t>(s.proofs.shown)]);
  proofs[Key("fanVertex")] = s.proofs.fanVertex;

  QCborMap board;
  board[Key("vertices")] = vertices;
  board[Key("angles")] = angles;
  board[Key("edges")] = edges;
  board[Key("letters")] = letters;
  board[Key("pointP")] = pointP;
  board[Key("modes")] = modes;
  board[Key("looks")] = looks;
  board[Key("lineSlots")] = lineSlots;
  board[Key("proofs")] = proofs;
  return board;
}

// Reads the values of a decoded CBOR board, stopping at the first wrong one and naming it.
class Reader {
 public:
  bool ok() const { return detail_.isEmpty(); }
  const QString& detail() const { return detail_; }

  QCborMap map(const QCborMap& in, const char* key) {
    const QCborValue v = in.value(Key(key));
    if (!v.isMap()) fail(key, "not a map");
    return v.toMap();
  }

  // An array of exactly `size` elements.
  QCborArray array(const QCborValue& v, const char* key, qsizetype size) {
    if (!v.isArray()) {
      fail(key, "not an array");
      return {};
    }
    QCborArray a = v.toArray();
    if (a.size() != size) {
      fail(key, "of the wrong size");
      return {};
    }
    return a;
  }
  QCborArray array(const QCborMap& in, const char* key, qsizetype size) {
    return array(in.value(Key(key)), key, size);
  }

  bool flag(const QCborValue& v, const char* key) {
    if (!v.isBool()) fail(key, "not true or false");
    return v.toBool();
  }
  bool flag(const QCborMap& in, const char* key) { return flag(in.value(Key(key)), key); }

  int integer(const QCborValue& v, const char* key, int low, int high) {
    if (!v.isInteger()) {
      fail(key, "not an integer");
      return low;
    }
    const qint64 n = v.toInteger();
    if (n < low || n > high) {
      fail(key, "out of range");
      return low;
    }
    return int(n);
  }
  int integer(const QCborMap& in, const char* key, int low, int high) {
    return integer(in.value(Key(key)), key, low, high);
  }

  // A finite number within [low, high], integer or floating point.
  double number(const QCborValue& v, const char* key, double low, double high) {
    if (!v.isDouble() && !v.isInteger()) {
      fail(key, "not a number");
      return low;
    }
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < low || d > high) {
      fail(key, "not finite or out of range");
      return low;
    }
    return d;
  }
  double number(const QCborMap& in, const char* key, double low, double high) {
    return number(in.value(Key(key)), key, low, high);
  }
  float coordinate(const QCborValue& v, const char* key) {
    return float(number(v, key, -kMaxCoordinate, kMaxCoordinate));
  }
  float coordinate(const QCborMap& in, const char* key) {
    return coordinate(in.value(Key(key)), key);
  }

  QString string(const QCborValue& v, const char* key, qsizetype maxChars) {
    if (!v.isString()) {
      fail(key, "not a string");
      return {};
    }
    QString s = v.toString();
    if (s.size() > maxChars) fail(key, "too long");
    return s;
  }
  QString string(const QCborMap& in, const char* key, qsizetype maxChars) {
    return string(in.value(Key(key)), key, maxChars);
  }

  // One of the names, as its index.
  template <std::size_t N>
  int choice(const QCborMap& in, const char* key, const std::array<const char*, N>& names) {
    const QString s = string(in, key, 32);
    for (std::size_t i = 0; i < N; ++i) {
      if (s == Key(names[i])) return int(i);
    }
    fail(key, "not one of its names");
    return 0;
  }

  LineEnds ends(const QCborValue& v, const char* key) {
    const QCborArray a = array(v, key, 4);
    if (!ok()) return {};
    return {coordinate(a[0], key), coordinate(a[1], key), coordinate(a[2], key),
            coordinate(a[3], key)};
  }
  LetterCorner corner(const QCborValue& v, const char* key) {
    const QCborArray a = array(v, key, 2);
    if (!ok()) return {};
    return {coordinate(a[0], key), coordinate(a[1], key)};
  }

  void fail(const char* key, const char* what) {
    failWith(Key(key) + QStringLiteral(": ") + Key(what));
  }
  void failWith(const QString& detail) {
    if (detail_.isEmpty()) detail_ = detail;
  }

 private:
  QString detail_;
};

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
    if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) return false;
    if (u == 0x2028 || u == 0x2029) return false;
  }
  return true;
}

void ReadVertices(Reader& r, const QCborMap& board, geometry::VertexTable& t) {
  const QCborMap v = r.map(board, "vertices");
  t.vertexCount = std::int16_t(r.integer(v, "count", 3, geometry::kMaxVertices));
  const QCborArray x = r.array(v, "x", geometry::kTableSize);
  const QCborArray y = r.array(v, "y", geometry::kTableSize);
  if (!r.ok()) return;
  for (int i = 0; i < geometry::kTableSize; ++i) {
    t.vertexX[i] = r.coordinate(x[i], "vertices.x");
    t.vertexY[i] = r.coordinate(y[i], "vertices.y");
  }
  // Edge i runs from entry i to entry i + 1: the last edge closes on the copy of entry 0.
  if (r.ok() &&
      (t.vertexX[t.vertexCount] != t.vertexX[0] || t.vertexY[t.vertexCount] != t.vertexY[0])) {
    r.fail("vertices", "the closing copy differs from the first vertex");
  }
}

void ReadAngles(Reader& r, const QCborMap& board, geometry::AngleTable& a) {
  const QCborMap m = r.map(board, "angles");
  const QCborArray dirA = r.array(m, "dirA", geometry::kTableSize);
  const QCborArray dirB = r.array(m, "dirB", geometry::kTableSize);
  const QCborArray captions = r.array(m, "captions", geometry::kTableSize);
  a.reversed = r.flag(m, "reversed");
  if (!r.ok()) return;
  for (int i = 0; i < geometry::kTableSize; ++i) {
    a.dirA[i] = r.number(dirA[i], "angles.dirA", 0, 360);
    a.dirB[i] = float(r.number(dirB[i], "angles.dirB", 0, 360));
    const QString caption = r.string(captions[i], "angles.captions", kMaxCaptionChars);
    if (r.ok() && !IsCaption(caption)) r.fail("angles.captions", "not a number's caption");
    a.captions[i] = caption.toStdString();
  }
}

void ReadModes(Reader& r, const QCborMap& board, Modes& m) {
  const QCborMap in = r.map(board, "modes");
  m.tool = static_cast<Tool>(r.choice(in, "tool", kToolNames));
  m.auxLines = r.flag(in, "auxLines");
  m.grid = r.flag(in, "grid");
  m.angleShown = r.flag(in, "angleShown");
  m.totalShown = r.flag(in, "totalShown");
  m.keepTrail = r.flag(in, "keepTrail");
  m.penColour = r.integer(in, "penColour", 0, 15);
  m.lineColour = r.integer(in, "lineColour", 0, 15);
}

void ReadLooks(Reader& r, const QCborMap& board, Looks& l) {
  const QCborMap in = r.map(board, "looks");
  l.memoBold = r.flag(in, "memoBold");
  l.lineBold = r.flag(in, "lineBold");
  l.auxLinesBold = r.flag(in, "auxLinesBold");
  l.pensEnabled = r.flag(in, "pensEnabled");
  l.lineColoursEnabled = r.flag(in, "lineColoursEnabled");
  l.chosenPen = r.integer(in, "chosenPen", -1, 11);
  l.chosenLineColour = r.integer(in, "chosenLineColour", -1, 4);
  // The seventeen options are one group: one of them at most is selected.
  if (r.ok() && l.chosenPen >= 0 && l.chosenLineColour >= 0) {
    r.fail("looks", "a pen and a line colour both chosen");
  }
  const QCborMap eraser = r.map(in, "eraser");
  l.eraser.left = r.coordinate(eraser, "left");
  l.eraser.top = r.coordinate(eraser, "top");
  l.eraser.width = r.integer(eraser, "width", 1, kMaxEraserWidth);
  l.eraser.shown = r.flag(eraser, "shown");
}

// The displaced lines came with format 1.2: a board of 1.0 or 1.1 has none waiting.
void ReadDisplacedLines(Reader& r, const QCborMap& lineSlots, DisplacedLines& d) {
  if (!lineSlots.contains(Key("displaced"))) return;
  const QCborMap in = r.map(lineSlots, "displaced");
  const auto count = qsizetype(d.waiting.size());
  const QCborArray waiting = r.array(in, "waiting", count);
  const QCborArray lines = r.array(in, "lines", count);
  const QCborArray colours = r.array(in, "colours", count);
  if (!r.ok()) return;
  for (qsizetype i = 0; i < count; ++i) {
    const bool w = r.flag(waiting[i], "lineSlots.displaced.waiting");
    const LineEnds e = r.ends(lines[i], "lineSlots.displaced.lines");
    const int c = r.integer(colours[i], "lineSlots.displaced.colours", 0, 15);
    // An entry that waits for nothing holds zeros, whatever the file says.
    if (w) {
      d.waiting[i] = true;
      d.lines[i] = e;
      d.colours[i] = c;
    }
  }
}

void ReadLineSlots(Reader& r, const QCborMap& board, LineSlots& s) {
  const QCborMap in = r.map(board, "lineSlots");
  const auto count = qsizetype(s.inUse.size());
  const QCborArray inUse = r.array(in, "inUse", count);
  const QCborArray lines = r.array(in, "lines", count);
  const QCborArray colours = r.array(in, "colours", count);
  s.next = r.integer(in, "next", 0, int(count));
  if (!r.ok()) return;
  for (qsizetype i = 0; i < count; ++i) {
    s.inUse[i] = r.flag(inUse[i], "lineSlots.inUse");
    s.lines[i] = r.ends(lines[i], "lineSlots.lines");
    s.colours[i] = r.integer(colours[i], "lineSlots.colours", 0, 15);
  }
  ReadDisplacedLines(r, in, s.displaced);
}

// The proofs came with format 1.1: a board of 1.0 has none shown.
void ReadProofs(Reader& r, const QCborMap& board, Proofs& p) {
  if (!board.contains(Key("proofs"))) return;
  const QCborMap in = r.map(board, "proofs");
  p.shown = static_cast<Proof>(r.choice(in, "shown", kProofNames));
  p.fanVertex = r.integer(in, "fanVertex", 0, geometry::kMaxVertices - 1);
}

void ReadState(Reader& r, const QCborMap& board, WindowState& s) {
  ReadVertices(r, board, s.vertices);
  ReadAngles(r, board, s.angles);
  const QCborArray edges = r.array(board, "edges", qsizetype(s.edges.size()));
  const QCborArray letters = r.array(board, "letters", qsizetype(s.letters.size()));
  if (r.ok()) {
    for (std::size_t i = 0; i < s.edges.size(); ++i) s.edges[i] = r.ends(edges[i], "edges");
    for (std::size_t i = 0; i < s.letters.size(); ++i) {
      s.letters[i] = r.corner(letters[i], "letters");
    }
  }
  const QCborMap p = r.map(board, "pointP");
  s.pointP.x = r.coordinate(p, "x");
  s.pointP.y = r.coordinate(p, "y");
  s.pointP.letter = r.corner(p.value(Key("letter")), "pointP.letter");
  ReadModes(r, board, s.modes);
  ReadLooks(r, board, s.looks);
  ReadLineSlots(r, board, s.lineSlots);
  // A line waits to come back when the auxiliary lines go off, never while they are off.
  if (r.ok() && !s.modes.auxLines && s.lineSlots.displaced != DisplacedLines{}) {
    r.fail("lineSlots.displaced", "lines waiting while the auxiliary lines are off");
  }
  ReadProofs(r, board, s.proofs);
}

void ReadDrawing(Reader& r, const QCborMap& board, render::DrawSettings& d) {
  const QCborMap in = r.map(board, "drawing");
  d.drawWidth = r.integer(in, "width", 1, render::Surface::kMaxDrawWidth);
  d.fillStyle = static_cast<render::FillStyle>(r.choice(in, "fill", kFillNames));
  d.fillColour = r.integer(in, "fillColour", 0, 15);
}

void ReadBitmap(Reader& r, const QCborMap& board, std::vector<std::uint8_t>& pixels) {
  const QCborMap in = r.map(board, "bitmap");
  const int width = r.integer(in, "width", 0, INT32_MAX);
  const int height = r.integer(in, "height", 0, INT32_MAX);
  if (r.ok() && (width != render::Surface::kWidth || height != render::Surface::kHeight)) {
    r.fail("bitmap", "not the surface's size");
  }
  const QCborValue runs = in.value(Key("runs"));
  if (!runs.isByteArray()) r.fail("bitmap.runs", "not a byte string");
  if (!r.ok()) return;
  QString detail;
  if (!DecodeRuns(runs.toByteArray(), pixels, detail)) {
    pixels.clear();
    r.failWith(detail);
  }
}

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
  QCborMap board = EncodeState(saved.state);
  QCborMap drawing;
  drawing[Key("width")] = saved.drawing.drawWidth;
  drawing[Key("fill")] = Key(kFillNames[static_cast<std::size_t>(saved.drawing.fillStyle)]);
  drawing[Key("fillColour")] = saved.drawing.fillColour;
  board[Key("drawing")] = drawing;
  QCborMap bitmap;
  bitmap[Key("width")] = render::Surface::kWidth;
  bitmap[Key("height")] = render::Surface::kHeight;
  bitmap[Key("runs")] = EncodeRuns(saved.pixels);
  board[Key("bitmap")] = bitmap;
  board[Key("name")] = saved.state.printedName;

  QCborMap file;
  file[Key("format")] = QCborArray{kFormatMajor, kFormatMinor};
  file[Key("program")] = Key(TAVELIN_VERSION);
  file[Key("board")] = board;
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

  Reader r;
  const QCborArray format = r.array(file, "format", 2);
  const int major = r.integer(format[0], "format", 0, INT32_MAX);
  r.integer(format[1], "format", 0, INT32_MAX);
  if (!r.ok()) return Fault(BoardFault::Damaged, r.detail());
  if (major > kFormatMajor) {
    BoardRead read = Fault(BoardFault::NewerFormat, QStringLiteral("format %1").arg(major));
    read.formatMajor = major;
    return read;
  }
  if (major < 1) return Fault(BoardFault::BadValue, QStringLiteral("format: out of range"));
  r.string(file, "program", 64);

  SavedBoard saved;
  const QCborMap board = r.map(file, "board");
  if (r.ok()) ReadState(r, board, saved.state);
  if (r.ok()) ReadDrawing(r, board, saved.drawing);
  if (r.ok()) saved.state.printedName = r.string(board, "name", kMaxNameChars);
  if (r.ok() && !IsCleanName(saved.state.printedName)) {
    r.fail("name", "holds control characters");
  }
  if (r.ok()) ReadBitmap(r, board, saved.pixels);
  if (!r.ok()) return Fault(BoardFault::BadValue, r.detail());

  BoardRead read;
  read.board = std::move(saved);
  return read;
}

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
  if (info.size() > kMaxFileBytes) return Fault(BoardFault::TooLarge, QStringLiteral("file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fault(BoardFault::Unreadable, file.errorString());
  // Read at most one byte beyond the cap: a file that grew since it was looked at is still
  // refused without reading it all.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    return Fault(BoardFault::Unreadable, file.errorString());
  }
  return ReadBoardPng(bytes);
}

}  // namespace board

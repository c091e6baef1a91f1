#pragma once
// A PNG file as its chunks, for tests that move, rewrite or look for one of them. The bytes are
// taken as they stand: each chunk keeps its frame (length, type, data and CRC).

#include <zlib.h>

#include <QByteArray>
#include <QtEndian>
#include <vector>

namespace board_testing {

struct PngChunk {
  QByteArray type;
  QByteArray data;
  QByteArray frame;  // the chunk as the file holds it
};

inline constexpr qsizetype kPngSignatureBytes = 8;

// The chunks after the signature, up to and with the end chunk; a chunk cut short ends the list.
inline std::vector<PngChunk> ChunksOf(const QByteArray& png) {
  std::vector<PngChunk> chunks;
  qsizetype at = kPngSignatureBytes;
  while (at + 12 <= png.size()) {
    const auto length = qsizetype(qFromBigEndian<quint32>(png.constData() + at));
    if (length > png.size() - at - 12) break;
    chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, length), png.mid(at, length + 12)});
    at += length + 12;
    if (chunks.back().type == "IEND") break;
  }
  return chunks;
}

inline QByteArray JoinChunks(const QByteArray& png, const std::vector<PngChunk>& chunks) {
  QByteArray joined = png.left(kPngSignatureBytes);
  for (const PngChunk& c : chunks) joined += c.frame;
  return joined;
}

// A chunk of this type and data, with its length and a CRC that matches.
inline PngChunk MakeChunk(const QByteArray& type, const QByteArray& data) {
  QByteArray frame(4, '\0');
  qToBigEndian<quint32>(quint32(data.size()), frame.data());
  frame += type + data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(frame.constData() + 4),
                          uInt(type.size() + data.size()));
  QByteArray crcBytes(4, '\0');
  qToBigEndian<quint32>(quint32(crc), crcBytes.data());
  return {type, data, frame + crcBytes};
}

// The index of the first chunk of this type whose data begins with `prefix`, or -1.
inline int IndexOfChunk(const std::vector<PngChunk>& chunks, const QByteArray& type,
                        const QByteArray& prefix = {}) {
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    if (chunks[i].type == type && chunks[i].data.startsWith(prefix)) return int(i);
  }
  return -1;
}

}  // namespace board_testing

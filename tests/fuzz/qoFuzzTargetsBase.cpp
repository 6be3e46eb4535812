// Fuzz targets of the base layers: the memory reader, the binary memory
// stream, the glyph files (bitmap and vector), the notation font list, the
// folder's font list and the ".bmp" loader.
#include <windows.h>

#include <cstring>
#include <string>

#include "qoBitmap.h"
#include "qoBmpData.h"
#include "qoDecimal.h"
#include "qoFsMem.h"
#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoMemReader.h"
#include "qoStr.h"
#include "qoVectData.h"
#include "qocNotationFontSet.h"
#include "qocVectorFontList.h"

namespace {

std::string le(unsigned long long v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (char)((v >> (8 * i)) & 0xFF);
  return s;
}

std::string dbl(double d) {
  unsigned long long v;
  memcpy(&v, &d, 8);
  return le(v, 8);
}

// A record of every kind of value the memory reader takes: byte, 16 and
// 32-bit values, a float and a double, texts with a length byte, with a
// 4-byte length and with a NUL, a 24-bit value and a decimal.
bool memReaderSeeds(std::vector<qoFuzzSeed>& seeds) {
  qoFuzzSeed s;
  for (int record = 0; record < 4; ++record) {
    s.bytes += le(7, 1) + le(0x1234, 2) + le(123456, 4);
    float f = 1.5f;
    unsigned fv;
    memcpy(&fv, &f, 4);
    s.bytes += le(fv, 4) + dbl(2.25) + le(5, 1) + "short";
    s.fields.push_back(qoFuzzField{(int)s.bytes.size(), 4});
    s.bytes += le(9, 4) + "long text" + "cstring" + std::string(1, '\0') + le(70000, 3) + le(2, 1) + le(31415, 4);
  }
  seeds.push_back(s);
  return true;
}

qoFuzzAnswer memReaderRead(const std::string&, const std::string& bytes, const std::string&) {
  qoMemReader in(bytes.data(), (int)bytes.size());
  int total = 0;
  for (int record = 0; record < 4; ++record) {
    total += in.readByte() + in.readInt16() + in.readInt32();
    total += (int)in.readFloat() + (int)in.readDouble();
    total += in.readShortString().length() + in.readLongString().length() + in.readCString().length();
    total += in.readInt24();
    in.readDecimal();
  }
  if (!in.failed) return qoFuzzAccepted;
  // Past the end every value reads as 0 and every text as empty.
  if (in.readInt32() != 0 || in.readLongString().length() != 0 || in.position > in.size) return qoFuzzBroken;
  return total >= INT_MIN ? qoFuzzRefused : qoFuzzBroken;
}

// A memory stream of typed values as the stream layer writes them.
bool fsMemSeeds(std::vector<qoFuzzSeed>& seeds) {
  qoFsMem mem;
  for (int i = 0; i < 4; ++i) {
    mem.writeInt8(-3);
    mem.writeUInt16(400);
    mem.writeInt32(-100000);
    mem.writeDouble(0.5);
    mem.writeCString("c text");
    mem.writeString("a longer text");
    mem.writeBlock("block", 5);
    mem.writeVersion(9, 62);
  }
  qoFuzzSeed s;
  s.bytes.assign(reinterpret_cast<const char*>(mem.data() - mem.position()), mem.size());
  mem.setPosition(0);
  s.bytes.assign(reinterpret_cast<const char*>(mem.data()), mem.size());
  seeds.push_back(s);
  return true;
}

qoFuzzAnswer fsMemRead(const std::string&, const std::string& bytes, const std::string&) {
  qoFsMem mem;
  if (!bytes.empty() && mem.writeRaw(bytes.data(), (int)bytes.size()) != 0) return qoFuzzRefused;
  mem.setPosition(0);
  for (int i = 0; i < 4; ++i) {
    mem.readInt8();
    mem.readUInt16();
    mem.readInt32();
    mem.readDouble();
    mem.readCString();
    mem.readString();
    char block[64];
    mem.readBlockInto(block, sizeof block);
    int major = 0, minor = 0;
    mem.readVersion(&major, &minor);
  }
  bool whole = mem.position() == mem.size();
  // Still usable: it takes and gives back a value.
  mem.setPosition(0);
  if (mem.writeInt32(77) != 0) return qoFuzzBroken;
  mem.setPosition(0);
  if (mem.readInt32() != 77) return qoFuzzBroken;
  return whole ? qoFuzzAccepted : qoFuzzRefused;
}

// "QOBMF", NUL, format byte, count, 16-byte headers, pixels.
bool bmpFontSeeds(std::vector<qoFuzzSeed>& seeds) {
  for (int glyphs = 1; glyphs <= 3; ++glyphs) {
    qoFuzzSeed s;
    s.bytes = std::string("QOBMF", 5) + '\0' + (char)1;
    s.fields.push_back(qoFuzzField{(int)s.bytes.size(), 4});
    s.bytes += le(glyphs, 4);
    int offset = 0;
    std::string pixels;
    for (int g = 0; g < glyphs; ++g) {
      int w = 3 + g, h = 4 + g;
      s.fields.push_back(qoFuzzField{(int)s.bytes.size(), 4});
      s.bytes += le(offset, 4) + (char)0 + (char)0 + (char)w + (char)h + (char)0 + (char)0 + (char)w + (char)h +
                 (char)1 + (char)1 + (char)2 + (char)2;
      for (int p = 0; p < w * h; ++p) pixels += (char)(p * 17);
      offset += w * h;
    }
    s.bytes += pixels;
    seeds.push_back(s);
  }
  return true;
}

qoFuzzAnswer bmpFontRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qoBmpData data;
  if (data.load(path.c_str())) return qoFuzzAccepted;
  // Refused: the set is empty, and it loads a good file afterwards.
  if (data.glyphs().count() != 0) return qoFuzzBroken;
  return data.load(goodPath.c_str()) && data.glyphs().count() > 0 ? qoFuzzRefused : qoFuzzBroken;
}

// "QOVF0001", NUL, count; per glyph ten doubles, contours of points.
bool vectFontSeeds(std::vector<qoFuzzSeed>& seeds) {
  for (int glyphs = 1; glyphs <= 2; ++glyphs) {
    qoFuzzSeed s;
    s.bytes = std::string("QOVF0001", 8) + '\0';
    s.fields.push_back(qoFuzzField{(int)s.bytes.size(), 4});
    s.bytes += le(glyphs, 4);
    for (int g = 0; g < glyphs; ++g) {
      double values[10] = {10, 12, 0, 0, 10, 12, 1, 1, 9, 11};
      for (double v : values) s.bytes += dbl(v);
      s.fields.push_back(qoFuzzField{(int)s.bytes.size(), 4});
      s.bytes += le(2, 4);
      for (int c = 0; c < 2; ++c) {
        s.fields.push_back(qoFuzzField{(int)s.bytes.size(), 4});
        s.bytes += le(3, 4);
        s.bytes += (char)0 + dbl(0) + dbl(0);
        s.bytes += (char)1 + dbl(10) + dbl(0);
        s.bytes += (char)1 + dbl(5) + dbl(12);
      }
    }
    seeds.push_back(s);
  }
  return true;
}

qoFuzzAnswer vectFontRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qoVectData data;
  if (data.load(path.c_str())) return qoFuzzAccepted;
  if (data.glyphs.count() != 0) return qoFuzzBroken;
  return data.load(goodPath.c_str()) && data.glyphs.count() > 0 ? qoFuzzRefused : qoFuzzBroken;
}

// The seven family lines of a notation font list.
const char kFontList[] =
    "music\tmusic.qvf\r\nroman\troman.qvf\r\nroman.i\titalic.qvf\r\nsans\tsans.qvf\r\n"
    "sig\tsig.qvf\r\ntempo\ttempo.qvf\r\ndraw\tdraw.qvf\r\n";

bool fontSetSeeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{kFontList, {}});
  return true;
}

// Every byte string is a description file: unknown keys are skipped,
// missing ones keep their default file, a line is cut at 1023 bytes; load
// fails only when the file cannot be opened. What it must hold for any
// bytes: the set is named after the file and every path lies in the
// file's folder.
bool fontSetHolds(const qocNotationFontSet& set, const std::string& path) {
  qoStr file(path.c_str());
  if (set.name != file.fileTitle()) return false;
  qoStr folder = file.directory() + "\\";
  for (int i = 0; i < qocNotationFontSet::kFamilyCount; ++i) {
    const qoStr& p = set.path(i);
    if (p.length() < folder.length() || p.left(folder.length()) != folder) return false;
  }
  return true;
}

qoFuzzAnswer fontSetRead(const std::string& path, const std::string&, const std::string&) {
  qocNotationFontSet set;
  return set.load(path.c_str()) && fontSetHolds(set, path) ? qoFuzzAccepted : qoFuzzBroken;
}

bool sameSet(const qocNotationFontSet& a, const qocNotationFontSet& b) {
  for (int i = 0; i < qocNotationFontSet::kFamilyCount; ++i) {
    if (a.path(i) != b.path(i)) return false;
  }
  return a.name == b.name;
}

// The folder's list: the damaged list beside a good one. Every file of the
// folder makes a set, a damaged one too (the list refuses none), so the
// answer is whether both sets are there, each as its file alone makes it:
// the damaged file neither drops out nor changes its neighbour.
qoFuzzAnswer fontFolderRead(const std::string&, const std::string& bytes, const std::string&) {
  static std::string folder;
  if (folder.empty()) {
    folder = qoFuzzScratch("fontfolder");
    CreateDirectoryA(folder.c_str(), nullptr);
    qoTestWriteFile(folder + "\\good.qovfont", kFontList);
  }
  qoTestWriteFile(folder + "\\damaged.qovfont", bytes);
  qocVectorFontList list;
  if (!list.loadFolder(folder.c_str())) return qoFuzzBroken;
  qocNotationFontSet good, damaged;
  good.load((folder + "\\good.qovfont").c_str());
  damaged.load((folder + "\\damaged.qovfont").c_str());
  qocNotationFontSet* listedGood = list.findByName("good");
  qocNotationFontSet* listedDamaged = list.findByName("damaged");
  bool both = list.sets.count() == 2 && listedGood && listedDamaged && sameSet(*listedGood, good) &&
              sameSet(*listedDamaged, damaged);
  return both ? qoFuzzAccepted : qoFuzzBroken;
}

// ".bmp" files: a 24-bit one from the bitmap's own writer, and 8-, 4- and
// 1-bit ones (which nothing here writes) byte by byte from the headers'
// layout. The named fields are the file size, the pixel offset, the info
// header's size, width, height, image size and colour count.
std::string bmpFile(int width, int height, int bits, int colours, const std::string& rows) {
  int entries = bits == 24 ? 0 : (colours ? colours : 1 << bits);
  int offset = 14 + 40 + 4 * entries;
  std::string b = "BM" + le(offset + rows.size(), 4) + le(0, 4) + le(offset, 4);
  b += le(40, 4) + le(width, 4) + le(height, 4) + le(1, 2) + le(bits, 2) + le(0, 4) + le(rows.size(), 4) +
       le(2835, 4) + le(2835, 4) + le(colours, 4) + le(0, 4);
  for (int i = 0; i < entries; ++i) b += le(0x00102030u * (unsigned)(i + 1) & 0xFFFFFFu, 4);
  return b + rows;
}

std::vector<qoFuzzField> bmpFields() {
  return {{2, 4}, {10, 4}, {14, 4}, {18, 4}, {22, 4}, {34, 4}, {46, 4}};
}

bool bitmapSeeds(std::vector<qoFuzzSeed>& seeds) {
  qoBitmap image;
  if (!image.create(5, 3)) return false;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, RGB(40 * x, 80 * y, 255 - 30 * x));
  }
  std::string path = qoFuzzScratch("seed.bmp");
  if (!image.saveFile(path.c_str())) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), bmpFields()});
  // 8 bits, a short table of 4 colours; rows padded to 4 bytes.
  std::string rows8;
  for (int r = 0; r < 3; ++r) rows8 += std::string(1, (char)r) + std::string("\x01\x02\x03\0\0\0\0", 7);
  seeds.push_back(qoFuzzSeed{bmpFile(5, 3, 8, 4, rows8), bmpFields()});
  // 4 bits, odd width.
  std::string rows4;
  for (int r = 0; r < 4; ++r) rows4 += std::string("\x12\x34\x50\0", 4);
  seeds.push_back(qoFuzzSeed{bmpFile(5, 4, 4, 0, rows4), bmpFields()});
  // 1 bit, 10 wide.
  std::string rows1;
  for (int r = 0; r < 2; ++r) rows1 += std::string("\xA5\x80\0\0", 4);
  seeds.push_back(qoFuzzSeed{bmpFile(10, 2, 1, 0, rows1), bmpFields()});
  return true;
}

qoFuzzAnswer bitmapRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qoBitmap image;
  if (image.loadFile(path.c_str())) {
    // What it took has a surface of the stored size.
    return image.bitmapHandle() && image.pixels() ? qoFuzzAccepted : qoFuzzBroken;
  }
  // Refused: no surface is left, and a good file loads afterwards.
  if (image.bitmapHandle() || image.pixels()) return qoFuzzBroken;
  return image.loadFile(goodPath.c_str()) && image.pixels() ? qoFuzzRefused : qoFuzzBroken;
}

}  // namespace

void qoFuzzAddBaseTargets(std::vector<qoFuzzTarget>& targets) {
  targets.push_back({"memory reader", memReaderSeeds, memReaderRead, nullptr, 4, 64 << 10});
  targets.push_back({"memory stream", fsMemSeeds, fsMemRead, nullptr, 4, 64 << 10});
  targets.push_back({"bitmap glyphs", bmpFontSeeds, bmpFontRead, nullptr, 8, 64 << 10});
  targets.push_back({"vector glyphs", vectFontSeeds, vectFontRead, nullptr, 32, 64 << 10});
  // No refusal: see fontSetRead.
  targets.push_back({"notation font set", fontSetSeeds, fontSetRead, nullptr, 8, 64 << 10});
  targets.push_back({"font list", fontSetSeeds, fontFolderRead, nullptr, 8, 256 << 10});
  // The rows are read once into the loader's buffer and become a 24-bit
  // DIB section (counted): a 1-bit row's byte is 24 bytes of pixels.
  targets.push_back({"BMP loader", bitmapSeeds, bitmapRead, nullptr, 25, 64 << 10});
}

/*
 * Turns a plan of setup data into the bytes of a setup data file and puts them on disk for a test.
 * A test alters fields of a StreamPlan, streamOf writes them out in order through a StreamBytes,
 * packedOf compresses that stream, fileOf sets the header in front, and TempPackage::writeData
 * stores the result. Nothing on this path checks the values, so a wrong count, size or sum reaches
 * the file as given. LLONG_MIN in a count or header field means "work it out from the data".
 */
#pragma once
// Setup data files for the reader's tests: expanded streams written by hand
// in the documented order (so damage can be placed exactly), packed with
// our encoder and framed as a setup data file, and throwaway package
// folders to load them from.
#include <windows.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoFileAccess.h"
#include "qoPackBlocks.h"
#include "qoStr.h"
#include "qocPackEncoder.h"

// A null text becomes "", since a std::string must not be built from a null pointer.
inline std::string str(const qoStr& s) { return s.text() ? s.text() : ""; }

// The sum of the unsigned bytes kept to 16 bits, as the file's checksums.
inline int handSum16(const Bytes& bytes) {
  int s = 0;
  // Masking at each step gives the same sum as masking once at the end and keeps s small: 258
  // bytes of 0xFF give 65790, kept as 254.
  for (uint8_t b : bytes) s = (s + b) & 0xFFFF;
  return s;
}

// streamOf uses name for kinds 1 and 2 only, and size and sum for kind 1 only.
struct PlanEntry {
  int kind;
  std::string name;
  int size;
  int sum;
};
struct PlanGroup {
  std::string folder;
  std::vector<PlanEntry> entries;
  long long count = LLONG_MIN;  // the entries' count as written; LLONG_MIN: their number
};
struct PlanCheck {
  std::string path;
  int size;
  int sum;
};
struct PlanExtension {
  std::string type, extension, program;
  int icon, mode;
};
struct PlanLink {
  std::string title, target;
  int mode;
};

// A setup data stream as written by a packer; every field may be damaged.
struct StreamPlan {
  uint8_t tag = 0x5A;
  std::string maker = "Tarnwick", product = "Tarnwick Melvora", publisher = "Tarnwick";
  std::string web = "https://example.invalid/", display = "qomva", folder = "Tarnwick Melvora";
  int major = 9, minor = 77, build = 230922;
  // The default entries use kinds 1 to 4, so an unchanged plan runs through each way streamOf
  // writes an entry.
  std::vector<PlanGroup> groups = {
      {"", {{1, "qomva.exe", 3, 0x12C}, {2, "system", 0, 0}, {1, "a.txt", 0, 0}, {3, "", 0, 0}}},
      {"docs\\manual", {{4, "", 0, 0}, {1, "read.txt", 5, 500}}},
  };
  std::vector<PlanCheck> checks = {{"system\\a.txt", 7, 99}};
  std::string uninstaller = "removetool.exe", icon = "qomva.exe";
  int iconIndex = 0;
  std::vector<PlanExtension> extensions = {{"TarnwickMelvora.qom", "qom", "qomva.exe", 1, 0},
                                           {"TarnwickMelvora.ziv", "ziv", "qomva.exe", 1, 2}};
  std::vector<PlanLink> startMenu = {{"qomva", "qomva.exe", 0}, {"envtool", "envtool.exe", 1}};
  std::vector<PlanLink> desktop = {{"qomva", "qomva.exe", 0}};
  // Counts as written; LLONG_MIN: the lists' own sizes.
  long long groupCount = LLONG_MIN, checkCount = LLONG_MIN, extensionCount = LLONG_MIN;
  long long startCount = LLONG_MIN, desktopCount = LLONG_MIN;
};

class StreamBytes {
public:
  explicit StreamBytes(uint8_t tag) : tagValue(tag) {}
  void tag() { bytes.push_back(tagValue); }
  void byte(int v) { bytes.push_back((uint8_t)v); }
  // Keeps the low 32 bits, lowest byte first, so a damaged count of -1 is written as FF FF FF FF.
  void int32(long long v) { putInt32(bytes, (uint32_t)v); }
  // The length goes into one byte, so it agrees with the text only up to 255 bytes; an empty text
  // is a single 0.
  void text(const std::string& t) {
    bytes.push_back((uint8_t)t.size());
    bytes.insert(bytes.end(), t.begin(), t.end());
  }
  Bytes bytes;

private:
  uint8_t tagValue;
};

// LLONG_MIN can serve as the mark because int32 writes only 32 bits, which leaves 0 and negative
// counts free for tests.
inline long long countOf(long long written, size_t actual) {
  return written == LLONG_MIN ? (long long)actual : written;
}

inline Bytes streamOf(const StreamPlan& s) {
  StreamBytes w(s.tag);
  w.tag();
  w.text(s.maker);
  w.text(s.product);
  w.text(s.publisher);
  w.text(s.web);
  w.text(s.display);
  w.text(s.folder);
  w.byte(0x33);
  w.tag();
  w.text("not used");
  w.byte(s.major);
  w.byte(s.minor);
  w.int32(s.build);
  w.tag();
  // Only the stated number changes with groupCount; the loop still writes every group in the list.
  w.int32(countOf(s.groupCount, s.groups.size()));
  for (const PlanGroup& g : s.groups) {
    w.tag();
    w.text(g.folder);
    w.int32(countOf(g.count, g.entries.size()));
    for (const PlanEntry& e : g.entries) {
      w.tag();
      w.byte(e.kind);
      // Kinds 1 to 3 have a second tag after the kind byte, other kinds end at that byte. The
      // default "a.txt" takes 17 bytes: tag, kind, tag, 1 + 5 for the name, 4 + 4 for size and
      // sum. A kind 3 entry takes 3 bytes, a kind 4 entry 2.
      if (e.kind == 1) {
        w.tag();
        w.text(e.name);
        w.int32(e.size);
        w.int32(e.sum);
      } else if (e.kind == 2) {
        w.tag();
        w.text(e.name);
      } else if (e.kind == 3) {
        w.tag();
      }
    }
  }
  w.tag();
  w.int32(countOf(s.checkCount, s.checks.size()));
  for (const PlanCheck& c : s.checks) {
    w.tag();
    w.text(c.path);
    w.int32(c.size);
    w.int32(c.sum);
  }
  w.tag();
  w.text(s.uninstaller);
  w.text(s.icon);
  w.byte(s.iconIndex);
  w.tag();
  w.int32(countOf(s.extensionCount, s.extensions.size()));
  for (const PlanExtension& x : s.extensions) {
    w.tag();
    w.text(x.type);
    w.text(x.extension);
    w.text(x.program);
    w.byte(x.icon);
    w.byte(x.mode);
  }
  // Both arrays share the index l, and their order is the order in the stream: start menu, then
  // desktop.
  const std::vector<PlanLink>* lists[] = {&s.startMenu, &s.desktop};
  long long counts[] = {s.startCount, s.desktopCount};
  for (int l = 0; l < 2; ++l) {
    w.tag();
    w.int32(countOf(counts[l], lists[l]->size()));
    for (const PlanLink& link : *lists[l]) {
      w.tag();
      w.text(link.title);
      w.text(link.target);
      w.byte(link.mode);
    }
  }
  return w.bytes;
}

// The header fields of a setup data file around a packed block.
struct FileHeader {
  // The zero is added separately because a string built from a literal stops at its terminator;
  // the magic is 16 bytes with it.
  std::string magic = std::string("QOPACK0004SETUP") + '\0';
  long long expandedSize = LLONG_MIN;  // LLONG_MIN: the stream's
  long long expandedSum = LLONG_MIN;
  long long packedSize = LLONG_MIN;    // LLONG_MIN: the block's
  long long packedSum = LLONG_MIN;
};

inline Bytes packedOf(const Bytes& stream) {
  qoByteBuffer block;
  qocPackEncoder().encode(stream.data(), (int)stream.size(), block);
  return Bytes(block.data, block.data + block.size);
}

// With the default magic the packed block starts at byte 32, after four 32-bit numbers. Stream and
// block are passed separately, so a test can pair a header with a block that does not belong to
// it.
inline Bytes fileOf(const Bytes& stream, const Bytes& packed, const FileHeader& h = FileHeader()) {
  Bytes file(h.magic.begin(), h.magic.end());
  putInt32(file, (uint32_t)countOf(h.expandedSize, stream.size()));
  putInt32(file, (uint32_t)(h.expandedSum == LLONG_MIN ? handSum16(stream) : h.expandedSum));
  putInt32(file, (uint32_t)countOf(h.packedSize, packed.size()));
  putInt32(file, (uint32_t)(h.packedSum == LLONG_MIN ? handSum16(packed) : h.packedSum));
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

inline Bytes fileOf(const Bytes& stream) { return fileOf(stream, packedOf(stream)); }

// A package folder below the temp folder, removed with its contents.
class TempPackage {
public:
  explicit TempPackage(const char* name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    // The process id separates concurrent runs and the serial separates packages within one run.
    // The folder is deleted first because an id can come round again after a run that left its
    // folder behind.
    folder = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(++serial);
    qoFileAccess().deleteFolder(folder.c_str());
    qoFileAccess().createFolderPath(folder.c_str());
  }
  // Do not copy a TempPackage: the copy's destructor would delete the same folder.
  ~TempPackage() { qoFileAccess().deleteFolder(folder.c_str()); }

  bool writeData(const Bytes& bytes) {
    qoFileAccess().createFolderPath((folder + "\\setup").c_str());
    return writeFile(folder + "\\setup\\setup.dat", bytes);
  }
  static bool writeFile(const std::string& path, const Bytes& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return true;
  }
  // A file that cannot be opened gives the same empty result as an empty file.
  static Bytes readFile(const std::string& path) {
    Bytes bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    // An int, so that a byte 0xFF stays distinct from EOF.
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
  }

  std::string folder;
};

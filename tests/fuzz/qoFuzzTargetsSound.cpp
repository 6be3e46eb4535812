// Fuzz targets of the built-in sound source's files: the instrument index.
#include <windows.h>

#include <string>

#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "suInfoListReader.h"
#include "suInfoListWriter.h"
#include "suInstInfo.h"

namespace {

// A list that owns its records, as the workstation's does.
class soundFuzzInfoList {
public:
  soundFuzzInfoList() {}
  soundFuzzInfoList(const soundFuzzInfoList&) = delete;
  soundFuzzInfoList& operator=(const soundFuzzInfoList&) = delete;
  ~soundFuzzInfoList() { deleteOwnedItems(items); }
  qoPtrList<suInstInfo*> items;
};

// Offsets of the index file: magic (11), version, block size, block
// checksum, then the block (byte 0, int32 0, count).
const int kIndexVersionAt = 11;
const int kIndexSizeAt = 13;
const int kIndexSumAt = 17;
const int kIndexBlockAt = 21;
const int kIndexCountAt = kIndexBlockAt + 5;

int soundFuzzLe32(const std::string& bytes, int at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<int>(v);
}

void soundFuzzPut32(std::string& bytes, int at, int value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// The block's checksum made right for the bytes it now holds (what the
// stored size names, cut at the end of the file).
void indexFixChecksum(std::string& bytes) {
  if (bytes.size() < static_cast<size_t>(kIndexBlockAt)) return;
  int size = soundFuzzLe32(bytes, kIndexSizeAt);
  const int left = static_cast<int>(bytes.size()) - kIndexBlockAt;
  if (size < 0 || size > left) size = left;
  soundFuzzPut32(bytes, kIndexSumAt, byteSum16(bytes.data() + kIndexBlockAt, size));
}

void indexFill(suInstInfo& info, int n) {
  info.id.valid = true;
  info.id.date = 20261215;
  info.id.time = 120000 + n;
  for (int i = 0; i < suInstId::wordCount; ++i) info.id.uniqueWords[i] = 0x1000u * uint32_t(i + 1) + uint32_t(n);
  info.storageArea = 1 + n % 2;
  info.headerFlag = n % 2;
  info.name = n ? "Horn" : "Piano";
  info.instKind = n % 2 ? 6 : 1;
  info.category = 10 + n;
  info.group = 1 + n;
  info.dataState = n;
  info.distributable = n % 2;
  info.dataFlag = 1;
  info.space = "Orchestra";
  info.subfolder = n ? "Brass" : "";
  info.path = n ? "D:\\snd\\inst\\System Preset\\Orchestra\\Horn.vqsinst" : "D:\\snd\\inst\\Work Preset\\Piano.vqswork";
}

bool indexSeeds(std::vector<qoFuzzSeed>& seeds) {
  const std::string path = qoFuzzScratch("seed.vqsindex");
  for (int records : {3, 0}) {
    soundFuzzInfoList list;
    for (int i = 0; i < records; ++i) {
      suInstInfo* info = new suInstInfo();
      list.items.append(info);
      indexFill(*info, i);
    }
    if (suInfoListWriter().writeInfoFile(path.c_str(), list.items) != 0) return false;
    seeds.push_back(qoFuzzSeed{qoTestReadFile(path),
                               {{kIndexVersionAt, 2}, {kIndexSizeAt, 4}, {kIndexCountAt, 4}}});
  }
  DeleteFileA(path.c_str());
  return true;
}

// Accepted: every record is there. Refused: the records read before the
// failure stay, each whole, and the reader still reads a good file.
qoFuzzAnswer indexRead(const std::string& path, const std::string&, const std::string& goodPath) {
  soundFuzzInfoList list;
  const int result = suInfoListReader().readInfoFile(path.c_str(), list.items);
  for (int i = 0; i < list.items.count(); ++i) {
    const suInstInfo* info = list.items.get(i);
    if (!info || !info->id.valid) return qoFuzzBroken;
  }
  if (result == 0) return qoFuzzAccepted;
  soundFuzzInfoList good;
  return suInfoListReader().readInfoFile(goodPath.c_str(), good.items) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

}  // namespace

void qoFuzzAddSoundTargets(std::vector<qoFuzzTarget>& targets) {
  targets.push_back({"instrument index", indexSeeds, indexRead, indexFixChecksum, 16, 256 << 10});
}

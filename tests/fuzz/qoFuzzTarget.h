#pragma once
// One reader under the fuzz driver: how its valid files are made (by our
// own writers, or byte by byte from the format's layout where nothing
// writes the format) and how one file is read. Adding a reader is one row
// of qoFuzzTargets().
#include <string>
#include <vector>

#include "../base/core/qoTestFileBytes.h"
#include "qoFuzzMutator.h"

struct qoFuzzSeed {
  std::string bytes;
  // The stored lengths and counts the writer's layout names.
  std::vector<qoFuzzField> fields;
};

// What a read answers.
enum qoFuzzAnswer {
  qoFuzzAccepted = 1,
  qoFuzzRefused = 0,
  // Refused, and the object read into was then neither usable nor cleanly
  // empty as the reader's contract states.
  qoFuzzBroken = -1,
};

struct qoFuzzTarget {
  const char* name;
  // Valid files; false when they cannot be made.
  bool (*makeSeeds)(std::vector<qoFuzzSeed>& seeds);
  // Reads the file at path (the damaged bytes, also in bytes); goodPath
  // holds the first seed, for the contract's "still usable" check.
  qoFuzzAnswer (*read)(const std::string& path, const std::string& bytes, const std::string& goodPath);
  // Puts checksums right again after a mutation, so that a damaged body
  // reaches the code behind the checksum; none where there is none.
  void (*fixChecksums)(std::string& bytes);
  // The allocation bound: peak bytes <= multiple x file size + constant.
  int multiple;
  int constant;
};

// Every reader, in the order the table prints them.
const std::vector<qoFuzzTarget>& qoFuzzTargets();
const qoFuzzTarget* qoFuzzFind(const std::string& name);

// Files the targets share: the checksummed document container (magic,
// version bytes, byteSum16, length, payload) and its checksum fix; files
// are read and written whole with qoTestReadFile and qoTestWriteFile.
std::string qoFuzzContainer(const std::string& magic, bool field16, int major, int minor,
                            const std::string& payload, std::vector<qoFuzzField>* fields);
void qoFuzzFixContainer(std::string& bytes);
// A scratch path of this process in the temporary folder.
std::string qoFuzzScratch(const std::string& name);

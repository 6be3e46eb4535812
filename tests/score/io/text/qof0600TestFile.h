#pragma once
// 6.0 text scores for the reader tests: lines of tab-separated fields, the
// rack's module definitions a test names, and the read itself.

#include <initializer_list>
#include <string>

#include "mdefInfo.h"
#include "qof0600.h"
#include "qofData.h"
#include "qofTextScoreBytes.h"
#include "suRack.h"

// One line of fields parted by tabs.
inline std::string tabLine(std::initializer_list<const char*> fields) {
  std::string line;
  bool first = true;
  for (const char* f : fields) {
    if (!first) line += '\t';
    line += f;
    first = false;
  }
  return line + "\n";
}

// A file of the header line and the given lines.
inline std::string score60(const std::string& lines) {
  return "QOMVA 6.0\n" + lines;
}

// Reads the bytes as a 6.0 file with the reader; the scratch file is
// removed afterwards.
inline bool readScore60(qof0600& reader, qofData& store, const std::string& bytes, qoWin* owner = nullptr) {
  std::string path = writeTextScore("score60.txt", bytes);
  bool ok = reader.readFile60(owner, path.c_str(), store);
  DeleteFileA(path.c_str());
  return ok;
}

inline bool readScore60(qofData& store, const std::string& bytes) {
  qof0600 reader;
  return readScore60(reader, store, bytes);
}

// A program-wide rack whose definitions are only those a test adds; none
// installed outside this scope.
class TestModuleDefinitions {
public:
  TestModuleDefinitions() { suRack::createGlobal(); }
  ~TestModuleDefinitions() { suRack::destroyGlobal(); }
  TestModuleDefinitions(const TestModuleDefinitions&) = delete;
  TestModuleDefinitions& operator=(const TestModuleDefinitions&) = delete;

  mdefInfo* add(const char* shortName, const char* name, int portCount) {
    mdefInfo* info = new mdefInfo();
    info->label = shortName;
    info->name = name;
    info->ports = portCount;
    suRack::instance()->definitions.append(info);
    return info;
  }
};

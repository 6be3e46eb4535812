#pragma once
// 6.0 text scores for the reader tests: written as they stand to a scratch
// file and read by readFile60 into a store, with no owner window.

#include <string>

#include "qof0600.h"
#include "qofData.h"
#include "qofTextScoreBytes.h"

inline bool readScore60(qof0600& reader, qofData& store, const std::string& bytes) {
  std::string path = writeTextScore("score60.txt", bytes);
  bool ok = reader.readFile60(nullptr, path.c_str(), store);
  DeleteFileA(path.c_str());
  return ok;
}

inline bool readScore60(qofData& store, const std::string& bytes) {
  qof0600 reader;
  return readScore60(reader, store, bytes);
}

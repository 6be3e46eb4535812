#pragma once
// 7.0 text scores for the item and completing tests: named tables of
// tab-separated rows, read by the 7.0 reader with the mode every 7.0 file
// is read with.

#include <initializer_list>
#include <string>

#include "qof0600TestFile.h"
#include "qof0700.h"
#include "qofData.h"

// "table <name>", the rows (each ending in a line end), then "}".
inline std::string tableText70(const char* name, const std::string& rows) {
  return tabLine({"table", name}) + "{\n" + rows + "}\n";
}

// A row: an empty line label, then the values.
inline std::string rowText70(std::initializer_list<const char*> values) {
  std::string line;
  for (const char* v : values) line += std::string("\t") + v;
  return line + "\n";
}

inline bool readTables70(qof0700& reader, qofData& store, const std::string& tables) {
  std::string path = writeTextScore("score70.txt", "QOMVA 7.0\n" + tables);
  bool ok = reader.readFile70(nullptr, path.c_str(), store, 2);
  DeleteFileA(path.c_str());
  return ok;
}

inline bool readTables70(qofData& store, const std::string& tables) {
  qof0700 reader;
  return readTables70(reader, store, tables);
}

#pragma once
// 7.0 text scores for the reader tests: tables of TAB-separated rows built
// from their names and columns, and the read itself, with or without the
// completing steps after the last table.

#include <initializer_list>
#include <string>

#include "qof0700.h"
#include "qofData.h"
#include "qofTextScoreBytes.h"

// A row: the first field, which the reader does not interpret, is left
// empty as the writer leaves it; the values follow from column 2.
inline std::string row70(std::initializer_list<const char*> values) {
  std::string line;
  for (const char* v : values) line += std::string("\t") + v;
  return line + "\n";
}

// A comment line naming columns.
inline std::string columns70(std::initializer_list<const char*> names) {
  std::string line = "'";
  for (const char* n : names) line += std::string("\t") + n;
  return line + "\n";
}

inline std::string table70(const char* name, const std::string& rows) {
  return std::string("table\t") + name + "\n{\n" + rows + "}\n";
}

inline std::string score70(const std::string& tables) {
  return "QOMVA 7.0\n" + tables;
}

// The reader with the completing steps left out, so a test sees the
// working records as the tables left them; the effect values are shown.
class qof0700TablesOnly : public qof0700 {
public:
  bool linkRecords(qofData&) override { return true; }
  bool convertItems(qofData&) override { return true; }
  bool bindModules(qoWin*, qofData&) override { return true; }
  bool addEffectSetup(qofData&) override { return true; }
  bool convertArtMidi(qofData&) override { return true; }
  bool convertPartSoundsByKind(qofData&, int) override { return true; }
  bool addDrumKeys(qofData&, int) override { return true; }
  bool convertParts(qofData&) override { return true; }

  int effect(int group, int index) const { return effects.value(group, index); }
};

// Reads the bytes as a 7.0 file with mode 2; the scratch file is removed
// afterwards.
inline bool readScore70(qof0700& reader, qofData& store, const std::string& bytes, qoWin* owner = nullptr) {
  std::string path = writeTextScore("score70.txt", bytes);
  bool ok = reader.readFile70(owner, path.c_str(), store, 2);
  DeleteFileA(path.c_str());
  return ok;
}

inline bool readTables70(qofData& store, const std::string& bytes) {
  qof0700TablesOnly reader;
  return readScore70(reader, store, bytes);
}

#pragma once
// Text scores for the reader tests: the bytes written as they stand to a
// scratch file in the temporary folder, and read by a reader into a store.

#include <windows.h>

#include <cstdio>
#include <string>

// "<temp>\qof_text_<process id>_<name>": tests running side by side keep
// apart.
inline std::string textScorePath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "qof_text_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

inline std::string writeTextScore(const char* name, const std::string& bytes) {
  std::string path = textScorePath(name);
  FILE* f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  return path;
}

#pragma once
// Bytes on disk for the container tests: scratch paths in the temporary
// folder, whole files read and written as they stand, little-endian words.

#include <windows.h>

#include <cstdio>
#include <string>

// "<temp>\<prefix>_<process id>_<name>": tests running side by side keep
// apart.
inline std::string tempFilePath(const char* prefix, const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + prefix + "_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

// The whole file; "<none>" when it cannot be opened.
inline std::string bytesOf(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<none>";
  int c;
  while ((c = fgetc(f)) != EOF) bytes += (char)c;
  fclose(f);
  return bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

inline std::string le32(unsigned int v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (char)((v >> (8 * i)) & 0xFF);
  return s;
}

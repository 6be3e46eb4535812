#pragma once
// Test helpers shared by the application tests: files and folders on disk
// and the message boxes shown, recorded in place of real ones.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qoStr.h"

inline std::string str(const qoStr& s) { return s.text() ? s.text() : ""; }

inline bool isFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline bool isFile(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The bytes of a file; "<none>" when it cannot be read.
inline std::string readFileBytes(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<none>";
  std::string text;
  int c;
  while ((c = fgetc(f)) != EOF) text += (char)c;
  fclose(f);
  return text;
}

// False when the file cannot be created.
inline bool writeFileBytes(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
  return true;
}

// The texts of the boxes recordBox answered, oldest first.
inline std::vector<std::string>& shownBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// A message box function for qoMessageBoxInstall: records the text, answers OK.
inline int WINAPI recordBox(HWND, const char* text, const char*, unsigned) {
  shownBoxes().push_back(text);
  return IDOK;
}

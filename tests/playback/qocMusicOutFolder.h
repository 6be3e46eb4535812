#pragma once
// Where the tests that render music put each WAVE file and, beside it,
// NAME.music, what tools/music-check.py must find in it on the host:
// QO_MUSIC_OUT (the build's music-out folder), else a folder in the temp
// folder. Made when missing.
#include <windows.h>

#include <cstdlib>
#include <string>

inline std::string musicOutFolder() {
  const char* env = std::getenv("QO_MUSIC_OUT");
  std::string folder;
  if (env && *env) {
    folder = env;
  } else {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    folder = std::string(temp) + "qomva-music";
  }
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

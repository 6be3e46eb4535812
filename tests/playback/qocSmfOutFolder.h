#pragma once
// Where the MIDI file export tests put each exported file and what it must
// hold: QO_SMF_OUT (the build's smf-out folder, which tools/smf-check.sh
// reads on the host), else a folder in the temp folder. Made when missing.
#include <windows.h>

#include <cstdlib>
#include <string>

inline std::string smfOutFolder() {
  const char* env = std::getenv("QO_SMF_OUT");
  std::string folder;
  if (env && *env) {
    folder = env;
  } else {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    folder = std::string(temp) + "qomva-smf";
  }
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

#pragma once
// Where the export tests put the files the host's readers check, each
// with what it must hold: the folder an environment variable names (a
// folder of the build that a ctest reader reads), else a folder in the
// temp folder. Made when missing.
#include <windows.h>

#include <cstdlib>
#include <string>

inline std::string qocOutFolder(const char* variable, const char* tempName) {
  const char* env = std::getenv(variable);
  std::string folder;
  if (env && *env) {
    folder = env;
  } else {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    folder = std::string(temp) + tempName;
  }
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// MIDI files and NAME.expect, read by tools/smf-check.sh.
inline std::string smfOutFolder() { return qocOutFolder("QO_SMF_OUT", "qomva-smf"); }
// WAVE files and NAME.music, read by tools/music-check.py.
inline std::string musicOutFolder() { return qocOutFolder("QO_MUSIC_OUT", "qomva-music"); }
// WAVE files, their buffers and NAME.expect, read by tools/wave-check.py.
inline std::string waveOutFolder() { return qocOutFolder("QO_WAVE_OUT", "qomva-wave-export"); }

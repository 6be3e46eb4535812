/*
 * Asks Windows for its version and folds the numbers into one code through versionCode, which
 * touches no system state and can be called with any numbers.
 */
#include "qoSysInfo.h"

#include <windows.h>

#include <cstring>

qoSysInfo::~qoSysInfo() {}

int qoSysInfo::windowsVersion() {
  OSVERSIONINFOA info;
  memset(&info, 0, sizeof info);
  // GetVersionExA fails unless the structure states its own size, so this follows the memset that
  // would wipe it.
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return 0;
  return versionCode(info.dwMajorVersion, info.dwMinorVersion, info.szCSDVersion[0]);
}

int qoSysInfo::versionCode(unsigned major, unsigned minor, char servicePack) {
  switch (major) {
    case 3:
      return 0x10;
    case 4:
      if (minor == 0) {
        // The letters are compared exactly: lower-case 'a' here.
        if (servicePack == 'a') return 0x100;
        if (servicePack == 'B') return 0x200;
        if (servicePack == 'C') return 0x400;
        return 0x20;
      }
      // A second byte decides only here: 4.10 with 'A' gives 0x2000, anything else 0x1000.
      if (minor == 10) return servicePack == 'A' ? 0x2000 : 0x1000;
      if (minor == 90) return 0x10000;
      return 0;
    case 5:
      if (minor == 0) return 0x100000;
      if (minor == 1) return 0x1000000;
      if (minor == 2) return 0x2000000;
      return 0;
    case 6:
      return 0x10000000;
    default:
      return 0;
  }
}

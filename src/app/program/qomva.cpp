// The editor's executable: the program entry answers the exit code.
#include <windows.h>

#include "qosMain.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  qosMain entry;
  return entry.run(instance, commandLine);
}

// The user-environment tool's executable: the program entry answers the
// exit code. The command line is not read.
#include <windows.h>

#include "qosEnvTool.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  qosEnvTool tool;
  return tool.run(instance);
}

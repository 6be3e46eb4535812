// The uninstaller: Windows starts it from the uninstall entry with the
// product key name as its command line. Exit code 0 after a finished or
// declined uninstall, 1 after a failure (shown in a box).
#include <windows.h>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoaUninstall.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  qoFileAccess::createGlobal();
  qoMessageBox::open("Tarnwick Uninstaller");
  int exitCode;
  {
    qoaUninstall job;
    exitCode = reportUninstallResult(job, runUninstaller(instance, commandLine, job));
  }
  qoMessageBox::close();
  qoFileAccess::destroyGlobal();
  return exitCode;
}

// The installer: started from an unpacked package's folder, it shows the
// configuration page and installs the package. Exit code 0 after a normal
// end, 1 after a start failure.
#include <windows.h>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoaInstall.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  qoFileAccess::createGlobal();
  qoMessageBox::open("ｾｯﾄｱｯﾌﾟ");
  bool ok = runInstaller(instance, commandLine);
  qoMessageBox::close();
  qoFileAccess::destroyGlobal();
  return ok ? 0 : 1;
}

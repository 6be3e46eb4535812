// `make run`'s helper: writes a first settings file into the user
// environment of the run prefix with the MIDI MAPPER reference "no
// device", so a machine without MIDI devices starts without the question,
// and the play mode the program's own first start would choose. Run once,
// after the document root exists; answers 0 when the file was written.
#include <windows.h>

#include <cstdio>

#include "qoFileAccess.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaPathProductInfo.h"
#include "qoaProductInfo.h"
#include "qoaSettings.h"
#include "qofSettingsWriter.h"
#include "suRack.h"

int main() {
  qoaProductInfo info;
  qoaPathProductInfo product(&info);
  qoaPathProduct::install(&product);
  if (!qoaPath::createGlobal() || !qoaPath::instance()->init(GetModuleHandleA(nullptr), "")) {
    fprintf(stderr, "the user environment cannot be found\n");
    return 1;
  }
  qoStr config = qoaPath::instance()->configFolder();
  if (!qoFileAccess().createFolderPath(config)) return 1;
  if (!qoaSettings::createGlobal()) return 1;
  // Before the rack: without it the devices are detected afresh.
  qoaMain::chooseFirstClockMode();
  if (!suRack::createGlobal()) return 1;
  qoaSettings::instance()->midiMapperModule = "no device";
  qofSettingsWriter writer;
  int result = writer.write(*qoaSettings::instance(), *suRack::instance());
  if (result != 0) fprintf(stderr, "the settings file was not written (%d)\n", result);
  suRack::destroyGlobal();
  qoaSettings::destroyGlobal();
  qoaPath::destroyGlobal();
  qoaPathProduct::uninstall(&product);
  return result == 0 ? 0 : 1;
}

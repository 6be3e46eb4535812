// The factory instruments, loaded when a part first uses one.

#include "muiMain.h"
#include "qoTrace.h"
#include "suFactorySet.h"
#include "suInstFile.h"
#include "suWs.h"

suInstFile* suWs::factoryInstrument(int code) {
  muiMain* host = muiMain::instance();
  const qoStr path = suFactorySet::pathFor(host ? host->factoryPresetFolder() : qoStr(""), code);
  if (path.length() == 0) return nullptr;
  for (int i = 0; i < openInstruments.count(); ++i) {
    suInstFile* open = openInstruments.at(i);
    if (open && open->header.path == path) return open;
  }
  suInstFile* instrument = nullptr;
  if (!readInstrumentFile(path, &instrument)) {
    traceLog("E:%s:%d\n", "suWs", __LINE__);
    return nullptr;
  }
  return registerInstrument(instrument);
}

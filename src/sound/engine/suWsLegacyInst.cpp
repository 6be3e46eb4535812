// Instruments of old workspaces: placeholders for missing files, the
// instrument documents and the parts' assignments.
#include "suWs.h"

suInstFile* suWs::makePlaceholder(const suPresetStore&, int) {
  return nullptr;  // to be built
}

suInstFile* suWs::addInstFile(suInstFile* document) {
  if (!document) return nullptr;
  if (openInstruments.indexOf(document) >= 0) return document;
  // A list that cannot grow deletes the document.
  return openInstruments.append(document) ? document : nullptr;
}

bool suWs::assignInstrument(suVqsInst&, suInstFile*) {
  return true;  // to be built
}

// Instruments of old workspaces: placeholders for missing files, the
// instrument documents and the parts' assignments.
#include "qoTrace.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suVqsInst.h"
#include "suWs.h"

suInstFile* suWs::makePlaceholder(const suPresetStore& header, int error) {
  suInstFile* document = missingInstrument(header.path, error);
  if (!document) {
    traceLog("E:%s:%d\n", "suWs", __LINE__);
    return nullptr;
  }
  // The reference's own name, place and codes are what the user must
  // find again; the path alone may not say them all.
  const qoStr memo = document->header.memo;
  document->header.copyFrom(header);
  document->header.instType = document->kind;
  document->header.loadResult = error;
  document->header.memo = memo;
  return document;
}

suInstFile* suWs::addInstFile(suInstFile* document) {
  if (!document) return nullptr;
  if (openInstruments.indexOf(document) >= 0) return document;
  // A list that cannot grow deletes the document.
  return openInstruments.append(document) ? document : nullptr;
}

bool suWs::assignInstrument(suVqsInst& part, suInstFile* document) {
  // No block renders the part while a workspace is read: the voices of the
  // instrument it played go at once, so none outlives that instrument.
  part.clearAll();
  if (document) part.attachInstrument(document);
  else part.detachInstrument(true);
  return true;
}

// The workstation reads an open instrument again from its file: what the
// instrument panel's "再読" and a discarded edit ask for.
#include <vector>

#include "muiMain.h"
#include "qoTrace.h"
#include "suFileReader.h"
#include "suInstFile.h"
#include "suVqsInst.h"
#include "suWs.h"

bool suWs::reloadDocument(suBakeProgress* progress, suInstFile* instrument) {
  if (!instrument) {
    traceLog("E:%s:%d\n", "suWs", __LINE__);
    return false;
  }
  // The reader empties the document before it reads it again: no block may
  // play from it meanwhile. The render's list is read where it changes,
  // between blocks, so a player whose joining is still queued leaves too.
  std::vector<suVqsInst*> rendered;
  takeOutPlayersOf(instrument, rendered);
  for (suVqsInst& preview : previews)
    if (preview.instrument() == instrument) preview.clearAll();
  suFileReader reader;
  const int rc = reader.reloadInstrument(progress, &m_dataServices, *instrument);
  for (suVqsInst& preview : previews)
    if (preview.instrument() == instrument) preview.attachInstrument(instrument);
  for (suVqsInst* player : rendered) {
    player->attachInstrument(instrument);
    registerPlayer(player);
  }
  instrument->updateFlags();
  // A failed read leaves a placeholder in the list: shown either way.
  if (muiMain* host = muiMain::instance()) host->instrumentsChanged();
  if (rc != 0) {
    traceLog("E:%s:%d\n", "suWs", __LINE__);
    return false;
  }
  return true;
}

// The factory instruments, loaded when a part first uses one.

#include "muiMain.h"
#include "qoTrace.h"
#include "suFactorySet.h"
#include "suInstFile.h"
#include "suVqsInst.h"
#include "suWs.h"

static bool listed(const qoPtrList<const suInstFile*>& list, const suInstFile* instrument) {
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i) == instrument) return true;
  return false;
}

suInstFile* suWs::factoryInstrument(int code) {
  muiMain* host = muiMain::instance();
  const qoStr path = suFactorySet::pathFor(host ? host->factoryPresetFolder() : qoStr(""), code);
  if (path.length() == 0) return nullptr;
  // A close a finished block let go of ends here; one still queued is
  // passed over: its players will let go of it, so a part needs a new copy.
  freeReturnedCommands();
  for (int i = 0; i < openInstruments.count(); ++i) {
    suInstFile* open = openInstruments.at(i);
    if (open && open->header.path == path && !listed(m_releasingFactory, open)) return open;
  }
  suInstFile* instrument = nullptr;
  if (!readInstrumentFile(path, &instrument)) {
    traceLog("E:%s:%d\n", "suWs", __LINE__);
    return nullptr;
  }
  return registerInstrument(instrument);
}

// Whether a player the workstation renders, or a preview, plays from it.
static bool playedFrom(const suParticipantList& participants, const suVqsInst* previews, int previewCount,
                       const suInstFile* instrument) {
  for (int i = 0; i < participants.size(); ++i) {
    const suVqsInst* player = participants.at(i);
    if (player && player->instrument() == instrument) return true;
  }
  for (int i = 0; i < previewCount; ++i)
    if (previews[i].instrument() == instrument) return true;
  return false;
}

int suWs::releaseUnusedFactoryInstruments() {
  muiMain* host = muiMain::instance();
  const qoStr folder = host ? host->factoryPresetFolder() : qoStr("");
  freeReturnedCommands();
  // Collected first: a close at once takes the instrument out of the list.
  qoPtrList<suInstFile*> unused;
  for (int i = 0; i < openInstruments.count(); ++i) {
    suInstFile* open = openInstruments.at(i);
    if (!open || open->modified || listed(m_releasingFactory, open)) continue;
    if (!isFactoryPath(folder, open->header.path)) continue;
    if (playedFrom(participants, previews, 3, open)) continue;
    unused.append(open);
  }
  for (int i = 0; i < unused.count(); ++i) {
    suInstFile* instrument = unused.get(i);
    if (host) host->closeInstrumentEditor(instrument);
    m_releasingFactory.append(instrument);
    closeInstrument(instrument);
  }
  return unused.count();
}

bool suWs::isFactoryPath(const qoStr& folder, const qoStr& path) {
  if (path.length() == 0) return false;
  for (int index = 0; index < suFactorySet::instrumentCount; ++index) {
    if (suFactorySet::pathFor(folder, suFactorySet::headerCode(index)) == path) return true;
  }
  return false;
}

/*
 * Plays one note on a stack of key maps and manages those maps as owned elements. Adding, removing
 * and copying go straight to the owned list, while the bulk operations loop over the maps in list
 * order. Only offerNote needs a fixed sequence: it clears the request's layers, offers the note to
 * each map in turn and then builds the layers.
 */
#include "suKeyMapList.h"

#include "qoTrace.h"
#include "suKeyMap.h"
#include "suToneVoice.h"
#include "waveCurve.h"

suKeyMapList::suKeyMapList() : m_maps("suKeyMapList") {}

suKeyMapList::~suKeyMapList() { deleteAll(); }

bool suKeyMapList::deleteAll() { return m_maps.deleteAll(); }

// The maps stay in the list, so pointers to them remain good, but their nodes are deleted.
bool suKeyMapList::resetAll() {
  for (int i = 0; i < m_maps.count(); ++i) m_maps.at(i)->reset();
  return true;
}

suKeyMap* suKeyMapList::replaceAt(int index, suKeyMap* map) {
  if (!map) return nullptr;
  if (index < 0 || index >= m_maps.count()) {
    delete map;
    return nullptr;
  }
  // Answering the map itself would have the caller delete a map the list
  // still holds.
  if (m_maps.at(index) == map) return nullptr;
  return m_maps.swapAt(index, map);
}

bool suKeyMapList::copyFrom(const suKeyMapList& other) { return m_maps.copyFrom(other.m_maps); }

// Counts the nodes in the tables, not the keys: a node spread over twelve keys counts once.
int32_t suKeyMapList::totalNodes() const {
  int32_t n = 0;
  for (int i = 0; i < m_maps.count(); ++i) n += m_maps.at(i)->notes.count();
  return n;
}

// Needed after nodes were enabled or disabled directly, since a key keeps its node until its map
// is rebuilt.
bool suKeyMapList::rebuildAll() {
  for (int i = 0; i < m_maps.count(); ++i) m_maps.at(i)->rebuild();
  return true;
}

suKeyMap* suKeyMapList::append(suKeyMap* map) { return m_maps.append(map); }

suKeyMap* suKeyMapList::insertAt(int index, suKeyMap* map) { return m_maps.insertAt(index, map); }

suKeyMap* suKeyMapList::at(int index) const { return m_maps.at(index); }

suKeyMap* suKeyMapList::take(int index) { return m_maps.take(index); }

suKeyMap* suKeyMapList::findLayer(const waveCurve& key) const {
  for (int i = 0; i < m_maps.count(); ++i) {
    suKeyMap* map = m_maps.at(i);
    if (map->layer.controller == key.controller && map->layer.shape == key.shape) return map;
  }
  return nullptr;
}

int suKeyMapList::indexOf(const suKeyMap* map) const { return m_maps.indexOf(map); }

bool suKeyMapList::deleteMap(suKeyMap* map) { return m_maps.deleteItem(map); }

bool suKeyMapList::deleteAt(int index) { return m_maps.deleteAt(index); }

bool suKeyMapList::offerNote(suToneVoice* request) {
  if (!request) {
    traceLog("E:%s:%d\n", "suKeyMapList", __LINE__);
    return false;
  }
  // A map writes its key-follow values and pitch rule into the request,
  // and a fixed-pitch layer sets the pitch to 440 Hz; the next layer must
  // still see the note as the caller asked for it.
  const double pitch = request->referencePitch;
  const double gain = request->gain2;
  const double release = request->releaseTime;
  const uint8_t fixed = request->fixedPitch;
  request->layers.clear();
  bool any = false;
  for (int i = 0; i < m_maps.count(); ++i) {
    // Restored even after a map that returned false, because prepareNote writes gain and release
    // before it finds a key silent. With 220 Hz asked for, a fixed-pitch first layer leaves 440
    // behind and the second sees 220 again.
    request->referencePitch = pitch;
    request->gain2 = gain;
    request->releaseTime = release;
    request->fixedPitch = fixed;
    if (m_maps.at(i)->prepareNote(request)) any = true;
  }
  // Built once, after the last map, and also when none accepted the note. The four fields restored
  // above keep what the last map left in them.
  request->layers.build();
  return any;
}

bool suKeyMapList::relay1(int32_t a, int32_t b, int32_t c) {
  for (int i = 0; i < m_maps.count(); ++i) m_maps.at(i)->notes.relay1(a, b, c);
  return true;
}

bool suKeyMapList::relay2(int32_t a, int32_t b, int32_t c) {
  for (int i = 0; i < m_maps.count(); ++i) m_maps.at(i)->notes.relay2(a, b, c);
  return true;
}

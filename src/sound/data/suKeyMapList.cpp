#include "suKeyMapList.h"

#include "qoTrace.h"
#include "suKeyMap.h"
#include "suToneVoice.h"
#include "waveCurve.h"

suKeyMapList::suKeyMapList() {}

suKeyMapList::~suKeyMapList() { deleteAll(); }

bool suKeyMapList::deleteAll() { return ::deleteOwnedItems(m_maps); }

bool suKeyMapList::resetAll() {
  for (int i = 0; i < m_maps.count(); ++i) m_maps.get(i)->reset();
  return true;
}

suKeyMap* suKeyMapList::replaceAt(int index, suKeyMap* map) {
  if (!map) return nullptr;
  if (index < 0 || index >= m_maps.count()) {
    delete map;
    return nullptr;
  }
  suKeyMap* old = m_maps.get(index);
  // Answering the map itself would have the caller delete a map the list
  // still holds.
  if (old == map) return nullptr;
  *m_maps.at(index) = map;
  return old;
}

bool suKeyMapList::copyFrom(const suKeyMapList& other) {
  // Emptying first would leave nothing to copy.
  if (&other == this) return true;
  deleteAll();
  bool ok = true;
  for (int i = 0; i < other.count(); ++i) {
    suKeyMap* copy = other.m_maps.get(i)->clone();
    if (!copy || !append(copy)) {
      traceLog("E:%s:%d\n", "suKeyMapList", __LINE__);
      ok = false;
    }
  }
  return ok;
}

int32_t suKeyMapList::totalNodes() const {
  int32_t n = 0;
  for (int i = 0; i < m_maps.count(); ++i) n += m_maps.get(i)->notes.count();
  return n;
}

bool suKeyMapList::rebuildAll() {
  for (int i = 0; i < m_maps.count(); ++i) m_maps.get(i)->rebuild();
  return true;
}

suKeyMap* suKeyMapList::append(suKeyMap* map) { return insertAt(m_maps.count(), map); }

suKeyMap* suKeyMapList::insertAt(int index, suKeyMap* map) {
  if (!map) return nullptr;
  if (index < 0 || index > m_maps.count() || !m_maps.insert(index, map)) {
    traceLog("E:%s:%d\n", "suKeyMapList", __LINE__);
    delete map;
    return nullptr;
  }
  return map;
}

suKeyMap* suKeyMapList::at(int index) const {
  if (index < 0 || index >= m_maps.count()) return nullptr;
  return m_maps.get(index);
}

suKeyMap* suKeyMapList::take(int index) {
  if (index < 0 || index >= m_maps.count()) return nullptr;
  return m_maps.removeAt(index);
}

suKeyMap* suKeyMapList::findLayer(const waveCurve& key) const {
  for (int i = 0; i < m_maps.count(); ++i) {
    suKeyMap* map = m_maps.get(i);
    if (map->layer.controller == key.controller && map->layer.shape == key.shape) return map;
  }
  return nullptr;
}

int suKeyMapList::indexOf(const suKeyMap* map) const {
  for (int i = 0; i < m_maps.count(); ++i) {
    if (m_maps.get(i) == map) return i;
  }
  return -1;
}

bool suKeyMapList::deleteMap(suKeyMap* map) {
  int index = indexOf(map);
  if (index < 0) return false;
  return deleteAt(index);
}

bool suKeyMapList::deleteAt(int index) {
  if (index < 0 || index >= m_maps.count()) return false;
  delete m_maps.removeAt(index);
  return true;
}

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
    request->referencePitch = pitch;
    request->gain2 = gain;
    request->releaseTime = release;
    request->fixedPitch = fixed;
    if (m_maps.get(i)->prepareNote(request)) any = true;
  }
  request->layers.build();
  return any;
}

bool suKeyMapList::relay1(int32_t a, int32_t b, int32_t c) {
  for (int i = 0; i < m_maps.count(); ++i) m_maps.get(i)->notes.relay1(a, b, c);
  return true;
}

bool suKeyMapList::relay2(int32_t a, int32_t b, int32_t c) {
  for (int i = 0; i < m_maps.count(); ++i) m_maps.get(i)->notes.relay2(a, b, c);
  return true;
}

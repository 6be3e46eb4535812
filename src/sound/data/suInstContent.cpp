/*
 * Keeps one instrument's sound layers together with the effect sets and waves their nodes point
 * at. Most calls run through the layers and either pass the request to each key map or combine the
 * answers of their note tables. Since the nodes only borrow waves and effect sets, emptying and
 * copying start with the layers, before the things they point at are destroyed. A new layer goes
 * through init before it is handed out.
 */
#include "suInstContent.h"

#include <new>

#include "qoTrace.h"
#include "suKeyMap.h"
#include "waveCurve.h"

suInstContent::suInstContent() : optionValue(0) {}

suInstContent::~suInstContent() { clearAll(); }

bool suInstContent::clearAll() {
  clearParts();
  return layers.deleteAll();
}

bool suInstContent::clearParts() {
  // The nodes go before the waves and effect sets they point at.
  layers.resetAll();
  waves.deleteAll();
  effects.deleteAll();
  return true;
}

bool suInstContent::copyFrom(const suInstContent& other) {
  if (&other == this) return true;
  name = other.name;
  optionValue = other.optionValue;
  // Our old nodes go first: they may point at the waves and effect sets
  // replaced below.
  bool ok = layers.copyFrom(other.layers);
  // A list that fails does not stop the others: all three are attempted and the answer is false if
  // one failed, so the target may then be partly filled.
  if (!effects.copyFrom(other.effects)) ok = false;
  if (!waves.copyFrom(other.waves)) ok = false;
  if (!ok) traceLog("E:%s:%d\n", "suInstContent", __LINE__);
  return ok;
}

suInstContent* suInstContent::clone() const {
  suInstContent* copy = new (std::nothrow) suInstContent();
  // The answer of copyFrom is not passed on, so a non-null result does not prove that every list
  // was copied.
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool suInstContent::hasNodes() const {
  for (int i = 0; i < layers.count(); ++i) {
    if (layers.at(i)->notes.count() > 0) return true;
  }
  return false;
}

suKeyMap* suInstContent::newKeyMap() {
  clearAll();
  suKeyMap* map = layers.append(new (std::nothrow) suKeyMap());
  if (!map) {
    traceLog("E:%s:%d\n", "suInstContent", __LINE__);
    return nullptr;
  }
  map->init();
  return map;
}

suKeyMap* suInstContent::layerFor(const waveCurve& key) {
  suKeyMap* map = layers.findLayer(key);
  if (map) return map;
  map = layers.append(new (std::nothrow) suKeyMap());
  if (!map) {
    traceLog("E:%s:%d\n", "suInstContent", __LINE__);
    return nullptr;
  }
  // init comes before the descriptor is set, so the key has the last word. A later call with an
  // equal key then finds this map instead of appending a second one.
  map->init();
  map->layer.copyFrom(key);
  return map;
}

bool suInstContent::waveChanged(suWaveItem* wave) {
  for (int i = 0; i < layers.count(); ++i) layers.at(i)->waveChanged(wave);
  return true;
}

bool suInstContent::dropWave(suWaveItem* wave) {
  for (int i = 0; i < layers.count(); ++i) layers.at(i)->dropWave(wave);
  return true;
}

bool suInstContent::dropRegion(waveSample* mark) {
  for (int i = 0; i < layers.count(); ++i) layers.at(i)->dropRegion(mark);
  return true;
}

bool suInstContent::dropLink(suPerfItem* item) {
  for (int i = 0; i < layers.count(); ++i) layers.at(i)->dropLink(item);
  return true;
}

int32_t suInstContent::countKind(int32_t kind) const {
  int32_t n = 0;
  for (int i = 0; i < layers.count(); ++i) n += layers.at(i)->notes.countKind(kind);
  return n;
}

int32_t suInstContent::totalSize() const {
  int32_t n = 0;
  for (int i = 0; i < layers.count(); ++i) n += layers.at(i)->notes.totalSize();
  return n;
}

bool suInstContent::bakeAll(suBakeProgress* progress) {
  bool ok = true;
  for (int i = 0; i < layers.count(); ++i) {
    // The loop goes on after a failure, so one layer that cannot bake does not keep the later ones
    // from baking.
    if (!layers.at(i)->notes.bakeAll(progress)) ok = false;
  }
  return ok;
}

bool suInstContent::anyCollected() const {
  for (int i = 0; i < layers.count(); ++i) {
    if (layers.at(i)->notes.anyCollected()) return true;
  }
  return false;
}

bool suInstContent::collect(qoPtrList<void*>& list, int32_t record[4]) {
  bool ok = true;
  for (int i = 0; i < layers.count(); ++i) {
    // Each layer gets the same record array, not a copy of it. The caller has already put the
    // content's index in record[0].
    if (!layers.at(i)->notes.collect(list, record)) ok = false;
  }
  return ok;
}

bool suInstContent::dropEffectSet(const suFxSet* set) {
  for (int i = 0; i < layers.count(); ++i) layers.at(i)->dropEffectSet(set);
  return true;
}

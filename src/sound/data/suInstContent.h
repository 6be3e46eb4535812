#pragma once
// What an instrument document holds besides its identity: a name, an option
// value, the sound layers (one key map each), the effect sets and the waves.
// The content owns all three lists; a node's references into the waves and
// effect sets are not owning, which is why the lists travel together.
// Interface thread.

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"
#include "suFxEntryList.h"
#include "suKeyMapList.h"
#include "suWaveList.h"

class suBakeProgress;
class suFxSet;
class suKeyMap;
class suPerfItem;
class suWaveItem;
class waveCurve;
class waveSample;

class suInstContent {
public:
  // Empty, without a layer.
  suInstContent();
  suInstContent(const suInstContent&) = delete;
  suInstContent& operator=(const suInstContent&) = delete;
  // clearAll, then the lists go.
  virtual ~suInstContent();

  // clearParts, then deletes every key map.
  virtual bool clearAll();
  // Resets every key map (deleting their nodes), then deletes every wave
  // and every effect set; the key maps stay.
  virtual bool clearParts();
  // Name, option value, and copies of the other's waves, effect sets and
  // key maps in their order. Copying the content itself changes nothing.
  virtual bool copyFrom(const suInstContent& other);
  // Null without memory.
  virtual suInstContent* clone() const;
  // Some key map holds a node.
  virtual bool hasNodes() const;
  // clearAll, then one new initialised key map, answered; null when it
  // cannot be added.
  virtual suKeyMap* newKeyMap();
  // The first layer whose descriptor has key's expression source and
  // strength; without one, a new initialised key map with a copy of key as
  // its descriptor is appended and answered (null when it cannot be added).
  virtual suKeyMap* layerFor(const waveCurve& key);
  // Passed to every key map, which passes them to its nodes. True.
  virtual bool waveChanged(suWaveItem* wave);
  virtual bool dropWave(suWaveItem* wave);
  virtual bool dropRegion(waveSample* mark);
  virtual bool dropLink(suPerfItem* item);
  // Sums over the key maps' note tables.
  virtual int32_t countKind(int32_t kind) const;
  virtual int32_t totalSize() const;
  // Every key map's nodes bake when out of date; false when one failed.
  virtual bool bakeAll(suBakeProgress* progress);
  virtual bool anyCollected() const;
  // Every key map's note table collects, in layer order; false when an
  // entry could not be added.
  virtual bool collect(qoPtrList<void*>& list, int32_t record[4]);
  // Passed to every key map, which passes it to its nodes. True.
  virtual bool dropEffectSet(const suFxSet* set);

  qoStr name;
  int32_t optionValue;  // 0
  suKeyMapList layers;
  suFxEntryList effects;
  suWaveList waves;
};

#pragma once

#include <cstdint>

#include "suLayerGroup.h"

class suBlockPool;
class suBlockVoice;

// The layers of a note, owned, sorted into groups by the kind code of their
// layer descriptor (0 with none; 1 to 4). Groups render in the order of
// kinds 0, 2, 1, 4, 3. Finished until build finds a layer. A note holds up
// to suLayerGroup::capacity layers; the lists are fixed, so the set never
// touches the heap itself.
class suLayerSet {
public:
  // Storage position of the groups of kinds 0 .. 4.
  static int slotOfKind(int32_t kind);

  suLayerSet();
  virtual ~suLayerSet();
  suLayerSet(const suLayerSet&) = delete;
  suLayerSet& operator=(const suLayerSet&) = delete;

  // Finished; the groups released; every layer deleted. True.
  virtual bool clear();
  // Takes the layer, owned from now on: deleted when the set is cleared or
  // destroyed. Kinds other than 0 to 4 join no group. False for none, and
  // for a full set, which deletes the layer at once.
  virtual bool addLayer(suBlockVoice* layer);
  // Each group takes its kind list; the non-empty ones become active and
  // take the summed pitch offset.
  virtual bool build();
  // First trailing value into the second, then every active group restarts.
  virtual bool restart();
  virtual bool seek(int32_t samples);
  virtual bool renderA(double* block, int count);
  virtual bool renderB(double* block, int count);
  virtual bool applyA(int32_t id, double value);
  virtual bool applyB(double value);
  // 27: applyA on every active group and applyC on kind 1; 37, 48, 59: applyC
  // on kinds 2, 4, 3. 1 to 5: the pitch offsets; every active group gets
  // applyB with their sum. Other ids change nothing. True.
  virtual bool setParam(int32_t id, double value);

  suLayerGroup::List all;
  suLayerGroup::List kindLists[5];  // kinds 0, 2, 1, 4, 3
  double offset3, offset1, offset2, offset4, offset5;
  double sumA;  // offset3 + offset1
  double sumB;  // offset2 + offset4 + offset5
  suLayerGroup groups[5];  // kinds 0, 2, 1, 4, 3
  suFixedList<suLayerGroup*, 5> active;
  uint8_t finished;  // 1 until build finds a layer
  double startValue;
  double restartValue;
  // Where the key nodes make this note's layers (new (layerPool)); none:
  // the heap. The player that made the note sets it; not owned.
  suBlockPool* layerPool;

private:
  bool render(double* block, int count, bool release);
};

/*
 * Owns a note's layers and drives them through five groups, one per kind. addLayer files each
 * layer in the owning list and in its kind's list; build then hands the kind lists to the groups
 * and collects those with something to play in active. Rendering, seeking and restarting go
 * through active alone, so a layer added later takes part only after another build.
 */
#include "suLayerSet.h"

#include "suBlockVoice.h"
#include "suDropFinished.h"

// The slot is also the rendering order, since build fills active by ascending slot.
int suLayerSet::slotOfKind(int32_t kind) {
  switch (kind) {
    case 0: return 0;
    case 2: return 1;
    case 1: return 2;
    case 4: return 3;
    case 3: return 4;
    default: return -1;
  }
}

suLayerSet::suLayerSet()
    : offset3(0.0), offset1(0.0), offset2(0.0), offset4(0.0), offset5(0.0), sumA(0.0), sumB(0.0), finished(1),
      startValue(0.0), restartValue(0.0), layerPool(nullptr) {}

suLayerSet::~suLayerSet() { clear(); }

bool suLayerSet::clear() {
  // Groups and kind lists only borrow the layers, so they let go before the deletion. The pitch
  // offsets are kept, and a later build applies them again.
  finished = 1;
  active.clear();
  for (suLayerGroup& group : groups) group.release();
  for (suLayerGroup::List& list : kindLists) list.clear();
  for (suBlockVoice* layer : all) delete layer;
  all.clear();
  return true;
}

bool suLayerSet::addLayer(suBlockVoice* layer) {
  if (!layer) return false;
  if (!all.push_back(layer)) {
    delete layer;
    return false;
  }
  int slot = slotOfKind(layer->kindCode());
  if (slot >= 0) kindLists[slot].push_back(layer);
  return true;
}

bool suLayerSet::build() {
  active.clear();
  for (int slot = 0; slot < 5; ++slot) {
    groups[slot].setLayers(kindLists[slot]);
    if (!groups[slot].finished) active.push_back(&groups[slot]);
  }
  finished = active.empty() ? 1 : 0;
  // Offsets set before the note started (the variation's bend among them)
  // reach its new layers too; otherwise they would sound untransposed.
  return applyB(sumA + sumB);
}

bool suLayerSet::restart() {
  restartValue = startValue;
  for (suLayerGroup* group : active) group->restart();
  return true;
}

bool suLayerSet::seek(int32_t samples) {
  for (suLayerGroup* group : active) group->seek(samples);
  return true;
}

bool suLayerSet::render(double* block, int count, bool release) {
  if (finished) return true;
  for (suLayerGroup* group : active) {
    if (release)
      group->renderB(block, count);
    else
      group->renderA(block, count);
  }
  // Groups that have ended leave active after each block; the set finishes with the last of them.
  if (suDropFinished(active)) finished = 1;
  return true;
}

bool suLayerSet::renderA(double* block, int count) { return render(block, count, false); }

bool suLayerSet::renderB(double* block, int count) { return render(block, count, true); }

bool suLayerSet::applyA(int32_t id, double value) {
  for (suLayerGroup* group : active) group->applyA(id, value);
  return true;
}

bool suLayerSet::applyB(double value) {
  for (suLayerGroup* group : active) group->applyB(value);
  return true;
}

// The applyC cases address their group by slot, whether or not it is active.
bool suLayerSet::setParam(int32_t id, double value) {
  switch (id) {
    case 27:
      applyA(id, value);
      groups[slotOfKind(1)].applyC(value);
      return true;
    case 37: return groups[slotOfKind(2)].applyC(value);
    case 48: return groups[slotOfKind(4)].applyC(value);
    case 59: return groups[slotOfKind(3)].applyC(value);
    case 1: offset1 = value; break;
    case 2: offset2 = value; break;
    case 3: offset3 = value; break;
    case 4: offset4 = value; break;
    case 5: offset5 = value; break;
    default: return true;
  }
  // Only the sum holding the changed offset is redone. With offset3 at 0.5 and sumB at -1.0, id 1
  // with value 2.0 makes sumA 2.5, and the groups receive the total 1.5, not the change.
  if (id == 1 || id == 3)
    sumA = offset3 + offset1;
  else
    sumB = offset2 + offset4 + offset5;
  return applyB(sumA + sumB);
}

/*
 * Keeps wave and region consistent: a region is dropped as soon as its wave goes or markNumber
 * answers 0 for it.
 */
#include "suGenWaveRef.h"

#include "suWaveItem.h"
#include "suWaveList.h"

bool suGenWaveRef::drop(const suWaveItem* other) {
  if (!is(other)) return false;
  clear();
  return true;
}

void suGenWaveRef::validate(const suWaveList* waves) {
  if (wave && (!waves || waves->indexOf(wave) < 0)) clear();
}

void suGenWaveRef::setWave(suWaveItem* other) {
  wave = other;
  if (!other || other->data.markNumber(region) == 0) region = nullptr;
}

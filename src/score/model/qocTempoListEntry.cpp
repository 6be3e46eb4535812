/*
 * Holds a plain pair of values that is copied field by field.
 */
#include "qocTempoListEntry.h"

qocTempoListEntry::qocTempoListEntry() : tempo(120) {}

qocTempoListEntry::~qocTempoListEntry() {}

bool qocTempoListEntry::copyFrom(const qocTempoListEntry& other) {
  tempo = other.tempo;
  name = other.name;
  return true;
}

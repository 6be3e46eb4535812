#include "suPresetStore.h"

suPresetStore::suPresetStore() {}

suPresetStore::~suPresetStore() {}

bool suPresetStore::clear() {
  name.clear();
  path.clear();
  return true;
}

bool suPresetStore::copyFrom(const suPresetStore& other) {
  if (&other == this) return true;
  name = other.name;
  path = other.path;
  return true;
}

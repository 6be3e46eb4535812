/*
 * Sets up, copies and clones the membrane generator; clone fills a default object through
 * copyFrom, so a new field reaches clones only when copyFrom handles it.
 */
#include "suDiscGen.h"

#include <new>

#include "qoTrace.h"

suDiscGen::suDiscGen() : density(0.01), tension(50.0), diameter(16.0) { kind = kDisc; }

suDiscGen::~suDiscGen() {}

bool suDiscGen::copyFrom(const suWaveGen& other) {
  if (&other == this) return true;
  bool ok = suPartialGen::copyFrom(other);
  const suDiscGen* o = dynamic_cast<const suDiscGen*>(&other);
  // From another class of generator only the base part is taken; the three membrane values stay.
  if (!o) return ok;
  density = o->density;
  tension = o->tension;
  diameter = o->diameter;
  return ok;
}

suWaveGen* suDiscGen::clone() const {
  suDiscGen* copy = new (std::nothrow) suDiscGen();
  if (!copy) {
    traceLog("E:%s:%d\n", "suDiscGen", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int suDiscGen::editorKind() const { return 4; }

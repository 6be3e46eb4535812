/*
 * Forwards edits and queries to whichever entries are bound. Setters test each pointer separately
 * and write every bound entry, while getters return from the first bound one. So when both node
 * and node2 are bound and differ, only the value of node is seen until the next set makes them
 * equal.
 */
#include "suLayerRef.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suLayerValue.h"
#include "suPartial.h"

suLayerRef::suLayerRef() : node(nullptr), node2(nullptr), value(nullptr), extra(nullptr) {}

suLayerRef::suLayerRef(suPartial* n) : node(n), node2(nullptr), value(nullptr), extra(nullptr) {}

suLayerRef::suLayerRef(suLayerValue* v) : node(nullptr), node2(nullptr), value(v), extra(nullptr) {}

suLayerRef::~suLayerRef() {}

// Only unbinds; the entries live on with their owner.
bool suLayerRef::reset() {
  node = nullptr;
  node2 = nullptr;
  value = nullptr;
  extra = nullptr;
  return true;
}

bool suLayerRef::copyFrom(const suLayerRef& other) {
  node = other.node;
  node2 = other.node2;
  value = other.value;
  extra = other.extra;
  return true;
}

// The clone shares the bound entries, so a set through either reference changes the same partial
// or layer value.
suLayerRef* suLayerRef::clone() const {
  suLayerRef* copy = new (std::nothrow) suLayerRef();
  if (!copy) {
    traceLog("E:%s:%d\n", "suLayerRef", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// Only one record is made, even when several entries are bound.
suPartialDesc* suLayerRef::makeNode(double x) const {
  if (node) return node->describe(x);
  if (node2) return node2->describe(x);
  if (value) return value->makeNode(x);
  return nullptr;
}

bool suLayerRef::setName(const qoStr& text) {
  if (node) node->label = text;
  if (node2) node2->label = text;
  if (value) value->label = text;
  return true;
}

qoStr suLayerRef::name() const {
  if (node) return node->label;
  if (node2) return node2->label;
  if (value) return value->label;
  return qoStr();
}

bool suLayerRef::setFrequency(double hz) {
  // A partial stores any number; a NaN read from a file must not reach it.
  if (!std::isfinite(hz)) return true;
  if (node) node->setFrequency(hz);
  if (node2) node2->setFrequency(hz);
  if (value) value->setFrequency(hz);
  return true;
}

double suLayerRef::frequency() const {
  if (node) return node->frequency();
  if (node2) return node2->frequency();
  if (value) return value->frequency;
  return 0.0;
}

bool suLayerRef::setFrequencyProduct(double a, double b) {
  // Testing the product also covers the factors, since an infinite or NaN factor never gives a
  // finite product. Two finite factors can still overflow: 1e200 x 1e200 is infinite and changes
  // nothing.
  if (!std::isfinite(a * b)) return true;
  if (node) node->setFrequencyScaled(a, b);
  if (node2) node2->setFrequencyScaled(a, b);
  if (value) value->setFrequencyProduct(a, b);
  return true;
}

double suLayerRef::frequencyRatio(double x) const {
  if (node) return node->relativeFrequency(x);
  if (node2) return node2->relativeFrequency(x);
  if (value) return value->frequencyRatio(x);
  return 0.0;
}

bool suLayerRef::setLevel(double x) {
  // A partial would take NaN as 0; the entry keeps its level instead.
  if (!std::isfinite(x)) return true;
  if (node) node->setLevel(x);
  if (node2) node2->setLevel(x);
  if (value) value->setLevel(x);
  return true;
}

double suLayerRef::level() const {
  if (node) return node->level();
  if (node2) return node2->level();
  if (value) return value->level;
  return 0.0;
}

bool suLayerRef::nodeQuery() const { return node != nullptr || node2 != nullptr; }

// A bound layer value is passed over, so with only a value bound the call has no effect.
bool suLayerRef::setWidth(double hz) {
  if (!std::isfinite(hz)) return true;
  if (node) node->setNoiseWidth(hz);
  if (node2) node2->setNoiseWidth(hz);
  return true;
}

// The 0.0 for a layer value means that it has no width, not that its width is zero;
// suLayerMultiEdit filters such items out before it compares.
double suLayerRef::width() const {
  if (node) return node->noiseWidth();
  if (node2) return node2->noiseWidth();
  return 0.0;
}

bool suLayerRef::setTremolo(suToneTremolo* setting) {
  if (node) node->setAmpModRef(setting);
  if (node2) node2->setAmpModRef(setting);
  return true;
}

// Null means either a partial without a setting or no partial at all; nodeQuery tells the two
// apart.
suToneTremolo* suLayerRef::tremolo() const {
  if (node) return node->ampModRef();
  if (node2) return node2->ampModRef();
  return nullptr;
}

bool suLayerRef::setVibrato(suToneVibrato* setting) {
  if (node) node->setPitchModRef(setting);
  if (node2) node2->setPitchModRef(setting);
  return true;
}

suToneVibrato* suLayerRef::vibrato() const {
  if (node) return node->pitchModRef();
  if (node2) return node2->pitchModRef();
  return nullptr;
}

// Because setKind also resets the level, a caller that wants to keep the level must set it again
// afterwards.
bool suLayerRef::setNodeKind(int32_t n) {
  if (node) node->setKind(n);
  if (node2) node2->setKind(n);
  return true;
}

int32_t suLayerRef::nodeKind() const {
  if (node) return node->kind;
  if (node2) return node2->kind;
  return 0;
}

// The pointer leads into the partial itself, so it is valid only as long as that partial lives and
// must not be deleted.
suPartialRandomiser* suLayerRef::nodeData() const {
  if (node) return &node->randomiser;
  if (node2) return &node2->randomiser;
  return nullptr;
}

// The reverse of the partial-only setters: bound partials are left as they are.
bool suLayerRef::setScaled(uint8_t flag) {
  if (value) value->scaled = flag;
  return true;
}

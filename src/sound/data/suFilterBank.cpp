/*
 * Runs a sample through a set of filters, first side by side and then in a chain. One list owns
 * the units, while two others hold plain pointers sorted by each unit's parallel flag, and process
 * reads only those two. Adding or inserting a unit changes the owning list alone, so a rebuild
 * must follow before the unit is heard. Removal works the other way round: pointers are dropped
 * before the unit is deleted.
 */
#include "suFilterBank.h"

#include <new>

#include "qoTrace.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialList.h"

suFilterBank::suFilterBank() : m_units("suFilterBank"), active(false) {}

suFilterUnit* suFilterBank::create(int32_t kind) const {
  suFilterUnit* unit = nullptr;
  switch (kind) {
    case suFilterUnit::kBandPass:
      unit = new (std::nothrow) suFilterUnitBand();
      break;
    case suFilterUnit::kHighPass:
      unit = new (std::nothrow) suFilterUnitHigh();
      break;
    case suFilterUnit::kLowPass:
      unit = new (std::nothrow) suFilterUnitLow();
      break;
    default:
      // An unknown kind answers none without a log line; only a failed allocation is logged.
      return nullptr;
  }
  if (!unit) traceLog("E:%s:%d\n", "suFilterBank", __LINE__);
  return unit;
}

bool suFilterBank::hasUnits() const {
  return m_units.count() > 0;
}

suFilterBank::~suFilterBank() {}

bool suFilterBank::clear() {
  // The pointer lists go first so that they never name a deleted unit.
  parallelUnits.clear();
  serialUnits.clear();
  m_units.deleteAll();
  active = false;
  return true;
}

bool suFilterBank::copyFrom(const suFilterBank& other) {
  // Without this test, clear would delete the very units about to be copied.
  if (&other == this) return true;
  clear();
  bool ok = m_units.copyFrom(other.m_units);
  rebuild();
  return ok;
}

bool suFilterBank::setupFromBands(const suPartialGroupList* bands, double rate, double refHz,
                                  double scale) {
  clear();
  if (!bands) return true;
  for (int g = 0; g < bands->count(); ++g) {
    const suPartialGroup* group = bands->at(g);
    if (!group->enabled) continue;
    // The list is made afresh for each group, so the partials of one group are not added again
    // with the next. A partial that addFromSpec refuses is skipped and the rest still become
    // units.
    suPartialList expanded;
    expanded.expandPartials(group->partials);
    expanded.expandBandSet(group->bands);
    for (int i = 0; i < expanded.count(); ++i)
      addFromSpec(true, expanded.at(i), rate, refHz, scale);
  }
  return true;
}

suFilterUnit* suFilterBank::append(suFilterUnit* unit) {
  return m_units.append(unit);
}

suFilterUnit* suFilterBank::addFromSpec(bool parallel, const suPartial* spec, double rate,
                                        double refHz, double scale) {
  if (!spec || !spec->enabled) return nullptr;
  suFilterUnit* unit = create(spec->kind);
  if (!unit) return nullptr;
  // A refused specification would leave a unit with no frequency of its own.
  if (!unit->setup(rate, refHz, scale, spec)) {
    delete unit;
    return nullptr;
  }
  // The flag only takes effect at the next rebuild, which sorts the unit by it.
  unit->parallel = parallel;
  return append(unit);
}

// Order within each list follows the owning list: units flagged parallel, serial, parallel give
// parallel units 0 and 2 and serial unit 1.
bool suFilterBank::rebuild() {
  parallelUnits.clear();
  serialUnits.clear();
  bool ok = true;
  for (int i = 0; i < m_units.count(); ++i) {
    suFilterUnit* unit = m_units.at(i);
    qoPtrList<suFilterUnit*>& list = unit->parallel ? parallelUnits : serialUnits;
    const int before = list.count();
    // An unchanged count means the list could not grow. That unit stays owned but is left out of
    // process, and the loop goes on with the others.
    if (list.append(unit).count() == before) {
      traceLog("E:%s:%d\n", "suFilterBank", __LINE__);
      ok = false;
    }
  }
  active = m_units.count() > 0;
  return ok;
}

bool suFilterBank::rebuildAndReset() {
  bool ok = rebuild();
  // resetAll stands first so that it runs even when the rebuild failed.
  return resetAll() && ok;
}

bool suFilterBank::resetAll() {
  for (int i = 0; i < m_units.count(); ++i) m_units.at(i)->reset();
  return true;
}

double suFilterBank::process(double x, double p) {
  double y = x;
  const int n = parallelUnits.count();
  if (n > 0) {
    // The sum has to start from 0, or the unfiltered input would be mixed in. Two parallel outputs
    // of 0.3 and 0.2 send 0.5 to the first serial unit; with no parallel unit that one receives x.
    y = 0.0;
    for (int i = 0; i < n; ++i) y += parallelUnits.get(i)->process(x, p);
  }
  const int m = serialUnits.count();
  for (int i = 0; i < m; ++i) y = serialUnits.get(i)->process(y, p);
  return y;
}

// The index is a place in the owning list, and so decides where a serial unit comes in the chain
// after the next rebuild.
suFilterUnit* suFilterBank::insertAt(int index, suFilterUnit* unit) {
  return m_units.insertAt(index, unit);
}

suFilterUnit* suFilterBank::at(int index) const {
  return m_units.at(index);
}

int suFilterBank::indexOf(const suFilterUnit* unit) const {
  return m_units.indexOf(unit);
}

bool suFilterBank::deleteAt(int index) {
  suFilterUnit* unit = m_units.at(index);
  if (!unit) return false;
  forget(unit);
  return m_units.deleteAt(index);
}

bool suFilterBank::deleteUnit(suFilterUnit* unit) {
  // An absent unit gives index -1, for which deleteAt finds nothing and answers false.
  return deleteAt(m_units.indexOf(unit));
}

bool suFilterBank::prepare() {
  rebuildAndReset();
  // The answer tells whether the bank has units, not whether the rebuild succeeded.
  return active;
}

void suFilterBank::forget(const suFilterUnit* unit) {
  // Going backwards keeps the indexes still to be visited valid after a removal.
  for (int i = parallelUnits.count() - 1; i >= 0; --i)
    if (parallelUnits.get(i) == unit) parallelUnits.removeAt(i);
  for (int i = serialUnits.count() - 1; i >= 0; --i)
    if (serialUnits.get(i) == unit) serialUnits.removeAt(i);
}

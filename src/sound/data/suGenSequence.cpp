/*
 * Keeps a tone's generators in list order and works out when each one starts. The start times live
 * in the generators' timeMs; sortByStart orders the list by them and updateTimes then turns
 * neighbouring starts into gaps, so the sort comes first, as in switchCurrent. layoutScaled does
 * the same for the enabled generators on a scaled axis, and startOf sums the lengths stored there.
 * The current pointer refers into the owned list, so clear and removeAt null it before they
 * delete.
 */
#include "suGenSequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "qoTrace.h"
#include "suSoundUiUtil.h"
#include "suWaveGen.h"
#include "waveSample.h"

namespace {
// The gap after the last generator, seconds.
const double kLastGap = 0.2;
// The generator's index in a collected record.
const int kItemField = 3;
}  // namespace

suGenSequence::suGenSequence() : current(nullptr), m_gens("suGenSequence") {}

suGenSequence::~suGenSequence() {}

bool suGenSequence::clear() {
  current = nullptr;
  return m_gens.deleteAll();
}

bool suGenSequence::copyFrom(const suGenSequence& other) {
  // Without this test clear would delete the very generators that are about to be cloned.
  if (&other == this) return true;
  clear();
  for (int i = 0; i < other.count(); ++i) {
    // A generator whose clone is null is skipped, so the copy can be shorter than other and
    // indexes in the two need not match.
    if (suWaveGen* copy = other.at(i)->clone()) append(copy);
  }
  return true;
}

bool suGenSequence::reset() {
  clear();
  return true;
}

bool suGenSequence::refreshAll() {
  for (int i = 0; i < count(); ++i) at(i)->propagateBaseFrequency();
  return updateTimes();
}

bool suGenSequence::markCurrent(unsigned char value) {
  // Clearing every switch first means that at most one generator ends up with value, even when the
  // last enabled one has changed since the previous call.
  for (int i = 0; i < count(); ++i) at(i)->source.complement = 0;
  suWaveGen* last = lastEnabled();
  if (last && last->referenceWave()) {
    const waveSample* region = last->region();
    if (region && region->looped) last->source.complement = value;
  }
  return true;
}

bool suGenSequence::rememberCurrent() {
  current = lastEnabled();
  return true;
}

bool suGenSequence::forget(const suWaveGen* gen) {
  // This replaces the earlier current, so gen is compared with the last enabled generator, and
  // current may move even when gen is some other one.
  rememberCurrent();
  if (gen && gen == current) current = nullptr;
  return true;
}

bool suGenSequence::switchCurrent() {
  sortByStart();
  updateTimes();
  suWaveGen* candidate = lastEnabled();
  // current is compared but not assigned here, so repeated calls go on answering true until
  // something such as rememberCurrent updates it.
  if (candidate == current) return false;
  if (current) current->setDirty(true);
  if (candidate) candidate->setDirty(true);
  return true;
}

suWaveGen* suGenSequence::append(suWaveGen* gen) { return m_gens.append(gen); }

suWaveGen* suGenSequence::insertAt(int index, suWaveGen* gen) {
  return m_gens.insertAt(index, gen);
}

suWaveGen* suGenSequence::at(int index) const { return m_gens.at(index); }

int suGenSequence::indexOf(const suWaveGen* gen) const { return m_gens.indexOf(gen); }

// An absent gen gives index -1, for which at answers null and removeAt answers false.
bool suGenSequence::remove(const suWaveGen* gen) { return removeAt(indexOf(gen)); }

bool suGenSequence::removeAt(int index) {
  suWaveGen* gen = at(index);
  if (!gen) return false;
  // current must never point at a deleted generator.
  if (gen == current) current = nullptr;
  return m_gens.deleteAt(index);
}

bool suGenSequence::isLast(const suWaveGen* gen) const {
  return count() > 0 && at(count() - 1) == gen;
}

bool suGenSequence::enabledInto(qoPtrList<suWaveGen*>& list) const {
  list.clear();
  for (int i = 0; i < count(); ++i) {
    if (at(i)->enabled) list.append(at(i));
  }
  return true;
}

suWaveGen* suGenSequence::lastEnabled() const {
  for (int i = count() - 1; i >= 0; --i) {
    if (at(i)->enabled) return at(i);
  }
  return nullptr;
}

suWaveGen* suGenSequence::firstEnabledFrom(int index) const {
  for (int i = std::max(index, 0); i < count(); ++i) {
    if (at(i)->enabled) return at(i);
  }
  return nullptr;
}

bool suGenSequence::scaleStartTimes(double factor) {
  for (int i = 0; i < count(); ++i) {
    suWaveGen* gen = at(i);
    // Rounds toward zero: 333 x 1.5 = 499.5 becomes 499, and -333 gives -499. The range is tested
    // while the value is still a double, because casting one that does not fit is undefined.
    const double scaled = std::trunc(gen->timeMs * factor);
    // A factor that gives no time an int32 holds leaves the time as it is.
    if (std::isfinite(scaled) && scaled >= INT32_MIN && scaled <= INT32_MAX) {
      gen->timeMs = static_cast<int32_t>(scaled);
    } else {
      traceLog("E:%s:%d\n", "suGenSequence", __LINE__);
    }
  }
  return true;
}

bool suGenSequence::sortByStart() {
  std::vector<suWaveGen*> gens;
  gens.reserve(count());
  while (count() > 0) gens.push_back(m_gens.take(0));
  // Just the pointers leave the list and return, so current still points at a live generator
  // afterwards.
  std::stable_sort(gens.begin(), gens.end(),
                   [](const suWaveGen* a, const suWaveGen* b) { return a->timeMs < b->timeMs; });
  for (suWaveGen* gen : gens) m_gens.append(gen);
  return true;
}

bool suGenSequence::updateTimes() {
  if (count() == 0) return true;
  at(0)->seqStart = at(0)->time();
  for (int i = 1; i < count(); ++i) {
    suWaveGen* gen = at(i);
    suWaveGen* previous = at(i - 1);
    gen->seqStart = gen->time();
    // Starts of 0, 0.5 and 1.25 s give gaps of 0.5 and 0.75 s, and the last generator gets
    // kLastGap. In a list that is not sorted by start a gap can come out negative.
    previous->seqGap = gen->time() - previous->time();
  }
  at(count() - 1)->seqGap = kLastGap;
  return true;
}

bool suGenSequence::layoutScaled(double factor) {
  qoPtrList<suWaveGen*> enabled;
  enabledInto(enabled);
  const int n = enabled.count();
  if (n == 0) return true;
  enabled.get(0)->scaledStart = enabled.get(0)->timeValue() * factor;
  for (int i = 1; i < n; ++i) {
    suWaveGen* gen = enabled.get(i);
    suWaveGen* previous = enabled.get(i - 1);
    gen->scaledStart = factor * gen->time();
    previous->scaledLength = gen->scaledStart - previous->scaledStart;
  }
  // With factor 2 and starts at 0, 1 and 1.5 s, scaledStart is 0, 2 and 3, and the first two
  // lengths are 2 and 1. The last generator has no successor to measure against, so its loop
  // length is used, and factor is not applied to it here.
  enabled.get(n - 1)->scaledLength = enabled.get(n - 1)->loopLength();
  return true;
}

// Reads what layoutScaled stored, so that has to run first. An n of 0 or less gives 0, and an n
// past the end gives the total.
double suGenSequence::startOf(int n) const {
  double sum = 0.0;
  for (int i = 0; i < n && i < count(); ++i) sum += at(i)->scaledLength;
  return sum;
}

bool suGenSequence::setPitchAll(double hz) {
  for (int i = 0; i < count(); ++i) {
    at(i)->setBaseFrequency(hz);
    at(i)->propagateBaseFrequency();
  }
  return true;
}

bool suGenSequence::activateAll(bool flag) {
  for (int i = 0; i < count(); ++i) at(i)->setDirty(flag);
  return true;
}

bool suGenSequence::anyUsesAmpMod(const suToneTremolo* item) const {
  for (int i = 0; i < count(); ++i) {
    if (at(i)->usesAmpMod(item)) return true;
  }
  return false;
}

bool suGenSequence::dropAmpMod(const suToneTremolo* item) {
  for (int i = 0; i < count(); ++i) at(i)->dropAmpMod(item);
  return true;
}

bool suGenSequence::anyUsesPitchMod(const suToneVibrato* item) const {
  for (int i = 0; i < count(); ++i) {
    if (at(i)->usesPitchMod(item)) return true;
  }
  return false;
}

bool suGenSequence::dropPitchMod(const suToneVibrato* item) {
  for (int i = 0; i < count(); ++i) at(i)->dropPitchMod(item);
  return true;
}

bool suGenSequence::dropWave(const suWaveItem* wave) {
  for (int i = 0; i < count(); ++i) at(i)->dropWave(wave);
  return true;
}

bool suGenSequence::dropRegion(const waveSample* region) {
  for (int i = 0; i < count(); ++i) at(i)->dropRegion(region);
  return true;
}

bool suGenSequence::dropLink(const suFxSet* link) {
  for (int i = 0; i < count(); ++i) at(i)->dropLink(link);
  return true;
}

bool suGenSequence::collect(qoPtrList<void*>& list, int32_t record[4]) {
  bool ok = true;
  for (int i = 0; i < count(); ++i) {
    record[kItemField] = i;
    // record is reused for the next generator, which is why the list receives a copy and not its
    // address.
    if (at(i)->clipped && !appendCopy16(list, record)) ok = false;
  }
  record[kItemField] = -1;
  return ok;
}

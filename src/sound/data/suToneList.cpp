/*
 * Owns an ordered set of PCM tones and passes edits and notifications on to them. Single edits go
 * straight to m_tones, which holds the pointers; the code here adds what spans several tones, such
 * as copying a whole list, sorting, counting and collecting. The broadcasts walk from position 0
 * up and drop the tones' own answers. Passing a tone in gives it away, so a caller checks the
 * answer before using that pointer again.
 */
#include "suToneList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoTrace.h"
#include "suPcmTone.h"
#include "suSoundUiUtil.h"

namespace {
// The tone's index in a collected record.
const int kToneField = 2;

bool suToneNameLess(const suPcmTone* a, const suPcmTone* b) { return a->name < b->name; }
}  // namespace

suToneList::suToneList() : m_tones("suToneList") {}

suToneList::~suToneList() { m_tones.deleteAll(); }

bool suToneList::clear() { return m_tones.deleteAll(); }

suPcmTone* suToneList::replaceAt(int index, suPcmTone* tone) {
  if (!tone) return nullptr;
  if (m_tones.indexOf(tone) >= 0) {
    traceLog("E:%s:%d\n", "suToneList", __LINE__);
    return nullptr;
  }
  // An empty position has nothing to hand back. The tone was already given away by the caller, so
  // it is freed here and the pointer is dead after this null.
  if (!m_tones.at(index)) {
    delete tone;
    return nullptr;
  }
  return m_tones.swapAt(index, tone);
}

bool suToneList::copyFrom(const suToneList& other, const suToneGroupRefs* dstGroups,
                          const suToneGroupRefs* srcGroups) {
  // Emptying first would leave nothing to copy.
  if (&other == this) return true;
  clear();
  bool ok = true;
  for (int i = 0; i < other.count(); ++i) {
    suTone* copy = other.at(i)->clone(dstGroups, srcGroups);
    // clone answers the base type, so the kind is checked before the static_cast below. A copy of
    // another kind is freed and nulled, and then takes the same failure path as a failed clone.
    if (copy && copy->kind != suTone::kPcm) {
      delete copy;
      copy = nullptr;
    }
    // A failed copy leaves no gap: when the second of three tones fails, the third lands at
    // position 1.
    if (!copy || !m_tones.append(static_cast<suPcmTone*>(copy))) {
      traceLog("E:%s:%d\n", "suToneList", __LINE__);
      ok = false;
    }
  }
  return ok;
}

bool suToneList::refreshAll() {
  for (int i = 0; i < count(); ++i) at(i)->refresh();
  return true;
}

suPcmTone* suToneList::append(suPcmTone* tone) { return insertAt(count(), tone); }

suPcmTone* suToneList::insertAt(int index, suPcmTone* tone) { return m_tones.insertAt(index, tone); }

suPcmTone* suToneList::at(int index) const { return m_tones.at(index); }

int suToneList::indexOf(const suPcmTone* tone) const { return m_tones.indexOf(tone); }

int suToneList::indexByName(const qoStr& name) const {
  for (int i = 0; i < count(); ++i) {
    if (at(i)->name == name) return i;
  }
  return -1;
}

bool suToneList::remove(suPcmTone* tone) { return deleteAt(indexOf(tone)); }

bool suToneList::deleteAt(int index) { return m_tones.deleteAt(index); }

bool suToneList::sortByName() {
  // The sort works on borrowed pointers in a separate vector, so running out of memory while
  // filling it leaves the list untouched.
  std::vector<suPcmTone*> order;
  try {
    for (int i = 0; i < count(); ++i) order.push_back(at(i));
  } catch (const std::bad_alloc&) {
    traceLog("E:%s:%d\n", "suToneList", __LINE__);
    return false;
  }
  std::stable_sort(order.begin(), order.end(), suToneNameLess);
  // Mid-loop a tone can stand twice: B, A becomes A, A and then A, B. The replaced pointers are
  // ignored because order still holds them, and the loop must run to its end.
  for (int i = 0; i < count(); ++i) m_tones.swapAt(i, order[static_cast<size_t>(i)]);
  return true;
}

bool suToneList::finishAll() {
  for (int i = 0; i < count(); ++i) at(i)->finish();
  return true;
}

bool suToneList::setPitchAll(double hz) {
  for (int i = 0; i < count(); ++i) at(i)->setPitch(hz);
  return true;
}

bool suToneList::scalePitchAll(double factor) {
  for (int i = 0; i < count(); ++i) at(i)->scalePitch(factor);
  return true;
}

bool suToneList::groupChangedAll(const suToneGroup* group) {
  for (int i = 0; i < count(); ++i) at(i)->groupChanged(group);
  return true;
}

bool suToneList::dropGroupAll(const suToneGroup* group) {
  for (int i = 0; i < count(); ++i) at(i)->dropGroup(group);
  return true;
}

int suToneList::countInGroup(const suToneGroup* group) const {
  int n = 0;
  for (int i = 0; i < count(); ++i) {
    if (at(i)->toneGroup == group) ++n;
  }
  return n;
}

bool suToneList::waveChangedAll(const suWaveItem* wave) {
  for (int i = 0; i < count(); ++i) at(i)->waveChanged(wave);
  return false;
}

bool suToneList::dropWaveAll(const suWaveItem* wave) {
  for (int i = 0; i < count(); ++i) at(i)->dropWave(wave);
  return true;
}

bool suToneList::collect(qoPtrList<void*>& list, int32_t record[4]) {
  bool ok = true;
  for (int i = 0; i < count(); ++i) {
    record[kToneField] = i;
    suPcmTone* tone = at(i);
    // A failure is only remembered, so the later tones are still collected.
    if (tone->collect && !appendCopy16(list, record)) ok = false;
    if (!tone->collectClipped(list, record)) ok = false;
  }
  record[kToneField] = -1;
  return ok;
}

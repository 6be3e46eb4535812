/*
 * Keeps the partial groups of a generator in order and spreads each operation over them, sending
 * it first to a group's placed partials and then to its band set. The list owns its groups:
 * clearing, removing or destroying it deletes them, so pointers obtained earlier must not be used
 * afterwards. Disabled groups are skipped when modulators are collected, bands generated or
 * enabled partials looked for, while reference checks, drops, remapping and frequency changes
 * reach them too. Frequency changes test their argument before touching the first group.
 */
#include "suPartialGroupList.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "qoChoiceList.h"
#include "qoTrace.h"
#include "suNumberedName.h"
#include "suPartialGroup.h"

namespace {
bool suPartialGroupNameLess(const suPartialGroup* a, const suPartialGroup* b) { return a->name < b->name; }
}  // namespace

suPartialGroupList::suPartialGroupList() : m_items("suPartialGroupList") {}

suPartialGroupList::~suPartialGroupList() { m_items.deleteAll(); }

bool suPartialGroupList::clear() { return m_items.deleteAll(); }

bool suPartialGroupList::copyFrom(const suPartialGroupList& other) { return m_items.copyFrom(other.m_items); }

suPartialGroup* suPartialGroupList::insertAt(int index, suPartialGroup* group) {
  return m_items.insertAt(index, group);
}

suPartialGroup* suPartialGroupList::append(suPartialGroup* group) { return m_items.append(group); }

suPartialGroup* suPartialGroupList::newGroup() {
  suPartialGroup* group = new (std::nothrow) suPartialGroup();
  if (!group) {
    traceLog("E:%s:%d\n", "suPartialGroupList", __LINE__);
    return nullptr;
  }
  // Named before it is appended; otherwise the new group's own empty name would be among those
  // uniqueName collects.
  group->name = uniqueName();
  return m_items.append(group);
}

suPartialGroup* suPartialGroupList::at(int index) const { return m_items.at(index); }

int suPartialGroupList::indexOf(const suPartialGroup* group) const { return m_items.indexOf(group); }

bool suPartialGroupList::removeAt(int index) { return m_items.deleteAt(index); }

bool suPartialGroupList::remove(suPartialGroup* group) { return m_items.deleteItem(group); }

bool suPartialGroupList::sortByName() {
  // The order is worked out on a separate array of pointers, so running out of memory while
  // filling it leaves the list as it was.
  std::vector<suPartialGroup*> order;
  try {
    for (int i = 0; i < count(); ++i) order.push_back(m_items.at(i));
  } catch (const std::bad_alloc&) {
    traceLog("E:%s:%d\n", "suPartialGroupList", __LINE__);
    return false;
  }
  // A stable sort keeps groups of equal name in their present order, so sorting again does not
  // shuffle them.
  std::stable_sort(order.begin(), order.end(), suPartialGroupNameLess);
  for (int i = 0; i < count(); ++i) m_items.swapAt(i, order[static_cast<size_t>(i)]);
  return true;
}

qoStr suPartialGroupList::uniqueName() const {
  suNumberedName rule("");
  // The rule must have been given all present names before next is asked for a new one.
  for (int i = 0; i < count(); ++i) rule.add(m_items.at(i)->name);
  return rule.next();
}

bool suPartialGroupList::fillChoices(qoChoiceList& sink) const {
  sink.clear();
  sink.add("OFF", "0", 0);
  // Values are the index plus 1, because 0 is taken by OFF: the group at index 0 gets "1", the one
  // at index 2 gets "3".
  for (int i = 0; i < count(); ++i) sink.add(m_items.at(i)->name, qoStr(i + 1), 0);
  return true;
}

bool suPartialGroupList::refillCopyTables(const suPartialRandomiser* randomiser) {
  // A randomiser has one owner: the first that answers is the only one.
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    // The band set is asked only when the placed partials do not hold the randomiser.
    if (g->partials.refillCopyTableOf(randomiser) || g->bands.refillCopyTable(randomiser)) return true;
  }
  return false;
}

bool suPartialGroupList::refillNoteTables(const suPartialRandomiser* randomiser) {
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    if (g->partials.refillNoteTableOf(randomiser) || g->bands.refillNoteTable(randomiser)) return true;
  }
  return false;
}

bool suPartialGroupList::anyEnabledPartial() const {
  for (int i = 0; i < count(); ++i) {
    const suPartialGroup* g = m_items.at(i);
    // A disabled group silences its partials whatever their own flags say. In an enabled group one
    // enabled partial is enough, placed or generated.
    if (!g->enabled) continue;
    if (g->partials.anyEnabled()) return true;
    for (int k = 0; k < g->bands.partialCount(); ++k) {
      if (g->bands.partialAt(k)->enabled) return true;
    }
  }
  return false;
}

bool suPartialGroupList::remapAll(const suPartialGroupList& source, const suTremoloList* dstTremolos,
                                  const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                                  const suVibratoList* srcVibratos) {
  // Pairs groups by position and stops at the shorter list: with 3 groups here and 2 in the
  // source, the third keeps its references.
  for (int i = 0; i < count() && i < source.count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    const suPartialGroup* s = source.at(i);
    g->partials.remapReferencesAll(s->partials, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
    g->bands.remapReferences(s->bands, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  }
  return true;
}

bool suPartialGroupList::usesAmpMod(const suToneTremolo* setting) const {
  // A null setting would match every partial without a reference.
  if (!setting) return false;
  for (int i = 0; i < count(); ++i) {
    const suPartialGroup* g = m_items.at(i);
    // The enabled flag is not looked at: a disabled group still holds its pointers, and they would
    // dangle if the setting were deleted as unused.
    if (g->partials.hasAmpRef(setting) || g->bands.usesAmpMod(setting)) return true;
  }
  return false;
}

bool suPartialGroupList::dropAmpMod(const suToneTremolo* setting) {
  // Null means there is nothing to drop, which counts as success.
  if (!setting) return true;
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    g->partials.dropAmpRef(setting);
    g->bands.dropAmpMod(setting);
  }
  return true;
}

bool suPartialGroupList::collectAmpMods(qoPtrList<suToneTremolo*>& used) const {
  bool ok = true;
  for (int i = 0; i < count(); ++i) {
    const suPartialGroup* g = m_items.at(i);
    if (!g->enabled) continue;
    // The call stands before && ok so that a failure in one group does not stop the rest from
    // being collected; ok only remembers that something failed.
    ok = g->partials.collectAmpRefs(used) && ok;
    ok = g->bands.collectAmpMods(used) && ok;
  }
  return ok;
}

bool suPartialGroupList::usesPitchMod(const suToneVibrato* setting) const {
  if (!setting) return false;
  for (int i = 0; i < count(); ++i) {
    const suPartialGroup* g = m_items.at(i);
    if (g->partials.hasPitchRef(setting) || g->bands.usesPitchMod(setting)) return true;
  }
  return false;
}

bool suPartialGroupList::dropPitchMod(const suToneVibrato* setting) {
  if (!setting) return true;
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    g->partials.dropPitchRef(setting);
    g->bands.dropPitchMod(setting);
  }
  return true;
}

bool suPartialGroupList::collectPitchMods(qoPtrList<suToneVibrato*>& used) const {
  bool ok = true;
  for (int i = 0; i < count(); ++i) {
    const suPartialGroup* g = m_items.at(i);
    if (!g->enabled) continue;
    ok = g->partials.collectPitchRefs(used) && ok;
    ok = g->bands.collectPitchMods(used) && ok;
  }
  return ok;
}

bool suPartialGroupList::sortBands() {
  for (int i = 0; i < count(); ++i) m_items.at(i)->bands.sort();
  return true;
}

bool suPartialGroupList::generateBands(double frequency) {
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    // A disabled group is passed over, so its band set keeps whatever it held before.
    if (g->enabled) g->bands.generate(frequency);
  }
  return true;
}

bool suPartialGroupList::evaluateBands() {
  bool any = false;
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    // A group without bands is not evaluated and cannot make the answer true. The loop does not
    // stop at the first true, since each remaining group still needs its evaluation.
    if (g->bands.count() > 0 && g->bands.evaluate()) any = true;
  }
  return any;
}

// Retunes by the pair a and b, b being the divisor. The test is written as !(b > 0.0) so that NaN
// is refused along with zero and negative values; isfinite then refuses infinity.
bool suPartialGroupList::scaleFrequencies(double a, double b) {
  // A divisor of zero would make every frequency infinite (or NaN).
  if (!(b > 0.0) || !std::isfinite(b)) {
    traceLog("E:%s:%d\n", "suPartialGroupList", __LINE__);
    return false;
  }
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    g->partials.retune(a, b);
    g->bands.scaleFrequencies(a, b);
  }
  return true;
}

bool suPartialGroupList::scalePitch(double factor) {
  // Multiplying by NaN or infinity would wipe out the stored frequencies, and no later factor
  // could bring them back.
  if (!std::isfinite(factor)) {
    traceLog("E:%s:%d\n", "suPartialGroupList", __LINE__);
    return false;
  }
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    g->partials.scaleFrequencies(factor);
    g->bands.multiplyFrequencies(factor);
  }
  return true;
}

bool suPartialGroupList::shiftFrequencies(double hz) {
  // Likewise for a sum: once NaN or infinity has been added, subtracting the same amount does not
  // restore the frequency.
  if (!std::isfinite(hz)) {
    traceLog("E:%s:%d\n", "suPartialGroupList", __LINE__);
    return false;
  }
  for (int i = 0; i < count(); ++i) {
    suPartialGroup* g = m_items.at(i);
    g->partials.shiftFrequencies(hz);
    g->bands.addToFrequencies(hz);
  }
  return true;
}

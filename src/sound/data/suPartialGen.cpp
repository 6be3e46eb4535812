/*
 * Extends suWaveGen with a list of partial groups and keeps both halves in step: copying,
 * remapping and the modulator calls go to the base class first and then to groups. Band and pitch
 * operations are passed straight to the list, with baseFrequency as the fundamental for generated
 * bands. addGroup and an evaluateBands that reports a result call setDirty; sortBands,
 * generateBands and scaleGroupsPitch do not.
 */
#include "suPartialGen.h"

#include <new>

#include "qoTrace.h"
#include "suPartialGroup.h"

suPartialGen::suPartialGen() : randomPhase(1), selection1(0), selection2(0), m_groupValue(0.0) {
  // kind is a member of the base class, so it cannot stand in the initialiser list and is set once
  // the base has been built.
  kind = kSpectrum;
}

suPartialGen::~suPartialGen() {}

bool suPartialGen::copyFrom(const suWaveGen& other) {
  if (&other == this) return true;
  bool ok = suWaveGen::copyFrom(other);
  // A source of another generator class has no groups to give: its base part is copied and this
  // generator's groups, selections and group value stay as they were.
  const suPartialGen* o = dynamic_cast<const suPartialGen*>(&other);
  if (!o) return ok;
  if (!groups.copyFrom(o->groups)) {
    traceLog("E:%s:%d\n", "suPartialGen", __LINE__);
    ok = false;
  }
  m_groupValue = o->m_groupValue;
  randomPhase = o->randomPhase;
  selection1 = o->selection1;
  selection2 = o->selection2;
  return ok;
}

suWaveGen* suPartialGen::clone() const {
  suPartialGen* copy = new (std::nothrow) suPartialGen();
  if (!copy) {
    traceLog("E:%s:%d\n", "suPartialGen", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suPartialGen::remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                                    const suTremoloList* srcTremolos,
                                    const suVibratoList* dstVibratos,
                                    const suVibratoList* srcVibratos) {
  suWaveGen::remapReferences(source, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  const suPartialGen* s = dynamic_cast<const suPartialGen*>(&source);
  // Groups are matched by index, so this expects groups to be in the same order as the source's,
  // as they are right after a copy.
  if (s) groups.remapAll(s->groups, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  return true;
}

bool suPartialGen::addGroup() {
  clearSource();
  if (!groups.newGroup()) {
    traceLog("E:%s:%d\n", "suPartialGen", __LINE__);
    return false;
  }
  // Run after newGroup so that the list handed to propagateTo already includes the new group.
  propagateBaseFrequency();
  setDirty(1);
  return true;
}

suPartial* suPartialGen::addPartialFrom(int groupIndex, const suPartialDesc& desc) {
  return addPartialTo(groups, groupIndex, desc, false);
}

suPartialGroupList* suPartialGen::groupList() { return &groups; }

suPartialGroup* suPartialGen::group(int index) { return groups.at(index); }

bool suPartialGen::usesAmpMod(const suToneTremolo* setting) const {
  return suWaveGen::usesAmpMod(setting) || groups.usesAmpMod(setting);
}

bool suPartialGen::dropAmpMod(const suToneTremolo* setting) {
  suWaveGen::dropAmpMod(setting);
  return groups.dropAmpMod(setting);
}

bool suPartialGen::collectAmpMods(qoPtrList<suToneTremolo*>& used) const {
  // A disabled generator adds nothing to the used list, and that is no failure. usesAmpMod has no
  // such test, so a setting can be in use here and still be absent from the collected list.
  if (!enabled) return true;
  bool ok = suWaveGen::collectAmpMods(used);
  return groups.collectAmpMods(used) && ok;
}

bool suPartialGen::usesPitchMod(const suToneVibrato* setting) const {
  return suWaveGen::usesPitchMod(setting) || groups.usesPitchMod(setting);
}

bool suPartialGen::dropPitchMod(const suToneVibrato* setting) {
  suWaveGen::dropPitchMod(setting);
  return groups.dropPitchMod(setting);
}

bool suPartialGen::collectPitchMods(qoPtrList<suToneVibrato*>& used) const {
  if (!enabled) return true;
  bool ok = suWaveGen::collectPitchMods(used);
  return groups.collectPitchMods(used) && ok;
}

bool suPartialGen::sortBands() { return groups.sortBands(); }

bool suPartialGen::generateBands() { return groups.generateBands(baseFrequency); }

bool suPartialGen::evaluateBands() {
  // Dirty is set only when some group's evaluation reports true; the return value is true either
  // way and does not tell the caller which happened.
  if (groups.evaluateBands()) setDirty(1);
  return true;
}

bool suPartialGen::setGroupValue(double value) {
  m_groupValue = value;
  return true;
}

double suPartialGen::groupValue() const { return m_groupValue; }

int suPartialGen::editorKind() const { return 4; }

bool suPartialGen::propagateBaseFrequency() { return propagateTo(groups, baseFrequency); }

double suPartialGen::groupStretchBase(int index) const { return stretchOf(groups, index, false); }

double suPartialGen::groupStretchExponent(int index) const {
  return stretchOf(groups, index, true);
}

bool suPartialGen::scaleGroupsPitch(double factor) { return groups.scalePitch(factor); }

bool suPartialGen::refillCopyTables(const suPartialRandomiser* randomiser) {
  return groups.refillCopyTables(randomiser);
}

bool suPartialGen::refillNoteTables(const suPartialRandomiser* randomiser) {
  return groups.refillNoteTables(randomiser);
}

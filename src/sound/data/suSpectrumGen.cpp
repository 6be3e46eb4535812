/*
 * Extends a wave generator with a list of partial groups and keeps the two in step. Copying,
 * remapping and the tremolo and vibrato operations run the base class part first and then the
 * matching operation on the groups. Band, pitch and table operations go to the group list alone.
 * The groups work from this generator's base frequency, which propagateBaseFrequency hands down to
 * them.
 */
#include "suSpectrumGen.h"

#include <new>

#include "qoTrace.h"
#include "suPartialGroup.h"

suSpectrumGen::suSpectrumGen() : randomPhase(1), selection1(0), selection2(0), m_groupValue(0.0) {
  // Set in the body, after the base constructor has run, so it replaces whatever kind that left.
  kind = kSpectrum;
}

suSpectrumGen::~suSpectrumGen() {}

bool suSpectrumGen::copyFrom(const suWaveGen& other) {
  if (&other == this) return true;
  bool ok = suWaveGen::copyFrom(other);
  const suSpectrumGen* o = dynamic_cast<const suSpectrumGen*>(&other);
  // Another class of generator has no groups to give: the base part is copied and the members
  // below keep their values.
  if (!o) return ok;
  if (!groups.copyFrom(o->groups)) {
    traceLog("E:%s:%d\n", "suSpectrumGen", __LINE__);
    ok = false;
  }
  m_groupValue = o->m_groupValue;
  randomPhase = o->randomPhase;
  selection1 = o->selection1;
  selection2 = o->selection2;
  return ok;
}

suWaveGen* suSpectrumGen::clone() const {
  suSpectrumGen* copy = new (std::nothrow) suSpectrumGen();
  if (!copy) {
    traceLog("E:%s:%d\n", "suSpectrumGen", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suSpectrumGen::remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                                    const suTremoloList* srcTremolos,
                                    const suVibratoList* dstVibratos,
                                    const suVibratoList* srcVibratos) {
  suWaveGen::remapReferences(source, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  const suSpectrumGen* s = dynamic_cast<const suSpectrumGen*>(&source);
  // The groups are remapped against the source's own groups, so with a source of another class
  // only the base part is remapped.
  if (s) groups.remapAll(s->groups, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  return true;
}

bool suSpectrumGen::addGroup() {
  clearSource();
  if (!groups.newGroup()) {
    traceLog("E:%s:%d\n", "suSpectrumGen", __LINE__);
    return false;
  }
  // Runs after newGroup so that the added group receives the generator's base frequency too.
  propagateBaseFrequency();
  setDirty(1);
  return true;
}

suPartial* suSpectrumGen::addPartialFrom(int groupIndex, const suPartialDesc& desc) {
  return addPartialTo(groups, groupIndex, desc, false);
}

suPartialGroupList* suSpectrumGen::groupList() { return &groups; }

suPartialGroup* suSpectrumGen::group(int index) { return groups.at(index); }

bool suSpectrumGen::usesAmpMod(const suToneTremolo* setting) const {
  return suWaveGen::usesAmpMod(setting) || groups.usesAmpMod(setting);
}

bool suSpectrumGen::dropAmpMod(const suToneTremolo* setting) {
  suWaveGen::dropAmpMod(setting);
  return groups.dropAmpMod(setting);
}

bool suSpectrumGen::collectAmpMods(qoPtrList<suToneTremolo*>& used) const {
  // A disabled generator contributes nothing, so a tremolo used only here is missing from used;
  // usesAmpMod makes no such test of its own.
  if (!enabled) return true;
  bool ok = suWaveGen::collectAmpMods(used);
  // The groups are called before ok is tested, so they are collected even when the base part
  // failed.
  return groups.collectAmpMods(used) && ok;
}

bool suSpectrumGen::usesPitchMod(const suToneVibrato* setting) const {
  return suWaveGen::usesPitchMod(setting) || groups.usesPitchMod(setting);
}

bool suSpectrumGen::dropPitchMod(const suToneVibrato* setting) {
  suWaveGen::dropPitchMod(setting);
  return groups.dropPitchMod(setting);
}

bool suSpectrumGen::collectPitchMods(qoPtrList<suToneVibrato*>& used) const {
  if (!enabled) return true;
  bool ok = suWaveGen::collectPitchMods(used);
  return groups.collectPitchMods(used) && ok;
}

bool suSpectrumGen::sortBands() { return groups.sortBands(); }

bool suSpectrumGen::generateBands() { return groups.generateBands(baseFrequency); }

bool suSpectrumGen::evaluateBands() {
  // The generator becomes dirty only when the groups answer true; the caller gets true either way.
  if (groups.evaluateBands()) setDirty(1);
  return true;
}

bool suSpectrumGen::setGroupValue(double value) {
  m_groupValue = value;
  return true;
}

double suSpectrumGen::groupValue() const { return m_groupValue; }

int suSpectrumGen::editorKind() const { return 4; }

bool suSpectrumGen::propagateBaseFrequency() { return propagateTo(groups, baseFrequency); }

double suSpectrumGen::groupStretchBase(int index) const { return stretchOf(groups, index, false); }

double suSpectrumGen::groupStretchExponent(int index) const {
  return stretchOf(groups, index, true);
}

bool suSpectrumGen::scaleGroupsPitch(double factor) { return groups.scalePitch(factor); }

bool suSpectrumGen::refillCopyTables(const suPartialRandomiser* randomiser) {
  return groups.refillCopyTables(randomiser);
}

bool suSpectrumGen::refillNoteTables(const suPartialRandomiser* randomiser) {
  return groups.refillNoteTables(randomiser);
}

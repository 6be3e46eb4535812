/*
 * Holds the settings of a filtered noise source and passes most calls on: partials and bands to
 * groups, the chosen wave and its region to m_wave, common state to suWaveGen. Calls that both
 * parts care about, such as copying or collecting tremolos, run the base first and then the
 * groups. referenceWave and region answer the bare choice, while effectiveWave and effectiveRegion
 * fall back to the workstation's first wave. A changed reference wave or changed bands mark the
 * generator with setDirty(1).
 */
#include "suNoiseGen.h"

#include <new>

#include "qoTrace.h"
#include "suPartialGroup.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWsServices.h"

suNoiseGen::suNoiseGen()
    : keepAttack(0), selection1(0), m_groupValue(0.0) {
  kind = kNoise;
  // The edges of the noise band: kind 3 and 4 filters, off until chosen.
  filterNode1.setKind(3);
  filterNode1.setFrequency(1760.0);
  filterNode1.enabled = 0;
  filterNode2.setKind(4);
  filterNode2.setFrequency(2640.0);
  filterNode2.enabled = 0;
}

suNoiseGen::~suNoiseGen() {}

bool suNoiseGen::clearSource() {
  suWaveGen::clearSource();
  m_wave.clear();
  return true;
}

// A source of another generator type gives only its base part, and the noise fields here keep
// their values. A part that fails does not stop the rest; the failure is remembered in ok.
bool suNoiseGen::copyFrom(const suWaveGen& other) {
  if (&other == this) return true;
  bool ok = suWaveGen::copyFrom(other);
  const suNoiseGen* o = dynamic_cast<const suNoiseGen*>(&other);
  if (!o) return ok;
  if (!groups.copyFrom(o->groups)) {
    traceLog("E:%s:%d\n", "suNoiseGen", __LINE__);
    ok = false;
  }
  m_groupValue = o->m_groupValue;
  keepAttack = o->keepAttack;
  selection1 = o->selection1;
  // The call stands left of && so that the filter is copied even when an earlier part failed.
  ok = filterNode1.copyFrom(o->filterNode1) && ok;
  ok = filterNode2.copyFrom(o->filterNode2) && ok;
  m_wave = o->m_wave;
  return ok;
}

suWaveGen* suNoiseGen::clone() const {
  suNoiseGen* copy = new (std::nothrow) suNoiseGen();
  if (!copy) {
    traceLog("E:%s:%d\n", "suNoiseGen", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suNoiseGen::remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                                 const suTremoloList* srcTremolos,
                                 const suVibratoList* dstVibratos,
                                 const suVibratoList* srcVibratos) {
  suWaveGen::remapReferences(source, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  const suNoiseGen* s = dynamic_cast<const suNoiseGen*>(&source);
  // Only another noise generator has groups to match these against; for any other source just the
  // base references are remapped.
  if (s) groups.remapAll(s->groups, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  return true;
}

bool suNoiseGen::addGroup() {
  // Only the rendered frames go: clearSource would also forget the noise
  // wave the user chose.
  suWaveGen::clearSource();
  if (!groups.newGroup()) {
    traceLog("E:%s:%d\n", "suNoiseGen", __LINE__);
    return false;
  }
  return true;
}

suPartial* suNoiseGen::addPartialFrom(int groupIndex, const suPartialDesc& desc) {
  return addPartialTo(groups, groupIndex, desc, true);
}

suPartialGroupList* suNoiseGen::groupList() { return &groups; }

suPartialGroup* suNoiseGen::group(int index) { return groups.at(index); }

bool suNoiseGen::usesAmpMod(const suToneTremolo* setting) const {
  return suWaveGen::usesAmpMod(setting) || groups.usesAmpMod(setting);
}

bool suNoiseGen::dropAmpMod(const suToneTremolo* setting) {
  suWaveGen::dropAmpMod(setting);
  return groups.dropAmpMod(setting);
}

bool suNoiseGen::collectAmpMods(qoPtrList<suToneTremolo*>& used) const {
  // A disabled generator adds no tremolos, and that counts as success.
  if (!enabled) return true;
  bool ok = suWaveGen::collectAmpMods(used);
  return groups.collectAmpMods(used) && ok;
}

bool suNoiseGen::waveChanged(const suWaveItem* wave) {
  if (m_wave.is(wave)) setDirty(1);
  return true;
}

bool suNoiseGen::dropWave(const suWaveItem* wave) { return m_wave.drop(wave); }

bool suNoiseGen::validateWave(const suWaveList* waves) {
  m_wave.validate(waves);
  return true;
}

bool suNoiseGen::setReferenceWave(suWaveItem* wave) {
  m_wave.setWave(wave);
  return true;
}

suWaveItem* suNoiseGen::referenceWave() const { return m_wave.wave; }

suWaveItem* suNoiseGen::effectiveWave() const {
  if (m_wave.wave) return m_wave.wave;
  // The list is looked up at each call, so the answer follows the current workstation; without a
  // list it is null.
  const suWaveList* waves = suWsServices::currentWaveList();
  return waves ? waves->at(0) : nullptr;
}

bool suNoiseGen::collectWaves(qoPtrList<suWaveItem*>& collection, suWaveItem* defaultWave) {
  suWaveItem* wave = m_wave.wave ? m_wave.wave : defaultWave;
  if (!wave) return false;
  for (int i = 0; i < collection.count(); ++i)
    if (collection.get(i) == wave) return false;
  // append answers the list and not a success flag, so the count tells whether the wave went in: 3
  // before and still 3 after means it did not.
  const int before = collection.count();
  return collection.append(wave).count() != before;
}

bool suNoiseGen::setRegion(waveSample* mark) {
  m_wave.region = mark;
  return true;
}

waveSample* suNoiseGen::region() const { return m_wave.region; }

// Null stands for a disabled filter, so a caller needs no separate look at enabled.
suPartial* suNoiseGen::enabledFilterNode1() { return filterNode1.enabled ? &filterNode1 : nullptr; }

suPartial* suNoiseGen::enabledFilterNode2() { return filterNode2.enabled ? &filterNode2 : nullptr; }

bool suNoiseGen::sortBands() { return groups.sortBands(); }

bool suNoiseGen::generateBands() { return groups.generateBands(baseFrequency); }

bool suNoiseGen::evaluateBands() {
  // The groups' answer decides only whether the generator is marked dirty; the caller gets true
  // either way.
  if (groups.evaluateBands()) setDirty(1);
  return true;
}

bool suNoiseGen::setGroupValue(double value) {
  m_groupValue = value;
  return true;
}

double suNoiseGen::groupValue() const { return m_groupValue; }

int suNoiseGen::editorKind() const { return 7; }

bool suNoiseGen::propagateBaseFrequency() { return propagateTo(groups, baseFrequency); }

// The last argument of stretchOf picks the value: false for the base, true for the exponent.
double suNoiseGen::groupStretchBase(int index) const { return stretchOf(groups, index, false); }

double suNoiseGen::groupStretchExponent(int index) const { return stretchOf(groups, index, true); }

bool suNoiseGen::scaleGroupsPitch(double factor) { return groups.scalePitch(factor); }

bool suNoiseGen::refillCopyTables(const suPartialRandomiser* randomiser) {
  return groups.refillCopyTables(randomiser);
}

bool suNoiseGen::refillNoteTables(const suPartialRandomiser* randomiser) {
  return groups.refillNoteTables(randomiser);
}

waveSample* suNoiseGen::effectiveRegion() const {
  // With a reference wave an unset region is answered as null; the mark lookup below serves the
  // fallback wave only.
  if (m_wave.wave) return m_wave.region;
  const suWaveItem* wave = effectiveWave();
  return wave ? wave->data.markAt(1) : nullptr;
}

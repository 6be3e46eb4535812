/*
 * Keeps the settings and the sample source of a sound generator and works out its pitch, gain,
 * times and loop figures from them. The wave, group and band operations give neutral answers here
 * (true, null, 0 or 1.0), while the region methods build on whatever referenceWave, region and
 * setRegion answer. The tremolo, vibrato and link pointers are borrowed: nothing here deletes
 * their targets, so the drop and validate methods clear them when a target goes. After the source
 * has been filled, finishRender levels it and then sets the clipped flag from the result.
 */
#include "suWaveGen.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suFxEntryList.h"
#include "suFxSet.h"
#include "suPartialDesc.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suRounding.h"
#include "suSettingRef.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suWaveItem.h"
#include "waveSample.h"

suWaveGen::suWaveGen()
    : kind(0),
      timeMs(0),
      transpose(0),
      fineTune(0),
      gain(0),
      enabled(1),
      normalise(1),
      timeMode(1),
      baseFrequency(440.0),
      level(1.0),
      ampModRef(nullptr),
      pitchModRef(nullptr),
      seqStart(0.0),
      seqGap(0.0),
      scaledStart(0.0),
      scaledLength(0.0),
      dirty(0),
      auxFlag(0),
      clipped(0),
      m_link(nullptr) {}

suWaveGen::~suWaveGen() {}

bool suWaveGen::setDirty(uint8_t flag) {
  dirty = flag;
  return true;
}

bool suWaveGen::clearSource() {
  source.zero();
  return true;
}

bool suWaveGen::copyFrom(const suWaveGen& other) {
  // Clearing first would leave nothing to copy.
  if (&other == this) return true;
  clearSource();
  bool ok = source.copyAll(other.source);
  timeMs = other.timeMs;
  transpose = other.transpose;
  fineTune = other.fineTune;
  level = other.level;
  gain = other.gain;
  enabled = other.enabled;
  normalise = other.normalise;
  timeMode = other.timeMode;
  baseFrequency = other.baseFrequency;
  // The three pointers are taken over as they are, so both generators refer to the same objects
  // afterwards. A copy that belongs to other tremolo and vibrato lists needs remapReferences next.
  ampModRef = other.ampModRef;
  pitchModRef = other.pitchModRef;
  m_link = other.m_link;
  seqStart = other.seqStart;
  seqGap = other.seqGap;
  scaledStart = other.scaledStart;
  scaledLength = other.scaledLength;
  ok = source.copyAll(other.source) && ok;
  series.copyFrom(other.series);
  auxFlag = other.auxFlag;
  clipped = other.clipped;
  // A failed source copy does not hold back the settings: they have been taken over by now, and
  // the failure shows in the log and the result.
  if (!ok) traceLog("E:%s:%d\n", "suWaveGen", __LINE__);
  return ok;
}

// There is no copy to give at this level, so a caller has to be ready for null.
suWaveGen* suWaveGen::clone() const { return nullptr; }

// Reads the references from source, not from this object, and looks each one up through the pair
// of lists. The link is not touched.
bool suWaveGen::remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                                const suTremoloList* srcTremolos,
                                const suVibratoList* dstVibratos,
                                const suVibratoList* srcVibratos) {
  ampModRef = suRemapRef(source.ampModRef, dstTremolos, srcTremolos);
  pitchModRef = suRemapRef(source.pitchModRef, dstVibratos, srcVibratos);
  return true;
}

bool suWaveGen::addGroup() { return true; }

suPartial* suWaveGen::addPartialFrom(int, const suPartialDesc&) { return nullptr; }

// The limit is five octaves either way: pitchRatio counts one step as 100 of the fine tune's, and
// 60 x 100 / 1200 = 5.
bool suWaveGen::setTranspose(int n) {
  transpose = std::clamp(n, -60, 60);
  return true;
}

bool suWaveGen::setFineTune(int n) {
  fineTune = std::clamp(n, -100, 100);
  return true;
}

bool suWaveGen::answerFalse() const { return false; }

suPartialGroupList* suWaveGen::groupList() { return nullptr; }

suPartialGroup* suWaveGen::group(int) { return nullptr; }

// The null test matters: without it, asking for null would match a generator that has no tremolo.
bool suWaveGen::usesAmpMod(const suToneTremolo* setting) const {
  return setting && setting == ampModRef;
}

bool suWaveGen::dropAmpMod(const suToneTremolo* setting) {
  if (ampModRef == setting) ampModRef = nullptr;
  return true;
}

// A disabled generator reports nothing, so a setting used by it alone does not count as used.
bool suWaveGen::collectAmpMods(qoPtrList<suToneTremolo*>& used) const {
  if (!enabled) return true;
  return suAppendOnce(ampModRef, used);
}

bool suWaveGen::usesPitchMod(const suToneVibrato* setting) const {
  return setting && setting == pitchModRef;
}

bool suWaveGen::dropPitchMod(const suToneVibrato* setting) {
  if (pitchModRef == setting) pitchModRef = nullptr;
  return true;
}

bool suWaveGen::collectPitchMods(qoPtrList<suToneVibrato*>& used) const {
  if (!enabled) return true;
  return suAppendOnce(pitchModRef, used);
}

bool suWaveGen::waveChanged(const suWaveItem*) { return true; }

bool suWaveGen::dropWave(const suWaveItem*) { return true; }

bool suWaveGen::validateWave(const suWaveList*) { return true; }

bool suWaveGen::setReferenceWave(suWaveItem*) { return true; }

suWaveItem* suWaveGen::referenceWave() const { return nullptr; }

suWaveItem* suWaveGen::effectiveWave() const { return nullptr; }

bool suWaveGen::collectWaves(qoPtrList<suWaveItem*>&, suWaveItem*) { return true; }

// Without a reference wave the name is empty. With a wave but no region, regionKey gives 0,
// markAt(0) gives null, and the text for the whole wave is used.
bool suWaveGen::regionName(qoStr& out) const {
  const suWaveItem* wave = referenceWave();
  if (!wave) {
    out = qoStr();
    return true;
  }
  const waveSample* mark = wave->data.markAt(regionKey());
  out = mark ? mark->name : qoStr("波形全体");
  return true;
}

bool suWaveGen::dropRegion(const waveSample* mark) {
  if (mark && region() == mark) setRegion(nullptr);
  return true;
}

bool suWaveGen::setRegion(waveSample*) { return true; }

waveSample* suWaveGen::region() const { return nullptr; }

// Marks count from 1, so 0 stands for no wave, no region, or a mark the wave does not hold.
int suWaveGen::regionKey() const {
  const suWaveItem* wave = referenceWave();
  const waveSample* mark = region();
  if (!wave || !mark) return 0;
  return wave->data.markNumber(mark);
}

// A key of 0 or one past the list makes markAt answer null, which setRegion receives as no region.
// Without a reference wave the region is left as it is.
bool suWaveGen::setRegionByKey(int n) {
  const suWaveItem* wave = referenceWave();
  if (wave) setRegion(wave->data.markAt(n));
  return true;
}

// Unlike the other drop methods, the answer tells whether this generator was really linked to the
// set.
bool suWaveGen::dropLink(const suFxSet* set) {
  if (!m_link || m_link != set) return false;
  m_link = nullptr;
  return true;
}

// A null list counts as one without members, so the link goes then too.
bool suWaveGen::validateLink(const suFxEntryList* list) {
  if (m_link && (!list || list->indexOfMember(m_link) < 0)) m_link = nullptr;
  return true;
}

bool suWaveGen::setLink(suFxSet* set) {
  m_link = set;
  return true;
}

suFxSet* suWaveGen::link() const { return m_link; }

bool suWaveGen::linkName(qoStr& out) const {
  out = m_link ? m_link->name() : qoStr("OFF");
  return true;
}

void* suWaveGen::answerNull() const { return nullptr; }

suPartial* suWaveGen::enabledFilterNode1() { return nullptr; }

suPartial* suWaveGen::enabledFilterNode2() { return nullptr; }

bool suWaveGen::setGain(int n) {
  gain = std::clamp(n, -100, 100);
  return true;
}

// Exponential scale: gain 0 gives 1, 100 gives 20 and -100 gives 0.05, so equal steps multiply the
// level by equal factors.
double suWaveGen::gainFactor() const { return std::pow(20.0, gain / 100.0); }

bool suWaveGen::sortBands() { return true; }

bool suWaveGen::generateBands() { return true; }

bool suWaveGen::evaluateBands() { return true; }

bool suWaveGen::setGroupValue(double) { return true; }

double suWaveGen::groupValue() const { return 0.0; }

int suWaveGen::editorKind() const { return 0; }

bool suWaveGen::resetSource() {
  source.reset();
  setDirty(0);
  return true;
}

bool suWaveGen::finishRender() {
  // A silent or empty source stays as it is.
  if (normalise && source.count > 0) source.normalize(1.0);
  // The peak has to be read after the normalising, or the flag would describe levels the source no
  // longer has.
  return updateClipped();
}

// A peak of exactly 1.0 does not count as clipped, and a disabled generator never does.
bool suWaveGen::updateClipped() {
  clipped = (enabled && source.peak() > 1.0) ? 1 : 0;
  return true;
}

// The comparison is written so that a value that is no number also ends at 0.5, which keeps the
// frequency positive.
bool suWaveGen::setBaseFrequency(double hz) {
  baseFrequency = hz > 0.5 ? hz : 0.5;
  return true;
}

bool suWaveGen::propagateBaseFrequency() { return true; }

double suWaveGen::effectiveFrequency() const { return pitchRatio() * baseFrequency; }

// Both settings are summed in hundredths of a semitone, 1200 to the octave. Transpose 7 with fine
// tune 50 gives 750 / 1200 = 0.625, a ratio of about 1.54; transpose -12 alone gives 0.5, so a
// base of 440 sounds at 220.
double suWaveGen::pitchRatio() const {
  return std::pow(2.0, (transpose * 100.0 + fineTune) / 1200.0);
}

double suWaveGen::scaleByBase(double x) const { return x * baseFrequency; }

// Stored as whole milliseconds, so time() may differ slightly from the seconds given here.
bool suWaveGen::setTime(double seconds) {
  timeMs = suWholeMs(seconds);
  return true;
}

double suWaveGen::time() const { return timeMs / 1000.0; }

double suWaveGen::timeValue() const { return timeMode == 2 ? time() : 0.0; }

double suWaveGen::startTimeOf() const { return scaledStart; }

// A stored rate of 0 (or less) would divide frames by zero: such a source
// has no time.
double suWaveGen::loopStartTime() const {
  if (!(source.sampleRate > 0.0)) return 0.0;
  // Mode 2 answers the end of the material and mode 3 the loop's first frame: loopStart 22050 at a
  // rate of 44100 gives 0.5 seconds.
  if (source.loopMode == 2) return source.count / source.sampleRate;
  if (source.loopMode == 3) return source.loopStart / source.sampleRate;
  return 0.0;
}

double suWaveGen::loopLength() const {
  // Mode 1 has a fixed length that does not depend on the rate, so it is answered before the rate
  // is tested.
  if (source.loopMode == 1) return 2.0;
  if (source.loopMode == 3 && source.sampleRate > 0.0)
    return source.loopLength / source.sampleRate;
  return 0.0;
}

bool suWaveGen::hasLoop() const {
  return source.loopMode == 1 || (source.loopMode == 3 && source.loopLength != 0);
}

bool suWaveGen::isOneShot() const { return false; }

double suWaveGen::groupStretchBase(int) const { return 1.0; }

double suWaveGen::groupStretchExponent(int) const { return 1.0; }

bool suWaveGen::scaleGroupsPitch(double) { return true; }

// An empty text means that no frames are lacking; the result is true either way. A shortfall of
// 2205 frames at 44100 is reported as 0.05 seconds.
bool suWaveGen::loopShortfallMessage(qoStr& out) const {
  if (source.loopShortfall == 0) {
    out = qoStr();
    return true;
  }
  const double seconds =
      source.sampleRate > 0.0 ? source.loopShortfall / source.sampleRate : 0.0;
  out = strFormat("補完スイッチをオフにするか、参照波形のループ区間設定をあと %.02lf 秒増やす必要があります。",
                  seconds);
  return true;
}

suPartial* suWaveGen::addPartialTo(suPartialGroupList& groups, int index,
                                   const suPartialDesc& desc, bool withKind) {
  // An index without a group ends here, before anything is allocated.
  suPartialGroup* g = groups.at(index);
  if (!g) return nullptr;
  suPartial* p = new (std::nothrow) suPartial();
  if (!p) {
    traceLog("E:%s:%d\n", "suWaveGen", __LINE__);
    return nullptr;
  }
  p->enabled = desc.enabled;
  p->setFrequency(desc.absoluteFrequency());
  p->setLevel(desc.level);
  p->setNoiseWidth(desc.noiseWidth);
  p->label = desc.label;
  // Without withKind the partial keeps the kind its constructor gave it, and the description's
  // filter kind is ignored.
  if (withKind) p->kind = desc.filterKind;
  // Numbered like every partial the user adds: the editors find it by id.
  return g->partials.insertNumbered(g->partials.count(), p);
}

// Each group's bands take the new fundamental first and are then generated again from the same
// frequency.
bool suWaveGen::propagateTo(suPartialGroupList& groups, double hz) {
  for (int i = 0; i < groups.count(); ++i) {
    suBandSet& bands = groups.at(i)->bands;
    bands.setFundamental(hz);
    bands.generate(hz);
  }
  return true;
}

double suWaveGen::stretchOf(const suPartialGroupList& groups, int index, bool exponent) {
  const suPartialGroup* g = groups.at(index);
  // A missing group answers 1.0, the same neutral value as groupStretchBase and
  // groupStretchExponent give here.
  if (!g) return 1.0;
  return exponent ? g->bands.stretchExponent : g->bands.stretchBase;
}

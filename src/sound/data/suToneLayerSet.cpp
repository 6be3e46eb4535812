/*
 * Holds a tone's formant, two filter partials and a list of partial groups, and passes changes of
 * pitch, format, modulators and references down to them. setBase only stores the frequency;
 * applyBase, setFrequency and refresh have the band sets generate from it. The nodesOp calls work
 * on the generated partials present at that moment, so generation comes before them. A copy begins
 * with its own clones of the tremolo and vibrato settings, and remapReferences then moves it to
 * the entries of the tone it belongs to.
 */
#include "suToneLayerSet.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "qoTrace.h"
#include "suIdMap.h"
#include "suIdSelection.h"
#include "suPartialDesc.h"
#include "suPartialGroup.h"
#include "suRounding.h"
#include "suSettingRef.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

suToneLayerSet::suToneLayerSet()
    : enabled(1),
      baseFrequency(440.0),
      timeMs(0),
      ownerValue(0.0),
      selection1(0),
      selection2(0),
      levels{0.0, 0.0, 0.0},
      span(2.0),
      ownStart(0.0),
      ownLength(0.0),
      scaledStartTime(0.0),
      scaledLength(0.0),
      m_ampModRef(nullptr),
      m_pitchModRef(nullptr) {
  node1.setKind(3);
  node1.setFrequency(1760.0);
  node2.setKind(4);
  node2.setFrequency(2640.0);
  // Off when made, as the noise generator's filter partials are.
  node1.enabled = 0;
  node2.enabled = 0;
}

suToneLayerSet::~suToneLayerSet() { m_layers.clear(); }

bool suToneLayerSet::clearLayers() { return m_layers.clear(); }

bool suToneLayerSet::copyFrom(const suToneLayerSet& other) {
  // Clearing first would lose what is to be copied.
  if (&other == this) return true;
  clearLayers();
  baseFrequency = other.baseFrequency;
  enabled = other.enabled;
  timeMs = other.timeMs;
  bool ok = m_layers.copyFrom(other.m_layers);
  // The copy call stands before "&& ok" so that it runs even after an earlier failure; the other
  // way round, one failed group would leave the filter partials uncopied.
  ok = node1.copyFrom(other.node1) && ok;
  ok = node2.copyFrom(other.node2) && ok;
  // The choices are taken over as they are; copyMapped is the variant that translates them to
  // other ids.
  selection1 = other.selection1;
  selection2 = other.selection2;
  ownerValue = other.ownerValue;
  ownStart = other.ownStart;
  ownLength = other.ownLength;
  scaledStartTime = other.scaledStartTime;
  scaledLength = other.scaledLength;
  // Fresh clones: the copy may outlive the tone the other refers into.
  const char* owner = "suToneLayerSet";
  ok = suCloneRef<suToneTremolo>(other.m_ampModRef, m_ownedAmp, m_ampModRef, owner) && ok;
  ok = suCloneRef<suToneVibrato>(other.m_pitchModRef, m_ownedPitch, m_pitchModRef, owner) && ok;
  if (!ok) traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
  return ok;
}

suToneLayerSet* suToneLayerSet::clone() const {
  suToneLayerSet* copy = new (std::nothrow) suToneLayerSet();
  if (!copy) {
    traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suToneLayerSet::copyMapped(const suToneLayerSet& other, const suIdMap& map1,
                                const suIdMap& map2, const suIdMap& map3, const suIdMap& map4) {
  // Read before anything changes: other may be this set.
  const int32_t s1 = map1.translate(map2.translate(other.selection1));
  const int32_t s2 = map3.translate(map4.translate(other.selection2));
  bool ok = true;
  // When the set is its own source the groups are already right, and only the two choices are
  // translated.
  if (&other != this) ok = m_layers.copyFrom(other.m_layers);
  selection1 = s1;
  selection2 = s2;
  if (!ok) traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
  return ok;
}

bool suToneLayerSet::setBase(double hz) {
  if (!std::isfinite(hz)) {
    traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
    return false;
  }
  baseFrequency = hz;
  return true;
}

// Only the band sets follow the base frequency; the explicit partials keep their own. Needed after
// setBase, which does not reach the groups.
bool suToneLayerSet::applyBase() {
  for (int i = 0; i < m_layers.count(); ++i) {
    suPartialGroup* group = m_layers.at(i);
    group->bands.setFundamental(baseFrequency);
    // False only tells that nothing was generated (see setFrequency).
    group->generate(baseFrequency);
  }
  return true;
}

// Unlike scalePitch, this leaves node1 and node2 alone: a factor of 2 doubles the groups'
// frequencies while a filter partial at 1760 Hz stays there.
bool suToneLayerSet::layerOp1(double factor) { return m_layers.scalePitch(factor); }

bool suToneLayerSet::layerOp2(double hz) { return m_layers.shiftFrequencies(hz); }

suPartial* suToneLayerSet::addNode(int index, const suPartialDesc& source) {
  // The group is looked up before the partial is made, so a bad index leaves nothing to release.
  suPartialGroup* group = m_layers.at(index);
  if (!group) {
    traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
    return nullptr;
  }
  suPartial* node = new (std::nothrow) suPartial();
  if (!node) {
    traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
    return nullptr;
  }
  node->enabled = source.enabled;
  // The kind first: setting it also resets the level.
  node->setKind(source.filterKind);
  // A record read from a file may hold NaN or infinity: the partial would
  // store such a frequency as it is and take such a level as 0, so a value
  // that is not finite leaves the new partial's own (440 Hz, level 1.0,
  // width 100 Hz).
  const double hz = source.absoluteFrequency();
  if (std::isfinite(hz)) node->setFrequency(hz);
  if (std::isfinite(source.level)) node->setLevel(source.level);
  if (std::isfinite(source.noiseWidth)) node->setNoiseWidth(source.noiseWidth);
  node->label = source.label;
  // append deletes the partial when it fails.
  suPartial* added = group->partials.append(node);
  if (!added) traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
  return added;
}

suPartialGroupList& suToneLayerSet::layers() { return m_layers; }

const suPartialGroupList& suToneLayerSet::layers() const { return m_layers; }

suPartialGroup* suToneLayerSet::layerAt(int index) const { return m_layers.at(index); }

bool suToneLayerSet::setTime(double seconds) {
  // Fractions of a millisecond are lost: 1.2345 s is stored as 1234 and time() then answers 1.234.
  timeMs = suWholeMs(seconds);
  return true;
}

double suToneLayerSet::time() const { return timeMs / 1000.0; }

double suToneLayerSet::defaultSpan() const { return 2.0; }

double suToneLayerSet::levelValue() const { return levels[2]; }

// Without the test for 0, id 0 would count as selected whenever nothing is chosen, since 0 also
// stands for no choice.
bool suToneLayerSet::isSelected1(int32_t id) const { return id != 0 && id == selection1; }

bool suToneLayerSet::unselect1(int32_t id) {
  if (selection1 == id) selection1 = 0;
  return true;
}

// The replaced choice is handed to picked so that the caller can still act on it. With 7 chosen,
// picking 9 adds 7 to picked and leaves 9 chosen; picking 0 next adds 9 and leaves none. A
// disabled set changes neither picked nor its choice.
bool suToneLayerSet::pick1(suIdSelection& picked, int32_t id) {
  if (!enabled) return false;
  if (selection1 != 0) picked.add(selection1);
  selection1 = id;
  return true;
}

bool suToneLayerSet::isSelected2(int32_t id) const { return id != 0 && id == selection2; }

bool suToneLayerSet::unselect2(int32_t id) {
  if (selection2 == id) selection2 = 0;
  return true;
}

// Works as pick1 does, but on the second choice, which is independent of the first.
bool suToneLayerSet::pick2(suIdSelection& picked, int32_t id) {
  if (!enabled) return false;
  if (selection2 != 0) picked.add(selection2);
  selection2 = id;
  return true;
}

// Applies op to the explicit partials and then the generated ones, group by group, whether or not
// a group is enabled. node1 and node2 are not visited. The counts are read again on each pass, so
// op must change partials in place and not add or remove any.
template <typename Op>
static void layerSetEachPartial(const suPartialGroupList& layers, Op op) {
  for (int i = 0; i < layers.count(); ++i) {
    suPartialGroup* group = layers.at(i);
    for (int k = 0; k < group->partials.count(); ++k) op(*group->partials.at(k));
    // The generated partials are the group's second list of partials.
    for (int k = 0; k < group->bands.partialCount(); ++k) op(*group->bands.partialAt(k));
  }
}

bool suToneLayerSet::nodesOp1() {
  layerSetEachPartial(m_layers, [](suPartial& p) { p.deleteAmpModulator(); });
  return true;
}

bool suToneLayerSet::nodesOp2(double rate, double scale) {
  layerSetEachPartial(m_layers, [=](suPartial& p) { p.createAmpModulator(rate, scale); });
  return true;
}

bool suToneLayerSet::nodesOp3() {
  layerSetEachPartial(m_layers, [](suPartial& p) { p.deletePitchModulator(); });
  return true;
}

// baseHz comes from the caller and is passed on unchanged; the set's own baseFrequency plays no
// part here.
bool suToneLayerSet::nodesOp4(double rate, double baseHz, double scale) {
  layerSetEachPartial(m_layers,
                      [=](suPartial& p) { p.createPitchModulator(rate, baseHz, scale); });
  return true;
}

bool suToneLayerSet::setValue(double x) {
  if (!std::isfinite(x)) {
    traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
    return false;
  }
  ownerValue = x;
  return true;
}

double suToneLayerSet::value() const { return ownerValue; }

bool suToneLayerSet::setFormat(double rate, int32_t bits, int32_t channels, double scale) {
  // The filter partials are members of the set and not in any group, so the loop below would not
  // reach them.
  node1.setFormat(rate, bits, channels, scale);
  node2.setFormat(rate, bits, channels, scale);
  for (int i = 0; i < m_layers.count(); ++i)
    m_layers.at(i)->partials.setFormatAll(rate, bits, channels, scale);
  return true;
}

// Uses the stored frequency and leaves disabled groups out, whereas applyBase goes through every
// group.
bool suToneLayerSet::refresh() {
  m_layers.generateBands(baseFrequency);
  return true;
}

double suToneLayerSet::scaledStart() const { return scaledStartTime; }

bool suToneLayerSet::usesAmpMod(const suToneTremolo* setting) const {
  // An unset reference is null too, so without this test a null setting would seem to be in use by
  // each holder that has none.
  if (!setting) return false;
  return m_ampModRef == setting || node1.ampModRef() == setting || node2.ampModRef() == setting ||
         m_layers.usesAmpMod(setting);
}

bool suToneLayerSet::dropAmpMod(const suToneTremolo* setting) {
  if (!setting) return true;
  // Cleared through the setter and not by assignment, so that a clone owned by this set is
  // released along with the reference.
  if (m_ampModRef == setting) setAmpModRef(nullptr);
  // The filter partials too: a setting the tone deletes must not stay
  // referred to, or a later copy would clone freed memory.
  if (node1.ampModRef() == setting) node1.setAmpModRef(nullptr);
  if (node2.ampModRef() == setting) node2.setAmpModRef(nullptr);
  return m_layers.dropAmpMod(setting);
}

bool suToneLayerSet::usesPitchMod(const suToneVibrato* setting) const {
  if (!setting) return false;
  return m_pitchModRef == setting || node1.pitchModRef() == setting ||
         node2.pitchModRef() == setting || m_layers.usesPitchMod(setting);
}

// The vibrato twin of dropAmpMod: the set's own reference, both filter partials and the groups
// must all let go before the setting is deleted.
bool suToneLayerSet::dropPitchMod(const suToneVibrato* setting) {
  if (!setting) return true;
  if (m_pitchModRef == setting) setPitchModRef(nullptr);
  if (node1.pitchModRef() == setting) node1.setPitchModRef(nullptr);
  if (node2.pitchModRef() == setting) node2.setPitchModRef(nullptr);
  return m_layers.dropPitchMod(setting);
}

bool suToneLayerSet::setFrequency(double hz) {
  baseFrequency = hz;
  for (int i = 0; i < m_layers.count(); ++i) {
    suPartialGroup* group = m_layers.at(i);
    // The fundamental is set before generate, as in applyBase, so that the band set already holds
    // the new frequency when it generates.
    group->bands.setFundamental(hz);
    // False only tells that nothing was generated (no items, generation
    // off, a frequency that is not positive): the set is then empty.
    group->generate(hz);
  }
  return true;
}

// baseFrequency is not scaled, so a later applyBase or refresh generates from the old value unless
// the caller also sets a new one.
bool suToneLayerSet::scalePitch(double factor) {
  node1.scaleFrequency(factor);
  node2.scaleFrequency(factor);
  return m_layers.scalePitch(factor);
}

// Matches settings by position: a source reference to entry 2 of srcTremolos becomes entry 2 of
// dstTremolos. Both tones' lists must therefore be in the same order when this is called.
bool suToneLayerSet::remapReferences(const suToneLayerSet& source, const suTremoloList* dstTremolos,
                                     const suTremoloList* srcTremolos,
                                     const suVibratoList* dstVibratos,
                                     const suVibratoList* srcVibratos) {
  // Looked up before anything is released: source may be this set.
  suToneTremolo* amp = suRemapRef(source.m_ampModRef, dstTremolos, srcTremolos);
  suToneVibrato* pitch = suRemapRef(source.m_pitchModRef, dstVibratos, srcVibratos);
  // From here on the clones made by copyFrom are no longer needed; the setters delete them as they
  // store the new references.
  setAmpModRef(amp);
  setPitchModRef(pitch);
  node1.remapReferences(source.node1, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  node2.remapReferences(source.node2, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  // The groups come last, so on false the set's own references and those of the filter partials
  // have already been changed.
  if (!m_layers.remapAll(source.m_layers, dstTremolos, srcTremolos, dstVibratos, srcVibratos)) {
    traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
    return false;
  }
  return true;
}

bool suToneLayerSet::setAmpModRef(suToneTremolo* setting) {
  // The owning pointer and the plain reference are handed over together because they must stay in
  // step: the first is filled only while the second points at a clone. Writing m_ampModRef
  // directly would break that.
  suStoreRef(setting, m_ownedAmp, m_ampModRef);
  return true;
}

bool suToneLayerSet::setPitchModRef(suToneVibrato* setting) {
  suStoreRef(setting, m_ownedPitch, m_pitchModRef);
  return true;
}

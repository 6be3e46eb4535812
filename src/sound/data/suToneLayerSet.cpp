#include "suToneLayerSet.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "qoTrace.h"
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
      value(0.0),
      selection1(0),
      selection2(0),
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
  ok = node1.copyFrom(other.node1) && ok;
  ok = node2.copyFrom(other.node2) && ok;
  selection1 = other.selection1;
  selection2 = other.selection2;
  value = other.value;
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

bool suToneLayerSet::setBase(double hz) {
  baseFrequency = hz;
  return true;
}

suPartialGroupList& suToneLayerSet::layers() { return m_layers; }

const suPartialGroupList& suToneLayerSet::layers() const { return m_layers; }

suPartialGroup* suToneLayerSet::layerAt(int index) const { return m_layers.at(index); }

bool suToneLayerSet::setTime(double seconds) {
  timeMs = suWholeMs(seconds);
  return true;
}

double suToneLayerSet::time() const { return timeMs / 1000.0; }

bool suToneLayerSet::refresh() {
  m_layers.generateBands(baseFrequency);
  return true;
}

double suToneLayerSet::scaledStart() const { return scaledStartTime; }

bool suToneLayerSet::usesAmpMod(const suToneTremolo* setting) const {
  if (!setting) return false;
  return m_ampModRef == setting || node1.ampModRef() == setting || node2.ampModRef() == setting ||
         m_layers.usesAmpMod(setting);
}

bool suToneLayerSet::dropAmpMod(const suToneTremolo* setting) {
  if (!setting) return true;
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
    group->bands.setFundamental(hz);
    // False only tells that nothing was generated (no items, generation
    // off, a frequency that is not positive): the set is then empty.
    group->generate(hz);
  }
  return true;
}

bool suToneLayerSet::scalePitch(double factor) {
  node1.scaleFrequency(factor);
  node2.scaleFrequency(factor);
  return m_layers.scalePitch(factor);
}

bool suToneLayerSet::remapReferences(const suToneLayerSet& source, const suTremoloList* dstTremolos,
                                     const suTremoloList* srcTremolos,
                                     const suVibratoList* dstVibratos,
                                     const suVibratoList* srcVibratos) {
  // Looked up before anything is released: source may be this set.
  suToneTremolo* amp = suRemapRef(source.m_ampModRef, dstTremolos, srcTremolos);
  suToneVibrato* pitch = suRemapRef(source.m_pitchModRef, dstVibratos, srcVibratos);
  setAmpModRef(amp);
  setPitchModRef(pitch);
  node1.remapReferences(source.node1, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  node2.remapReferences(source.node2, dstTremolos, srcTremolos, dstVibratos, srcVibratos);
  if (!m_layers.remapAll(source.m_layers, dstTremolos, srcTremolos, dstVibratos, srcVibratos)) {
    traceLog("E:%s:%d\n", "suToneLayerSet", __LINE__);
    return false;
  }
  return true;
}

bool suToneLayerSet::setAmpModRef(suToneTremolo* setting) {
  suStoreRef(setting, m_ownedAmp, m_ampModRef);
  return true;
}

bool suToneLayerSet::setPitchModRef(suToneVibrato* setting) {
  suStoreRef(setting, m_ownedPitch, m_pitchModRef);
  return true;
}

/*
 * Adds to the general wave generator a borrowed recorded wave and a region of it, and passes
 * changes, removal and validation of waves on to that reference.
 */
#include "suPcmGen.h"

#include <new>

#include "qoTrace.h"

suPcmGen::suPcmGen() { kind = kPcm; }

suPcmGen::~suPcmGen() {}

bool suPcmGen::clearSource() {
  suWaveGen::clearSource();
  m_wave.clear();
  return true;
}

bool suPcmGen::copyFrom(const suWaveGen& other) {
  if (&other == this) return true;
  bool ok = suWaveGen::copyFrom(other);
  // The base settings are copied from a generator of any class; wave and region exist only in this
  // class, so another kind ends here with the base result.
  const suPcmGen* o = dynamic_cast<const suPcmGen*>(&other);
  if (!o) return ok;
  m_wave = o->m_wave;
  return ok;
}

suWaveGen* suPcmGen::clone() const {
  suPcmGen* copy = new (std::nothrow) suPcmGen();
  if (!copy) {
    traceLog("E:%s:%d\n", "suPcmGen", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suPcmGen::waveChanged(const suWaveItem* wave) {
  // Only a generator that reads this very wave is marked to render again.
  if (m_wave.is(wave)) setDirty(1);
  return true;
}

bool suPcmGen::dropWave(const suWaveItem* wave) { return m_wave.drop(wave); }

bool suPcmGen::validateWave(const suWaveList* waves) {
  m_wave.validate(waves);
  return true;
}

bool suPcmGen::setReferenceWave(suWaveItem* wave) {
  m_wave.setWave(wave);
  return true;
}

suWaveItem* suPcmGen::referenceWave() const { return m_wave.wave; }

bool suPcmGen::setRegion(waveSample* mark) {
  m_wave.region = mark;
  return true;
}

waveSample* suPcmGen::region() const { return m_wave.region; }

int suPcmGen::editorKind() const { return 5; }

bool suPcmGen::isOneShot() const { return source.loopMode == 2; }

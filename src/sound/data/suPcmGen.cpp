#include "suPcmGen.h"

#include <new>

#include "qoTrace.h"
#include "suWaveItem.h"
#include "suWaveList.h"

suPcmGen::suPcmGen() : m_referenceWave(nullptr), m_region(nullptr) { kind = kPcm; }

suPcmGen::~suPcmGen() {}

bool suPcmGen::clearSource() {
  suWaveGen::clearSource();
  m_referenceWave = nullptr;
  m_region = nullptr;
  return true;
}

bool suPcmGen::copyFrom(const suWaveGen& other) {
  if (&other == this) return true;
  bool ok = suWaveGen::copyFrom(other);
  const suPcmGen* o = dynamic_cast<const suPcmGen*>(&other);
  if (!o) return ok;
  m_referenceWave = o->m_referenceWave;
  m_region = o->m_region;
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
  if (wave && wave == m_referenceWave) setDirty(1);
  return true;
}

bool suPcmGen::dropWave(const suWaveItem* wave) {
  if (!wave || wave != m_referenceWave) return false;
  m_referenceWave = nullptr;
  m_region = nullptr;
  return true;
}

bool suPcmGen::validateWave(const suWaveList* waves) {
  if (m_referenceWave && (!waves || waves->indexOf(m_referenceWave) < 0)) {
    m_referenceWave = nullptr;
    m_region = nullptr;
  }
  return true;
}

bool suPcmGen::setReferenceWave(suWaveItem* wave) {
  m_referenceWave = wave;
  if (!wave || wave->data.markNumber(m_region) == 0) m_region = nullptr;
  return true;
}

suWaveItem* suPcmGen::referenceWave() const { return m_referenceWave; }

bool suPcmGen::setRegion(waveSample* mark) {
  m_region = mark;
  return true;
}

waveSample* suPcmGen::region() const { return m_region; }

int suPcmGen::editorKind() const { return 5; }

bool suPcmGen::isOneShot() const { return source.loopMode == 2; }

#pragma once
// A generator of kind 4: a region of a recorded wave of the instrument,
// resampled to the generator's pitch. Interface thread, or the render
// thread of one generator at a time.

#include "suGenWaveRef.h"
#include "suWaveGen.h"

class suPcmGen : public suWaveGen {
public:
  // Kind 4, no wave, no region.
  suPcmGen();
  ~suPcmGen() override;

  // Also forgets the reference wave and region.
  bool clearSource() override;
  bool copyFrom(const suWaveGen& other) override;
  suWaveGen* clone() const override;
  // setDirty(1) when wave is the reference wave.
  bool waveChanged(const suWaveItem* wave) override;
  // True (wave and region forgotten) when wave is the reference wave.
  bool dropWave(const suWaveItem* wave) override;
  bool validateWave(const suWaveList* waves) override;
  // The region stays only when the new wave holds it.
  bool setReferenceWave(suWaveItem* wave) override;
  suWaveItem* referenceWave() const override;
  bool setRegion(waveSample* mark) override;
  waveSample* region() const override;
  int editorKind() const override;
  // renderFromWave(referenceWave, region, speed).
  bool render(double speed) override;
  // The source plays once (mode 2).
  bool isOneShot() const override;

private:
  suGenWaveRef m_wave;  // the instrument's wave and a mark of it, not owned
};

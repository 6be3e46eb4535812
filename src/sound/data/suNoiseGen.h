#pragma once
// A generator of kind 2: a wave of the instrument (the noise source)
// filtered through a bank of band filters made from its partials, then
// through two optional extra filters. Without a reference wave it reads the
// workstation's first wave. Interface thread, or the render thread of one
// generator at a time.

#include "suPartial.h"
#include "suPartialGroupList.h"
#include "suGenWaveRef.h"
#include "suWaveGen.h"

class suPartialRandomiser;

class suNoiseGen : public suWaveGen {
public:
  // Kind 2, no groups, keepAttack off; filterNode1 kind 3 at 1760 Hz and
  // filterNode2 kind 4 at 2640 Hz, both disabled; no wave, no region.
  suNoiseGen();
  ~suNoiseGen() override;

  // Also forgets the reference wave and region.
  bool clearSource() override;
  bool copyFrom(const suWaveGen& other) override;
  suWaveGen* clone() const override;
  bool remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                       const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                       const suVibratoList* srcVibratos) override;
  // Zeros over the source and a new group.
  bool addGroup() override;
  // The partial takes the description's filter kind too.
  suPartial* addPartialFrom(int groupIndex, const suPartialDesc& desc) override;
  suPartialGroupList* groupList() override;
  suPartialGroup* group(int index) override;
  bool usesAmpMod(const suToneTremolo* setting) const override;
  bool dropAmpMod(const suToneTremolo* setting) override;
  bool collectAmpMods(qoPtrList<suToneTremolo*>& used) const override;
  // setDirty(1) when wave is the reference wave.
  bool waveChanged(const suWaveItem* wave) override;
  // True (wave and region forgotten) when wave is the reference wave.
  bool dropWave(const suWaveItem* wave) override;
  bool validateWave(const suWaveList* waves) override;
  // The region stays only when the new wave holds it.
  bool setReferenceWave(suWaveItem* wave) override;
  suWaveItem* referenceWave() const override;
  // The reference wave, else the workstation's first wave.
  suWaveItem* effectiveWave() const override;
  // The reference wave, or defaultWave, appended once; false when it was
  // already there (or there is none).
  bool collectWaves(qoPtrList<suWaveItem*>& collection, suWaveItem* defaultWave) override;
  bool setRegion(waveSample* mark) override;
  waveSample* region() const override;
  suPartial* enabledFilterNode1() override;
  suPartial* enabledFilterNode2() override;
  bool sortBands() override;
  bool generateBands() override;
  bool evaluateBands() override;
  bool setGroupValue(double value) override;
  double groupValue() const override;
  int editorKind() const override;
  bool render(double speed) override;
  bool propagateBaseFrequency() override;
  double groupStretchBase(int index) const override;
  double groupStretchExponent(int index) const override;
  bool scaleGroupsPitch(double factor) override;

  virtual bool refillCopyTables(const suPartialRandomiser* randomiser);
  virtual bool refillNoteTables(const suPartialRandomiser* randomiser);
  // The region; without a reference wave the first mark of the effective
  // wave (null when it has none).
  virtual waveSample* effectiveRegion() const;

  suPartialGroupList groups;
  uint8_t keepAttack;   // 0: the render keeps only the loop
  suPartial filterNode1;  // lower edge of the noise band
  suPartial filterNode2;  // upper edge
  // An identifier the editor has chosen, as a formant's; 0 = none. Copied, never
  // stored in files.
  int32_t selection1;

private:
  double m_groupValue;  // kept for the editors
  suGenWaveRef m_wave;  // the instrument's wave and a mark of it, not owned
};

#pragma once
// A generator of kind 1: the sum of the sine partials of its partial groups
// (the explicit partials and what each group's band set generates), as a
// seamless loop of 2 seconds. Interface thread, or the render thread of one
// generator at a time.

#include "suPartialGroupList.h"
#include "suWaveGen.h"

class suPartialRandomiser;

class suPartialGen : public suWaveGen {
public:
  // Kind 1, no groups, group value 0, random phases on.
  suPartialGen();
  ~suPartialGen() override;

  bool copyFrom(const suWaveGen& other) override;
  suWaveGen* clone() const override;
  bool remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                       const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                       const suVibratoList* srcVibratos) override;
  // clearSource, a new group, propagateBaseFrequency, setDirty(1).
  bool addGroup() override;
  suPartial* addPartialFrom(int groupIndex, const suPartialDesc& desc) override;
  suPartialGroupList* groupList() override;
  suPartialGroup* group(int index) override;
  bool usesAmpMod(const suToneTremolo* setting) const override;
  bool dropAmpMod(const suToneTremolo* setting) override;
  bool collectAmpMods(qoPtrList<suToneTremolo*>& used) const override;
  bool usesPitchMod(const suToneVibrato* setting) const override;
  bool dropPitchMod(const suToneVibrato* setting) override;
  bool collectPitchMods(qoPtrList<suToneVibrato*>& used) const override;
  bool sortBands() override;
  bool generateBands() override;
  bool evaluateBands() override;
  bool setGroupValue(double value) override;
  double groupValue() const override;
  int editorKind() const override;
  // One period of the source.
  bool drawPreview(qoDraw* view, int width, int height, uint32_t colour) override;
  bool render(double speed) override;
  bool propagateBaseFrequency() override;
  double groupStretchBase(int index) const override;
  double groupStretchExponent(int index) const override;
  bool scaleGroupsPitch(double factor) override;

  // Frames of a render: 2 x the source's rate while its loopSeconds is
  // positive, else 1 x.
  virtual double renderFrameCount() const;
  // The partial or band set holding randomiser refills its copy (note)
  // table; false when no group holds it.
  virtual bool refillCopyTables(const suPartialRandomiser* randomiser);
  virtual bool refillNoteTables(const suPartialRandomiser* randomiser);

  suPartialGroupList groups;
  uint8_t randomPhase;  // 1: every partial but the first starts at a random phase
  // Two identifiers the editor has chosen, as a formant's; 0 = none. Copied,
  // never stored in files.
  int32_t selection1;
  int32_t selection2;

private:
  double m_groupValue;  // kept for the editors
};

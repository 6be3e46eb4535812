#pragma once
// Kind 2: a sound described by PCM tones, rendered ahead of time (baked)
// into sampled nodes, one for each set of tones that share a tone group, a
// sustain behaviour and a pitch rule. The baked nodes sit in `baked` keyed
// by their group's shape curve (null for tones without a group), the layer
// descriptor their voices answer to. A note is served by the baked nodes
// only, so a node that has not been baked sounds nothing. Old files also
// put sampled nodes straight into `baked`.
//
// The baked nodes' samples are shared with the voices that read them
// (suSampleBlock): baking again while a note sounds lets that note finish
// on the old samples. Interface thread (or the baking thread of one node
// at a time). Slot order of the virtual operations is part of the contract.

#include <cstdint>

#include "qoPtrList.h"
#include "suKeyNode.h"
#include "suKeyNodeList.h"
#include "suToneGroupList.h"
#include "suToneList.h"
#include "suVoiceSetup.h"

class suPcmTone;
class suSampleKeyNode;
class suToneGroup;
class waveBuffer;

// A working set of a node's tones (not owned).
typedef qoPtrList<suPcmTone*> suToneSet;

class suMainKeyNode : public suKeyNode {
public:
  suMainKeyNode();
  ~suMainKeyNode() override;

  // clearAll, the base fields, copies of the groups, of the tones (each in
  // the copied group at its group's position) and of every baked node under
  // its key, then finish. The voice set-up is not copied. A baked node's
  // key that is one of the source's groups becomes the copied group's.
  bool copyFrom(const suKeyNode& other) override;
  suKeyNode* clone() const override;
  // Passed to every tone.
  bool waveChanged(suWaveItem* wave) override;
  bool dropWave(suWaveItem* wave) override;
  bool validateWaves(suWaveList* waves) override;
  bool dropRegion(waveSample* mark) override;
  // Its own pitch limited, then every tone's and every baked node's (each
  // limits for itself).
  bool setPitch(double hz) override;
  // Every tone's finish.
  bool revalidate() override;
  // Work units of baking: for no group, then every group, the work units
  // of the three sets classifyTones makes.
  int32_t size() const override;
  // Renders the enabled tones into new baked nodes, replacing the previous
  // ones; the collect flag tells whether a rendered sample left -1 .. 1.
  bool bake(suBakeProgress* progress) override;
  // activateTones, then bake.
  bool bakeIfNeeded(suBakeProgress* progress) override;
  // Every tone's refresh, every baked node's finish, then the voice
  // set-up's options and taps.
  bool finish() override;
  // Every baked node starts its voices with its own key as layer
  // reference; the argument is not used.
  bool prepare(suToneVoice* request, const waveCurve* layerRef) override;
  // 1.0.
  double tuneRatio() const override;
  // The longest baked node; 0 before baking.
  int32_t length() const override;
  // Every tone's, its own pitch, every baked node's; not limited.
  bool scalePitch(double factor) override;
  // For every tone i: record[2] = i, a copy of the record when the tone's
  // collect flag is set, then the tone's own. record[2] is -1 afterwards.
  bool collect(qoPtrList<void*>& list, int32_t record[4]) override;
  // Restart the input of the voice set-up's first / second analysis
  // engine; the engines' restart takes no values, so a, b and c are not
  // used. True.
  bool relay1(int32_t a, int32_t b, int32_t c) override;
  bool relay2(int32_t a, int32_t b, int32_t c) override;

  // Sum of the tones' work units.
  virtual int32_t toneWorkUnits(const suToneSet& tones) const;
  // Empties the three sets; unless group is given and disabled, every
  // enabled tone of exactly that group (null: no group) goes to sustained
  // when it sustains, else to fixed when its pitch is fixed, else to plain.
  // False (logged) when a set cannot grow.
  virtual bool classifyTones(suToneSet& plain, suToneSet& fixed, suToneSet& sustained,
                             const suToneGroup* group) const;
  // Renders the tones into one new sampled node added to `baked` and
  // answers it; null (logged) when its samples cannot be had.
  virtual suSampleKeyNode* bakeGroup(suBakeProgress* progress, const suToneSet& tones, const suToneGroup* group,
                                     bool fixedPitch);
  // Sorted by loopFrames, largest first; one bakeGroup for each run of
  // equal loopFrames, pitch rule of the run's last tone. Nothing for an
  // empty set. False when a run could not be baked.
  virtual bool bakeSustainedTones(suBakeProgress* progress, suToneSet& tones, const suToneGroup* group);
  // Seconds; 0 for an empty set.
  virtual double maxLoopLength(const suToneSet& tones) const;
  // True for an empty set.
  virtual bool allOneShot(const suToneSet& tones) const;
  virtual bool anySustained(const suToneSet& tones) const;
  // Some tone has enabled formants: its release runs 2.0 s longer.
  virtual bool anyReleaseExtended(const suToneSet& tones) const;
  // The time scale of baking: 1.0.
  virtual double baseDuration(const suToneSet& tones) const;
  // Every tone's setDuration. True.
  virtual bool setToneDuration(const suToneSet& tones, double factor);
  // Seconds; 0 for an empty set.
  virtual double maxDuration(const suToneSet& tones) const;
  // Largest spanV + max(0, loopStartTime - spanU); 0 for an empty set.
  virtual double maxSpan(const suToneSet& tones) const;
  // Empties baked, tones and groups (deleting them); the voice set-up's
  // current frame and filter frame, which were the tones', go too. True.
  virtual bool clearAll();
  // 1.0 for no group; else the group's gain factor over the number of tones
  // in it (not divided when there is none).
  virtual double groupGainScale(const suToneGroup* group) const;
  // clearAll; one tone "main" at the node's pitch with a noise generator
  // filtered at 2 and 3 times the pitch under an envelope of 5 ms at full
  // level, 100 ms at 20 % and silence at 500 ms; finish; baked. True.
  virtual bool initNoisePreset();
  // clearAll; the analysis bits from the host; one tone "main" at the
  // node's pitch with one spectrum generator and one partial group; baked;
  // finish. True.
  virtual bool initDefault();
  // The buffer resized to `length` frames of silence (64-bit float mono
  // when it has no format), then the node played once from the start at
  // its own pitch and the buffer's rate into it through the workstation's
  // tone player (a and b handed to it); without a workstation the buffer
  // stays silent. False (logged) when the buffer cannot be resized.
  virtual bool renderInto(waveBuffer& buffer, int32_t a, int32_t b);
  // Every tone's activate(true). True.
  virtual bool activateTones();
  // Every tone's generators drop a link to the set. True.
  bool dropEffectSet(const suFxSet* set) override;

  // ---- Deleting a tone group (kept out of the virtual slots)
  // The group at index leaves every holder first: its tones go without a
  // group and the baked nodes keyed by its curve lose their key (they sound
  // without a group until baked again, as those tones will); then it is
  // deleted. False when none stands there.
  bool deleteGroupAt(int index);

  suToneList tones;
  suToneGroupList toneGroups;
  suKeyNodeList baked;
  suVoiceSetup voiceSetup;
};

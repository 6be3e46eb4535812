#pragma once
// The PCM tone (kind 1): it plays the rendered sources of its wave
// generators one after another, cross-faded and shaped by the tone's
// envelope. Generators render lazily (prepareRender renders the dirty ones
// and those without data); renderAdd runs the layered renderer over runs of
// enabled generators that share one effect set. Slot order of the virtual
// operations (those of suTone, then the ones declared here) is part of the
// contract.

#include "suGenSequence.h"
#include "suTone.h"

class suPcmToneSnapshot;

class suPcmTone : public suTone {
public:
  // Kind 1, no generators.
  suPcmTone();
  ~suPcmTone() override;

  bool clear() override;
  // The base copy, clones of the generators, each re-linked to this tone's
  // tremolos and vibratos.
  bool copyFrom(const suTone& source, const suToneGroupRefs* dstGroups,
                const suToneGroupRefs* srcGroups) override;
  // A new PCM tone, copied and refreshed; null without memory.
  suTone* clone(const suToneGroupRefs* dstGroups, const suToneGroupRefs* srcGroups) const override;
  bool refresh() override;
  bool activate(bool flag) override;
  bool tremoloChanged(const suToneTremolo* setting) override;
  bool dropTremolo(const suToneTremolo* setting) override;
  bool vibratoChanged(const suToneVibrato* setting) override;
  bool dropVibrato(const suToneVibrato* setting) override;
  bool waveChanged(const suWaveItem* wave) override;
  bool dropWave(const suWaveItem* wave) override;
  bool validateWaves(const suWaveList* waves) override;
  bool dropRegion(const waveSample* mark) override;
  bool dropLink(const suFxSet* set) override;
  bool validateLinks(const suFxEntryList* list) override;
  // The last enabled generator's; 0 without one.
  double loopStartTime() const override;
  double loopLength() const override;
  // Also the generators, the envelope and the pitch curve scaled by x.
  bool setDuration(double x) override;
  // startDelay + the longest of the envelope's end (key 69), the pitch
  // curve's end (when switched on) and the formants' last scaled start.
  double duration() const override;
  // The last enabled generator's scaled start minus the one before it; 0
  // unless both exist.
  double spanU() const override;
  // The last enabled generator's scaled start; 0 without one.
  double spanV() const override;
  // Also every generator's base frequency.
  bool setPitch(double hz) override;
  // The last enabled generator's; false without one.
  bool isOneShot() const override;
  // gen is the last enabled generator, the envelope sustains and gen reads
  // a looped region of a reference wave.
  bool isLoopingGenerator(const suWaveGen* gen) const override;
  // The last enabled generator marked dirty. True.
  bool touchLoopGenerator() override;
  // The number of enabled generators.
  int workUnits() const override;
  // Sorts and lays out, marks the sustaining generator, renders what
  // changed, then the pitch ratio and loopFrames for rate. True.
  bool prepareRender(suBakeProgress* progress, double pitch, double rate) override;
  // collect := 0; without generators nothing else (true). The layered
  // renderer adds frames - trunc(startDelay x rate) frames from that
  // offset on, with gain; a delay reaching past the block adds nothing.
  // collect := whether a sample left -1 .. 1. False (block unchanged) when
  // the renderer cannot be set up.
  bool renderAdd(suBakeProgress* progress, double* samples, int frames, double rate, double pitch,
                 double duration, double gain) override;
  // Every generator's evaluateBands. True.
  bool finish() override;
  bool scalePitch(double factor) override;
  bool collectClipped(qoPtrList<void*>& list, int32_t record[4]) override;

  // Renders every enabled generator that is dirty or has no data (speed
  // 1.0, finished), one progress step after each; a disabled one keeps its
  // source and loses its clipped and dirty marks. True.
  virtual bool renderDirtyGenerators(suBakeProgress* progress);
  // Null for an empty sequence.
  virtual suWaveGen* lastGenerator() const;
  // The first enabled generator met scanning back from count - 1 + k
  // (k <= 0) or from count - 1 (k > 0); null when none.
  virtual suWaveGen* lastEnabledAtOrBefore(int k) const;
  // -1 when none is enabled.
  virtual int lastEnabledIndex() const;
  // A run of generators within from .. to sharing one effect set: first
  // and last index of it (disabled ones inside do not end it) and the
  // index after it as the answer; -1 when there is no generator at from or
  // no enabled one in from .. to (first and last then untouched).
  virtual int enabledRun(int from, int to, int* first, int* last) const;
  // lastEnabledIndex, one less when the tone sustains (-1 stays -1): the
  // last generator the runs cover; the sustaining one gets its own voice.
  virtual int lastAttackIndex() const;
  // A self-contained copy of the settings and generators; null without
  // memory. The caller owns it.
  virtual suPcmToneSnapshot* makeSnapshot() const;

  suGenSequence generators;
};

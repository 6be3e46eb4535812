#pragma once
// One sound layer of a synthesized key node: name, pitch settings, gain,
// start delay, amplitude envelope, pitch curve, formants and the tremolo
// and vibrato settings its formants and generators refer to. The key node
// bakes its tones: prepareRender, the queries, then renderAdd into a block
// of doubles. This base renders nothing; suPcmTone (kind 1) plays its wave
// generators, suSynthTone (kind 2) keeps items and nodes only. Slot order
// of the virtual operations is part of the contract. Interface thread (or
// the baking thread of one node at a time).

#include <cstdint>

#include "qoPtrList.h"
#include "qoStr.h"
#include "suBreakCurve.h"
#include "suEnvelope.h"
#include "suFormantList.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

class suBakeProgress;
class suFxEntryList;
class suFxSet;
class suToneGroup;
class suToneTremolo;
class suToneVibrato;
class suWaveGen;
class suWaveItem;
class suWaveList;
class waveSample;

// The tone groups of a key node, by position; a copied tone finds its group
// at the same position of the destination list.
typedef qoPtrList<suToneGroup*> suToneGroupRefs;

class suTone {
public:
  enum Kind { kPcm = 1, kSynth = 2 };

  // Kind 0 and the defaults of every field (see the members).
  suTone();
  suTone(const suTone&) = delete;
  suTone& operator=(const suTone&) = delete;
  virtual ~suTone();

  // Empties envelope, pitch curve, formants, tremolos and vibratos; no
  // tone group. True.
  virtual bool clear();
  // clear, then the settings and copies of the curves and lists of source;
  // formants re-linked to this tone's tremolos and vibratos; the tone group
  // found by position (null when the source's is not in srcGroups or a list
  // is missing). Copying the tone itself changes nothing. False when a list
  // could be copied only in part.
  virtual bool copyFrom(const suTone& source, const suToneGroupRefs* dstGroups,
                        const suToneGroupRefs* srcGroups);
  // A new tone of this kind holding a copy; null in the base.
  virtual suTone* clone(const suToneGroupRefs* dstGroups, const suToneGroupRefs* srcGroups) const;
  // The formants' refreshAll. True.
  virtual bool refresh();
  // The kinds mark what must render again. True.
  virtual bool activate(bool flag);
  // activate(true) when group is this tone's group. True.
  virtual bool groupChanged(const suToneGroup* group);
  // No tone group any more when group is this tone's. True.
  virtual bool dropGroup(const suToneGroup* group);
  // Notices about the tone's own settings. True.
  virtual bool tremoloChanged(const suToneTremolo* setting);
  virtual bool dropTremolo(const suToneTremolo* setting);
  virtual bool vibratoChanged(const suToneVibrato* setting);
  virtual bool dropVibrato(const suToneVibrato* setting);
  // Notices about the instrument's waves, marks and effect sets; nothing
  // in the base. True.
  virtual bool waveChanged(const suWaveItem* wave);
  virtual bool dropWave(const suWaveItem* wave);
  virtual bool validateWaves(const suWaveList* waves);
  virtual bool dropRegion(const waveSample* mark);
  virtual bool dropLink(const suFxSet* set);
  virtual bool validateLinks(const suFxEntryList* list);
  // Seconds; 0 in the base.
  virtual double loopStartTime() const;
  virtual double loopLength() const;
  // Lays the formants out scaled by x. True.
  virtual bool setDuration(double x);
  // Seconds.
  virtual double startDelayOf() const;
  // Seconds the tone sounds, start delay included; 0 in the base.
  virtual double duration() const;
  // Seconds on the scaled axis of the enabled generators; 0 in the base.
  virtual double spanU() const;
  virtual double spanV() const;
  // The envelope's scaled end.
  virtual double spanW() const;
  // referenceFrequency := hz, handed to the formants. True.
  virtual bool setPitch(double hz);
  // Clamped to 0.5 .. 20000 Hz (a value that is no number gives 0.5). True.
  virtual bool setBaseFrequency(double hz);
  virtual double baseFrequencyOf() const;
  // Semitones, clamped to -48 .. 48. True.
  virtual bool setTranspose(int n);
  // Semitones, clamped to -0.99 .. 0.99 (no number gives 0). True.
  virtual bool setFineTune(double x);
  // Clamped to -1 .. 1 (no number gives 0). True.
  virtual bool setGain(double x);
  // 20^gain.
  virtual double gainFactor() const;
  // Seconds, clamped to 0 .. 10 (no number gives 0). True.
  virtual bool setStartDelay(double seconds);
  virtual bool isOneShot() const;
  // The envelope's last level is above 0.
  virtual bool isSustained() const;
  virtual bool hasEnabledFormants() const;
  virtual bool isLoopingGenerator(const suWaveGen* gen) const;
  virtual bool touchLoopGenerator();
  // Steps a render reports to the progress receiver; 0 in the base.
  virtual int workUnits() const;
  // 2^((transpose + fineTune) / 12); with loopSnap on a sustained tone
  // with a loop, adjusted so that the loop lasts a whole number of frames
  // at rate.
  virtual double computePitchRatio(double rate) const;
  // pitchRatio := computePitchRatio(rate). True.
  virtual bool updatePitchRatio(double rate);
  // Formants sorted and laid out at 1.0; the pitch ratio for rate. True.
  virtual bool prepareRender(suBakeProgress* progress, double pitch, double rate);
  // Adds the tone into samples[0 .. frames); nothing in the base. True.
  virtual bool renderAdd(suBakeProgress* progress, double* samples, int frames, double rate,
                         double pitch, double duration, double gain);
  // After structural edits; nothing in the base. True.
  virtual bool finish();
  // baseFrequency x factor, handed to the formants. True.
  virtual bool scalePitch(double factor);
  // The clipped generators into list (suGenSequence::collect); nothing in
  // the base. True.
  virtual bool collectClipped(qoPtrList<void*>& list, int32_t record[4]);

  int32_t kind;               // Kind, 0 in the base
  qoStr name;                 // empty
  double referenceFrequency;  // 440.0 Hz, set by setPitch
  double baseFrequency;       // 440.0 Hz, 0.5 .. 20000
  uint8_t enabled;            // 1: the key node bakes only enabled tones
  uint8_t fixedPitch;         // 0: baked into a node that ignores the played pitch
  uint8_t loopSnap;           // 0: fit the loop to whole frames
  uint8_t complement;         // 1: the sustaining generator's complement switch
  uint8_t collect;            // 0: set by renderAdd when a sample left -1 .. 1
  int32_t transpose;          // semitones, -48 .. 48
  double fineTune;            // semitones, -0.99 .. 0.99
  double gain;                // -1 .. 1; factor 20^gain
  double startDelay;          // seconds, 0 .. 10
  double pitchRatio;          // 1.0; computed by updatePitchRatio
  suToneGroup* toneGroup;     // the key node's, not owned
  suEnvelope envelope;
  suBreakCurve pitchCurve;
  suFormantList formants;
  suTremoloList tremolos;
  suVibratoList vibratos;
  int32_t loopFrames;  // loop length in frames at the render rate (prepareRender)

protected:
  // The curves and lists of source into this tone's, formants re-linked.
  // False when something could be copied only in part.
  bool copyCurvesAndLists(const suEnvelope& env, const suBreakCurve& curve,
                          const suFormantList& forms, const suTremoloList& trems,
                          const suVibratoList& vibs);
};

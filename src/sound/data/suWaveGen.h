#pragma once
// A wave generator of a PCM tone: it renders its waveform once, offline,
// into its own source buffer, which the tone then plays like a recorded
// sample. This base holds what every kind shares (pitch, gain, timing in
// the tone's generator sequence, modulation and effect-set references) and
// answers the kind-specific operations with nothing; the five kinds
// (suPartialGen, suNoiseGen, suBasicWaveGen, suPcmGen, suDiscGen) replace
// them. The rendering side (render, renderFromWave, drawPreview and the
// kinds' tables and builders) lives in suWaveGenRender.cpp.
//
// References (tremolo, vibrato, effect set, reference wave, region) point
// into lists of the tone or of the instrument and are never deleted here;
// the tone keeps them valid through the drop, validate and remap
// operations. Slot order of the virtual operations is part of the
// contract. Interface thread, or the render thread of one generator at a
// time.

#include <cstdint>

#include "qoPtrList.h"
#include "qoRect.h"
#include "qoStr.h"
#include "suGenSource.h"
#include "suPartialSeries.h"

class qoDraw;
class suFxEntryList;
class suFxSet;
class suPartial;
class suPartialDesc;
class suPartialGroup;
class suPartialGroupList;
class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suVibratoList;
class suWaveItem;
class suWaveList;
class waveSample;

class suWaveGen {
public:
  // Kind codes, as the sound source's value-name table numbers them.
  enum Kind { kSpectrum = 1, kNoise = 2, kBasicWave = 3, kPcm = 4, kDisc = 5 };

  // Kind 0, 440 Hz, enabled, normalised, time mode 1, a reset source.
  suWaveGen();
  virtual ~suWaveGen();
  suWaveGen(const suWaveGen&) = delete;
  suWaveGen& operator=(const suWaveGen&) = delete;

  // Stores the flag (0 or 1). True.
  virtual bool setDirty(uint8_t flag);
  // Zeros over the whole source. True.
  virtual bool clearSource();
  // clearSource, then everything but kind, box and dirty (the source
  // twice, as the stored order has it). Copying the generator itself
  // changes nothing. The kinds copy their own fields only from a
  // generator of their own kind. True; false when a kind's deep copy
  // failed in part.
  virtual bool copyFrom(const suWaveGen& other);
  // A new generator of this one's kind holding a copy; null for the base
  // and without memory.
  virtual suWaveGen* clone() const;
  // Each reference becomes the entry of the destination list at the index
  // the source generator's reference has in the source list; null when it
  // is not there or a list is missing. True.
  virtual bool remapReferences(const suWaveGen& source, const suTremoloList* dstTremolos,
                               const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                               const suVibratoList* srcVibratos);
  // A new partial group; nothing in the base. True.
  virtual bool addGroup();
  // A new partial of group index filled from the description; null in the
  // base and for an index outside the groups.
  virtual suPartial* addPartialFrom(int groupIndex, const suPartialDesc& desc);
  // Semitones, limited to -60 .. 60. True.
  virtual bool setTranspose(int n);
  // Cents, limited to -100 .. 100. True.
  virtual bool setFineTune(int n);
  virtual bool answerFalse() const;
  // Null in the base.
  virtual suPartialGroupList* groupList();
  virtual suPartialGroup* group(int index);

  // Modulation settings of the tone this generator refers to. collect
  // appends to used the settings an enabled generator refers to, each once;
  // false when used cannot grow.
  virtual bool usesAmpMod(const suToneTremolo* setting) const;
  virtual bool dropAmpMod(const suToneTremolo* setting);
  virtual bool collectAmpMods(qoPtrList<suToneTremolo*>& used) const;
  virtual bool usesPitchMod(const suToneVibrato* setting) const;
  virtual bool dropPitchMod(const suToneVibrato* setting);
  virtual bool collectPitchMods(qoPtrList<suToneVibrato*>& used) const;

  // Waves of the instrument. The base has no reference wave: dropWave
  // answers true, collectWaves true, the others do nothing.
  virtual bool waveChanged(const suWaveItem* wave);
  virtual bool dropWave(const suWaveItem* wave);
  virtual bool validateWave(const suWaveList* waves);
  virtual bool setReferenceWave(suWaveItem* wave);
  virtual suWaveItem* referenceWave() const;
  // The wave a render reads; null in the base.
  virtual suWaveItem* effectiveWave() const;
  virtual bool collectWaves(qoPtrList<suWaveItem*>& collection, suWaveItem* defaultWave);

  // Empty without a reference wave; else the name of the region's mark, or
  // "波形全体" for the whole wave. True.
  virtual bool regionName(qoStr& out) const;
  // setRegion(null) when mark is the region. True.
  virtual bool dropRegion(const waveSample* mark);
  virtual bool setRegion(waveSample* mark);
  virtual waveSample* region() const;
  // The region's number among the reference wave's marks (from 1); 0 for
  // the whole wave or without a wave.
  virtual int regionKey() const;
  // setRegion(mark number n of the reference wave); nothing without one.
  // True.
  virtual bool setRegionByKey(int n);

  // The effect set this generator plays through. dropLink answers whether
  // it was the link; validateLink clears a link the list does not hold.
  virtual bool dropLink(const suFxSet* set);
  virtual bool validateLink(const suFxEntryList* list);
  virtual bool setLink(suFxSet* set);
  virtual suFxSet* link() const;
  // The linked set's name, or "OFF". True.
  virtual bool linkName(qoStr& out) const;
  // An empty slot of the operation table: null.
  virtual void* answerNull() const;
  // The noise generator's extra filters, each only while enabled.
  virtual suPartial* enabledFilterNode1();
  virtual suPartial* enabledFilterNode2();
  // Gain step, limited to -100 .. 100. True.
  virtual bool setGain(int n);
  // 20^(gain / 100): 1/20 .. 20.
  virtual double gainFactor() const;

  // The groups' band sets; nothing in the base. evaluateBands marks the
  // generator dirty when a band set changed. True.
  virtual bool sortBands();
  virtual bool generateBands();
  virtual bool evaluateBands();
  virtual bool setGroupValue(double value);
  virtual double groupValue() const;
  // The editor panel for this kind; 0 in the base.
  virtual int editorKind() const;

  // The source (kinds 1 and 5: one period; kind 3: its table) as a
  // polyline in colour (a COLORREF) over width x height. False for a width
  // below 1.
  virtual bool drawPreview(qoDraw* view, int width, int height, uint32_t colour);
  // Renders the source at speed; the base only clears dirty.
  virtual bool render(double speed);
  // source.reset, then setDirty(0). True.
  virtual bool resetSource();
  // The wave (or region) resampled to this generator's pitch; no wave
  // resets the source.
  virtual bool renderFromWave(const suWaveItem* wave, const waveSample* region, double speed);
  // Normalised to a peak of 1.0 when normalise is set, then updateClipped.
  // True.
  virtual bool finishRender();
  // clipped := enabled and the source's peak exceeds 1.0. True.
  virtual bool updateClipped();
  // Hz; values up to 0.5 (and a value that is no number) become 0.5. True.
  virtual bool setBaseFrequency(double hz);
  // Every group's band set takes baseFrequency as its fundamental and
  // generates for it; nothing in the base. True.
  virtual bool propagateBaseFrequency();
  // pitchRatio x baseFrequency.
  virtual double effectiveFrequency() const;
  // 2^((100 transpose + fineTune) / 1200).
  virtual double pitchRatio() const;
  virtual double scaleByBase(double x) const;
  // Seconds; a negative value (or no number) becomes 0, and timeMs keeps
  // whole milliseconds, cut towards zero. True.
  virtual bool setTime(double seconds);
  virtual double time() const;
  // time() in time mode 2, else 0 (the sequence then starts the first
  // enabled generator at its scaled start).
  virtual double timeValue() const;
  virtual double startTimeOf() const;
  // Seconds of the source: mode 2 its length, mode 3 its loop start; 0
  // otherwise and for a rate that is not positive.
  virtual double loopStartTime() const;
  // Seconds: 2.0 in mode 1, the loop in mode 3; 0 otherwise.
  virtual double loopLength() const;
  // Mode 1, or mode 3 with a loop.
  virtual bool hasLoop() const;
  virtual bool isOneShot() const;
  // The group's band-set stretch; 1.0 in the base and for no such group.
  virtual double groupStretchBase(int index) const;
  virtual double groupStretchExponent(int index) const;
  // Every group's partials and band items x factor; nothing in the base.
  // True.
  virtual bool scaleGroupsPitch(double factor);
  // Empty while the source has no shortfall; else what the user must do,
  // with the shortfall in seconds. True.
  virtual bool loopShortfallMessage(qoStr& out) const;

  int32_t kind;        // Kind; never copied
  int32_t timeMs;      // start time in the sequence, ms
  int32_t transpose;   // semitones, -60 .. 60
  int32_t fineTune;    // cents, -100 .. 100
  int32_t gain;        // gain step, -100 .. 100
  uint8_t enabled;     // 1; a disabled generator is neither rendered nor collected
  uint8_t normalise;   // 1; finishRender scales the source to a peak of 1.0
  int32_t timeMode;    // 1 or 2
  suGenSource source;
  double baseFrequency;  // 440.0 Hz, at least 0.5
  double level;          // 1.0, kept and copied
  suPartialSeries series;
  suToneTremolo* ampModRef;   // the tone's, not owned
  suToneVibrato* pitchModRef; // the tone's, not owned
  // Seconds, written by the tone's generator sequence: start, time to the
  // next generator, and both on the scaled axis of the enabled generators.
  double seqStart;
  double seqGap;
  double scaledStart;
  double scaledLength;
  uint8_t dirty;     // render again
  qoRect box;        // in the editor view; not copied
  uint8_t auxFlag;   // kept and copied
  uint8_t clipped;   // enabled and the source peaks above 1.0

protected:
  // What the kinds with partial groups share.
  // A new partial of group index filled from desc (its filter kind too
  // when withKind); null for no such group.
  static suPartial* addPartialTo(suPartialGroupList& groups, int index, const suPartialDesc& desc,
                                 bool withKind);
  // Every group's band set takes hz as its fundamental and generates.
  static bool propagateTo(suPartialGroupList& groups, double hz);
  // The stretch base (or exponent) of group index's band set; 1.0 for no
  // such group.
  static double stretchOf(const suPartialGroupList& groups, int index, bool exponent);

private:
  suFxSet* m_link;  // the instrument's, not owned
};

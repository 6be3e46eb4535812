#pragma once
// The formant chain of a tone's offline render: the tone's mixed signal runs
// through its enabled formants in time, fading from each formant's filters
// to the next one's over the earlier formant's scaled length, as the
// frame-sequence voice fades between generators. A formant filters with its
// partial groups (parallel band filters), its first filter partial (high
// pass) and its second (low pass); its own tremolo reference sets the level
// and its vibrato reference sweeps the band filters' frequencies.
// Prepare: setup (formant list or none, output rate in Hz, base frequency in
// Hz, frequency scale); the list must have been laid out (layoutScaled).
// Reset: rewind clears every filter's history.
// Process: sample answers one sample; no allocation, no lock, no log, except
// that passing into a new formant sets its filters up again (as a voice
// moving on to its next generator does).
// Parameters: the list's two bytes are the high-pass and low-pass switches.

#include <cstdint>
#include <memory>

#include "qoPtrList.h"
#include "suFilterBank.h"
#include "suFilterUnit.h"

class suFormantList;
class suToneLayerSet;
class suTremoloBank;
class suTremoloShape;
class suVibratoBank;
class suVibratoShape;

class suMorphFilter {
public:
  // 44100 Hz, base 440 Hz, scale 1.0, no formants: passes its input.
  suMorphFilter();

  // Moves on by one formant: the current one becomes the previous one and
  // the next formant is set up as the current one. True.
  virtual bool nextFrame();
  // The formant at the next index, which then advances but never past the
  // last one (so the last formant is answered again and again); none only
  // for an empty list.
  virtual suToneLayerSet* nextFrameItem();
  // Some formant of the list has an enabled group with an enabled partial.
  virtual bool hasActiveBands() const;
  virtual ~suMorphFilter();
  suMorphFilter(const suMorphFilter&) = delete;
  suMorphFilter& operator=(const suMorphFilter&) = delete;

  // Both band banks cleared, both switches off, no modulators, no formants,
  // no list. True.
  virtual bool clear();
  // Every value, the banks, units and modulators (the modulators found in
  // this chain's own banks, never the other's). Copying the chain itself
  // changes nothing. False (logged) when something could not be copied.
  virtual bool copyFrom(const suMorphFilter& other);
  // clear, then the enabled formants of the list (none without a list),
  // their modulators, the first formant as the previous and the second as
  // the current one, the switches, rewind. False (logged), cleared, for a
  // rate that is not a positive finite number.
  virtual bool setup(const suFormantList* track, double rate, double baseHz, double scale);
  // Every band bank's and unit's history cleared. True.
  virtual bool rewind();
  // x through the chain at the current position, which then advances by a sample.
  virtual double sample(double x);

  double outputRate;      // Hz, 44100.0
  double baseFrequency;   // Hz, 440.0
  double frequencyScale;  // 1.0
  std::unique_ptr<suTremoloBank> tremoloBank;
  std::unique_ptr<suVibratoBank> vibratoBank;
  suFilterBank prevBank;
  suFilterBank curBank;
  suFilterUnitHigh prevHigh;
  suFilterUnitHigh curHigh;
  suFilterUnitLow prevLow;
  suFilterUnitLow curLow;
  // The units that filter, their cut-off morphed between previous and
  // current; never set up (44100 Hz, gain 1.0, no modulators).
  suFilterUnitHigh liveHigh;
  suFilterUnitLow liveLow;
  const suFormantList* track;         // not owned, may be none
  qoPtrList<suToneLayerSet*> frames;  // the track's enabled formants, not owned
  suToneLayerSet* prevFrame;          // into frames, may be none
  suToneLayerSet* curFrame;
  double mix;      // 0 .. 1, fade position from the previous to the current formant
  double mixStep;  // per sample; 0 holds the fade
  double time;     // seconds since setup
  double timeStep;
  int32_t nextIndex;
  int32_t frameCount;
  bool bandsActive;
  bool highActive;
  bool lowActive;
  // Found in the banks (not owned), may be none.
  suTremoloShape* prevTremolo;
  suTremoloShape* curTremolo;
  suVibratoShape* prevVibrato;
  suVibratoShape* curVibrato;
  // Work values of the last sample.
  double w0;
  double w1;
  double out;
  double g0;
  double g1;

private:
  // Both modulator banks from the formants in frames. False when one failed.
  bool loadBanks();
};

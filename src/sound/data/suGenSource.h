#pragma once
// The block a tone generator renders its waveform into, one double per
// frame (mono), with the loop the sample voices play: nothing rendered
// (mode 0), the whole block looped (1), a one-shot copy of a wave or region
// (2), or a head followed by a loop (3). Built from a reference wave, a
// looped region gives a plain loop or, with complement set, a cross-faded
// loop of whole loopSeconds lengths; a reference loop too short for that
// leaves the source reset and says by how many reference frames
// (loopShortfall). Slot order of the virtual operations is part of the
// contract. Interface thread only.

#include <cstdint>

#include "waveDblBuf.h"

class suWaveData;
class suWaveItem;
class waveSample;

class suGenSource : public waveDblBuf {
public:
  // Settings at their defaults, then reset.
  suGenSource();
  ~suGenSource() override;

  // The frames, then every field.
  virtual bool copyAll(const suGenSource& source);
  // Rate, bits, loopSeconds, loopMode and complement; frames and loop stay.
  virtual bool copySettings(const suGenSource& source);
  // 44100 Hz, mode 0, no loop, 44100 frames of zeros; complement, bits,
  // loopSeconds and loopShortfall stay.
  virtual bool reset();
  // The item's wave (or the region of it) resampled by 1 / speed. No item,
  // or a speed that is no positive finite number: reset (the latter false).
  virtual bool buildFromWave(const suWaveItem* item, const waveSample* region, double speed);
  // The region's loop cross-faded into itself, cut to whole loopSeconds.
  // No region or samples, a loop shorter than loopSeconds (loopShortfall
  // set), a loopSeconds that makes no frame, or a loop that cannot be split:
  // reset.
  virtual bool buildComplementedLoop(const suWaveData& data, const waveSample* region,
                                     double ratio);
  // The region's head and loop resampled as they are; no region, no
  // samples or a loop that resamples to nothing: reset.
  virtual bool buildPlainLoop(const suWaveData& data, const waveSample* region, double ratio);

  double sampleRate;
  int32_t bits;          // kept and stored with the generator
  int32_t loopSeconds;   // shortest complemented loop, seconds
  int32_t loopMode;      // 0 nothing, 1 whole loop, 2 one-shot, 3 head + loop
  int32_t loopStart;     // first loop frame
  int32_t loopLength;    // loop frames
  unsigned char complement;  // "補完": build loops by cross-fading
  int32_t loopShortfall;     // reference frames a complemented loop lacked
};

#pragma once

#include <cstdint>

#include "qoStr.h"

class waveSample;

// What to pre-render of a wave and at which pitch: a frame range of a
// buffer, or a sample with its loop. The sample buffer fills it
// (waveBuffer::fillRenderRequest), the conversion renders it
// (waveRenderRequest) and writes back the loop it made and, when the loop
// is too short to crossfade, by how much (shortfall).
class waveRenderReq {
public:
  waveRenderReq();
  virtual ~waveRenderReq();

  virtual bool reset();
  // Every field; the data and sample pointers are shared, not copied.
  virtual bool copyFrom(const waveRenderReq& other);
  // The message that tells the user how much longer the loop must be;
  // empty when nothing is missing.
  virtual qoStr shortfallText() const;

  bool useRange;            // names a frame range of a buffer
  int32_t rangeStart;
  int32_t rangeCount;
  waveSample* sample;       // names a sample instead (not owned)
  const uint8_t* data;      // not owned
  int32_t typeCode;         // of data
  int32_t sampleStart;      // the sample's start frame
  int32_t start;            // first frame of the range
  int32_t frameCount;
  bool loop;
  int32_t loopStart;        // frames
  int32_t loopLength;       // frames
  bool crossfade;
  int32_t loopFit;          // non-zero: round the loop to whole minimum lengths
  int32_t shortfall;        // source frames the crossfaded loop lacks
  int32_t minLoopSeconds;
  double sampleRate;
  double pitchRatio;        // 2.0 plays an octave higher
  double gain;              // playback gain for the preview voices
};

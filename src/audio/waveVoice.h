#pragma once

#include <cstdint>

#include "suLowPass.h"
#include "waveSource.h"

// Steps through a block of PCM frames at a fractional step, interpolating
// linearly between neighbouring frames and wrapping every index at or above
// loopStart into the loop. Reading slower than the data's rate passes the
// output through a low-pass so the interpolation's images are smoothed. The
// output ends after `remaining` values; the data's own end is never tested,
// so the caller gives data holding loopStart + loopLength frames.
// The per-format subclasses (waveVoiceFormats.h) read the frames.
class waveVoice : public waveSource {
public:
  waveVoice();
  ~waveVoice() override;

  // stop; loop, step, position and remaining 0. The filters keep their state.
  bool reset() override;
  // While playing, adds readMono() x g to both channels of every frame.
  bool render(double* left, double* right, int frames, double g) override;

  // Stops, then takes the loop and the step inputRate / outputRate; a step
  // below 1 turns the filters on at the cut-off inputRate x step. The filters
  // start cleared, so one conversion never hears the previous one's tail.
  // An output rate of 0 or less, or a negative input rate, is refused.
  virtual bool setup(const void* data, int32_t loopStartFrame, int32_t loopFrames, double inputRate,
                     double outputRate, double setupGainValue);
  // Plays count values from position.
  virtual bool playFrames(double from, int32_t count);
  // Plays trunc((loopStart + loopLength) / step + 0.5) values from position
  // (0 values when step is 0), counted from frame 0 whatever the position.
  virtual bool playLoopOnce(double from);
  // The next value; 0.0 when not playing or run out (which stops silently).
  virtual double readMono();
  // The next frame; both 0.0 when not playing or run out.
  virtual bool readStereo(double* left, double* right);

  int32_t loopStart;
  int32_t loopLength;
  double setupGain;
  unsigned char filterOn;
  suLowPass leftFilter;
  suLowPass rightFilter;
  int32_t remaining;
  double position;  // in frames of the data; never wrapped
  double step;      // frames of the data per output value

protected:
  // The frame index i read under the loop. A loop of length 0 stands for
  // the last frame before it. -1 when there is no frame to read (before
  // frame 0), which the readers take as silence.
  int32_t wrapIndex(int64_t i) const;
  // False (with the silent stop once remaining has run out) when no value
  // is due; else the two frames around position and the weight of the second.
  bool beginRead(int32_t* first, int32_t* second, double* weight);
  // position += step; remaining -= 1.
  void endRead();
};

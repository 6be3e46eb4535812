#pragma once

#include <cstdint>

#include "suSource.h"

class waveRenderReq;

// Plays PCM frames at a fractional step with linear interpolation: a
// one-shot range (ends, with its notification, when a read needs a frame
// past lastFrame) or a loop (every index at or above loopStart wraps into
// it; never ends by itself). The per-format subclasses
// (suSampleVoiceFormats.h) read the frames; this base reads silence.
class suSampleVoice : public suSource {
public:
  suSampleVoice();
  ~suSampleVoice() override;

  // stop, clearData, and the range, loop, offset, step and position 0.
  bool reset() override;
  // Rewinds to startFrame, then plays.
  bool startNotify(qoWin* window, int32_t command) override;
  // Takes the gain and step set meanwhile, then adds readMono x g to both
  // sides (mono data) or readStereo x g.
  bool render(double* left, double* right, int frames, double g) override;
  bool takeSettings() override;

  // The request's loop, or its range, at outputRate.
  virtual bool setupFromRequest(qoWin* window, int32_t tagValue, intptr_t tag2Value,
                                double outputRate, const waveRenderReq& request);
  // Neither setup checks its arguments: the request has validated them.
  // Interface thread, before the voice is played: the reads take the
  // values at once.
  virtual bool setupOneShot(qoWin* window, int32_t tagValue, intptr_t tag2Value, const void* data,
                            int32_t start, int32_t frameCount, int32_t offset, double rate,
                            double outRate, double pitch, double gainValue);
  virtual bool setupLooped(qoWin* window, int32_t tagValue, intptr_t tag2Value, const void* data,
                           int32_t loopStartFrame, int32_t loopFrames, int32_t offset, double rate,
                           double outRate, double pitch, double gainValue, bool crossfade);
  // step = pitch x sampleRate / outputRate. While the voice plays the
  // next render takes it at its start (the sampler transposes a voice
  // that sounds).
  virtual bool setPitch(double pitch);
  // The position as shown: wrapped into the loop (for a crossfaded loop in
  // a window starting half a loop before loopStart), plus displayOffset.
  virtual double playPosition() const;
  virtual bool setData(const void* data);
  virtual bool clearData();
  // The next output value (a stereo voice's is the mean of its sides), at
  // the step and gain the last takeSettings took.
  virtual double readMono();
  // The next frame; mono voices write 0.0 to both.
  virtual bool readStereo(double* left, double* right);
  // Its frames (as set up) start inside begin .. end.
  bool reads(const void* begin, const void* end) const override;

  int32_t startFrame;
  int32_t lastFrame;
  int32_t loopStart;
  int32_t loopLength;  // 0: one-shot
  int32_t displayOffset;
  int32_t channelMode;  // 1 mono, 2 stereo
  uint8_t crossfadeLoop;
  double sampleRate;
  double outputRate;
  // Set by the interface thread (setPitch); reads step by the copy taken
  // at the start of the render.
  std::atomic<double> step;
  double position;  // frames of the data; only grows, never wrapped

protected:
  double m_blockStep;  // step as the render under way took it
  // The frames the setups handed it, for reads; null after reset.
  const void* m_frames;

  // The frame index i as read: wrapped into the loop, or -1 when a one-shot
  // voice has run past lastFrame (finish is then called).
  int64_t readIndex(int64_t i);
  // False (silence) when not playing or at the end; else the two frames
  // around position and the weight of the second.
  bool beginRead(int64_t* first, int64_t* second, double* weight);
};

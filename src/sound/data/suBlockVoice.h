#pragma once

#include <cstdint>

#include "suBlockPool.h"
#include "suLowPass.h"

class suToneVoice;
class suToneLfo;
class suParamRamp;
class waveCurve;

// One layer of a note: everything of a sample-reading voice but the samples.
// It reads its source at a ratio of source frames per output sample (the
// base ratio from the note's pitch, bent in semitones), scaled by its gain and
// volume, and after note-off falls along a curve to silence over the release
// length. Its modulation sources belong to the tone voice that made it.
// The layer operations of the tone voice map onto these slots: renderA =
// render, renderB = renderRelease, restart = markRelease, seek =
// setReleaseLength, applyA / applyC = setParameter / setVolume (the level
// values of ids 27, 37, 48, 59), applyB = setBend (the summed pitch offset).
// A ratio that is not a positive finite number (a damaged rate or pitch of 0)
// finishes the voice at once: it would never move or would read past its data.
// A key node makes a layer in its note's layer pool (suPooled).
class suBlockVoice : public suPooled {
public:
  suBlockVoice();
  virtual ~suBlockVoice();
  suBlockVoice(const suBlockVoice&) = delete;
  suBlockVoice& operator=(const suBlockVoice&) = delete;

  // Ratio = 2^(bend / 12) x base ratio; smoothing on while it is allowed and
  // the ratio is below 1.0 (low-pass at 0.5 x output rate x ratio).
  virtual bool updateRatio();
  // The set-up of a note: base ratio = speed x data rate / output rate, times
  // noteHz / referenceHz unless fixed pitch; then updateRatio.
  virtual bool setup(double noteHz, double referenceHz, double outputRate, double dataRate, double speed,
                     bool fixedPitch, bool smoothingAllowed);
  // Release start = position. True.
  virtual bool markRelease();
  // Release length = frames (source frames), then markRelease.
  virtual bool setReleaseLength(int32_t frames);
  // Add count samples into block; the base adds nothing. True.
  virtual bool render(double* block, int count);
  virtual bool renderRelease(double* block, int count);
  // Parameter 27 sets the volume; other numbers are ignored. True.
  virtual bool setParameter(int32_t id, double value);
  virtual bool setVolume(double value);
  // Semitones; then updateRatio.
  virtual bool setBend(double semitones);
  // With an owner: gain = the owner's velocity response for velocity x
  // velocity scale, times gain scale. Without one nothing changes. True.
  virtual bool setVelocity(double velocity);
  // The expression source of the layer descriptor as the note started
  // (layerKind): 0 without one.
  virtual int32_t kindCode() const;

  double releaseLength;     // source frames, 2205.0
  double releaseCurvature;  // -0.5
  double velocityScale;     // 1.0
  double gainScale;         // 1.0
  double outputRate;        // 44100
  double dataRate;          // 44100
  bool smoothingAllowed;
  double position;          // source frames
  double releaseStart;
  double baseRatio;         // source frames per output sample before bend
  double ratio;
  bool finished;            // true until set up
  double volume;            // 1.0
  double bend;              // semitones
  double gain;              // 1.0
  double releaseGain;       // last release level x gain x volume
  suToneVoice* owner;       // may be none
  // The layer descriptor, not owned; may be none. Only its identity: the
  // descriptor (a tone group's curve) may be deleted while the note
  // sounds, so what the layer needs of it is copied at note start.
  const waveCurve* layerRef;
  int32_t layerKind;  // the descriptor's expression source at note start; 0
  // Modulation sources handed over by the tone voice (none when not active):
  // the LFO gives tremolo and vibrato, the main ramp the level, the ramp of
  // the layer's kind a gain where the tone voice's gainFor says so.
  suToneLfo* lfo;
  suParamRamp* mainRamp;
  suParamRamp* kindRamp;
  bool smoothing;
  suLowPass lowPass;
};

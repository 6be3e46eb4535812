#pragma once

#include <cstdint>

#include "suBlockPool.h"
#include "suLayerSet.h"
#include "suParamRamp.h"
#include "suSlotArray.h"
#include "suToneLfo.h"
#include "suToneParams.h"

class suBlockVoice;
class suVariationParams;

// A sounding note of the built-in sound source, the request the key nodes
// read: they start its layers with its pitch, rate, gains and release, and
// hand them its active modulation sources. A player makes its notes and
// their layers in its pools (suPooled), so they come and go on the render
// thread without the heap. Numbered parameters go to the
// sub-object that owns them; rendering asks the layers and drops those that
// have finished. Configured and rendered by one thread; no locks. The
// instrument keeps its voices in slot arrays by root key and code.
class suToneVoice : public suSlotItem, public suPooled {
public:
  suToneVoice();
  ~suToneVoice() override;
  suToneVoice(const suToneVoice&) = delete;
  suToneVoice& operator=(const suToneVoice&) = delete;

  // The layer set is not finished.
  virtual bool isActive() const;
  // The LFO when its amount ramp is active, else none.
  virtual suToneLfo* activeLfo();
  // rampMain when active, else none.
  virtual suParamRamp* activeMainRamp();
  // By the layer descriptor's kind code 1 .. 4 that kind's ramp when active;
  // none for any other code or an inactive ramp.
  virtual suParamRamp* rampForKind(int32_t kindCode);
  // Pitch offsets from the tone (1, 3, 4, 5) and the variation's bend (2),
  // levels, tremolo and vibrato from the variation; the LFO's amount from
  // the tone when its switch 10 is set, else from the variation. Then the
  // tone finishes loading.
  virtual bool loadFrom(const suVariationParams& variation);
  virtual bool setParam(int32_t id, double value);
  virtual bool setParamInt(int32_t id, int32_t value);
  // x for a layer of kind 1 or 2, else 1.0.
  virtual double gainFor(double x, const suBlockVoice* layer) const;
  // gainFor over a run of values, in place (one call per run). True.
  virtual bool gainsFor(double* x, int count, const suBlockVoice* layer) const;
  virtual bool rewindLfo();
  // LFO and ramps back to time 0 at sampleRate; pendingStarts + 1.
  virtual bool prepare();
  // The layers' release; pendingStarts - 1, not below 0.
  virtual bool restart();
  // Release over ms milliseconds; pendingStarts = 0.
  virtual bool seek(double ms);
  // False when every layer has finished; else the sources save their state
  // for the block and the layers render (renderA) or release (renderB).
  virtual bool renderA(double* block, int count);
  virtual bool renderB(double* block, int count);

  int slotKey() const override { return rootKey; }
  int slotCode() const override { return code; }
  // The gain factor a layer takes for a velocity. The tone's parameters
  // hold no velocity curve, so the response is linear: the velocity itself,
  // never below 0 (a NaN or infinity gives 0: silence rather than a
  // poisoned block).
  double velocityResponse(double velocity) const;

  int32_t code;            // 0; the instrument finds a voice by it
  int32_t rootKey;         // 69
  int32_t pendingStarts;   // 0
  double sampleRate;       // 44100
  double referencePitch;   // 440.0, the requested pitch
  double gain1, gain2, gain3;  // 1.0; their product is a new layer's level
  double releaseTime;      // 0.05 s, the layers' default release
  double releaseSetting;   // -0.5, copied into each layer
  uint8_t fixedPitch;      // 0
  uint8_t smoothing;       // 0
  suToneParams tone;
  suLayerSet layers;
  suToneLfo lfo;
  suParamRamp rampMain;    // 0 .. 1
  suParamRamp rampKind1;   // 0 .. 1
  suParamRamp rampKind2;   // -1 .. 1
  suParamRamp rampKind4;   // -1 .. 1
  suParamRamp rampKind3;   // -1 .. 1
};

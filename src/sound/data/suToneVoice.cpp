/*
 * Runs one sounding note: numbered parameters are routed to the LFO, the ramps or the layers, and
 * the layers then render block by block. loadFrom feeds tone and variation values through setParam
 * and setParamInt, prepare readies the LFO and ramps, and restart or seek puts the layers into
 * release. The modulation sources are shared by the layers, so both render calls save their state
 * before the layers run. prepare and seek read sampleRate, which has to be set before either call.
 */
#include "suToneVoice.h"

#include <cmath>

#include "suBlockVoice.h"
#include "suVariationParams.h"

suToneVoice::suToneVoice()
    : code(0), rootKey(69), pendingStarts(0), sampleRate(44100.0), referencePitch(440.0), gain1(1.0), gain2(1.0), gain3(1.0),
      releaseTime(0.05), releaseSetting(-0.5), fixedPitch(0), smoothing(0) {
  // Only these three ramps are widened to signed values; rampMain and rampKind1 keep the range
  // they were constructed with.
  rampKind2.setRange(-1.0, 1.0);
  rampKind4.setRange(-1.0, 1.0);
  rampKind3.setRange(-1.0, 1.0);
}

suToneVoice::~suToneVoice() {}

bool suToneVoice::isActive() const { return !layers.finished; }

suToneLfo* suToneVoice::activeLfo() { return lfo.amount.isActive() ? &lfo : nullptr; }

suParamRamp* suToneVoice::activeMainRamp() { return rampMain.isActive() ? &rampMain : nullptr; }

suParamRamp* suToneVoice::rampForKind(int32_t kindCode) {
  suParamRamp* ramp = nullptr;
  switch (kindCode) {
    case 1: ramp = &rampKind1; break;
    case 2: ramp = &rampKind2; break;
    case 3: ramp = &rampKind3; break;
    case 4: ramp = &rampKind4; break;
    // Unknown codes have to leave here, since ramp is still null and the line after the switch
    // dereferences it.
    default: return nullptr;
  }
  return ramp->isActive() ? ramp : nullptr;
}

// Results of the single setters are ignored, so a refused value does not stop the load; only
// tone.refresh decides the return value. Ids 27, 37, 48 and 59 lie just outside the ramp ranges in
// setParam and therefore reach the layers.
bool suToneVoice::loadFrom(const suVariationParams& variation) {
  for (int32_t id : {3, 1, 4, 5}) setParam(id, tone.value(id));
  setParam(2, variation.pitchOffset());
  setParam(37, variation.getDouble(18));
  setParam(27, variation.getDouble(17));
  setParam(48, variation.getDouble(20));
  setParam(59, variation.getDouble(19));
  setParam(23, variation.getDouble(35));
  setParam(25, variation.getDouble(37));
  setParamInt(24, variation.getIntParam(36));
  setParamInt(26, variation.getIntParam(38));
  if (tone.switchValue(10)) {
    // The tone's own modulation replaces the variation's.
    for (int32_t id : {11, 14, 16, 17, 18, 20, 21, 22}) setParam(id, tone.value(id));
    setParamInt(15, tone.switchValue(15));
    setParamInt(19, tone.switchValue(19));
  } else {
    // Ids 12 and 13 are written only on this path and id 14 only on the tone's, so the ids of the
    // path not taken keep whatever they held before.
    setParam(12, variation.getDouble(25));
    setParam(13, variation.getDouble(26));
    setParam(11, variation.getDouble(13));
    setParamInt(15, variation.getIntParam(27));
    setParam(16, variation.getScaled(28));
    setParam(17, variation.getScaled(29));
    setParam(18, variation.getDouble(30));
    setParamInt(19, variation.getIntParam(31));
    setParam(20, variation.getScaled(32));
    setParam(21, variation.getScaled(33));
    setParam(22, variation.getDouble(34));
  }
  return tone.refresh();
}

// The four kind ramps share one layout of ids from their first: start, end,
// (unused), delay, ramp time, curve, (unused), release delay, time, curve.
static bool suToneVoiceSetKindRamp(suParamRamp& ramp, int32_t offset, double value) {
  switch (offset) {
    case 0: return ramp.setStart(value);
    case 1: return ramp.setEnd(value);
    case 3: return ramp.setDelay(value);
    case 4: return ramp.setRampTime(value);
    case 5: return ramp.setRampCurve(value);
    case 7: return ramp.setReleaseDelay(value);
    case 8: return ramp.setReleaseTime(value);
    case 9: return ramp.setReleaseCurve(value);
    default: return false;
  }
}

// An id is tried on the LFO and ramps first and falls through to the layers when nobody claims it.
// For example 42 is offset 4 of rampKind2, its ramp time, while 40 is the unused offset 2, which
// the helper refuses, so it ends in layers.setParam.
bool suToneVoice::setParam(int32_t id, double value) {
  switch (id) {
    case 7: return rampMain.setDelay(value);
    case 8: return rampMain.setRampTime(value);
    case 9: return rampMain.setRampCurve(value);
    case 11: return lfo.amount.setEnd(value);
    case 12: return lfo.setRateExponent(value);
    case 13: return lfo.setDepthExponent(value);
    // The tone's own LFO rate (Hz), which loadFrom hands over with the
    // tone's LFO settings; the layers have no use for it.
    case 14: return lfo.setRate(value);
    case 16: return lfo.amount.setDelay(value);
    case 17: return lfo.amount.setRampTime(value);
    case 18: return lfo.amount.setRampCurve(value);
    case 20: return lfo.amount.setReleaseDelay(value);
    case 21: return lfo.amount.setReleaseTime(value);
    case 22: return lfo.amount.setReleaseCurve(value);
    case 23: return lfo.setTremoloDepth(value);
    case 25: return lfo.setVibratoDepth(value);
    // Kind 1 has no start of its own: its ids begin one before its end.
    case 28: case 30: case 31: case 32: case 34: case 35: case 36:
      // Id 28 becomes offset 1, the end value, and 36 becomes offset 9, the release curve. The
      // result is returned directly, so a refusal here does not go on to the layers.
      return suToneVoiceSetKindRamp(rampKind1, id - 27, value);
    default: break;
  }
  if (id >= 38 && id <= 47 && suToneVoiceSetKindRamp(rampKind2, id - 38, value)) return true;
  if (id >= 49 && id <= 58 && suToneVoiceSetKindRamp(rampKind4, id - 49, value)) return true;
  if (id >= 60 && id <= 69 && suToneVoiceSetKindRamp(rampKind3, id - 60, value)) return true;
  return layers.setParam(id, value);
}

bool suToneVoice::setParamInt(int32_t id, int32_t value) {
  switch (id) {
    case 15: return lfo.amount.setRampInEnabled(value != 0);
    case 19: return lfo.amount.setRampOutEnabled(value != 0);
    case 24: return lfo.setTremoloShape(value);
    case 26: return lfo.setVibratoShape(value);
    // Unlike setParam, an unknown id is accepted and dropped, not passed to the layers.
    default: return true;
  }
}

double suToneVoice::gainFor(double x, const suBlockVoice* layer) const {
  // A missing layer counts as kind 0 and so gets the neutral factor 1.0.
  int32_t code = layer ? layer->kindCode() : 0;
  return (code == 1 || code == 2) ? x : 1.0;
}

// For kinds 1 and 2 the values stay as the caller filled them; otherwise the whole run is
// overwritten with 1.0.
bool suToneVoice::gainsFor(double* x, int count, const suBlockVoice* layer) const {
  int32_t code = layer ? layer->kindCode() : 0;
  if (code == 1 || code == 2) return true;
  for (int i = 0; i < count; ++i) x[i] = 1.0;
  return true;
}

double suToneVoice::velocityResponse(double velocity) const {
  return (std::isfinite(velocity) && velocity > 0.0) ? velocity : 0.0;
}

bool suToneVoice::rewindLfo() { return lfo.amount.rewind(); }

bool suToneVoice::prepare() {
  lfo.prepare(sampleRate);
  rampMain.prepare(sampleRate);
  rampKind1.prepare(sampleRate);
  rampKind2.prepare(sampleRate);
  rampKind4.prepare(sampleRate);
  rampKind3.prepare(sampleRate);
  // Counts starts that no restart has answered yet; restart takes one off and seek drops them all.
  ++pendingStarts;
  return true;
}

bool suToneVoice::restart() {
  layers.restart();
  if (pendingStarts > 0) --pendingStarts;
  return true;
}

bool suToneVoice::seek(double ms) {
  // Fractions of a sample are cut: 2.5 ms at 44100 Hz is 110.25, so 110 samples.
  double samples = std::trunc(ms * sampleRate / 1000.0);
  // A damaged time gives no release at all rather than an undefined count.
  if (!std::isfinite(samples) || samples < 0.0) samples = 0.0;
  // Converting a double beyond the int32_t range is undefined, so the count is capped before the
  // cast.
  if (samples > 2147483647.0) samples = 2147483647.0;
  layers.seek(static_cast<int32_t>(samples));
  pendingStarts = 0;
  return true;
}

// Every layer restores the shared sources to this point before its block, so
// all of them see the same modulation and the sources advance once per block.
static bool suToneVoiceSaveSources(suToneVoice& voice) {
  voice.lfo.savePhase();
  voice.lfo.amount.saveTime();
  voice.rampMain.saveTime();
  voice.rampKind1.saveTime();
  voice.rampKind2.saveTime();
  voice.rampKind4.saveTime();
  voice.rampKind3.saveTime();
  return true;
}

// A finished voice returns before anything is saved or written, so the block keeps its contents
// and the caller must not take it for rendered audio.
bool suToneVoice::renderA(double* block, int count) {
  if (layers.finished) return false;
  suToneVoiceSaveSources(*this);
  return layers.renderA(block, count);
}

// The release reads the main ramp too, so its time is saved as in renderA.
bool suToneVoice::renderB(double* block, int count) {
  if (layers.finished) return false;
  suToneVoiceSaveSources(*this);
  return layers.renderB(block, count);
}

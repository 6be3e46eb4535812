/*
 * Builds reverberation sample by sample: step filters the input, takes early reflections from a
 * tapped line, and sends that line's delayed output through parallel combs and then serial
 * all-passes. init allocates the rings and applies the stored delays, while the time, level and
 * mix setters act from the next sample on. process and process2 check once per block that all
 * rings exist and otherwise pass their input on.
 */
#include "suDspReverb.h"

#include <cmath>

#include "qoTrace.h"
#include "suDspRing.h"

static const double kReverbCombDelays[4] = {0.03985, 0.0361, 0.03327, 0.03015};
static const double kReverbAllPassDelays[4] = {0.005, 0.0017, 0.0013, 0.0007};
static const int kReverbEarlyTaps = 8;

suDspReverb::suDspReverb()
    : sampleRate(44100.0), reverbTime(2.0), minTime(0.001), maxTime(12.0), maxDelay(1.0),
      allPassGain(0.6), earlyLevel(0.5), reverbLevel(0.7), inputHighCut(0.8),
      reverbHighCut(0.8), dry(0.5), wet(0.5), sideGain(0.2) {
  for (int j = 0; j < 4; ++j) {
    combDelay[j] = kReverbCombDelays[j];
    allPassDelay[j] = 0.0;
    combGain[j] = 0.0;
  }
  setAllPassSet(0);
  // Comes after the loop because it computes the comb gains from combDelay.
  setTime(2.0);
}

suDspReverb::~suDspReverb() {}

bool suDspReverb::init(double rate) {
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "suDspReverb", __LINE__);
    // Giving up the old rings makes ready fail, so process passes the input through.
    early.release();
    for (int j = 0; j < 4; ++j) {
      comb[j].release();
      allPass[j].release();
    }
    return false;
  }
  sampleRate = rate;
  // Both cutoffs depend on the sample rate, so the filters are recomputed from the stored
  // settings.
  setInputHighCut(inputHighCut);
  setReverbHighCut(reverbHighCut);
  bool ok = early.init(rate, maxDelay, kReverbEarlyTaps);
  for (int j = 0; j < 4; ++j) {
    // The init call stands left of && so that it runs for every line, even after one has failed.
    ok = comb[j].init(rate, maxDelay) && ok;
    ok = allPass[j].init(rate, maxDelay) && ok;
  }
  if (!ok) return false;  // a line without a ring keeps process passing through
  // This replaces a timing set earlier, so a caller's own timing has to follow init.
  setEarlyTiming(20.0, 10.0);
  for (int j = 0; j < 4; ++j) {
    // A fresh line delays by the full maxDelay; the real delays can go in only now.
    comb[j].setDelay(combDelay[j]);
    allPass[j].setDelay(allPassDelay[j]);
  }
  return true;
}

bool suDspReverb::clear() {
  early.clear();
  for (int j = 0; j < 4; ++j) {
    comb[j].clear();
    allPass[j].clear();
  }
  return true;
}

bool suDspReverb::setAllPassSet(int n) {
  if (n != 0 && n != 1) return true;
  for (int j = 0; j < 4; ++j) allPassDelay[j] = kReverbAllPassDelays[n == 0 ? j : 3 - j];
  return true;
}

bool suDspReverb::setTime(double seconds) {
  reverbTime = suDspClamp(seconds, minTime, maxTime);
  // The gain makes a comb fall to 0.001 of its level in reverbTime, whatever its length: at 2 s
  // the first comb gets 10^-0.0598, about 0.871. minTime keeps the divisor above 0.
  for (int j = 0; j < 4; ++j) combGain[j] = std::pow(10.0, -3.0 * combDelay[j] / reverbTime);
  return true;
}

bool suDspReverb::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspReverb::setEarlyTiming(double delayMs, double spacingMs) {
  return early.setTaps(delayMs / 1000.0, spacingMs / 1000.0);
}

bool suDspReverb::setEarlyLevel(double v) {
  earlyLevel = v;
  return true;
}

bool suDspReverb::setInputHighCut(double v) {
  inputHighCut = suDspClamp(v, 0.0, 1.0);
  inputLowPass.setCutoff(sampleRate, sampleRate * 0.5 * (1.0 - inputHighCut));
  return inputLowPass.updateCoefficients();
}

bool suDspReverb::setReverbLevel(double v) {
  reverbLevel = v;
  return true;
}

bool suDspReverb::setReverbHighCut(double v) {
  reverbHighCut = suDspClamp(v, 0.0, 1.0);
  reverbLowPass.setCutoff(sampleRate, sampleRate * 0.5 * (1.0 - reverbHighCut));
  return reverbLowPass.updateCoefficients();
}

bool suDspReverb::setSideGain(double v) {
  sideGain = suDspClamp(v, 0.0, 1.0);
  return true;
}

bool suDspReverb::ready() const {
  if (early.ring.count < 1) return false;
  for (int j = 0; j < 4; ++j)
    if (comb[j].length < 1 || allPass[j].length < 1) return false;
  return true;
}

double suDspReverb::step(double x) {
  const double a = inputLowPass.processSample(x);
  const double e = early.sumTaps(0.5) * earlyLevel;
  const double r = early.read() * reverbLevel;
  early.write(a);
  double c[4];
  for (int j = 0; j < 4; ++j) {
    c[j] = comb[j].read();
    comb[j].write(c[j] * combGain[j] + r);
  }
  const double sum = ((c[0] + c[1]) + c[2]) + c[3];
  double m = reverbLowPass.processSample(sum);
  const double g = allPassGain;
  for (int j = 0; j < 4; ++j) {
    const double z = allPass[j].read();
    // With g 0.6, an input of 1 on an empty ring gives -0.6 at once; when it returns as z, w is
    // 0.6 and the output 1 - 0.36 = 0.64.
    const double w = z * g + m;
    allPass[j].write(w);
    m = z - g * w;
  }
  // The lines advance only after every read and write of this sample, so all of them stay in step.
  early.advance();
  for (int j = 0; j < 4; ++j) comb[j].advance();
  for (int j = 0; j < 4; ++j) allPass[j].advance();
  return a * dry + (e + m) * wet;
}

bool suDspReverb::process(double* out, const double* in, int count) {
  if (!ready()) return suDspPassThrough(out, in, count, "suDspReverb", __LINE__);
  for (int i = 0; i < count; ++i) out[i] = step(in[i]);
  return true;
}

bool suDspReverb::process2(double* out, const double* in1, const double* in2, int count) {
  if (!ready()) {
    traceLog("E:%s:%d\n", "suDspReverb", __LINE__);
    for (int i = 0; i < count; ++i) out[i] = in2[i] * sideGain + in1[i];
    return false;
  }
  for (int i = 0; i < count; ++i) out[i] = step(in2[i] * sideGain + in1[i]);
  return true;
}

/*
 * Moves a read position through PCM frames by a fractional step and works out which two frames, at
 * what weight, make up each value. setup has to precede playFrames or playLoopOnce, since it stops
 * the voice and sets the step, loop and filters. render then pulls one value per output frame
 * through the virtual readMono, in which beginRead decides whether a value is due and endRead
 * moves on.
 */
#include "waveVoice.h"

#include <cmath>

#include "qoTrace.h"

waveVoice::waveVoice()
    : loopStart(0), loopLength(0), setupGain(1.0), filterOn(0), remaining(0), position(0.0), step(0.0) {}

waveVoice::~waveVoice() {}

bool waveVoice::reset() {
  stop();
  loopStart = 0;
  loopLength = 0;
  step = 0.0;
  position = 0.0;
  remaining = 0;
  return true;
}

bool waveVoice::render(double* left, double* right, int frames, double g) {
  if (!playing) return true;
  for (int i = 0; i < frames; ++i) {
    double s = readMono() * g;
    left[i] += s;
    right[i] += s;
  }
  return true;
}

bool waveVoice::setup(const void*, int32_t loopStartFrame, int32_t loopFrames, double inputRate,
                      double outputRate, double setupGainValue) {
  stop();
  if (!(outputRate > 0.0) || !(inputRate >= 0.0)) {
    traceLog("E:%s:%d\n", "waveVoice", __LINE__);
    return false;
  }
  loopStart = loopStartFrame;
  loopLength = loopFrames;
  setupGain = setupGainValue;
  step = inputRate / outputRate;
  position = 0.0;
  leftFilter.reset();
  rightFilter.reset();
  // For 22050 Hz data played at 44100 Hz the step is 0.5 and the cut-off 11025 Hz.
  if (step < 1.0) {
    filterOn = 1;
    leftFilter.setCutoff(outputRate, inputRate * step);
    rightFilter.setCutoff(outputRate, inputRate * step);
    leftFilter.updateCoefficients();
    rightFilter.updateCoefficients();
  } else {
    filterOn = 0;
  }
  return true;
}

bool waveVoice::playFrames(double from, int32_t count) {
  position = from;
  remaining = count;
  start();
  return true;
}

bool waveVoice::playLoopOnce(double from) {
  position = from;
  double count = 0.0;
  // With loopStart 100, loopLength 50 and step 0.5 this gives 300 values.
  if (step != 0.0) count = std::trunc(((double)loopStart + (double)loopLength) / step + 0.5);
  // A tiny step must not overflow the counter.
  if (!(count < 2147483647.0)) count = 2147483647.0;
  if (count < 0.0) count = 0.0;
  remaining = (int32_t)count;
  start();
  return true;
}

// Silent here but still advancing; the format subclasses override it with the real read.
double waveVoice::readMono() {
  int32_t first = 0;
  int32_t second = 0;
  double weight = 0.0;
  if (!beginRead(&first, &second, &weight)) return 0.0;
  endRead();
  return 0.0;
}

bool waveVoice::readStereo(double* left, double* right) {
  double v = readMono();
  *left = v;
  *right = v;
  return true;
}

// With loopStart 100 and loopLength 50, index 175 reads frame 125. Index 150 reads frame 100, so
// interpolation at the loop's end blends into its start.
int32_t waveVoice::wrapIndex(int64_t i) const {
  if (i < 0) return -1;
  if (i < loopStart) return (int32_t)i;
  if (loopLength <= 0) return loopStart > 0 ? loopStart - 1 : -1;
  return (int32_t)(loopStart + (i - loopStart) % loopLength);
}

bool waveVoice::beginRead(int32_t* first, int32_t* second, double* weight) {
  if (!playing) return false;
  if (remaining <= 0) {
    playing = 0;
    return false;
  }
  // Beyond the int64 range the cast is undefined; such a position has no frame.
  double whole = std::trunc(position);
  int64_t i = (whole >= -9.0e18 && whole <= 9.0e18) ? (int64_t)whole : -1;
  *first = wrapIndex(i);
  *second = *first < 0 ? -1 : wrapIndex((int64_t)*first + 1);
  *weight = std::fmod(position, 1.0);
  return true;
}

void waveVoice::endRead() {
  position += step;
  remaining -= 1;
}

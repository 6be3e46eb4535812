/*
 * Keeps the rate, sample size and block length of a stereo format and converts between frames and
 * milliseconds at the current rate.
 */
#include "suAudioFormat.h"

#include "sampleType.h"

suAudioFormat::suAudioFormat() : rate(44100.0), bits(16), frames(2048) {}

suAudioFormat::~suAudioFormat() {}

bool suAudioFormat::setDefaults() {
  rate = 44100.0;
  bits = 16;
  frames = 2048;
  return true;
}

bool suAudioFormat::assign(const suAudioFormat& other) {
  rate = other.rate;
  bits = other.bits;
  frames = other.frames;
  return true;
}

int suAudioFormat::typeCode() const {
  return sampleTypeCode(2, bits);
}

bool suAudioFormat::setFramesForMs(double ms) {
  // The fraction is cut off: 1 ms at 44100 Hz is 44.1 and becomes 44. A later change of rate does
  // not adjust frames.
  frames = (int)(ms / 1000.0 * rate);
  return true;
}

double suAudioFormat::framesToMs(int count) const {
  // A rate of zero or less answers 0.0 instead of dividing by it.
  return rate > 0.0 ? count * 1000.0 / rate : 0.0;
}

double suAudioFormat::msToFrames(double ms) const {
  return ms * rate * 0.001;
}

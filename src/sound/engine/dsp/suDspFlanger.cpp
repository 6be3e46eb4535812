#include "suDspFlanger.h"

#include "suDspRing.h"

suDspFlanger::suDspFlanger() : suDspSweepTaps(0.2, 1.0), feedback(0.0) {}

suDspFlanger::~suDspFlanger() {}

bool suDspFlanger::setSampleRate(double fs) {
  return sweepSetSampleRate(fs, "suDspFlanger", __LINE__);
}

bool suDspFlanger::release() {
  return ring.release();
}

bool suDspFlanger::clear() {
  return ring.zero();
}

bool suDspFlanger::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspFlanger::setDelayMs(double ms) {
  delayMs = suDspClamp(ms, 0.01, 1000.0);
  return true;
}

bool suDspFlanger::setRate(double hz) {
  rate = suDspClamp(hz, 0.01, 10.0);
  return true;
}

bool suDspFlanger::setDepth(double v) {
  depth = suDspClamp(v, 0.0, 1.0);
  return true;
}

bool suDspFlanger::setFeedback(double v) {
  feedback = suDspClamp(v, 0.0, 1.0) * 0.49;
  return true;
}

bool suDspFlanger::update() {
  return sweepUpdate();
}

bool suDspFlanger::process(double* out, const double* in, int count) {
  return sweepProcess(out, in, count, feedback, "suDspFlanger", __LINE__);
}

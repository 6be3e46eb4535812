#include "suDspChorus.h"

#include "suDspRing.h"

suDspChorus::suDspChorus() : suDspSweepTaps(0.2, 10.0) {}

suDspChorus::~suDspChorus() {}

bool suDspChorus::setSampleRate(double fs) {
  return sweepSetSampleRate(fs, "suDspChorus", __LINE__);
}

bool suDspChorus::release() {
  return ring.release();
}

bool suDspChorus::clear() {
  return ring.zero();
}

bool suDspChorus::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspChorus::setDelayMs(double ms) {
  delayMs = suDspClamp(ms, 0.01, 1000.0);
  return true;
}

bool suDspChorus::setRate(double hz) {
  rate = suDspClamp(hz, 0.1, 10.0);
  return true;
}

bool suDspChorus::setDepth(double v) {
  depth = suDspClamp(v, 0.0, 1.0);
  return true;
}

bool suDspChorus::update() {
  return sweepUpdate();
}

bool suDspChorus::process(double* out, const double* in, int count) {
  return sweepProcess(out, in, count, 0.0, "suDspChorus", __LINE__);
}

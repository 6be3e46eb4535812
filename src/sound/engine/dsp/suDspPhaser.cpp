/*
 * Sends a signal through pairs of all-pass sections whose frequencies move in opposite directions,
 * then mixes the result with the input. setRate, setDepth and setQ take effect only after update,
 * which derives the phase step, the ratio and the sections' q. process reads mix, stage count and
 * centre directly and sets new frequencies for every sample.
 */
#include "suDspPhaser.h"

#include <cmath>

#include "qoTrace.h"
#include "suDspRing.h"

static const double kPhaserPi = 3.14159265358979323846;

suDspPhaser::suDspPhaser()
    : sampleRate(44100.0), stages(2), centreHz(1000.0), q(0.7), rate(0.2), depth(0.5), dry(0.0),
      wet(0.5), phase(0.0), phaseStep(0.0), ratio(1.0) {
  update();
}

suDspPhaser::~suDspPhaser() {}

bool suDspPhaser::setSampleRate(double fs) {
  if (!(fs > 0.0) || !std::isfinite(fs)) {
    traceLog("E:%s:%d\n", "suDspPhaser", __LINE__);
    return false;
  }
  sampleRate = fs;
  return update();
}

bool suDspPhaser::release() {
  return true;
}

bool suDspPhaser::reset() {
  for (int j = 0; j < 6; ++j) {
    sectionsA[j].reset();
    sectionsB[j].reset();
  }
  return true;
}

bool suDspPhaser::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspPhaser::setStages(int n) {
  stages = n < 1 ? 1 : (n > 6 ? 6 : n);
  return true;
}

bool suDspPhaser::setCentre(double hz) {
  centreHz = suDspClamp(hz, 0.01, 20000.0);
  return true;
}

bool suDspPhaser::setQ(double v) {
  q = suDspClamp(v, 0.01, 20.0);
  return true;
}

bool suDspPhaser::setRate(double hz) {
  rate = suDspClamp(hz, 0.1, 10.0);
  return true;
}

bool suDspPhaser::setDepth(double octaves) {
  depth = suDspClamp(octaves, 0.0, 1.0);
  return true;
}

bool suDspPhaser::update() {
  phaseStep = kPhaserPi * rate / sampleRate;
  ratio = std::pow(2.0, depth);
  // All six pairs are prepared, not just the active ones, so a later setStages finds them with the
  // current q.
  for (int j = 0; j < 6; ++j) {
    for (suAllPass* s : {&sectionsA[j], &sectionsB[j]}) {
      s->setFrequency(sampleRate, centreHz);
      s->setQ(q);
      s->updateCoefficients();
    }
  }
  return true;
}

bool suDspPhaser::process(double* out, const double* in, int count) {
  for (int i = 0; i < count; ++i) {
    const double x = in[i];
    const double s = std::sin(phase);
    // With centre 1000 Hz and depth 1 the ratio is 2: at sine 1 up is 2000 Hz and down 500 Hz, and
    // at sine 0 both sit on the centre.
    const double up = centreHz * std::pow(ratio, s);
    const double down = centreHz * std::pow(ratio, -s);
    double v = x;
    for (int j = 0; j < stages; ++j) {
      sectionsA[j].setFrequency(sampleRate, up);
      sectionsA[j].updateCoefficients();
      v = sectionsA[j].processSample(v);
      sectionsB[j].setFrequency(sampleRate, down);
      sectionsB[j].updateCoefficients();
      v = sectionsB[j].processSample(v);
    }
    phase += phaseStep;
    out[i] = x * dry + v * wet;
  }
  return true;
}

#include "suVoice.h"

#include "suBlockVoice.h"
#include "suTemperament.h"

suVoice::suVoice()
    : slotNumber(0), key(69), repeatCount(0), channel(nullptr), frequencies(nullptr), releaseAsked(false) {}

suVoice::~suVoice() {}

bool suVoice::isSounding() const { return isActive(); }

bool suVoice::attachChannel(suChannelState* state) {
  channel = state;
  return true;
}

bool suVoice::start() { return prepare(); }

bool suVoice::release() {
  releaseAsked = true;
  return restart();
}

bool suVoice::fade(double ms) {
  releaseAsked = true;
  return seek(ms);
}

bool suVoice::render(double* block, int n) { return renderA(block, n); }

bool suVoice::renderRelease(double* block, int n) { return renderB(block, n); }

bool suVoice::takeInt(int32_t p, int32_t value) { return setParamInt(p, value); }

bool suVoice::takeReal(int32_t p, double value) { return setParam(p, value); }

bool suVoice::retune() {
  // Without its table (or for the "no key" value) the pitch it was given
  // stays.
  if (!frequencies || key < 0 || key > 127) return false;
  referencePitch = frequencies->noteFrequency(key);
  return true;
}

double suVoice::loudness() const {
  if (layers.finished) return 0.0;
  double sum = 0.0;
  for (const suBlockVoice* layer : layers.all) {
    if (layer->finished) continue;
    // Until its first release sample the layer still sounds at its full gain.
    bool falling = releaseAsked && layer->position > layer->releaseStart;
    double v = falling ? layer->releaseGain : layer->gain * layer->volume;
    sum += v < 0.0 ? -v : v;
  }
  return sum;
}

#include "suSampleKeyNode.h"

#include <cmath>
#include <new>

suSampleKeyNode::suSampleKeyNode() : tune(0.0), loopStart(0), loopLength(0) { kind = 1; }

suSampleKeyNode::~suSampleKeyNode() {}

bool suSampleKeyNode::copyFrom(const suKeyNode& other) {
  if (&other == this) return true;
  clear();
  copyBase(other);
  const suSampleKeyNode* source = dynamic_cast<const suSampleKeyNode*>(&other);
  if (source) {
    loopLength = source->loopLength;
    tune = source->tune;
    samples.assign(source->samples);
  }
  return finish();
}

suKeyNode* suSampleKeyNode::clone() const {
  suSampleKeyNode* copy = new (std::nothrow) suSampleKeyNode();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool suSampleKeyNode::finish() {
  loopStart = samples.count - loopLength;
  return true;
}

double suSampleKeyNode::tuneRatio() const { return std::pow(2.0, tune / 12.0); }

int32_t suSampleKeyNode::length() const {
  // A damaged speed (0, negative, NaN) would divide into no length at all.
  if (!(speed > 0.0) || !std::isfinite(speed)) return 0;
  return static_cast<int32_t>(samples.count / speed + 0.5);
}

bool suSampleKeyNode::clear() {
  samples.release();
  loopStart = 0;
  loopLength = 0;
  return true;
}

bool suSampleKeyNode::setTune(double semitones) {
  if (!(semitones >= -1.0)) semitones = -1.0;
  if (semitones > 1.0) semitones = 1.0;
  tune = semitones;
  return true;
}

double suSampleKeyNode::tunedPitch() const { return tuneRatio() * pitch; }

bool suSampleKeyNode::normalize(double peak) {
  if (samples.count < 1) return true;
  return samples.normalize(peak);
}

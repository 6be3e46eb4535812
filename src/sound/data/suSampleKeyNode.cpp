#include "suSampleKeyNode.h"

#include <cmath>
#include <memory>
#include <new>

#include "suSampleBlock.h"
#include "suToneVoice.h"
#include "suWaveformVoice.h"

suSampleKeyNode::suSampleKeyNode()
    : block(std::make_shared<suSampleBlock>()), samples(block->samples), tune(0.0), loopStart(0), loopLength(0) {
  kind = 1;
}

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
  // A loop longer than the samples (or negative) from a damaged file would
  // put the start before the data; it is read as the whole block (or no
  // loop), as the voice reads it. loopLength itself is kept: the samples
  // may come after it.
  int32_t length = loopLength < 0 ? 0 : loopLength;
  if (length > samples.count) length = samples.count;
  loopStart = samples.count - length;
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

// The request's settings map onto the layer's fields as the voice names
// them: release setting = releaseCurvature, first gain factor =
// velocityScale, level and initial level = gain and gainScale.
bool suSampleKeyNode::prepare(suToneVoice* request, const waveCurve* layerRef) {
  if (!request) return true;
  const double release = ownRelease ? releaseTime : request->releaseTime;
  const bool fixed = ownPitchRule ? fixedPitch : (request->fixedPitch != 0);
  // From the note's layer pool where it has one; an empty pool leaves the
  // note without this layer rather than reach the heap on the render thread.
  std::unique_ptr<suWaveformVoice> voice(new (request->layers.layerPool) suWaveformVoice());
  if (!voice) return true;
  voice->owner = request;
  voice->setup(request->referencePitch, tunedPitch(), request->sampleRate, sampleRate, speed, fixed,
               request->smoothing != 0);
  voice->position = 0.0;
  // A step that is not a positive finite number (a damaged rate or pitch
  // of 0) would never move or would read past the samples: such a voice
  // starts finished, sounds nothing and is dropped at once.
  voice->finished = !(voice->ratio > 0.0 && std::isfinite(voice->ratio));
  voice->layerRef = layerRef;
  voice->layerKind = layerRef ? layerRef->controller : 0;
  voice->lfo = request->activeLfo();
  voice->mainRamp = request->activeMainRamp();
  voice->kindRamp = layerRef ? request->rampForKind(voice->kindCode()) : nullptr;
  voice->setData(samples.data, samples.count, loopLength);
  voice->keep = block;
  const double frames = release * voice->ratio * sampleRate;
  if (std::isfinite(frames)) voice->releaseLength = frames;
  voice->releaseCurvature = request->releaseSetting;
  voice->velocityScale = request->gain1;
  voice->gain = request->gain1 * request->gain2 * request->gain3;
  voice->gainScale = voice->gain;
  request->layers.addLayer(voice.release());
  return true;
}

/*
 * Does the part of sample playback that does not depend on the sample format. A setup stores the
 * range, rates and pitch, startNotify places the position and starts, and render fixes step and
 * gain for a block before pulling frames through readMono or readStereo. Those readers, overridden
 * per format, ask beginRead for two frame indices and a weight, and advance the position
 * themselves. A one-shot ends from inside a read, when readIndex passes lastFrame.
 */
#include "suSampleVoice.h"

#include <cmath>

#include "waveRenderReq.h"

suSampleVoice::suSampleVoice()
    : startFrame(0),
      lastFrame(0),
      loopStart(0),
      loopLength(0),
      displayOffset(0),
      channelMode(1),
      crossfadeLoop(0),
      sampleRate(0.0),
      outputRate(0.0),
      step(0.0),
      position(0.0),
      m_blockStep(0.0),
      m_frames(nullptr) {}

suSampleVoice::~suSampleVoice() {}

// Stops before dropping the frame pointers, and ends with takeSettings so that the block step
// becomes 0 as well. The rates, channelMode and crossfadeLoop keep their values.
bool suSampleVoice::reset() {
  stop();
  clearData();
  m_frames = nullptr;
  startFrame = 0;
  lastFrame = 0;
  loopStart = 0;
  loopLength = 0;
  displayOffset = 0;
  step = 0.0;
  position = 0.0;
  return takeSettings();
}

bool suSampleVoice::startNotify(qoWin* window, int32_t command) {
  // Set before the base class starts the voice, so the first read is already at startFrame.
  position = startFrame;
  return suSource::startNotify(window, command);
}

// Adds to what the buffers hold. When a one-shot ends partway through the block, the remaining
// reads add 0.0.
bool suSampleVoice::render(double* left, double* right, int frames, double g) {
  if (!playing) return true;
  // The whole block at one step and gain, however the window moves them.
  takeSettings();
  if (channelMode == 2) {
    for (int k = 0; k < frames; ++k) {
      double l = 0.0;
      double r = 0.0;
      readStereo(&l, &r);
      left[k] += g * l;
      right[k] += g * r;
    }
    return true;
  }
  for (int k = 0; k < frames; ++k) {
    double s = readMono() * g;
    left[k] += s;
    right[k] += s;
  }
  return true;
}

bool suSampleVoice::setupFromRequest(qoWin* window, int32_t tagValue, intptr_t tag2Value,
                                     double outRate, const waveRenderReq& request) {
  // A looped request begins at frame 0; request.start counts only for a one-shot.
  if (request.loop) {
    return setupLooped(window, tagValue, tag2Value, request.data, request.loopStart,
                       request.loopLength, request.sampleStart, request.sampleRate, outRate,
                       request.pitchRatio, request.gain, request.crossfade);
  }
  return setupOneShot(window, tagValue, tag2Value, request.data, request.start, request.frameCount,
                      request.sampleStart, request.sampleRate, outRate, request.pitchRatio,
                      request.gain);
}

bool suSampleVoice::setupOneShot(qoWin* window, int32_t tagValue, intptr_t tag2Value,
                                 const void* data, int32_t start, int32_t frameCount,
                                 int32_t offset, double rate, double outRate, double pitch,
                                 double gainValue) {
  stop();
  setData(data);
  m_frames = data;
  startFrame = start;
  // Inclusive: start 100 with 50 frames gives 149. With 0 frames it lies below start, so the first
  // read finishes the voice.
  lastFrame = start + frameCount - 1;
  loopStart = 0;
  loopLength = 0;
  displayOffset = offset;
  crossfadeLoop = 0;
  setGain(gainValue);
  sampleRate = rate;
  outputRate = outRate;
  // Needs both rates stored first, since it divides one by the other: pitch 1.0 with data at 22050
  // and output at 44100 gives step 0.5. takeSettings then copies the step for the reads.
  setPitch(pitch);
  takeSettings();
  position = 0.0;
  target = window;
  tag = tagValue;
  tag2 = tag2Value;
  return true;
}

bool suSampleVoice::setupLooped(qoWin* window, int32_t tagValue, intptr_t tag2Value,
                                const void* data, int32_t loopStartFrame, int32_t loopFrames,
                                int32_t offset, double rate, double outRate, double pitch,
                                double gainValue, bool crossfade) {
  stop();
  setData(data);
  m_frames = data;
  // The frames before loopStart play once as a lead-in. loopFrames must not be 0, because a
  // loopLength of 0 means one-shot to the readers.
  startFrame = 0;
  lastFrame = loopStartFrame + loopFrames - 1;
  loopStart = loopStartFrame;
  loopLength = loopFrames;
  displayOffset = offset;
  crossfadeLoop = crossfade ? 1 : 0;
  setGain(gainValue);
  sampleRate = rate;
  outputRate = outRate;
  setPitch(pitch);
  takeSettings();
  position = 0.0;
  target = window;
  tag = tagValue;
  tag2 = tag2Value;
  return true;
}

bool suSampleVoice::setPitch(double pitch) {
  step.store(pitch * sampleRate / outputRate, std::memory_order_relaxed);
  return true;
}

bool suSampleVoice::takeSettings() {
  suSource::takeSettings();
  m_blockStep = step.load(std::memory_order_relaxed);
  return true;
}

double suSampleVoice::playPosition() const {
  double p = position;
  if (loopLength != 0) {
    // With loopStart 1000, loopLength 400 and position 1300, a plain loop shows 1300; a crossfaded
    // one wraps from 800 and shows 900.
    double w = crossfadeLoop ? (double)(loopStart - loopLength / 2) : (double)loopStart;
    if (p > w) p = w + std::fmod(p - w, (double)loopLength);
  }
  return displayOffset + p;
}

bool suSampleVoice::reads(const void* begin, const void* end) const {
  // As addresses: the block and the frames need not be one array.
  const uintptr_t p = reinterpret_cast<uintptr_t>(m_frames);
  // The end address is exclusive, and a voice without frames matches no range.
  return p && p >= reinterpret_cast<uintptr_t>(begin) && p < reinterpret_cast<uintptr_t>(end);
}

// The base has no typed pointer to fill; the setups call this for the subclass and keep m_frames
// separately for reads.
bool suSampleVoice::setData(const void*) {
  return true;
}

bool suSampleVoice::clearData() {
  return true;
}

double suSampleVoice::readMono() {
  return 0.0;
}

bool suSampleVoice::readStereo(double* left, double* right) {
  *left = 0.0;
  *right = 0.0;
  return true;
}

int64_t suSampleVoice::readIndex(int64_t i) {
  if (loopLength != 0) {
    // With loopStart 1000 and loopLength 500, index 1499 stays and 1500 becomes 1000.
    if (i >= loopStart) i = loopStart + (i - loopStart) % loopLength;
    return i;
  }
  if (i > lastFrame) {
    finish();
    return -1;
  }
  return i;
}

bool suSampleVoice::beginRead(int64_t* first, int64_t* second, double* weight) {
  if (!playing) return false;
  int64_t i = readIndex((int64_t)position);
  if (i < 0) return false;
  // In a loop the last frame is blended with the one at loopStart. A one-shot with lastFrame 149
  // still plays position 148.5 from frames 148 and 149, but finishes at 149.0, where frame 150
  // would be needed.
  int64_t j = readIndex(i + 1);
  if (j < 0) return false;
  *first = i;
  *second = j;
  *weight = std::fmod(position, 1.0);
  return true;
}

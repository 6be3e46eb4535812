/*
 * Passes a stereo input block to the output block at one gain. setFormat allocates the four
 * blocks, then refreshChannels republishes their pointers and counts; render works through those
 * public pointers, so setFormat must succeed first.
 */
#include "suAmbience.h"

#include "qoTrace.h"

suAmbience::suAmbience()
    : inputs{nullptr, nullptr},
      inputChannels(0),
      outputs{nullptr, nullptr},
      outputChannels(0),
      level2(1.0),
      sendLevel(0.0),
      dryLevel(1.0),
      inputPeak(0.0),
      sampleRate(44100.0),
      blockFrames(0) {}

suAmbience::~suAmbience() {}

bool suAmbience::setFormat(double rate, int frames) {
  sampleRate = rate;
  bool ok = frames >= 1 && m_inputL.allocate(frames) && m_inputR.allocate(frames) && m_outputL.allocate(frames) &&
            m_outputR.allocate(frames);
  // The chain stops at the first failure, so blocks already allocated are released too.
  if (!ok) {
    m_inputL.release();
    m_inputR.release();
    m_outputL.release();
    m_outputR.release();
    // Set before refreshChannels, which derives the channel counts from it.
    blockFrames = 0;
    refreshChannels();
    traceLog("E:%s:%d\n", "suAmbience", __LINE__);
    return false;
  }
  m_inputL.zero();
  m_inputR.zero();
  m_outputL.zero();
  m_outputR.zero();
  blockFrames = frames;
  return refreshChannels();
}

bool suAmbience::refreshChannels() {
  bool formatted = blockFrames > 0;
  inputs[0] = m_inputL.data;
  inputs[1] = m_inputR.data;
  outputs[0] = m_outputL.data;
  outputs[1] = m_outputR.data;
  inputChannels = formatted ? channelCount : 0;
  outputChannels = formatted ? channelCount : 0;
  return true;
}

bool suAmbience::render(double level) {
  if (blockFrames < 1) return false;
  // With level2 0.5 and level 0.8 the gain is 0.5 x 0.5 x 0.8 = 0.2.
  double gain = level2 * level2 * level;
  for (int c = 0; c < channelCount; ++c) {
    double* out = outputs[c];
    const double* in = inputs[c];
    if (gain > 0.0) {
      for (int i = 0; i < blockFrames; ++i) out[i] = gain * in[i];
    } else {
      // Written out as zeros so the previous block's output is not heard again.
      for (int i = 0; i < blockFrames; ++i) out[i] = 0.0;
    }
  }
  return gain > 0.0;
}

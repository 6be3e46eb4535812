#pragma once
// A unit for tests: mono or stereo, process writes gain x input into its
// own output blocks. prepare allocates one block of blockFrames per channel
// and publishes them through inputs and outputs; release unpublishes and
// frees them. Its tail length is settable, and a live count and the
// destroyed flag of the last destruction let a test see when units die.
// Header-only so that the tests of the layers above can use it.

#include <vector>

#include "suFx.h"

class suTestFx : public suFx {
public:
  explicit suTestFx(int channelCount = 2, double gainFactor = 1.0) : gain(gainFactor), tail(0) {
    channels = channelCount;
    ++liveCount();
  }
  ~suTestFx() override {
    release();
    --liveCount();
    destroyed() = true;
    if (destroyedFlag) *destroyedFlag = true;
  }

  // Units alive now, across all tests of the process.
  static int& liveCount() {
    static int count = 0;
    return count;
  }
  // Set by every destruction; a test clears it first.
  static bool& destroyed() {
    static bool flag = false;
    return flag;
  }

  bool setChannels(int count) override {
    channels = count;
    if (inputs) {
      inputChannels = count;
      outputChannels = count;
    }
    return true;
  }
  int tailFrames() const override { return tail; }

  bool prepare() override {
    release();
    int frames = blockFrames > 0 ? blockFrames : 0;
    m_in.assign(channels, std::vector<double>(frames, 0.0));
    m_out.assign(channels, std::vector<double>(frames, 0.0));
    m_inPtr.resize(channels);
    m_outPtr.resize(channels);
    for (int c = 0; c < channels; ++c) {
      m_inPtr[c] = m_in[c].data();
      m_outPtr[c] = m_out[c].data();
    }
    inputs = m_inPtr.data();
    outputs = m_outPtr.data();
    setChannels(channels);
    ++prepareCount;
    return applyParams();
  }

  bool release() override {
    inputs = nullptr;
    outputs = nullptr;
    inputChannels = 0;
    outputChannels = 0;
    m_in.clear();
    m_out.clear();
    m_inPtr.clear();
    m_outPtr.clear();
    return true;
  }

  bool process() override {
    ++processCount;
    for (int c = 0; c < channels && c < inputChannels; ++c) {
      for (int i = 0; i < blockFrames; ++i) outputs[c][i] = gain * inputs[c][i];
    }
    return true;
  }

  double gain;
  int tail;
  int prepareCount = 0;
  int processCount = 0;
  bool* destroyedFlag = nullptr;  // set to true on destruction when given

private:
  std::vector<std::vector<double>> m_in;
  std::vector<std::vector<double>> m_out;
  std::vector<double*> m_inPtr;
  std::vector<double*> m_outPtr;
};

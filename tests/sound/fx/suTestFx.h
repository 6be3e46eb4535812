#pragma once
// A unit for tests: mono or stereo, process writes gain x input into its
// own output blocks. prepare allocates one block of blockFrames per channel
// and publishes them through inputs and outputs; release unpublishes and
// frees them. Its tail length is settable, and a live count and the
// destroyed flag of the last destruction let a test see when units die.
// It has the parameters every type shares (1 power switch, 2 and 3 the
// gains, bipolar knobs over -12 .. +12 dB), stores them and its gain (id 4)
// through suParamValue, and keeps an integer as its data blob.
// Header-only so that the tests of the layers above can use it.

#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suFx.h"
#include "suParamValue.h"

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

  static constexpr int kIdGain = 4;  // stored only

  bool listParams(qoPtrList<int>& ids) const override {
    ids.append(kIdPower).append(kIdInputGain).append(kNextColumn).append(kIdOutputGain);
    return true;
  }
  int paramKind(int id) const override {
    if (id == kIdPower) return kKindSwitch;
    return isGainId(id) ? kKindKnob : kKindNone;
  }
  int paramForRole(int role) const override {
    return role >= kRolePower && role <= kRoleOutputGain ? role : 0;
  }
  int controlMin(int id) const override { return isGainId(id) ? -63 : 0; }
  int controlMax(int id) const override {
    if (id == kIdPower) return 1;
    return isGainId(id) ? 63 : 0;
  }
  bool resetParam(int id) override {
    ++resetParamCount;
    if (id == kIdPower) power = 1;
    if (id == kIdInputGain) inputGain = 0.0;
    if (id == kIdOutputGain) outputGain = 0.0;
    return true;
  }
  bool setControl(int id, int value) override {
    if (!isGainId(id)) return true;
    if (value < controlMin(id)) value = controlMin(id);
    if (value > controlMax(id)) value = controlMax(id);
    (id == kIdInputGain ? inputGain : outputGain) = fromBipolarControl(value, -12.0, 12.0);
    // As every type: applied at the start of the next block.
    return postParams();
  }
  int control(int id) const override {
    if (id == kIdPower) return power;
    if (!isGainId(id)) return 0;
    return toBipolarControl(id == kIdInputGain ? inputGain : outputGain, -12.0, 12.0);
  }
  bool clearData() override {
    blob = 0;
    return true;
  }
  bool saveData(qoByteBuffer& buffer) const override { return buffer.appendInt32(blob); }
  bool loadData(qoMemReader& reader) override {
    blob = reader.readInt32();
    return true;
  }
  bool listStored(qoPtrList<int>& ids) const override {
    ids.append(kIdPower).append(kIdInputGain).append(kIdOutputGain).append(kIdGain);
    return true;
  }
  bool getStored(int id, suParamValue& value) const override {
    if (id == kIdPower) value.setByte(power);
    if (id == kIdInputGain) value.setDouble(inputGain);
    if (id == kIdOutputGain) value.setDouble(outputGain);
    if (id == kIdGain) value.setDouble(gain);
    return true;
  }
  bool setStored(int id, const suParamValue& value) override {
    if (id == kIdPower) power = value.getByte();
    if (id == kIdInputGain) inputGain = value.getDouble();
    if (id == kIdOutputGain) outputGain = value.getDouble();
    if (id == kIdGain) gain = value.getDouble();
    return true;
  }
  bool rebuild() override {
    ++rebuildCount;
    return true;
  }
  bool applyParams() override {
    ++applyCount;
    return true;
  }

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

  bool processBlock() override {
    ++processCount;
    for (int c = 0; c < channels && c < inputChannels; ++c) {
      for (int i = 0; i < blockFrames; ++i) outputs[c][i] = gain * inputs[c][i];
    }
    return true;
  }

  double gain;
  int tail;
  int blob = 0;
  int prepareCount = 0;
  int processCount = 0;
  int applyCount = 0;
  int rebuildCount = 0;
  int resetParamCount = 0;
  bool* destroyedFlag = nullptr;  // set to true on destruction when given

private:
  static bool isGainId(int id) { return id == kIdInputGain || id == kIdOutputGain; }

  std::vector<std::vector<double>> m_in;
  std::vector<std::vector<double>> m_out;
  std::vector<double*> m_inPtr;
  std::vector<double*> m_outPtr;
};

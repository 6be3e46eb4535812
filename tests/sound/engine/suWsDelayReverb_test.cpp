// The delay and the reverb in a real workstation's master chain: the
// workstation attaches them (format and block length), feeds their input
// blocks with the gain applied, runs them in chain order and collects
// their outputs with the output gain. The expectation is the same types run
// by hand, block by block, on the mix the workstation rendered.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "qoLevel.h"
#include "suFxDelay.h"
#include "suFxReverb.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// Controls both the chained unit and its twin take.
void setDelayKnobs(suFx& u) {
  u.setControl(suFxDelay::kIdTime, 0);  // 1 ms: 44 frames
  u.setControl(suFxDelay::kIdFeedback, 90);
  u.setControl(suFxDelay::kIdDryWet, 30);
  u.setControl(suFx::kIdInputGain, 63);    // +12 dB
  u.setControl(suFx::kIdOutputGain, -63);  // -12 dB
}

void setReverbKnobs(suFx& u) {
  u.setControl(suFxReverb::kIdEarlyTime, 3);
  u.setControl(suFxReverb::kIdReverbTime, 20);
  u.setControl(suFxReverb::kIdDryWet, 10);
  u.setControl(suFx::kIdInputGain, 21);  // +4 dB
  u.setControl(suFx::kIdOutputGain, -5);
}

// in (channels blocks) x the unit's input gain through the unit, then its
// outputs x its output gain; a mono unit takes the mean of two channels.
std::vector<std::vector<double>> byHand(suFx& u, const std::vector<std::vector<double>>& in, int frames) {
  const double gIn = dbToPower(u.inputGain);
  for (int c = 0; c < u.channels; ++c) {
    for (int i = 0; i < frames; ++i) {
      const double x = (u.channels == 1 && in.size() == 2) ? (in[0][i] + in[1][i]) / 2.0 : in[c][i];
      u.inputs[c][i] = x * gIn;
    }
  }
  u.process();
  std::vector<std::vector<double>> out(u.channels, std::vector<double>(frames));
  const double gOut = dbToPower(u.outputGain);
  for (int c = 0; c < u.channels; ++c)
    for (int i = 0; i < frames; ++i) out[c][i] = u.outputs[c][i] * gOut;
  return out;
}

}  // namespace

TEST(suWsDelayReverb, MasterChainRunsTheRealUnitsWithTheirGains) {
  for (int channels : {2, 1}) {
    SCOPED_TRACE(channels);
    suWsChainRig rig(44100.0);
    const int frames = suWsChainRig::kFrames;
    suWs& ws = rig.ws;

    suFxDelay* delay = new suFxDelay;
    delay->setChannels(channels);
    setDelayKnobs(*delay);
    suFxReverb* reverb = new suFxReverb;
    reverb->setChannels(2);
    setReverbKnobs(*reverb);
    ASSERT_TRUE(rig.chain(delay, reverb));
    EXPECT_EQ(frames, delay->blockFrames);
    EXPECT_EQ(44100.0, reverb->sampleRate);

    suFxDelay delayTwin;
    delayTwin.setChannels(channels);
    setDelayKnobs(delayTwin);
    delayTwin.setFormat(44100.0, frames);
    suFxReverb reverbTwin;
    reverbTwin.setChannels(2);
    setReverbKnobs(reverbTwin);
    reverbTwin.setFormat(44100.0, frames);

    double largest = 0.0;
    for (int b = 0; b < 40; ++b) {
      rig.render(b);
      std::vector<std::vector<double>> mix = {
          std::vector<double>(ws.mixBusL.data, ws.mixBusL.data + frames),
          std::vector<double>(ws.mixBusR.data, ws.mixBusR.data + frames),
      };
      std::vector<std::vector<double>> delayed = byHand(delayTwin, mix, frames);
      if (channels == 1) delayed.push_back(delayed[0]);  // mono into the stereo reverb fills both sides
      const std::vector<std::vector<double>> expected = byHand(reverbTwin, delayed, frames);
      for (int i = 0; i < frames; ++i) {
        ASSERT_NEAR(expected[0][i], ws.masterBusL.data[i], 1e-12) << "block " << b << " frame " << i;
        ASSERT_NEAR(expected[1][i], ws.masterBusR.data[i], 1e-12) << "block " << b << " frame " << i;
        largest = std::max(largest, std::fabs(ws.masterBusL.data[i] - mix[0][i]));
      }
    }
    EXPECT_GT(largest, 0.01);  // the chain changed the sound
  }
}

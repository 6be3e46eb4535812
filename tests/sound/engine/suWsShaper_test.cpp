// The distortion and the drive in a real workstation's master chain: the
// workstation attaches them, feeds their input blocks with the input gain
// applied, runs them in chain order and collects their outputs with the
// output gain. The expectation is the soft clipper written plainly from its
// formulas, applied to the mix the workstation rendered.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "suFxDistortion.h"
#include "suFxDrive.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// level = 10^(dB / 10), k from the drive d: c = 0.5 + 0.47 d,
// k = 2c / (1 - c); passes of (k + 1) u / (1 + k |u|) on u = x / level.
double shapedSample(double x, double levelDb, double d, int passes) {
  const double level = std::pow(10.0, levelDb / 10.0);
  const double c = 0.5 + 0.47 * d;
  const double k = 2.0 * c / (1.0 - c);
  double u = x / level;
  for (int p = 0; p < passes; ++p) u = (k + 1.0) * u / (1.0 + k * std::fabs(u));
  return u * level;
}

double powerOf(double db) { return std::pow(10.0, db / 10.0); }

}  // namespace

TEST(suWsShaper, MasterChainClipsWithTheUnitsGains) {
  for (int channels : {2, 1}) {
    SCOPED_TRACE(channels);
    suWsChainRig rig(48000.0);
    const int frames = suWsChainRig::kFrames;
    suWs& ws = rig.ws;

    // Distortion: sense 0 (level -12 dB), drive 0 (k = 2), input +12 dB,
    // output -6 dB; then a stereo drive: sense 127 (level 0 dB), drive 127
    // (d = 0.6), input -3 dB, output 0 dB.
    suFxDistortion* dist = new suFxDistortion;
    dist->setChannels(channels);
    dist->setControl(suFxShaper::kIdSense, 0);
    dist->setControl(suFxShaper::kIdDrive, 0);
    dist->setControl(suFx::kIdInputGain, 63);
    dist->setControl(suFx::kIdOutputGain, -32);
    suFxDrive* drive = new suFxDrive;
    drive->setChannels(2);
    drive->setControl(suFxShaper::kIdSense, 127);
    drive->setControl(suFxShaper::kIdDrive, 127);
    drive->setControl(suFx::kIdInputGain, -16);
    ASSERT_TRUE(rig.chain(dist, drive));
    EXPECT_EQ(frames, dist->blockFrames);
    EXPECT_EQ(48000.0, drive->sampleRate);
    const double distIn = powerOf(dist->inputGain), distOut = powerOf(dist->outputGain);
    const double driveIn = powerOf(drive->inputGain);

    double largest = 0.0;
    for (int b = 0; b < 30; ++b) {
      rig.render(b);
      for (int i = 0; i < frames; ++i) {
        const double l = ws.mixBusL.data[i], r = ws.mixBusR.data[i];
        double d[2];
        if (channels == 1) {
          // A stereo source into a mono unit as half the sum; its one
          // output then fills both sides of the stereo drive.
          d[0] = d[1] = shapedSample((l + r) / 2.0 * distIn, -12.0, 0.0, 3) * distOut;
        } else {
          d[0] = shapedSample(l * distIn, -12.0, 0.0, 3) * distOut;
          d[1] = shapedSample(r * distIn, -12.0, 0.0, 3) * distOut;
        }
        const double expectedL = shapedSample(d[0] * driveIn, 0.0, 0.6, 1);
        const double expectedR = shapedSample(d[1] * driveIn, 0.0, 0.6, 1);
        ASSERT_NEAR(expectedL, ws.masterBusL.data[i], 1e-12) << "block " << b << " frame " << i;
        ASSERT_NEAR(expectedR, ws.masterBusR.data[i], 1e-12) << "block " << b << " frame " << i;
        largest = std::max(largest, std::fabs(ws.masterBusL.data[i] - l));
      }
    }
    EXPECT_GT(largest, 0.01);  // the chain changed the sound
  }
}

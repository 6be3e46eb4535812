// The rack's device command over the fake wave device: the rack's own
// devices, render and capture callbacks and workstation.
#include <gtest/gtest.h>

#include <string>

#include "../../audio/waveFakeDevice.h"
#include "muiAudioChoiceList.h"
#include "suRack.h"
#include "suRackAudioHost.h"

namespace {

struct RackDevices {
  waveFakeDevice wave{2, 2};
  suRack rack;
  RackDevices() {
    rack.audioOutChoices.rebuild();
    rack.audioInChoices.rebuild();
  }
};

}  // namespace

// A running output stops, takes the new device and plays again on it; the
// rendered blocks go to the host on the device thread.
TEST(suRackAudioDevice, ARunningOutputStopsSwitchesAndRestarts) {
  RackDevices f;
  suRackAudioHost host;
  suRack& rack = f.rack;
  ASSERT_TRUE(rack.chooseAudioOutDevice(rack.audioOutChoices.at(0)));
  EXPECT_EQ(f.wave.count("open"), 0);  // a stopped device stays stopped
  ASSERT_TRUE(rack.startAudioOut());
  EXPECT_TRUE(rack.audioOutRunning.load());
  EXPECT_EQ(f.wave.lastDevice, 0);
  EXPECT_EQ(f.wave.play(2), 2);
  EXPECT_EQ(host.calls(), std::vector<std::string>({"output format 44100 2048 opens -1", "render 2048 7",
                                                   "render phase 2", "render 2048 7", "render phase 2"}));

  ASSERT_TRUE(rack.chooseAudioOutDevice(rack.audioOutChoices.at(1)));
  EXPECT_STREQ(rack.audioOutDevice.deviceName.text(), "Fake Out 2");
  EXPECT_EQ(f.wave.lastDevice, 1);
  EXPECT_EQ(f.wave.count("close"), 1);
  EXPECT_EQ(f.wave.count("open"), 2);
  EXPECT_TRUE(rack.audioOutRunning.load());
  EXPECT_FALSE(rack.audioOutput.isStopped());
  // Close comes before the second open: never two devices at once.
  std::vector<std::string> log = f.wave.log();
  size_t close = 0, secondOpen = 0, opens = 0;
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i] == "close") close = i;
    if (log[i] == "open" && ++opens == 2) secondOpen = i;
  }
  EXPECT_LT(close, secondOpen);
  EXPECT_EQ(f.wave.queuedAfterReset.load(), 0);
  EXPECT_GE(f.wave.play(1), 1);
}

// "OFF" (no record) stops the device and unbinds; choosing again while
// stopped only records the choice.
TEST(suRackAudioDevice, OffStopsAndUnbinds) {
  RackDevices f;
  suRack& rack = f.rack;
  rack.chooseAudioInDevice(rack.audioInChoices.at(1));
  ASSERT_TRUE(rack.startAudioIn());
  EXPECT_EQ(f.wave.lastDevice, 1);
  EXPECT_EQ(f.wave.record(1), 1);
  EXPECT_TRUE(rack.chooseAudioInDevice(nullptr));
  EXPECT_EQ(rack.audioInDevice.kind, 0);
  EXPECT_STREQ(rack.audioInDevice.displayName.text(), "");
  EXPECT_FALSE(rack.audioInRunning.load());
  EXPECT_EQ(f.wave.count("close"), 1);
  EXPECT_TRUE(rack.chooseAudioInDevice(rack.audioInChoices.at(0)));
  EXPECT_EQ(f.wave.count("open"), 1);
  EXPECT_STREQ(rack.audioInDevice.deviceName.text(), "Fake In 1");
}

// A restart that fails keeps the choice and leaves the device stopped;
// starting without a bound device or with one the system lacks fails.
TEST(suRackAudioDevice, FailedStartsAnswerFalse) {
  RackDevices f;
  suRack& rack = f.rack;
  EXPECT_FALSE(rack.startAudioOut());  // nothing bound
  muiSelOutInfo gone;
  gone.kind = 1;
  gone.deviceName = "Unplugged";
  rack.chooseAudioOutDevice(&gone);
  EXPECT_FALSE(rack.startAudioOut());
  EXPECT_EQ(f.wave.count("open"), 0);

  rack.chooseAudioOutDevice(rack.audioOutChoices.at(0));
  ASSERT_TRUE(rack.startAudioOut());
  f.wave.openResult = MMSYSERR_ALLOCATED;
  EXPECT_FALSE(rack.chooseAudioOutDevice(rack.audioOutChoices.at(1)));
  EXPECT_STREQ(rack.audioOutDevice.deviceName.text(), "Fake Out 2");
  EXPECT_FALSE(rack.audioOutRunning.load());
  EXPECT_TRUE(rack.audioOutput.isStopped());
}

// The records the rack is bound to are its own copies: rebuilding the
// choice lists leaves them whole.
TEST(suRackAudioDevice, TheBoundRecordOutlivesARebuild) {
  RackDevices f;
  suRack& rack = f.rack;
  rack.chooseAudioOutDevice(rack.audioOutChoices.at(1));
  rack.audioOutChoices.rebuild();
  rack.audioOutChoices.clear();
  EXPECT_STREQ(rack.audioOutDevice.displayName.text(), "WAVE - Fake Out 2");
  EXPECT_EQ(rack.audioOutDevice.kind, 1);
}

// A rack destroyed while its devices run stops them before its
// workstation goes.
TEST(suRackAudioDevice, DestroyingARunningRackClosesItsDevices) {
  waveFakeDevice wave(1, 1);
  {
    suRack rack;
    rack.audioOutChoices.rebuild();
    rack.audioInChoices.rebuild();
    rack.chooseAudioOutDevice(rack.audioOutChoices.at(0));
    rack.chooseAudioInDevice(rack.audioInChoices.at(0));
    ASSERT_TRUE(rack.startAudioOut());
    ASSERT_TRUE(rack.startAudioIn());
  }
  EXPECT_EQ(wave.count("close"), 2);
  EXPECT_EQ(wave.queuedCount(), 0);
}

// With no wave device of a direction the rack offers no item for it;
// activating with the audio section opens nothing and nothing renders.
TEST(suRackAudioDevice, NoDevicesNoAudioItems) {
  suRackAudioHost host;
  {
    waveFakeDevice none(0, 0);
    suRack rack;
    rack.audioOutChoices.rebuild();
    rack.audioInChoices.rebuild();
    EXPECT_EQ(rack.audioOutItem(), nullptr);
    EXPECT_EQ(rack.audioInItem(), nullptr);
    rack.setSectionModes(false, true);
    EXPECT_TRUE(rack.activate());
    EXPECT_FALSE(rack.audioOutRunning.load());
    EXPECT_EQ(none.count("open"), 0);
    EXPECT_EQ(rack.audioOutRate(), 44100.0);
    EXPECT_TRUE(rack.deactivate());
    EXPECT_TRUE(host.calls().empty());
  }
  RackDevices f;
  EXPECT_EQ(f.rack.audioOutItem(), &f.rack.audioOutput);
  EXPECT_EQ(f.rack.audioInItem(), &f.rack.audioInput);
}

// The curves container with the workstation: a page switch in the window
// stops the edit state's running analyser on a workstation rendering on
// the fake wave-output device, and the time scale follows a filter frame
// moved or switched off since the layer was last laid out.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "../../engine/suWsTestKit.h"
#include "qoWinDeleteQueue.h"
#include "suFormantList.h"
#include "suGuiwToneCurves.h"
#include "suPcmTone.h"
#include "suToneLayerSet.h"
#include "tonePanelTestKit.h"

namespace curveswstest {

using namespace tonepanels;
using sucontrols::ControlTool;

class CurvesWithWs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(host.open(owner));
    pumpOwnRounds();
    curves.setOwner(&host.colours);
    curves.setNotifyTarget(&rig.pane);
    curves.setBounds(0, 0, 600, 300);
    host.controls.add(&curves);
  }
  void TearDown() override {
    host.controls.clear();
    host.destroyWindow();
    owner.destroyWindow();
    device.close();
    qoWinDeleteQueue::destroy();
  }
  suToneLayerSet* addFilterFrame(double seconds) {
    suToneLayerSet* frame = layer.formants.append(new suToneLayerSet());
    frame->setTime(seconds);
    return frame;
  }
  // What a feed changes in the output engine: frames collected and the
  // view last written.
  std::pair<int, waveSpectrumView*> outputEngine() {
    waveSpectrum& e = rig.state().spectrum.engines[0];
    return {e.filled, e.current.load()};
  }

  EditorRig rig;
  suWsOnDevice device;
  ToolOwner owner;
  ControlTool host{620, 320};
  suPcmTone layer;
  suGuiwToneCurves curves;
};

// The analyser feeds the edit state's set while blocks play; choosing the
// pitch tab waits for the block that takes it out of the hub, and no block
// feeds the set after.
TEST_F(CurvesWithWs, APageSwitchStopsTheRunningAnalyser) {
  ASSERT_TRUE(device.open());
  ASSERT_EQ(3, device.fake.play(3));
  curves.setWorkstation(&device.ws);
  curves.attachLayer(0, 0, 0, 69, &layer);
  suAnalysisSet* set = &rig.state().spectrum;
  suTapListener* analyser = device.ws.buildAnalyser(12, set);
  ASSERT_NE(nullptr, analyser);
  ASSERT_EQ(1, device.fake.play(1));
  ASSERT_GE(device.ws.tap.indexOf(analyser), 0);
  auto before = outputEngine();
  ASSERT_EQ(1, device.fake.play(1));
  ASSERT_NE(before, outputEngine());

  std::atomic<bool> switched{false};
  std::thread blocks([&] {
    while (!switched.load()) {
      device.fake.play(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  notify(host, suGuiwToneCurves::kPitchPage, 0);
  switched = true;
  blocks.join();
  EXPECT_EQ(suGuiwToneCurves::kPitchPage, curves.shownPage());
  EXPECT_EQ(-1, device.ws.tap.indexOf(analyser));
  EXPECT_EQ(nullptr, device.ws.analyserOf(set));
  before = outputEngine();
  ASSERT_EQ(2, device.fake.play(2));
  EXPECT_EQ(before, outputEngine());
}

// update 2 lays the layer out again before its length is read: a filter
// frame moved past the envelope's end lengthens the time scale, and one
// switched off no longer counts.
TEST_F(CurvesWithWs, TheTimeScaleFollowsAFilterFrameChangedSinceTheLastLayout) {
  curves.setWorkstation(&rig.ws);
  addFilterFrame(0.0);
  suToneLayerSet* moved = addFilterFrame(0.0);
  curves.attachLayer(0, 0, 0, 69, &layer);
  const double start = curves.strip.duration;
  ASSERT_LT(start, 4.0);
  moved->setTime(4.0);
  curves.refreshTimeScale();
  EXPECT_DOUBLE_EQ(layer.startDelay + 4.0, curves.strip.duration);
  moved->enabled = 0;
  curves.refreshTimeScale();
  EXPECT_DOUBLE_EQ(start, curves.strip.duration);
}

}  // namespace curveswstest

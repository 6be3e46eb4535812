// The loop sequencer panel's preview through the real main window: its
// buttons start and stop the score's pattern preview, the rack's output
// blocks on the fake wave device move it on the device's thread, and the
// main window's tick hands the step it reached to the panel; its boxes
// edit the pattern set's two flags.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "qoCtrl.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocGuiSkin.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qowMain.h"
#include "suRack.h"

namespace mainloop {

HINSTANCE module() { return GetModuleHandleA(nullptr); }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A left click in the middle of a control of the panel; the control's
// report arrives as a posted command.
void click(qocGuiwLoopSeq& panel, qoCtrl& control) {
  const LPARAM at = MAKELPARAM(control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2);
  SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, at);
  pump();
}

// The application (it installs the loop clock maker), the sound-side host
// with the rack, whose audio output plays on the fake wave device in
// blocks of 512 frames at 44100 Hz, and a shown main window registered as
// the program's, its timer stopped so that the test runs its tick.
class qowMainLoopPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocPlayback::createGlobal());
    hostBefore = qocMuiMain::setInstance(&controller);
    ASSERT_TRUE(suRack::createGlobal());
    rack = suRack::instance();
    ASSERT_TRUE(rack->workstation.setOutputFormat(44100.0, 16, 512));
    rack->audioOutChoices.rebuild();
    ASSERT_EQ(rack->audioOutChoices.count(), 1);
    rack->audioOutput.record.assign(*rack->audioOutChoices.at(0));
    rack->audioOutput.format.setFrames(512);
    ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
    window.stopTimer();
    before = qowMain::setInstance(&window);
    score = qocScore::instance();
  }
  void TearDown() override {
    if (rack) rack->stopAudioOut();
    qowMain::setInstance(before);
    window.destroyWindow();
    suRack::destroyGlobal();
    qocMuiMain::setInstance(hostBefore);
    qocPlayback::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoTestClock::tickEachRead(0);
  }
  // Waits on the device side read the clock: it moves on as they read it.
  qoTestClock clock{1000};
  waveFakeDevice wave{1, 0};
  qocMuiMain controller;
  qocMuiMain* hostBefore = nullptr;
  suRack* rack = nullptr;
  qowMain window;
  qowMain* before = nullptr;
  qocScore* score = nullptr;
};

// Switch 9 opens the panel; its start button starts the preview of the
// first pattern at the workstation's rate, each block the device plays
// moves it on, and each tick gives the panel the step reached (5512.5
// frames a step at 120 quarter notes a minute). The stop button stops it:
// blocks and ticks move nothing any more; start begins again at step 0.
TEST_F(qowMainLoopPreviewTest, ThePanelsButtonsRunThePreviewAndTheTickMovesItsStep) {
  qoTestClock::tickEachRead(1);
  ASSERT_TRUE(rack->startAudioOut());
  ASSERT_TRUE(window.applySwitch(9, 1));
  qocGuiwLoopSeq& panel = window.loopSeqPanel;
  ASSERT_NE(panel.hwnd, nullptr);
  qocLoopPatternSet& patterns = score->loopPatterns;
  ASSERT_EQ(patterns.patterns.count(), 1);
  EXPECT_TRUE(patterns.stopped);
  // Blocks before the start play no preview.
  ASSERT_EQ(wave.play(2), 2);
  ASSERT_TRUE(window.updateStatusLine());
  EXPECT_EQ(panel.stepPosition, -1);

  click(panel, panel.startButton);
  ASSERT_FALSE(patterns.stopped);
  ASSERT_NE(patterns.previewClock(), nullptr);
  const struct {
    int blocks;
    int step;  // after the blocks so far
  } run[] = {{1, 0}, {9, 0}, {1, 1}, {11, 2}, {130, 14}, {20, 15}, {1, 0}};
  for (const auto& r : run) {
    ASSERT_EQ(wave.play(r.blocks), r.blocks);
    EXPECT_EQ(patterns.previewStep(), r.step);
    ASSERT_TRUE(window.updateStatusLine());
    EXPECT_EQ(panel.stepPosition, r.step) << r.blocks;
  }

  click(panel, panel.stopButton);
  EXPECT_TRUE(patterns.stopped);
  EXPECT_EQ(panel.stepPosition, -1);
  ASSERT_EQ(wave.play(20), 20);
  ASSERT_TRUE(window.updateStatusLine());
  EXPECT_EQ(panel.stepPosition, -1);
  EXPECT_EQ(patterns.previewStep(), -1);

  // Started again, the preview counts from its own start.
  click(panel, panel.startButton);
  ASSERT_FALSE(patterns.stopped);
  ASSERT_EQ(wave.play(11), 11);
  ASSERT_TRUE(window.updateStatusLine());
  EXPECT_EQ(panel.stepPosition, 1);
  // Closing the panel leaves the preview to its pattern set; a new score
  // stops it.
  ASSERT_TRUE(window.applySwitch(9, 0));
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_FALSE(patterns.stopped);
  ASSERT_TRUE(patterns.buildDefault());
  EXPECT_TRUE(patterns.stopped);
  ASSERT_EQ(wave.play(2), 2);
  EXPECT_TRUE(rack->stopAudioOut());
}

// The boxes show the flags when the panel opens and each click turns its
// flag over.
TEST_F(qowMainLoopPreviewTest, ThePanelsBoxesEditTheTwoFlags) {
  qocLoopPatternSet& patterns = score->loopPatterns;
  patterns.scoreFlag = true;
  ASSERT_TRUE(window.applySwitch(9, 1));
  qocGuiwLoopSeq& panel = window.loopSeqPanel;
  ASSERT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(panel.parametersBox.value(), 1);
  EXPECT_EQ(panel.scoreBox.value(), 1);
  const struct {
    const char* what;
    qoCtrl* box;
    bool parameters, scoreFlag;
  } clicks[] = {
      {"parameters off", &panel.parametersBox, false, true},
      {"score off", &panel.scoreBox, false, false},
      {"parameters on", &panel.parametersBox, true, false},
      {"score on", &panel.scoreBox, true, true},
  };
  for (const auto& c : clicks) {
    click(panel, *c.box);
    EXPECT_EQ(patterns.showParameters, c.parameters) << c.what;
    EXPECT_EQ(patterns.scoreFlag, c.scoreFlag) << c.what;
    EXPECT_EQ(panel.parametersBox.value(), c.parameters ? 1 : 0) << c.what;
    EXPECT_EQ(panel.scoreBox.value(), c.scoreFlag ? 1 : 0) << c.what;
  }
  // Reopened after a reset, the boxes show the flags anew.
  ASSERT_TRUE(window.applySwitch(9, 0));
  patterns.reset();
  ASSERT_TRUE(window.applySwitch(9, 1));
  EXPECT_EQ(panel.parametersBox.value(), 1);
  EXPECT_EQ(panel.scoreBox.value(), 0);
  EXPECT_TRUE(patterns.stopped);
}

// With the skin made, the panel opens in its dark panel style, whose check
// mark the boxes draw; without a skin it keeps its own colours.
TEST_F(qowMainLoopPreviewTest, ThePanelOpensInTheSkinsPanelStyle) {
  qocGuiwLoopSeq& panel = window.loopSeqPanel;
  ASSERT_TRUE(window.applySwitch(9, 1));
  EXPECT_EQ(panel.look, &panel.colours);
  ASSERT_TRUE(window.applySwitch(9, 0));
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  ASSERT_TRUE(window.applySwitch(9, 1));
  EXPECT_EQ(panel.look, &qocGuiSkin::instance()->darkStyle);
  ASSERT_TRUE(window.applySwitch(9, 0));
  qocGuiSkin::destroyGlobal();
}

}  // namespace mainloop

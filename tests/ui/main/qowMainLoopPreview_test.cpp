// The loop sequencer panel's preview through the real main window: its
// buttons start and stop the score's pattern preview, the rack's output
// blocks on the fake wave device move it on the device's thread, and the
// main window's tick hands the step it reached to the panel and shows the
// loop's time in the status line; its boxes only show values.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "qoCtrl.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qocGuiSkin.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternSet.h"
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

std::string statusText(qowMain& window, int part) {
  char text[256] = {};
  SendMessageA(window.status.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
  return text;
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
  int played = 0;
  for (const auto& r : run) {
    ASSERT_EQ(wave.play(r.blocks), r.blocks);
    played += r.blocks;
    EXPECT_EQ(patterns.previewStep(), r.step);
    ASSERT_TRUE(window.updateStatusLine());
    EXPECT_EQ(panel.stepPosition, r.step) << r.blocks;
    // The status line shows the seconds the loop has played.
    EXPECT_EQ(statusText(window, 8), (std::string)strFormat("%.2f", played * 512 / 44100.0).text())
        << played;
  }

  click(panel, panel.stopButton);
  EXPECT_TRUE(patterns.stopped);
  EXPECT_EQ(panel.stepPosition, -1);
  ASSERT_EQ(wave.play(20), 20);
  ASSERT_TRUE(window.updateStatusLine());
  EXPECT_EQ(panel.stepPosition, -1);
  EXPECT_EQ(statusText(window, 8), "");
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

// The parameter switch shows the set's flag and takes no clicks; the step
// and unit boxes show the first pattern's values.
TEST_F(qowMainLoopPreviewTest, ThePanelsBoxesOnlyShowValues) {
  qocLoopPatternSet& patterns = score->loopPatterns;
  patterns.showParameters = false;
  ASSERT_TRUE(window.applySwitch(9, 1));
  qocGuiwLoopSeq& panel = window.loopSeqPanel;
  ASSERT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(panel.parametersBox.value(), 0);
  EXPECT_STREQ(panel.stepsBox.text().text(), "16");
  EXPECT_STREQ(panel.unitBox.text().text(), "4");
  click(panel, panel.parametersBox);
  click(panel, panel.stepsBox);
  EXPECT_FALSE(patterns.showParameters);
  EXPECT_EQ(panel.parametersBox.value(), 0);
  ASSERT_TRUE(window.applySwitch(9, 0));
  patterns.reset();
  ASSERT_TRUE(window.applySwitch(9, 1));
  EXPECT_EQ(panel.parametersBox.value(), 1);
  EXPECT_TRUE(patterns.stopped);
}

// A new score's patterns while the panel is open: the main window's panel
// refresh shows the new first pattern, and the tick keeps drawing the
// panel in between without the deleted ones. The close box turns switch 9
// off.
TEST_F(qowMainLoopPreviewTest, ANewScoresPatternsShowInTheOpenPanel) {
  qocLoopPatternSet& patterns = score->loopPatterns;
  qocLoopPattern* second = patterns.patterns.append(patterns.patterns.at(0)->clone());
  ASSERT_NE(second, nullptr);
  second->tracks.deleteAt(0);
  ASSERT_TRUE(window.applySwitch(9, 1));
  qocGuiwLoopSeq& panel = window.loopSeqPanel;
  ASSERT_TRUE(panel.list.selectPattern(second));
  panel.controlsCommand(&panel, qocGuiwLoopSeq::kList, 8);
  ASSERT_EQ(panel.view.pattern(), second);
  ASSERT_TRUE(patterns.buildDefault());
  ASSERT_TRUE(window.updateStatusLine());
  UpdateWindow(panel.hwnd);
  // A new pattern may take a deleted one's place in memory; whatever the
  // view shows is one of the set's.
  const qocLoopPattern* between = panel.view.pattern();
  EXPECT_TRUE(!between || patterns.patterns.indexOf(between) >= 0);
  ASSERT_TRUE(window.refreshPanels());
  EXPECT_EQ(panel.view.pattern(), patterns.patterns.at(0));
  EXPECT_EQ(panel.list.selectedPattern(), patterns.patterns.at(0));
  EXPECT_EQ(panel.view.pattern()->tracks.count(), 4);
  SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_FALSE(qocMainSw::instance()->isOn(9));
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

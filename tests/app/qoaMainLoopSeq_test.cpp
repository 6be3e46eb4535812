// The loop sequencer panel in the started program: main switch 9 opens it
// over the main window, "演奏" starts the score's pattern, the rack's output
// blocks on the fake wave device run the loop's clock, and each tick of
// the main window shows the clock's time in the status line and marks the
// step the clock has reached in the panel's step grid; "停止" takes the
// mark away and switch 9 off closes the panel.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "../audio/waveFakeDevice.h"
#include "../base/core/qoTestClock.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoaMainWindowTest.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternSet.h"
#include "qocMainSw.h"
#include "qocScore.h"
#include "qowMain.h"
#include "suRack.h"

namespace mainloopseq {

class MainLoopSeqTest : public qoaMainWindowTest {
protected:
  MainLoopSeqTest() : qoaMainWindowTest("qoaMainLoopSeq") {}
  void closePanels() override {
    if (score) score->loopPatterns.stop();
    window->loopSeqPanel.close();
    if (suRack* rack = suRack::instance()) rack->stopAudioOut();
  }
  std::string statusText(int part) {
    char text[256] = {};
    SendMessageA(window->status.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
    return text;
  }
  // The colour at the middle of the step's box in the first track's row,
  // as the view draws itself.
  COLORREF stepBox(int step) {
    qocGuiwLoopPatternView& view = window->loopSeqPanel.view;
    qoBitmap surface(view.rect.x + view.rect.width, view.rect.y + view.rect.height);
    surface.clear(RGB(1, 2, 3));
    view.draw(&surface, 0, 0);
    return surface.getPixel(view.rect.x + 210 + step * 32 + 16, view.rect.y + 30);
  }
};

TEST_F(MainLoopSeqTest, TheStepGridFollowsTheRunningClock) {
  // The rack's waits on the device read the clock: it moves on as they
  // read it.
  qoTestClock clock;
  qoTestClock::tickEachRead(1);
  // The user's choice of output: the fake wave device.
  suRack* rack = suRack::instance();
  ASSERT_NE(rack, nullptr);
  rack->audioOutChoices.rebuild();
  ASSERT_GE(rack->audioOutChoices.count(), 1);
  rack->audioOutput.record.assign(*rack->audioOutChoices.at(0));
  ASSERT_TRUE(rack->startAudioOut());
  ASSERT_TRUE(window->applySwitch(9, 1));
  qocGuiwLoopSeq& panel = window->loopSeqPanel;
  ASSERT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(qoaMainHarness::windowText(panel.hwnd), "ﾙｰﾌﾟｼｰｹﾝｻ");
  qocLoopPatternSet& patterns = score->loopPatterns;
  ASSERT_GE(patterns.patterns.count(), 1);
  ASSERT_EQ(panel.view.pattern(), patterns.patterns.at(0));
  const COLORREF mark = panel.look->colour(qoColorSet::kSoundMark);
  const COLORREF idle = stepBox(0);
  ASSERT_NE(idle, mark);

  click(panel, panel.startButton);
  ASSERT_FALSE(patterns.stopped);
  // Block by block until the clock has passed a few steps: after each
  // tick the grid marks the clock's step, and only that one.
  int lastStep = -1, stepsSeen = 0;
  for (int block = 0; block < 400 && stepsSeen < 4; ++block) {
    ASSERT_EQ(fakeWave->play(1), 1) << block;
    ASSERT_TRUE(window->updateStatusLine());
    const int step = patterns.previewStep();
    ASSERT_EQ(panel.stepPosition, step) << block;
    EXPECT_EQ(statusText(8), (std::string)strFormat("%.2f", patterns.previewSeconds()).text());
    if (step == lastStep || step < 0) continue;
    ++stepsSeen;
    lastStep = step;
    EXPECT_EQ(stepBox(step), mark) << step;
    EXPECT_EQ(stepBox((step + 1) % 16), idle) << step;
  }
  EXPECT_GE(lastStep, 3);
  EXPECT_GT(patterns.previewSeconds(), 0.0);

  click(panel, panel.stopButton);
  EXPECT_TRUE(patterns.stopped);
  ASSERT_TRUE(window->updateStatusLine());
  EXPECT_EQ(panel.stepPosition, -1);
  EXPECT_EQ(stepBox(lastStep), idle);
  EXPECT_EQ(statusText(8), "");
  ASSERT_TRUE(window->applySwitch(9, 0));
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_FALSE(qocMainSw::instance()->isOn(9));
  EXPECT_TRUE(rack->stopAudioOut());
}

}  // namespace mainloopseq

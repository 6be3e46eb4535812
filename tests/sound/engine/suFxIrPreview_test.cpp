#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "../fx/suFxIrTestWave.h"
#include "suFxConvolution.h"
#include "suFxWsLink.h"
#include "suWs.h"
#include "suWsTestKit.h"

// The impulse editor's preview through a real workstation: the press of
// "試聴" plays the shaped impulse in the workstation's sample-voice set, the
// release stops it, and a rebuild, a new choice or the unit's end while the
// button is held remove the voice before the impulse it reads goes away.

namespace {

using ctrlkind::PostBox;
using ctrlkind::pointAt;

// An impulse of alternating full-scale frames: loud enough to hear in any
// block the voice plays.
std::vector<double> loudImpulse(int frames) {
  std::vector<double> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = i % 2 ? -0.4 : 0.4;
  return s;
}

class suFxIrPreview : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.created);
    path = scratch.file("impulse.wav");
    ASSERT_TRUE(irwave::write(path, {loudImpulse(4000)}, 44100, irwave::kPcm16));
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
    block();
    ASSERT_NE(nullptr, suFxWsLink::installed());
    unit = new suFxConvolution();
    ASSERT_TRUE(attachEffect(&ws, unit));
    ASSERT_EQ(unit->editor.workstation, &ws);
    unit->editor.setBounds(0, 0, unit->editor.neededWidth(), unit->editor.neededHeight());
    ASSERT_TRUE(unit->editor.chooseFile(path.c_str()));
    ASSERT_GT(unit->irData.shapedWave.frameCount, 0);
  }
  void TearDown() override {
    delete unit;
    block();
  }
  // One rendered block; answers whether it carried sound.
  bool block() {
    qoTestClock::advance(1);
    std::vector<int16_t> out(64 * 2, 0);
    ws.render(out.data(), 64, 7, position);
    position += 64;
    for (int16_t s : out) {
      if (s != 0) return true;
    }
    return false;
  }
  void press() {
    const qoRect& r = unit->editor.previewButton.rect;
    pointAt(event, box, qoCtrlEvent::kPress, r.x + r.width / 2, r.y + r.height / 2);
    ASSERT_EQ(unit->editor.onMouseDown(&event), 1);
  }
  void release() {
    event.kind = qoCtrlEvent::kRelease;
    unit->editor.onMouseUp(&event);
  }

  qoTestClock clock{300000};
  qoFsTempFolder scratch;
  std::string path;
  suWs ws;
  int position = 0;
  suFxConvolution* unit = nullptr;
  PostBox box;
  qoCtrlEvent event;
};

TEST_F(suFxIrPreview, APressAddsOneVoiceAndTheReleaseRemovesIt) {
  EXPECT_EQ(ws.voices.count(), 0);
  press();
  EXPECT_EQ(ws.voices.count(), 1);
  EXPECT_NE(unit->editor.previewVoice, nullptr);
  EXPECT_TRUE(block());  // the impulse sounds
  release();
  EXPECT_EQ(unit->editor.previewVoice, nullptr);
  block();
  EXPECT_EQ(ws.voices.count(), 0);
  EXPECT_FALSE(block());
  // A release with nothing sounding does nothing.
  release();
  EXPECT_EQ(ws.voices.count(), 0);
}

TEST_F(suFxIrPreview, AReleaseBesideTheButtonStillStopsIt) {
  press();
  ASSERT_EQ(ws.voices.count(), 1);
  event.x += 300;
  release();
  block();
  EXPECT_EQ(ws.voices.count(), 0);
}

TEST_F(suFxIrPreview, ARebuildWhileHeldRemovesTheVoiceFirst) {
  press();
  ASSERT_EQ(ws.voices.count(), 1);
  ASSERT_TRUE(unit->rebuild());
  EXPECT_EQ(unit->editor.previewVoice, nullptr);
  block();
  EXPECT_EQ(ws.voices.count(), 0);
  release();
  EXPECT_EQ(ws.voices.count(), 0);
}

TEST_F(suFxIrPreview, AChangeOrANewChoiceWhileHeldRemovesTheVoice) {
  press();
  ASSERT_EQ(ws.voices.count(), 1);
  unit->editor.onCommand(0, suFxIrEditor::kAttackAdjust, 1);
  block();
  EXPECT_EQ(ws.voices.count(), 0);
  release();

  press();
  ASSERT_EQ(ws.voices.count(), 1);
  unit->editor.chooseFile("");
  block();
  EXPECT_EQ(ws.voices.count(), 0);
  EXPECT_EQ(unit->irData.shapedWave.frameCount, 0);
  release();
  // Nothing to listen to without an impulse: the button is off and the
  // preview refuses.
  const qoRect& r = unit->editor.previewButton.rect;
  pointAt(event, box, qoCtrlEvent::kPress, r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(unit->editor.onMouseDown(&event), 0);
  EXPECT_FALSE(unit->editor.startPreview());
  EXPECT_EQ(ws.voices.count(), 0);
}

TEST_F(suFxIrPreview, TheUnitsEndWhileHeldRemovesTheVoice) {
  press();
  ASSERT_EQ(ws.voices.count(), 1);
  delete unit;
  unit = nullptr;
  // The set no longer plays samples of the deleted impulse.
  block();
  EXPECT_EQ(ws.voices.count(), 0);
  EXPECT_FALSE(block());
}

}  // namespace

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../../base/core/qoFsTestUtil.h"
#include "../../base/ui/qoCtrlKindTestUtil.h"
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

bool writePreviewWave(const std::string& path, int frames) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 0xFF, f);
  };
  auto u16 = [&](uint32_t v) {
    std::fputc(v & 0xFF, f);
    std::fputc((v >> 8) & 0xFF, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + frames * 2);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(88200);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(frames * 2);
  for (int i = 0; i < frames; ++i) u16((uint16_t)(int16_t)(i % 2 ? -12000 : 12000));
  return std::fclose(f) == 0;
}

class suFxIrPreview : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.created);
    path = scratch.file("impulse.wav");
    ASSERT_TRUE(writePreviewWave(path, 4000));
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

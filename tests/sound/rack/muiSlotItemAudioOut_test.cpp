// The rack's audio output item on the fake wave device: opening by name
// with the workstation's format set first, the render road to the host,
// the lost and halted marks, the phase filter and the property command
// under a scripted sound settings dialog.
#include "muiSlotItemAudioOut.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "muiSlotItemAudioFixture.h"
#include "muiSlotItemTestBar.h"
#include "qocGuiSkin.h"

namespace muiSlotItemAudioOutTest {

using namespace muiSlotItemAudioTest;

struct Fixture : muiSlotItemAudioTest::Fixture<OutDirection> {
  // The host's render lines (blocks and phases), in order.
  std::vector<std::string> renders() {
    std::vector<std::string> out;
    for (const std::string& c : host.calls())
      if (c.compare(0, 6, "render") == 0) out.push_back(c);
    return out;
  }
};

bool allBytes(const std::vector<unsigned char>& bytes, unsigned char value) {
  for (unsigned char b : bytes)
    if (b != value) return false;
  return !bytes.empty();
}

// The workstation hears the item's format before the device opens; the
// device of that name opens with the format; a second open is refused.
TEST(muiSlotItemAudioOut, TheWorkstationTakesTheFormatBeforeTheDeviceOpens) {
  Fixture f;
  f.bind(1);
  f.item().format.setFrames(512);
  ASSERT_TRUE(f.item().openDevice());
  EXPECT_EQ(f.host.calls(), std::vector<std::string>({"output format 44100 512 opens 0"}));
  EXPECT_EQ(f.wave.lastDevice, 1);
  EXPECT_EQ((int)f.wave.lastFormat.nSamplesPerSec, 44100);
  EXPECT_TRUE(f.item().open);
  EXPECT_TRUE(f.rack.audioOutRunning.load());
  EXPECT_TRUE(f.item().isStopped());  // opened, not started
  EXPECT_FALSE(f.item().openDevice());
  EXPECT_EQ(f.wave.count("open"), 1);
  EXPECT_EQ(f.rack.workstation.framesOf(1), 512);
}

// A refusing device leaves the item closed (logged).
TEST(muiSlotItemAudioOut, ADeviceThatRefusesLeavesTheItemClosed) {
  Fixture f;
  f.bind(0);
  f.wave.openResult = MMSYSERR_ALLOCATED;
  qoTraceCapture trace;
  EXPECT_FALSE(f.item().openDevice());
  EXPECT_NE(trace.contents().find("E:muiSlotItemAudioOut:2"), std::string::npos);
  EXPECT_FALSE(f.item().open);
  EXPECT_FALSE(f.item().startDevice());
}

// Every played buffer is refilled through the host with the device's
// frames and type code, then phase 2 follows; phase 1 never reaches it.
// Halted or lost, the render callback hands nothing on and the buffers
// keep what they held; the phase notice still comes.
TEST(muiSlotItemAudioOut, BlocksGoToTheHostUnlessHaltedOrLost) {
  const struct {
    const char* what;
    bool halted, lost;
    bool renders;
  } cases[] = {
      {"running", false, false, true},
      {"halted", true, false, false},
      {"lost", false, true, false},
      {"halted and lost", true, true, false},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.bind(0);
    ASSERT_TRUE(f.item().openDevice()) << c.what;
    ASSERT_TRUE(f.item().startDevice()) << c.what;
    f.item().halted = c.halted;
    f.item().lost = c.lost;
    f.host.clear();
    const int ring = f.item().format.bufferCount;
    EXPECT_EQ(f.wave.play(ring + 1), ring + 1) << c.what;
    std::vector<std::string> expected;
    for (int i = 0; i < ring + 1; ++i) {
      if (c.renders) expected.push_back("render 2048 7");
      expected.push_back("render phase 2");
    }
    EXPECT_EQ(f.renders(), expected) << c.what;
    // The buffer played again after the first refill carries the host's
    // marker only when the host rendered it.
    ASSERT_EQ((int)f.wave.played.size(), ring + 1) << c.what;
    EXPECT_TRUE(allBytes(f.wave.played[0], 0)) << c.what;
    EXPECT_TRUE(allBytes(f.wave.played[ring], c.renders ? f.host.marker : 0)) << c.what;
  }
}

// A vanished device: the item marks it lost, forgets it without the
// driver and is closed; opening again clears the mark.
TEST(muiSlotItemAudioOut, DroppingTheDeviceMarksItLostAndClosesTheItem) {
  Fixture f;
  f.bind(0);
  EXPECT_TRUE(f.item().dropIfOpen());  // not open: nothing to drop
  EXPECT_FALSE(f.item().lost.load());
  ASSERT_TRUE(f.item().openDevice());
  ASSERT_TRUE(f.item().startDevice());
  EXPECT_TRUE(f.item().dropIfOpen());
  EXPECT_TRUE(f.item().lost.load());
  EXPECT_FALSE(f.item().open);
  EXPECT_FALSE(f.rack.audioOutRunning.load());
  EXPECT_EQ(f.item().device.handle, nullptr);
  EXPECT_EQ(f.wave.count("close"), 0);  // the driver is not asked
  ASSERT_TRUE(f.item().openDevice());
  EXPECT_FALSE(f.item().lost.load());
}

// The property command: OK closes the device, takes the chosen buffer size,
// tells the workstation, opens the device again and starts it; the
// caption names the device.
TEST(muiSlotItemAudioOut, SoundSettingsOkReopensTheDeviceWithTheChosenFormat) {
  Fixture f;
  f.bind(1);
  ASSERT_TRUE(f.item().openDevice());
  ASSERT_TRUE(f.item().startDevice());
  f.host.clear();
  bufferEntry = 1;  // 512 frames
  EXPECT_TRUE(f.item().soundSettings());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(caption, std::string("WAVE - Fake Out 2 - サウンドの設定"));
  EXPECT_EQ(f.item().format.framesPerBuffer, 512);
  EXPECT_EQ(f.wave.count("close"), 1);
  EXPECT_EQ(f.wave.count("open"), 2);
  EXPECT_EQ(f.wave.lastDevice, 1);
  EXPECT_TRUE(f.item().open);
  EXPECT_FALSE(f.item().isStopped());
  EXPECT_EQ(f.rack.workstation.framesOf(1), 512);
  std::vector<std::string> calls = f.host.calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], "output format 44100 512 opens 1");
  f.host.clear();
  EXPECT_EQ(f.wave.play(1), 1);
  EXPECT_EQ(f.renders()[0], "render 512 7");
}

// Choosing a wave device runs the dialog for that device; OK binds it.
TEST(muiSlotItemAudioOut, ChoosingAWaveDeviceAsksForItsFormat) {
  Fixture f;
  EXPECT_TRUE(f.item().chooseDevice(*f.rack.audioOutChoices.at(1)));
  EXPECT_EQ(asked, 1);
  EXPECT_STREQ(f.item().record.deviceName.text(), "Fake Out 2");
  EXPECT_TRUE(f.item().open);
  EXPECT_FALSE(f.item().isStopped());
  EXPECT_EQ(f.wave.lastDevice, 1);
}

// The sound test is one tone among the workstation's preview voices:
// starting again adds none, a stop leaves it to the next block, which
// removes it. Without a rack there is no workstation to play it.
TEST(muiSlotItemAudioOut, TheSoundTestIsOnePreviewVoiceUntilStopped) {
  Fixture f;
  suWs& ws = f.rack.workstation;
  ASSERT_TRUE(ws.setOutputFormat(48000.0, 16, 64));
  EXPECT_FALSE(f.item().soundTestPlaying());
  ASSERT_TRUE(f.item().startSoundTest());
  EXPECT_TRUE(f.item().startSoundTest());
  EXPECT_TRUE(f.item().soundTestPlaying());
  EXPECT_EQ(ws.voices.count(), 1);
  EXPECT_TRUE(ws.render(nullptr, 64, 7, 0));
  EXPECT_EQ(ws.voices.count(), 1);
  EXPECT_TRUE(f.item().stopSoundTest());
  EXPECT_FALSE(f.item().soundTestPlaying());
  EXPECT_EQ(ws.voices.count(), 1);
  EXPECT_TRUE(ws.render(nullptr, 64, 7, 64));
  EXPECT_EQ(ws.voices.count(), 0);
  EXPECT_TRUE(f.item().stopSoundTest());

  // A test the set let go of (a clear) is not touched by the stop.
  ASSERT_TRUE(f.item().startSoundTest());
  ASSERT_TRUE(ws.voices.clear());
  EXPECT_TRUE(f.item().stopSoundTest());
  EXPECT_EQ(ws.voices.count(), 0);

  qoTraceCapture trace;
  muiSlotItemAudioOut alone;
  EXPECT_FALSE(alone.startSoundTest());
  EXPECT_FALSE(alone.soundTestPlaying());
  EXPECT_NE(trace.contents().find("E:muiSlotItemAudioOut:"), std::string::npos);
}

// ---- The sound test through the bar's mouse capture

struct BarFixture : Fixture {
  muiSlotItemTest::BarWindow window;
  BarFixture() {
    rack.pictures[7].create(16, 16);  // "slot-out"
    item().owner = &window.bar;
    item().position.set(30, 4);
    item().size.set(120, 18);
    rack.workstation.setOutputFormat(48000.0, 16, 64);
  }
  ~BarFixture() { item().stopSoundTest(); }
  suWs& ws() { return rack.workstation; }
  // The voices left after the next block (a stopped tone goes there).
  int voicesAfterABlock() {
    ws().render(nullptr, 64, 7, 0);
    return ws().voices.count();
  }
};

// A left press on the picture registers one tone and the bar takes the
// mouse for the item; the release stops the tone and frees the mouse.
TEST(muiSlotItemAudioOutSoundTest, PressRegistersOneToneAndCapturesReleaseRemovesIt) {
  BarFixture f;
  EXPECT_TRUE(f.item().onMouseDown(6, 9, 1, 0));
  EXPECT_TRUE(f.item().soundTestPlaying());
  EXPECT_EQ(f.ws().voices.count(), 1);
  EXPECT_EQ(GetCapture(), f.window.bar.hwnd);
  EXPECT_EQ(f.window.bar.capturedItem, &f.item());
  EXPECT_TRUE(f.item().onMouseDown(6, 9, 1, 0));  // sounding already
  EXPECT_EQ(f.ws().voices.count(), 1);
  EXPECT_TRUE(f.item().onMouseUp(60, 9, 1, 0));
  EXPECT_FALSE(f.item().soundTestPlaying());
  EXPECT_EQ(GetCapture(), (HWND) nullptr);
  EXPECT_EQ(f.window.bar.capturedItem, nullptr);
  EXPECT_FALSE(f.item().captured);
  EXPECT_EQ(f.voicesAfterABlock(), 0);
}

// Another window taking the mouse ends the test: the tone goes and that
// window keeps the mouse.
TEST(muiSlotItemAudioOutSoundTest, LosingTheCaptureEndsTheTest) {
  BarFixture f;
  ASSERT_TRUE(f.item().onMouseDown(10, 9, 1, 0));
  ASSERT_TRUE(f.item().soundTestPlaying());
  SetCapture(f.window.frame.hwnd);
  EXPECT_FALSE(f.item().soundTestPlaying());
  EXPECT_FALSE(f.item().captured);
  EXPECT_EQ(f.window.bar.capturedItem, nullptr);
  EXPECT_EQ(GetCapture(), f.window.frame.hwnd);
  EXPECT_EQ(f.voicesAfterABlock(), 0);
  ReleaseCapture();
  // A later release of the button has nothing left to stop.
  EXPECT_TRUE(f.item().onMouseUp(10, 9, 1, 0));
  EXPECT_EQ(f.ws().voices.count(), 0);
}

// A tone the workstation cannot take answers false and captures nothing.
TEST(muiSlotItemAudioOutSoundTest, ARefusedToneAnswersFalseWithoutCapture) {
  BarFixture f;
  f.ws().outFormat.rate = 0.0;  // no rate to play the tone at
  qoTraceCapture trace;
  EXPECT_FALSE(f.item().startSoundTest());
  EXPECT_FALSE(f.item().soundTestPlaying());
  EXPECT_FALSE(f.item().captured);
  EXPECT_EQ(GetCapture(), (HWND) nullptr);
  EXPECT_EQ(f.window.bar.capturedItem, nullptr);
  EXPECT_EQ(f.ws().voices.count(), 0);
  EXPECT_NE(trace.contents().find("E:muiSlotItemAudioOut:"), std::string::npos);
}

// Double clicks: on the picture the test, elsewhere the sound settings,
// with the right button nothing.
TEST(muiSlotItemAudioOutSoundTest, DoubleClicksByPlaceAndButton) {
  BarFixture f;
  f.bind(0);
  EXPECT_TRUE(f.item().onDoubleClick(6, 9, 2, 0));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(f.item().soundTestPlaying());
  button = IDCANCEL;
  EXPECT_TRUE(f.item().onDoubleClick(60, 9, 1, 0));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(f.item().onDoubleClick(6, 9, 1, 0));
  EXPECT_TRUE(f.item().soundTestPlaying());
  EXPECT_EQ(asked, 1);
  f.item().onMouseUp(6, 9, 1, 0);
}

// The state column after the name: the skin picture's upper half while the
// device is stopped (and after a failed open), its lower half with the lit
// LED added at half strength while it runs.
TEST(muiSlotItemAudioOutCell, TheStateLampShowsWhetherTheDeviceRuns) {
  Fixture f;
  f.rack.pictures[7].create(16, 16);
  f.host.slotLedLamp.create(12, 12);
  f.host.slotLedLamp.clear(RGB(0, 200, 0));
  qocGuiSkin::createGlobal();
  qoBitmap* state = qocGuiSkin::instance()->picture(muiSlotItemAudioOut::kStatePicture);
  state->create(8, 16);
  state->fillBox(0, 0, 8, 8, RGB(255, 0, 0), 0);
  state->fillBox(0, 8, 8, 8, RGB(0, 0, 255), 0);
  auto paintedState = [&]() {
    qoBitmap canvas;
    canvas.create(200, 30);
    canvas.clear(RGB(255, 255, 255));
    canvas.setFontFace(qoStr(muiSlotItem::kFontFace), muiSlotItem::kFontPoints, 0, 0, 1);
    const int x = 4, y = 6, h = 18;
    f.item().paint(&canvas, x, y, f.item().measureWidth(&canvas), h);
    const int column = x + 16 + canvas.textSize(f.item().deviceName()).width + 13;
    return canvas.getPixel(column + 6, y + h / 2);
  };
  EXPECT_EQ(paintedState(), RGB(255, 0, 0));  // "OFF"
  f.bind(0);
  ASSERT_TRUE(f.item().openDevice());
  EXPECT_EQ(paintedState(), RGB(255, 0, 0));  // open, not started
  ASSERT_TRUE(f.item().startDevice());
  EXPECT_EQ(paintedState(), RGB(0, 100, 255));
  f.wave.openResult = MMSYSERR_ALLOCATED;
  EXPECT_FALSE(f.item().soundSettings());
  EXPECT_EQ(paintedState(), RGB(255, 0, 0));
  qocGuiSkin::destroyGlobal();
}

}  // namespace muiSlotItemAudioOutTest

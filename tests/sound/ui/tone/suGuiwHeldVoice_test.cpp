// The held voice of a press-and-hold preview, through the workstation's
// real voice set rendering on the fake wave-output device: it sounds while
// held and is silent, and gone from the set, after every way a hold ends.
#include "suGuiwHeldVoice.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "../../engine/suWsTestKit.h"
#include "../controls/suControlTestUtil.h"
#include "qoWinDeleteQueue.h"
#include "suGuiwEdTone.h"
#include "suSampleVoice.h"
#include "suTremoloTone.h"

namespace sndheld {

using namespace sucontrols;

// A tone editor window whose page holds a preview voice; the lost capture
// reaches the page as the window's message.
class PageWindow : public suGuiwEdTone {
public:
  bool preferredSize(int& w, int& h) override {
    w = 200;
    h = 100;
    return true;
  }
  bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_CAPTURECHANGED) held.captureChanged(hwnd, reinterpret_cast<HWND>(lParam));
    return suGuiwEdTone::preTranslate(msg, wParam, lParam);
  }
  suGuiwHeldVoice held;
};

class HeldVoice : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(device.open());
    ASSERT_EQ(3, device.fake.play(3));  // the silent ring
  }
  void TearDown() override {
    main.destroyWindow();
    pumpOwnRounds();
    freeClosed();
    device.close();
    qoWinDeleteQueue::destroy();
  }
  void freeClosed() {
    qoTestClock::advance(10000);
    qoWin::flushDeleteQueue();
  }
  // A sine that sounds until it is stopped.
  suSource* steadyTone() {
    suTremoloTone* tone = new suTremoloTone;
    EXPECT_TRUE(tone->setup(nullptr, 44100.0, 1.0));
    return tone;
  }
  // The loudest 16-bit sample of the blocks rendered from now on: the
  // three queued blocks rendered before play first, then three new ones.
  int loudnessFromNow() {
    EXPECT_EQ(6, device.fake.play(6));
    int peak = 0;
    const size_t n = device.fake.played.size();
    for (size_t b = n - 3; b < n; ++b) {
      const std::vector<unsigned char>& bytes = device.fake.played[b];
      for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)))));
      }
    }
    return peak;
  }

  ToolOwner main;
  suWsOnDevice device;
};

// Each way a hold ends stops the voice: the set lets it go and what is
// rendered afterwards is silence. Without the stop the sine sounds on.
TEST_F(HeldVoice, EveryEndOfTheHoldSilencesTheVoice) {
  enum End { kRelease, kCaptureTaken, kCaptureReleased, kWindowClosed, kNone };
  const struct {
    const char* what;
    End end;
  } cases[] = {{"release (also a page's detach)", kRelease},
               {"capture taken by another window", kCaptureTaken},
               {"capture released elsewhere", kCaptureReleased},
               {"page window closed", kWindowClosed},
               {"still held", kNone}};
  for (const auto& c : cases) {
    PageWindow* page = new PageWindow;
    ASSERT_TRUE(page->open(main)) << c.what;
    ToolOwner other;
    ASSERT_TRUE(other.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE)) << c.what;
    SetCapture(page->hwnd);
    ASSERT_TRUE(page->held.press(&device.ws, steadyTone(), page, 7)) << c.what;
    ASSERT_NE(nullptr, page->held.voice()) << c.what;
    EXPECT_EQ(1, device.ws.voices.count()) << c.what;
    EXPECT_GT(loudnessFromNow(), 1000) << c.what;

    switch (c.end) {
      case kRelease: EXPECT_TRUE(page->held.release()) << c.what; break;
      case kCaptureTaken: SetCapture(other.hwnd); break;
      case kCaptureReleased: ReleaseCapture(); break;
      case kWindowClosed:
        SendMessageA(page->hwnd, WM_CLOSE, 0, 0);
        pumpOwnRounds();
        freeClosed();  // the window object, its page with it, is deleted
        page = nullptr;
        break;
      case kNone: break;
    }
    if (page) {
      EXPECT_EQ(c.end == kNone, page->held.voice() != nullptr) << c.what;
    }
    const int after = loudnessFromNow();
    if (c.end == kNone) {
      EXPECT_GT(after, 1000) << c.what;
      EXPECT_EQ(1, device.ws.voices.count()) << c.what;
      EXPECT_TRUE(page->held.release()) << c.what;
      loudnessFromNow();
    } else {
      EXPECT_EQ(0, after) << c.what;
    }
    EXPECT_EQ(0, device.ws.voices.count()) << c.what;
    ReleaseCapture();
    other.destroyWindow();
    if (page) page->destroyWindow();
    pumpOwnRounds();
    freeClosed();
  }
}

// The page taking the capture back itself is no loss of it; a second
// release finds nothing.
TEST_F(HeldVoice, TheCaptureStayingWithThePageKeepsTheVoice) {
  suGuiwHeldVoice held;
  ASSERT_TRUE(held.press(&device.ws, steadyTone(), nullptr, 0));
  EXPECT_FALSE(held.captureChanged(main.hwnd, main.hwnd));
  EXPECT_NE(nullptr, held.voice());
  EXPECT_TRUE(held.captureChanged(main.hwnd, nullptr));
  EXPECT_EQ(nullptr, held.voice());
  EXPECT_FALSE(held.release());
  loudnessFromNow();
  EXPECT_EQ(0, device.ws.voices.count());
}

// A second press lets the first voice go: only the new one sounds.
TEST_F(HeldVoice, ASecondPressStopsTheFirstVoice) {
  suGuiwHeldVoice held;
  ASSERT_TRUE(held.press(&device.ws, steadyTone(), nullptr, 0));
  suSource* first = held.voice();
  ASSERT_TRUE(held.press(&device.ws, steadyTone(), nullptr, 0));
  EXPECT_NE(first, held.voice());
  EXPECT_GT(loudnessFromNow(), 1000);
  EXPECT_EQ(1, device.ws.voices.count());
  EXPECT_TRUE(held.release());
  EXPECT_EQ(0, loudnessFromNow());
  EXPECT_EQ(0, device.ws.voices.count());
}

// A one-shot that ended by itself stays in the set until it is stopped:
// the holder keeps it until its release, which lets the set delete it.
TEST_F(HeldVoice, AOneShotThatEndedLeavesTheSetOnlyAtTheRelease) {
  std::vector<double> data(100, 0.5);
  suSampleVoice* shot = device.ws.voices.createVoice(5);
  ASSERT_NE(nullptr, shot);
  ASSERT_TRUE(shot->setupOneShot(nullptr, 0, 0, data.data(), 0, 100, 0, 44100.0, 44100.0, 1.0, 1.0));
  suGuiwHeldVoice held;
  ASSERT_TRUE(held.press(&device.ws, shot, nullptr, 0));
  loudnessFromNow();
  EXPECT_EQ(0, shot->playing.load());
  EXPECT_EQ(1, device.ws.voices.count());
  EXPECT_EQ(shot, held.voice());
  EXPECT_TRUE(held.release());
  loudnessFromNow();
  EXPECT_EQ(0, device.ws.voices.count());
}

// Without a workstation or a source nothing plays and the source given is
// not leaked; the holder holds nothing.
TEST_F(HeldVoice, APressWithoutWorkstationOrSourceHoldsNothing) {
  suGuiwHeldVoice held;
  EXPECT_FALSE(held.press(nullptr, steadyTone(), nullptr, 0));
  EXPECT_EQ(nullptr, held.voice());
  EXPECT_FALSE(held.press(&device.ws, nullptr, nullptr, 0));
  EXPECT_EQ(nullptr, held.voice());
  EXPECT_EQ(0, device.ws.voices.count());
  EXPECT_FALSE(held.release());
}

}  // namespace sndheld

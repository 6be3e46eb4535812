// The playback settings window through its real window and pointer, its
// preview playing in the workstation's voice set on the fake wave-output
// device: the value that comes with a press is not stored, moved values are
// stored under their parameter and forwarded to the preview, the release
// always stops it, "ﾘｾｯﾄ" restores the four values alone, and a window
// whose tone was let go writes nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "../../engine/suWsTestKit.h"
#include "../controls/suControlTestUtil.h"
#include "qoBitmap.h"
#include "qoWinDeleteQueue.h"
#include "suGuiwToneNotify.h"
#include "suGuiwTonePlaySettings.h"
#include "suMainKeyNode.h"
#include "suSampleKeyNode.h"
#include "suToneParams.h"
#include "suTonePlayer.h"

namespace sndplayset {

using namespace sucontrols;

class Notes : public suGuiwToneNotify {
public:
  bool toneChanged() override {
    ++changed;
    return true;
  }
  bool showValues() override { return true; }
  bool refreshLists() override { return true; }
  suTone* currentLayer() override { return nullptr; }
  int changed = 0;
};

// The real player, noting what reaches its forward.
class NotingPlayer : public suTonePlayer {
public:
  explicit NotingPlayer(std::vector<std::pair<int, int>>* log) : log(log) {}
  bool forward(int32_t a, int32_t b) override {
    log->push_back({a, b});
    return suTonePlayer::forward(a, b);
  }
  std::vector<std::pair<int, int>>* log;
};

class NotingSettings : public suGuiwTonePlaySettings {
public:
  suTonePlayer* newPreviewPlayer() override { return new NotingPlayer(&forwarded); }
  std::vector<std::pair<int, int>> forwarded;
};

class PlaySettings : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(device.open());
    ASSERT_EQ(3, device.fake.play(3));  // the silent ring
    // A baked tone: a long steady sample node under no group.
    suSampleKeyNode* node = new suSampleKeyNode();
    node->samples.allocate(441000);
    for (int32_t i = 0; i < 441000; ++i) node->samples.data[i] = 0.5;
    tone.baked.add(node, nullptr);
    panel.setNotifyTarget(&notes);
    panel.setWorkstation(&device.ws);
    ASSERT_TRUE(panel.bind(&tone));
    ASSERT_TRUE(panel.open(main));
    pumpOwnRounds();
  }
  void TearDown() override {
    panel.destroyWindow();
    main.destroyWindow();
    pumpOwnRounds();
    device.close();
    qoWinDeleteQueue::destroy();
  }
  // Sent only: a moved system cursor would add moves of its own.
  void at(UINT message, WPARAM keys, int x, int y) { SendMessageA(panel.hwnd, message, keys, MAKELPARAM(x, y)); }
  int yOf(suGuiwSlider& s) { return s.rect.y + s.rect.height / 2; }
  void down(suGuiwSlider& s, int value) {
    at(WM_LBUTTONDOWN, MK_LBUTTON, s.valueToX(value), yOf(s));
    pumpOwnRounds();
  }
  void move(suGuiwSlider& s, int value) {
    at(WM_MOUSEMOVE, MK_LBUTTON, s.valueToX(value), yOf(s));
    pumpOwnRounds();
  }
  void up(suGuiwSlider& s, int value) {
    at(WM_LBUTTONUP, 0, s.valueToX(value), yOf(s));
    pumpOwnRounds();
  }
  suGuiwSlider& slider(int controlId) {
    for (suGuiwSlider& s : panel.sliders)
      if (s.id() == controlId) return s;
    return panel.sliders[0];
  }
  // The loudest 16-bit sample of three blocks rendered from now on (the
  // three queued before are rendered first).
  int loudnessFromNow() {
    EXPECT_EQ(6, device.fake.play(6));
    int peak = 0;
    const size_t n = device.fake.played.size();
    for (size_t b = n - 3; b < n; ++b) {
      const std::vector<unsigned char>& bytes = device.fake.played[b];
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)))));
    }
    return peak;
  }
  suToneParams& record() { return tone.voiceSetup.params; }

  ToolOwner main;
  suWsOnDevice device;
  suMainKeyNode tone;
  Notes notes;
  NotingSettings panel;
};

const struct {
  int controlId;
  int param;
} kRows[] = {{1743, 27}, {1744, 37}, {1746, 59}, {1745, 48}};

// Pressed and released where it stands (or elsewhere) without a move: the
// preview sounds at the preview gain while held and stops at the release,
// and the record keeps its value.
TEST_F(PlaySettings, ThePressValueLeavesTheRecordAndTheReleaseStopsThePreview) {
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.controlId);
    record().setScaled(row.param, 100);
    panel.showValues();
    suGuiwSlider& s = slider(row.controlId);
    ASSERT_EQ(100, s.value());
    notes = Notes();
    down(s, 40);
    EXPECT_EQ(100, record().scaled(row.param));
    ASSERT_NE(nullptr, panel.preview());
    EXPECT_EQ(1, device.ws.voices.count());
    EXPECT_DOUBLE_EQ(0.25, panel.preview()->gain);  // the preview level 0.5, squared
    EXPECT_GT(loudnessFromNow(), 1000);
    up(s, 40);
    EXPECT_EQ(nullptr, panel.preview());
    // The set lets the stopped voice go at its next block.
    EXPECT_EQ(0, loudnessFromNow());
    EXPECT_EQ(0, device.ws.voices.count());
    EXPECT_EQ(100, record().scaled(row.param));
    EXPECT_TRUE(panel.forwarded.empty());
    EXPECT_EQ(1, notes.changed);  // the finished drag
  }
}

// Moved while pressed: each value is stored under the slider's parameter,
// read back and forwarded to the preview; the other three stay.
TEST_F(PlaySettings, MovedValuesAreStoredAndForwarded) {
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.controlId);
    for (const auto& other : kRows) record().setScaled(other.param, 127);
    panel.showValues();
    panel.forwarded.clear();
    suGuiwSlider& s = slider(row.controlId);
    // What the slider reads at the pointer's x for a value.
    const int first = s.xToValue(s.valueToX(64));
    const int second = s.xToValue(s.valueToX(20));
    ASSERT_NE(first, second);
    down(s, 127);
    move(s, 64);
    move(s, 20);
    EXPECT_EQ(second, record().scaled(row.param));
    EXPECT_NEAR(second / 127.0, record().value(row.param), 1e-3);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{row.param, first}, {row.param, second}}), panel.forwarded);
    up(s, 20);
    EXPECT_EQ(nullptr, panel.preview());
    EXPECT_EQ(second, s.value());
    for (const auto& other : kRows)
      if (other.param != row.param) { EXPECT_EQ(127, record().scaled(other.param)) << other.param; }
  }
}

// "ﾘｾｯﾄ" gives all four values their defaults at once, shown at once; the
// rest of the record (root key, modulation rate) is not touched.
TEST_F(PlaySettings, ResetRestoresTheFourValuesOnly) {
  for (const auto& row : kRows) record().setScaled(row.param, 10 + row.param);
  record().rootKey = 60;
  record().setValue(14, 3.0);
  panel.showValues();
  notes = Notes();
  const qoRect& r = panel.resetButton.rect;
  at(WM_LBUTTONDOWN, MK_LBUTTON, r.x + r.width / 2, r.y + r.height / 2);
  at(WM_LBUTTONUP, 0, r.x + r.width / 2, r.y + r.height / 2);
  pumpOwnRounds();
  for (const auto& row : kRows) {
    EXPECT_EQ(1.0, record().value(row.param)) << row.param;
    EXPECT_EQ(127, slider(row.controlId).value()) << row.param;
  }
  EXPECT_EQ(60, record().rootKey);
  EXPECT_EQ(3.0, record().value(14));
  EXPECT_EQ(1, notes.changed);
}

// No preview could start (no workstation): moving stores nothing. A tone
// let go while the preview sounds stops it, and later moves write nothing.
TEST_F(PlaySettings, WithoutAPreviewOrAToneNothingIsStored) {
  suGuiwSlider& s = slider(1743);
  record().setScaled(27, 90);
  panel.showValues();
  panel.setWorkstation(nullptr);
  down(s, 90);
  EXPECT_EQ(nullptr, panel.preview());
  move(s, 30);
  up(s, 30);
  EXPECT_EQ(90, record().scaled(27));

  panel.setWorkstation(&device.ws);
  panel.showValues();
  down(s, 90);
  ASSERT_NE(nullptr, panel.preview());
  ASSERT_TRUE(panel.bind(nullptr));
  EXPECT_EQ(nullptr, panel.preview());
  EXPECT_EQ(0, loudnessFromNow());
  EXPECT_EQ(0, device.ws.voices.count());
  move(s, 10);
  up(s, 10);
  EXPECT_EQ(90, record().scaled(27));
  EXPECT_TRUE(s.disabled);
}

// The window closed while a slider is held: the preview goes with it.
TEST_F(PlaySettings, ClosingWhileHeldStopsThePreview) {
  suGuiwSlider& s = slider(1744);
  down(s, 50);
  ASSERT_EQ(1, device.ws.voices.count());
  SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
  pumpOwnRounds();
  EXPECT_EQ(nullptr, panel.hwnd);
  EXPECT_EQ(0, loudnessFromNow());
  EXPECT_EQ(0, device.ws.voices.count());
}

// The slider area is framed in the style's frame colour; inside it, away
// from the controls, the frame colour is not drawn.
TEST_F(PlaySettings, TheSliderAreaIsFramed) {
  qoBitmap surface(280, 160);
  fillAll(surface, Rgb{0, 0, 0});
  ASSERT_TRUE(panel.drawContent(surface));
  const qoRect& a = panel.sliderArea;
  ASSERT_GT(a.width, 200);
  ASSERT_GT(a.height, 80);
  const Rgb frame{255, 200, 150};
  EXPECT_EQ(frame, pixelAt(surface, a.x, a.y + a.height / 2));
  EXPECT_EQ(frame, pixelAt(surface, a.x + a.width - 1, a.y + a.height / 2));
  EXPECT_EQ(frame, pixelAt(surface, a.x + a.width / 2, a.y));
  EXPECT_EQ(frame, pixelAt(surface, a.x + a.width / 2, a.y + a.height - 1));
  EXPECT_FALSE(frame == pixelAt(surface, a.x + a.width - 4, a.y + a.height / 2));
  // The buttons stand below it, "閉じる" rightmost.
  EXPECT_GE(panel.resetButton.rect.y, a.y + a.height);
  EXPECT_LT(panel.resetButton.rect.x, panel.closeButton.rect.x);
}

}  // namespace sndplayset

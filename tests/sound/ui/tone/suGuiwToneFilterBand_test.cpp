// The filter band dialog through its real window over a track of the
// tone's edit state: emptied fields take their defaults, unreadable text
// changes nothing, the switches and the gain sliders by real presses (the
// gain written while the slider moves, nothing more at its release), the
// track filtered again after each change, and a dialog without a filter
// that changes nothing whatever is typed or pressed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "suFilterStage.h"
#include "suGuiwToneFilterBand.h"
#include "suToneTrack.h"
#include "suVoiceSetup.h"

namespace filterband {

using sucontrols::pumpOwnRounds;

struct BandRig {
  sucontrols::ToolOwner owner;
  suVoiceSetup state;
  suGuiwToneFilterBand dialog;
  suToneTrack* track = nullptr;

  BandRig() {
    owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
    track = state.tracks.addTrack();
    // A second of 16-bit mono: a 50 Hz tone that a high-pass band takes down.
    track->createSilence(44100, 44100.0, 2);
    int16_t* s = reinterpret_cast<int16_t*>(track->audio.data);
    for (int i = 0; i < 44100; ++i) s[i] = (int16_t)(12000.0 * std::sin(2.0 * 3.14159265358979 * 50.0 * i / 44100.0));
    track->applySettings();
    state.selectTrack(track);
  }
  ~BandRig() {
    if (dialog.hwnd) dialog.destroyWindow();
    owner.destroyWindow();
  }
  suFilterStage& filter() { return track->working.filter; }
  void open(bool bound = true) {
    dialog.bind(nullptr, &state, bound ? &filter() : nullptr);
    dialog.storedPosition.set(0, 0);
    ASSERT_TRUE(dialog.open(owner));
    pumpOwnRounds();
  }
  void send(UINT msg, int x, int y, WPARAM keys) {
    SendMessageA(dialog.hwnd, msg, keys, MAKELPARAM(x, y));
    pumpOwnRounds();
  }
  static int cx(const qoCtrl& c) { return c.rect.x + c.rect.width / 2; }
  static int cy(const qoCtrl& c) { return c.rect.y + c.rect.height / 2; }
  void click(const qoCtrl& c) {
    send(WM_LBUTTONDOWN, cx(c), cy(c), MK_LBUTTON);
    send(WM_LBUTTONUP, cx(c), cy(c), 0);
  }
  // The working copy's loudest sample.
  int peak() {
    const int16_t* s = reinterpret_cast<const int16_t*>(track->working.data);
    int top = 0;
    for (int i = 22050; i < track->working.frameCount; ++i) top = std::max(top, std::abs((int)s[i]));
    return top;
  }
};

TEST(suGuiwToneFilterBand, IsTheFilterToolWindowOfItsSize) {
  BandRig rig;
  EXPECT_STREQ("ﾌｨﾙﾀ", rig.dialog.title.text());
  int w = 0, h = 0;
  ASSERT_TRUE(rig.dialog.preferredSize(w, h));
  EXPECT_EQ(340, w);
  EXPECT_EQ(210, h);
  rig.open();
  EXPECT_EQ(90 + rig.dialog.bandArea.x, rig.dialog.highField.rect.x);
  EXPECT_EQ(80, rig.dialog.widthField.rect.width);
  EXPECT_EQ(60, rig.dialog.closeButton.rect.width);
  EXPECT_STREQ("110.00", rig.dialog.highField.text().text());
  EXPECT_STREQ("100.00", rig.dialog.widthField.text().text());
}

// Each field emptied takes its default after another value was typed; a
// text that is no finite number changes nothing.
TEST(suGuiwToneFilterBand, EmptiedFieldsTakeTheirDefaultsAndUnreadableTextNothing) {
  BandRig rig;
  rig.open();
  const struct {
    int id;
    double (suGuiwToneFilterBand::*get)() const;
    double fallback;
    const char* typed;
    double stored;
  } cases[] = {
      {suGuiwToneFilterBand::kHighFieldId, &suGuiwToneFilterBand::highPassHz, 110.0, "250", 250.0},
      {suGuiwToneFilterBand::kLowFieldId, &suGuiwToneFilterBand::lowPassHz, 1760.0, "3000.5", 3000.5},
      {suGuiwToneFilterBand::kBandFieldId, &suGuiwToneFilterBand::bandPassHz, 440.0, "880", 880.0},
      {suGuiwToneFilterBand::kWidthFieldId, &suGuiwToneFilterBand::bandWidth, 100.0, "35.25", 35.25},
  };
  for (const auto& c : cases) {
    rig.dialog.controlsEditedText(&rig.dialog, c.id, c.typed);
    EXPECT_DOUBLE_EQ(c.stored, (rig.dialog.*c.get)()) << c.id;
    for (const char* bad : {"abc", "1e999", "nan"}) {
      rig.dialog.controlsEditedText(&rig.dialog, c.id, bad);
      EXPECT_DOUBLE_EQ(c.stored, (rig.dialog.*c.get)()) << c.id << " " << bad;
    }
    rig.dialog.controlsEditedText(&rig.dialog, c.id, "");
    EXPECT_DOUBLE_EQ(c.fallback, (rig.dialog.*c.get)()) << c.id;
  }
  EXPECT_STREQ("1760.00", rig.dialog.lowField.text().text());
}

// A press on a field opens the in-place editor with its id; Enter with the
// text removed sets the default through the real editor.
TEST(suGuiwToneFilterBand, AFieldPressedOpensTheEditorWhoseEmptyTextSetsTheDefault) {
  BandRig rig;
  rig.open();
  rig.dialog.setHighPassHz(300.0);
  rig.click(rig.dialog.highField);
  HWND edit = FindWindowExA(rig.dialog.hwnd, nullptr, "EDIT", nullptr);
  ASSERT_NE(nullptr, edit);
  SetWindowTextA(edit, "");
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(edit, WM_CHAR, VK_RETURN, 0);
  pumpOwnRounds();
  EXPECT_DOUBLE_EQ(110.0, rig.dialog.highPassHz());
}

// The switches flip their band and the track is filtered again at once: a
// high-pass at 1000 Hz takes a 50 Hz tone down, switched off it is back.
TEST(suGuiwToneFilterBand, ASwitchFlipsItsBandAndTheTrackIsFilteredAgain) {
  BandRig rig;
  rig.open();
  const int before = rig.peak();
  ASSERT_GT(before, 11000);
  rig.dialog.setHighPassHz(1000.0);
  EXPECT_EQ(before, rig.peak());
  rig.click(rig.dialog.highCheck);
  EXPECT_TRUE(rig.filter().highPassOn);
  EXPECT_LT(rig.peak(), before / 4);
  rig.click(rig.dialog.highCheck);
  EXPECT_FALSE(rig.filter().highPassOn);
  EXPECT_GT(rig.peak(), 11000);
  for (const qoCtrl* check : {&rig.dialog.lowCheck, &rig.dialog.bandCheck}) rig.click(*check);
  EXPECT_TRUE(rig.filter().lowPassOn);
  EXPECT_TRUE(rig.filter().bandPassOn);
  EXPECT_FALSE(rig.filter().highPassOn);
}

// The gain step follows the slider while it is dragged; the release writes
// nothing more (a gain changed behind the dialog's back stays).
TEST(suGuiwToneFilterBand, AGainIsAppliedWhileTheSliderMovesAndNotAtItsRelease) {
  BandRig rig;
  rig.open();
  rig.click(rig.dialog.lowCheck);  // on, at 1760 Hz: the 50 Hz tone passes at the band's gain
  const int unity = rig.peak();
  suGuiwSlider& slider = rig.dialog.lowSlider;
  const int y = BandRig::cy(slider);
  rig.send(WM_LBUTTONDOWN, BandRig::cx(slider), y, MK_LBUTTON);
  const int x = slider.valueToX(-50);
  rig.send(WM_MOUSEMOVE, x, y, MK_LBUTTON);
  const int moved = rig.filter().lowPassGain();
  EXPECT_LT(moved, -30);
  EXPECT_EQ(moved, slider.value());
  EXPECT_LT(rig.peak(), unity * 2 / 3);  // filtered again at the new gain
  rig.filter().setLowPassGain(7);
  rig.send(WM_LBUTTONUP, x, y, 0);
  EXPECT_EQ(7, rig.filter().lowPassGain());
}

// Without a filter every setter refuses, and typing, switches and sliders
// leave the filter that was bound before alone.
TEST(suGuiwToneFilterBand, UnboundNothingChanges) {
  BandRig rig;
  rig.open(false);
  EXPECT_FALSE(rig.dialog.isBound());
  EXPECT_TRUE(rig.dialog.highCheck.disabled);
  EXPECT_TRUE(rig.dialog.widthField.disabled);
  for (int id : {suGuiwToneFilterBand::kHighFieldId, suGuiwToneFilterBand::kWidthFieldId})
    rig.dialog.controlsEditedText(&rig.dialog, id, "500");
  for (const qoCtrl* c : {static_cast<const qoCtrl*>(&rig.dialog.highCheck), static_cast<const qoCtrl*>(&rig.dialog.bandSlider)})
    rig.click(*c);
  SendMessageA(rig.dialog.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwToneFilterBand::kBandSliderId, 0), 14);
  SendMessageA(rig.dialog.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwToneFilterBand::kLowCheckId, 0), 1);
  EXPECT_FALSE(rig.dialog.setBandPassOn(true));
  EXPECT_FALSE(rig.dialog.setLowPassHz(900.0));
  EXPECT_EQ(0.0, rig.dialog.highPassHz());
  const suFilterStage& f = rig.filter();
  EXPECT_DOUBLE_EQ(110.0, f.highPassCutoff());
  EXPECT_DOUBLE_EQ(1760.0, f.lowPassCutoff());
  EXPECT_DOUBLE_EQ(100.0, f.bandPassWidth());
  EXPECT_FALSE(f.highPassOn || f.lowPassOn || f.bandPassOn);
  EXPECT_EQ(0, f.bandPassGain());
}

TEST(suGuiwToneFilterBand, CloseShutsTheWindowAndKeepsTheBinding) {
  BandRig rig;
  rig.open();
  rig.send(WM_LBUTTONDOWN, BandRig::cx(rig.dialog.closeButton), BandRig::cy(rig.dialog.closeButton), MK_LBUTTON);
  EXPECT_EQ(nullptr, rig.dialog.hwnd);
  EXPECT_TRUE(rig.dialog.isBound());
}

}  // namespace filterband

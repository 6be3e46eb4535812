#include "qocPartSoundKeyboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qocGuiSkin.h"
#include "qocPartSound.h"
#include "qocTestMidiRack.h"

namespace {

using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

// A setting that records every call the keyboard makes of it, with a hold
// pedal of range 0..100 and default 20.
class RecordingSound : public qocPartSound {
public:
  bool noteOn(int note, int velocity) override {
    calls.push_back("on " + std::to_string(note) + " " + std::to_string(velocity));
    return true;
  }
  bool noteOff(int note, int velocity) override {
    calls.push_back("off " + std::to_string(note) + " " + std::to_string(velocity));
    return true;
  }
  int variationCount() const override { return 3; }
  int paramMin(int kind) const override { return kind == 18 ? 0 : -1; }
  int paramMax(int kind) const override { return kind == 18 ? 100 : -1; }
  int paramDefault(int kind) const override { return kind == 18 ? 20 : -1; }
  int paramValue(int kind) const override { return kind == 18 ? hold : -1; }
  bool setParamValue(int kind, int value) override {
    calls.push_back("param " + std::to_string(kind) + " " + std::to_string(value));
    if (kind == 18) hold = value;
    return true;
  }
  int hold = 0;
  std::vector<std::string> calls;
};

// A bound keyboard that counts its unbindings.
class CountingKeyboard : public qocPartSoundKeyboard {
public:
  bool unbind() override {
    ++unbinds;
    boundWhenUnbound = setting;
    return qocPartSoundKeyboard::unbind();
  }
  int unbinds = 0;
  qocPartSound* boundWhenUnbound = nullptr;
};

// The keyboard 300 pixels wide on pictures of the skin's shapes (a 113 x 60
// key strip), scrolled so that x = 25 + r is at r pixels into octave 5:
// (30, 50) is key 60 at velocity 50 x 127 / 60 = 105; (10, 50) lies on the
// switch button.
struct KeyboardOnWindow {
  KeyboardOnWindow() : keys(113, 60), pressedKeys(113, 97), buttons(85, 30) {
    look.resources[qoColorSet::kSoundKeys] = &keys;
    look.resources[qoColorSet::kSoundKeysPressed] = &pressedKeys;
    look.resources[qoColorSet::kSoundKeyButtons] = &buttons;
    keyboard.setOwner(&look);
    keyboard.setId(30);
    keyboard.setBounds(0, 0, 300, 60);
    keyboard.setScroll(5 * 112);
  }
  ~KeyboardOnWindow() {
    look.resources[qoColorSet::kSoundKeys] = nullptr;
    look.resources[qoColorSet::kSoundKeysPressed] = nullptr;
    look.resources[qoColorSet::kSoundKeyButtons] = nullptr;
  }
  int press(int x, int y) {
    pointAt(event, box, qoCtrlEvent::kPress, x, y);
    return keyboard.onMouseDown(&event);
  }
  int release(int x, int y) {
    pointAt(event, box, qoCtrlEvent::kRelease, x, y);
    return keyboard.onMouseUp(&event);
  }
  int clickSwitch() { return press(10, 50) == 4 ? release(10, 50) + 4 : 0; }

  qoBitmap keys, pressedKeys, buttons;
  qoColorSet look;
  PostBox box;
  qoCtrlEvent event;
  CountingKeyboard keyboard;
};

TEST(qocPartSoundKeyboard, UnboundPlaysNothingAndItsSwitchSetsNothing) {
  KeyboardOnWindow window;
  RecordingSound sound;  // not bound
  qocPartSoundKeyboard& kb = window.keyboard;
  EXPECT_EQ(kb.setting, nullptr);
  ASSERT_EQ(kb.keyAt(30, 50), 60);
  EXPECT_EQ(window.press(30, 50), 1);
  EXPECT_EQ(window.release(30, 50), 1);
  // The keyboard itself still reports the key to its window.
  EXPECT_EQ(window.box.commands(), (Posts{{30, 10 * 65536 + 60}, {30, 12 * 65536 + 60}}));
  EXPECT_EQ(kb.switchNumber(), 0);
  EXPECT_EQ(kb.switchValue(18), 0);
  EXPECT_EQ(kb.switchOnValue(18), 0);
  EXPECT_EQ(window.clickSwitch(), 4);
  EXPECT_FALSE(kb.setSwitch(18, 100));
  EXPECT_FALSE(kb.keyOn(60, 100));
  EXPECT_EQ(kb.variationCount(), 0);
  EXPECT_EQ(kb.switchDefaultValue(18), 0);
  EXPECT_TRUE(sound.calls.empty());
}

// Every hook reaches the bound setting's matching operation.
TEST(qocPartSoundKeyboard, HooksReachTheBoundSetting) {
  KeyboardOnWindow window;
  RecordingSound sound;
  qocPartSoundKeyboard& kb = window.keyboard;
  ASSERT_TRUE(kb.setSetting(&sound));
  EXPECT_EQ(kb.switchNumber(), 18);
  EXPECT_EQ(kb.variationCount(), 3);
  EXPECT_EQ(kb.switchOffValue(18), 0);
  EXPECT_EQ(kb.switchOnValue(18), 100);
  EXPECT_EQ(kb.switchDefaultValue(18), 20);
  EXPECT_EQ(kb.switchOnValue(7), -1);
  EXPECT_TRUE(kb.setSwitch(18, 55));
  EXPECT_EQ(kb.switchValue(18), 55);
  // Through the mouse: the key with the velocity of its depth, its
  // release with 0, then the switch twice (55 lies below 64: on first).
  sound.calls.clear();
  window.press(30, 50);
  window.release(200, 10);
  EXPECT_EQ(window.clickSwitch(), 4);
  EXPECT_EQ(window.clickSwitch(), 4);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"on 60 105", "off 60 0", "param 18 100",
                                                   "param 18 0"}));
}

TEST(qocPartSoundKeyboard, AnotherSettingUnbindsTheOldOneFirstTheSameChangesNothing) {
  KeyboardOnWindow window;
  RecordingSound first, second;
  CountingKeyboard& kb = window.keyboard;
  EXPECT_TRUE(kb.setSetting(&first));
  EXPECT_EQ(kb.unbinds, 1);
  EXPECT_TRUE(kb.setSetting(&first));
  EXPECT_EQ(kb.unbinds, 1);
  EXPECT_EQ(kb.setting, &first);
  EXPECT_TRUE(kb.setSetting(&second));
  EXPECT_EQ(kb.unbinds, 2);
  EXPECT_EQ(kb.boundWhenUnbound, &first);
  EXPECT_EQ(kb.setting, &second);
  window.press(30, 50);
  window.release(30, 50);
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.calls, (std::vector<std::string>{"on 60 105", "off 60 0"}));
  // Bound to nothing, it is unbound.
  EXPECT_TRUE(kb.setSetting(nullptr));
  EXPECT_EQ(kb.unbinds, 3);
  EXPECT_EQ(kb.setting, nullptr);
  EXPECT_EQ(kb.switchNumber(), 0);
  EXPECT_TRUE(kb.unbind());
  EXPECT_EQ(kb.setting, nullptr);
}

// A MIDI setting on the fake device: the switch sends the hold pedal's
// maximum, then its minimum; keys sound only while the setting is ready.
TEST(qocPartSoundKeyboard, MidiSettingSendsHoldPedalAndNotes) {
  qocTestMidiRack rack;
  KeyboardOnWindow window;
  qocPartSoundKeyboard& kb = window.keyboard;
  ASSERT_TRUE(kb.setSetting(&rack.setting));

  // Not ready: the setting refuses the note and the pedal.
  window.press(30, 50);
  window.release(30, 50);
  EXPECT_EQ(window.clickSwitch(), 4);
  EXPECT_TRUE(rack.sent().empty());
  EXPECT_EQ(window.box.commands(), (Posts{{30, 10 * 65536 + 60}, {30, 12 * 65536 + 60}}));

  ASSERT_TRUE(rack.setting.activate());
  ASSERT_EQ(rack.setting.paramValue(18), 0);
  EXPECT_EQ(window.clickSwitch(), 4);
  EXPECT_EQ(rack.setting.paramValue(18), 127);
  EXPECT_EQ(window.clickSwitch(), 4);
  EXPECT_EQ(rack.setting.paramValue(18), 0);
  EXPECT_EQ(rack.sent(), (qocTestMidiRack::Sent{{0xB0, 64, 127}, {0xB0, 64, 0}}));

  rack.device.messages.clear();
  window.press(30, 50);
  EXPECT_EQ(rack.sent(), (qocTestMidiRack::Sent{{0x90, 60, 105}}));
  window.release(100, 20);
  EXPECT_EQ(rack.sent(), (qocTestMidiRack::Sent{{0x90, 60, 105}, {0x80, 60, 0}}));
  EXPECT_EQ(window.box.commands(), (Posts{{30, 10 * 65536 + 60}, {30, 12 * 65536 + 60}}));
}

// With the skin's own pictures the keyboard has the 112-pixel octave the
// keys are laid out for: the click at (30, 50) is key 60 there too.
TEST(qocPartSoundKeyboard, SkinPicturesGiveTheOctaveTheKeysAreLaidOutFor) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  qocGuiSkin skin;
  ASSERT_TRUE(skin.load((std::string(stage) + "\\system\\mui").c_str()));
  RecordingSound sound;
  qocPartSoundKeyboard kb;
  kb.setOwner(&skin.darkStyle);
  EXPECT_EQ(kb.octaveWidth, 112);
  EXPECT_GE(kb.preferredHeight(nullptr), 37 + 20);
  kb.setBounds(0, 0, 300, kb.preferredHeight(nullptr));
  kb.setScroll(5 * 112);
  kb.setSetting(&sound);
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 30 + 9, 10);  // the black key 61
  EXPECT_EQ(kb.onMouseDown(&event), 1);
  pointAt(event, box, qoCtrlEvent::kRelease, 30 + 9, 10);
  EXPECT_EQ(kb.onMouseUp(&event), 1);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"on 61 34", "off 61 0"}));
}

}  // namespace

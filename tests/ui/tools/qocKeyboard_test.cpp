#include "qocKeyboard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "qoBitmap.h"
#include "qoWin.h"
#include "qocInterfaceColours.h"
#include "qocPartSound.h"
#include "qocPartSoundSu.h"
#include "qocKeyboardTestSound.h"
#include "qocScoreHost.h"
#include "suRack.h"
#include "suWs.h"

namespace {

using Calls = std::vector<std::string>;

// The keyboard's pictures as the skin gives them: a 113-pixel octave of the
// given height.
class KeyboardSkin {
public:
  explicit KeyboardSkin(int octaveHeight) : octave(113, octaveHeight) {
    colours.keyBitmaps[0] = &octave;
  }
  ~KeyboardSkin() { colours.keyBitmaps[0] = nullptr; }
  qoBitmap octave;
  qocInterfaceColours colours;
};

// 800 pixels as the panel lays them out: 6 octaves from octave 2, keys at
// 64; here 7 octaves as the key tests want them.
void placeKeys(qocKeyboard& keyboard, KeyboardSkin& skin, int octaves, int lowest) {
  keyboard.skin = &skin.colours;
  keyboard.octaves = octaves;
  keyboard.lowestOctave = lowest;
  keyboard.keysLeft = 64;
  keyboard.top = 24;
}

TEST(qocKeyboardKeys, KeyAtFindsWhiteAndBlackKeysAndNothingOutside) {
  KeyboardSkin skin(100);
  qocKeyboard keyboard;
  placeKeys(keyboard, skin, 7, 2);
  const int left = 64, top = 24;
  const struct {
    int x, y, note;
  } cases[] = {
      {left + 8, top, 25},        // C sharp from the middle of C ...
      {left + 23, top + 35, 25},  // ... to the middle of D, on its upper 36 pixels
      {left + 20, top + 40, 26},  // D below the black keys
      {left + 7, top + 10, 24},   // C left of the black key's hit area
      {left + 24, top + 10, 27},  // D sharp
      {left + 40, top + 10, 28},  // E has no black key after it
      {left + 104, top + 10, 35},  // B: none after it either
      {left + 783, top + 50, 107},  // the last white key of the seventh octave
      {left + 784, top + 50, -1},   // the octaves end at 7 x 112
      {left + 112 * 7 + 1, top + 10, -1},
      {left - 1, top + 50, -1},
      {left, top - 1, -1},
      {left, top + 98, -1},  // the octave's last two rows are its frame
      {left, top + 97, 24},
  };
  for (const auto& c : cases) EXPECT_EQ(keyboard.keyAt(c.x, c.y), c.note) << c.x - left << "," << c.y - top;

  // The panel's origin moves every key with it.
  keyboard.originX = 10;
  keyboard.originY = 5;
  EXPECT_EQ(keyboard.keyAt(10 + left + 8, 5 + top), 25);
  EXPECT_EQ(keyboard.keyAt(10 + left + 20, top + 4), -1);  // above the keys now

  // Keys above note 127 are none.
  keyboard.originX = keyboard.originY = 0;
  keyboard.lowestOctave = 5;
  keyboard.octaves = 6;
  const int lastOctave = left + 5 * 112;
  EXPECT_EQ(keyboard.keyAt(lastOctave + 4 * 16 + 2, top + 50), 127);  // G9
  EXPECT_EQ(keyboard.keyAt(lastOctave + 4 * 16 + 10, top + 10), -1);  // G sharp
  EXPECT_EQ(keyboard.keyAt(lastOctave + 5 * 16 + 2, top + 50), -1);   // A

  // Without the skin's octave there are no keys.
  keyboard.skin = nullptr;
  EXPECT_EQ(keyboard.keyAt(left + 8, top), -1);
}

TEST(qocKeyboardKeys, VelocityGrowsDownTheKeyWithinOneTo127) {
  KeyboardSkin skin(100);
  qocKeyboard keyboard;
  placeKeys(keyboard, skin, 7, 2);
  const struct {
    int note, down, velocity;
  } cases[] = {
      {24, 0, 10},  {24, 97, 127},  // 133 limited
      {25, 18, 73},                 // black keys are 36 high
      {24, 50, 73}, {24, -10, 1},   {66, 35, 133 > 127 ? 127 : 133},
  };
  for (const auto& c : cases) EXPECT_EQ(keyboard.velocityAt(c.note, keyboard.top + c.down), c.velocity) << c.note << " " << c.down;
}

TEST(qocKeyboardKeys, OctavesShiftWithinTheElevenAndFollowShownNotes) {
  qocKeyboard keyboard;
  const struct {
    int octaves, lowest, shift;
    bool accepted;
    int lowestAfter;
  } shifts[] = {
      {1, 0, 1, false, 0},  {1, 0, -1, true, 1},  {1, 10, -1, false, 10}, {6, 5, -1, false, 5},
      {6, 2, 1, true, 1},   {11, 0, 1, false, 0}, {11, 0, -1, false, 0},  {6, 2, -3, true, 5},
  };
  for (const auto& s : shifts) {
    keyboard.octaves = s.octaves;
    keyboard.lowestOctave = s.lowest;
    EXPECT_EQ(keyboard.shiftOctaves(s.shift), s.accepted) << s.octaves << " " << s.lowest << " " << s.shift;
    EXPECT_EQ(keyboard.lowestOctave, s.lowestAfter);
  }

  const struct {
    bool autoScroll;
    int lowest, note, lowestAfter;
  } shown[] = {
      {true, 5, 12, 1},  // down to the note's octave
      {true, 2, 60, 3},  // up until octave 5 is the third shown
      {true, 2, 40, 2},  // already shown
      {true, 2, 127, 8},  // never beyond 11 - octaves
      {true, 2, 128, 2},  {true, 2, -1, 2}, {false, 2, 60, 2},
  };
  keyboard.octaves = 3;
  for (const auto& s : shown) {
    keyboard.autoScroll = s.autoScroll;
    keyboard.lowestOctave = s.lowest;
    keyboard.showNote(s.note);
    EXPECT_EQ(keyboard.lowestOctave, s.lowestAfter) << s.note;
  }
}

// Pressed counts come from the pointer and MIDI input, sounding counts from
// playback's keyboard display; both saturate at 0 and 255.
TEST(qocKeyboardKeys, CountsSaturateAndReleaseAllEndsEachPress) {
  qocKeyboardTestSound target;
  qocKeyboard keyboard;
  ASSERT_TRUE(keyboard.setTarget(&target));
  target.taken();
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(keyboard.countPress(60));
  EXPECT_FALSE(keyboard.countPress(60));
  EXPECT_EQ(keyboard.pressedCount(60), 255);
  EXPECT_EQ(keyboard.pressedTotal(), 255);
  EXPECT_FALSE(keyboard.countPress(128));
  EXPECT_FALSE(keyboard.countPress(-1));
  EXPECT_FALSE(keyboard.countRelease(61));
  EXPECT_EQ(keyboard.pressedCount(61), 0);
  ASSERT_TRUE(keyboard.countPress(61));
  ASSERT_TRUE(keyboard.countPress(61));
  EXPECT_TRUE(keyboard.releaseAll());
  Calls calls = target.taken();
  EXPECT_EQ(calls.size(), 257u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("off 61 0")), 2);
  EXPECT_EQ(keyboard.pressedTotal(), 0);
  EXPECT_EQ(keyboard.pressedCount(60), 0);

  ASSERT_TRUE(keyboard.countPress(62));
  EXPECT_TRUE(keyboard.clearPressed());
  EXPECT_EQ(keyboard.pressedCount(62), 0);
  EXPECT_EQ(keyboard.pressedTotal(), 0);
  EXPECT_TRUE(target.taken().empty());  // clearing sends nothing

  // Playback's display: keyDown, keyUp and releaseAllKeys.
  const struct {
    bool down;
    int key;
    bool answer;
    int count;
  } steps[] = {
      {true, 60, true, 1},  {true, 60, true, 2},   {false, 60, true, 1}, {false, 60, true, 0},
      {false, 60, true, 0}, {true, 0, true, 1},    {true, 127, true, 1}, {true, 128, false, 0},
      {true, -1, false, 0}, {false, 128, false, 0},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(s.down ? keyboard.keyDown(s.key) : keyboard.keyUp(s.key), s.answer) << s.key;
    EXPECT_EQ(keyboard.soundingCount(s.key), s.count) << s.key;
  }
  EXPECT_EQ(keyboard.pressedCount(0), 0);  // playback's notes are not presses
  EXPECT_TRUE(keyboard.releaseAllKeys());
  for (int key = 0; key < qocKeyboard::kKeyCount; ++key) EXPECT_EQ(keyboard.soundingCount(key), 0) << key;
  EXPECT_TRUE(target.taken().empty());
}

// MIDI input, playback and the interface thread change the same counts at
// once: every press meets its release, so all end at 0.
TEST(qocKeyboardKeys, CountsLoseNoUpdateAcrossThreads) {
  qocKeyboard keyboard;
  const int rounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&keyboard, t] {
      for (int i = 0; i < rounds; ++i) {
        int note = 60 + (i + t) % 3;
        keyboard.countPress(note);
        keyboard.soundingOn(note);
        keyboard.countRelease(note);
        keyboard.soundingOff(note);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int note = 60; note < 63; ++note) {
    EXPECT_EQ(keyboard.pressedCount(note), 0) << note;
    EXPECT_EQ(keyboard.soundingCount(note), 0) << note;
  }
  EXPECT_EQ(keyboard.pressedTotal(), 0);
}

TEST(qocKeyboardKeys, ComputerKeysPlayOncePerHoldAndWorkThePedals) {
  qocKeyboardTestSound target;
  target.offerAll();
  qocKeyboard keyboard;
  ASSERT_TRUE(keyboard.setTarget(&target));
  target.noteContext = 3;
  target.taken();
  const struct {
    bool down;
    char key;
    Calls calls;
    int pressed60;
    int soft;  // slot 19's value
  } steps[] = {
      {true, 'E', {"on 60 127 3"}, 1, 0},
      {true, 'E', {}, 1, 0},  // held: not again
      {false, 'E', {"off 60 0"}, 0, 0},
      {false, 'E', {}, 0, 0},
      {true, '1', {"on 56 127 3"}, 0, 0},
      {false, '1', {"off 56 0"}, 0, 0},
      {true, 'P', {"on 72 127 3"}, 0, 0},
      {false, 'P', {"off 72 0"}, 0, 0},
      {true, 'Z', {"set 20 127", "send 20 127 1"}, 0, 127},
      {true, 'Z', {}, 0, 127},
      {false, 'Z', {"set 20 0", "send 20 0 1"}, 0, 0},
      {true, 'C', {"set 18 127", "send 18 127 1"}, 0, 0},
      {true, 'A', {}, 0, 0},  // not a key of the keyboard
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(s.down ? keyboard.onKeyDown(s.key) : keyboard.onKeyUp(s.key));
    EXPECT_EQ(target.taken(), s.calls) << s.key << s.down;
    EXPECT_EQ(keyboard.pressedCount(60), s.pressed60) << s.key << s.down;
    EXPECT_EQ(keyboard.value(qocKeyboard::kSlotSoftPedal), s.soft) << s.key << s.down;
  }
  EXPECT_EQ(keyboard.value(qocKeyboard::kSlotHoldPedal), 127);
}

// The pointer plays one note at a time and tells the keyboard window.
TEST(qocKeyboardKeys, PointerNotesPlayOneAtATimeAndNotifyTheWindow) {
  qoWin window;
  window.style = WS_POPUP;
  window.storedSize.set(100, 50);
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  window.commandId = 77;
  qocKeyboardTestSound target;
  qocKeyboard keyboard;
  ASSERT_TRUE(keyboard.setTarget(&target));
  target.taken();

  auto posted = [&window]() {
    std::vector<std::pair<int, int>> out;
    MSG msg;
    while (PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      EXPECT_EQ(LOWORD(msg.wParam), 77);
      out.emplace_back(HIWORD(msg.wParam), (int)msg.lParam);
    }
    return out;
  };

  EXPECT_FALSE(keyboard.releaseNote(&window, 0));  // nothing held
  EXPECT_TRUE(keyboard.pressNote(&window, 64, 90));
  EXPECT_TRUE(keyboard.captured);
  EXPECT_FALSE(keyboard.pressNote(&window, 65, 90));  // one at a time
  EXPECT_EQ(target.taken(), (Calls{"on 64 90 0"}));
  EXPECT_EQ(keyboard.pressedCount(64), 1);
  EXPECT_EQ(keyboard.pressedCount(65), 0);
  EXPECT_EQ(posted(), (std::vector<std::pair<int, int>>{{1003, 64}}));
  EXPECT_TRUE(keyboard.releaseNote(&window, 0));
  EXPECT_EQ(target.taken(), (Calls{"off 64 0"}));
  EXPECT_EQ(keyboard.pointerNote, -1);
  EXPECT_FALSE(keyboard.captured);
  EXPECT_EQ(keyboard.pressedCount(64), 0);
  EXPECT_EQ(posted(), (std::vector<std::pair<int, int>>{{1004, 64}}));

  // Without a target the keys still show; nothing is sent.
  keyboard.clearTarget();
  EXPECT_TRUE(keyboard.pressNote(&window, 60, 50));
  EXPECT_EQ(keyboard.pressedCount(60), 1);
  EXPECT_TRUE(keyboard.releaseNote(&window, 0));
  EXPECT_TRUE(target.taken().empty());
  EXPECT_EQ(posted().size(), 2u);
  window.destroyWindow();
}

}  // namespace

namespace controllers {

TEST(qocKeyboardControllers, FixedSlotsCarryTheirParametersFromTheStart) {
  qocKeyboard keyboard;
  const struct {
    int slot, type;
    const char* name;
  } fixed[] = {
      {5, 16, "ｶｯﾄｵﾌ"},    {6, 17, "ﾚｿﾞﾅﾝｽ"},  {7, 15, "ｴｸｽﾌﾟﾚｯｼｮﾝ"}, {10, 35, "ｱﾀｯｸ"},
      {11, 36, "ﾃﾞｨｹｲ"},   {12, 37, "ﾘﾘｰｽ"},    {13, 38, "MOD周期"},     {14, 39, "MOD深さ"},
      {15, 40, "MOD遅延"}, {19, 20, "ｿﾌﾄ"},     {20, 19, "ｿｽﾃﾇｰﾄ"},     {21, 18, "ﾎｰﾙﾄﾞ"},
      {23, 14, "ﾓｼﾞｭﾚｰｼｮﾝ"}, {24, 13, "ﾍﾞﾝﾄﾞ"}, {25, 12, "ﾍﾞﾝﾄﾞﾚﾝｼﾞ"},
  };
  int assigned = 0;
  for (int slot = 0; slot < qocKeyboard::kSlotCount; ++slot) assigned += keyboard.isAssigned(slot);
  EXPECT_EQ(assigned, 15);
  for (const auto& f : fixed) {
    EXPECT_EQ(keyboard.typeOf(f.slot), f.type) << f.slot;
    EXPECT_EQ(keyboard.slotOfType(f.type), f.slot);
    EXPECT_EQ(keyboard.typeMap[f.type], f.slot);
    qoStr name;
    keyboard.controllerName(name, f.slot);
    EXPECT_STREQ(name.text(), f.name) << f.slot;
    ASSERT_NE(keyboard.controller(f.slot), nullptr);
    EXPECT_TRUE(keyboard.controller(f.slot)->fixed);  // no target: no range
  }
  EXPECT_EQ(keyboard.slotOfType(1), 0);
  EXPECT_EQ(keyboard.controller(36), nullptr);
  EXPECT_EQ(keyboard.controller(-1), nullptr);
  EXPECT_EQ(keyboard.typeOf(36), 0);
  qoStr name;
  keyboard.shortName(name, 7);
  EXPECT_STREQ(name.text(), "ｴｸｽﾌﾟﾚｯｼ");  // the first 8 bytes
  keyboard.controllerName(name, 40);
  EXPECT_STREQ(name.text(), "");
}

TEST(qocKeyboardControllers, AssignTakesTheTargetsRangeAndValuesGoToTheTarget) {
  qocKeyboardTestSound target;
  target.offer(1, 0, 127, 100);  // gain
  target.offer(13, -8192, 8191, 0);
  target.offer(20, 0, 127, 0);
  target.offer(2, 5, 5, 5);  // a parameter with nothing to turn
  qocKeyboard keyboard;

  // Without a target a slot has nothing to turn: its range is 0 .. 0.
  EXPECT_TRUE(keyboard.assign(2, 1));
  EXPECT_TRUE(keyboard.setValue(3, 55));  // unassigned
  EXPECT_EQ(keyboard.value(3), 0);
  EXPECT_TRUE(keyboard.setValue(2, 55));
  EXPECT_EQ(keyboard.value(2), 0);

  ASSERT_TRUE(keyboard.setTarget(&target));
  EXPECT_TRUE(target.taken().empty());  // attaching reads ranges only
  qocKeyboardCtrl* gain = keyboard.controller(2);
  EXPECT_EQ(gain->minimum, 0);
  EXPECT_EQ(gain->maximum, 127);
  EXPECT_EQ(gain->value, 100);
  EXPECT_FALSE(gain->fixed);
  EXPECT_EQ(keyboard.controller(24)->minimum, -8192);
  EXPECT_TRUE(keyboard.assign(4, 2));
  EXPECT_TRUE(keyboard.controller(4)->fixed);
  EXPECT_FALSE(keyboard.assign(36, 1));
  EXPECT_FALSE(keyboard.assign(3, 41));
  EXPECT_FALSE(keyboard.assign(3, -1));

  const struct {
    bool link;
    int slot, v;
    Calls calls;
    int stored;
  } steps[] = {
      {true, 24, 800, {"set 13 800", "send 13 800 1"}, 800},
      {true, 24, 9000, {"set 13 8191", "send 13 8191 1"}, 8191},
      {true, 24, -9000, {"set 13 -8192", "send 13 -8192 1"}, -8192},
      {false, 2, 64, {"send 1 64 1"}, 64},  // not linked: only the controller
      {true, 3, 64, {}, 0},                  // unassigned: stored 0, nothing sent
  };
  for (const auto& s : steps) {
    keyboard.linkToTarget = s.link;
    EXPECT_TRUE(keyboard.setValue(s.slot, s.v));
    EXPECT_EQ(target.taken(), s.calls) << s.slot << " " << s.v;
    EXPECT_EQ(keyboard.controller(s.slot)->value, s.stored) << s.slot << " " << s.v;
  }
  // Linked, the value is the target's own.
  keyboard.linkToTarget = true;
  target.ranges[1].value = 33;
  EXPECT_EQ(keyboard.value(2), 33);
  keyboard.linkToTarget = false;
  EXPECT_EQ(keyboard.value(2), 64);

  // Unassigning the pads leaves the pedals, wheels and bend range.
  EXPECT_TRUE(keyboard.unassignPads());
  for (int slot = 2; slot <= 17; ++slot) EXPECT_FALSE(keyboard.isAssigned(slot)) << slot;
  EXPECT_EQ(keyboard.typeMap[16], 0);
  EXPECT_EQ(keyboard.typeMap[13], 24);
  EXPECT_EQ(keyboard.typeOf(19), 20);

  // The target gone, the ranges are gone too.
  EXPECT_TRUE(keyboard.clearTarget());
  EXPECT_EQ(keyboard.controller(24)->minimum, 0);
  EXPECT_EQ(keyboard.controller(24)->maximum, 0);
  EXPECT_TRUE(keyboard.controller(24)->fixed);
}

TEST(qocKeyboardControllers, ControllerNumbersMapToParameterTypes) {
  qocKeyboard keyboard;
  const struct {
    int cc, type;
  } cases[] = {
      {0, 0},   {1, 14},  {2, 25},  {3, 0},   {4, 26},  {7, 8},   {10, 7},  {11, 15},
      {12, 9},  {13, 10}, {14, 11}, {15, 0},  {16, 27}, {19, 30}, {20, 0},  {64, 18},
      {65, 0},  {66, 19}, {67, 20}, {68, 22}, {69, 21}, {70, 0},  {71, 17}, {72, 37},
      {73, 35}, {74, 16}, {75, 36}, {76, 38}, {78, 40}, {79, 0},  {80, 31}, {83, 34},
      {84, 0},  {91, 2},  {92, 5},  {93, 3},  {94, 4},  {95, 0},  {127, 0}, {-1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(keyboard.controllerTypeForCc(c.cc), c.type) << c.cc;
}

}  // namespace controllers

namespace target {

TEST(qocKeyboardTarget, TheTargetIsRefusedWhileLockedOrWhenAlreadyCurrent) {
  qocPartSound first, second;
  qocKeyboard keyboard;
  EXPECT_EQ(keyboard.target(), nullptr);
  EXPECT_EQ(keyboard.targetKind(), 0);
  const struct {
    bool lock;
    qocPartSound* offered;
    bool accepted;
    qocPartSound* after;
  } steps[] = {
      {false, &first, true, &first},    {false, &first, false, &first},  // already current
      {true, &second, false, &first},                                     // locked
      {false, &second, true, &second},  {true, nullptr, false, &second},  // locked: kept
      {false, nullptr, true, nullptr},
  };
  int step = 0;
  for (const auto& s : steps) {
    keyboard.lock = s.lock;
    EXPECT_EQ(keyboard.setTarget(s.offered), s.accepted) << step;
    EXPECT_EQ(keyboard.target(), s.after) << step;
    ++step;
  }
  keyboard.lock = false;
  ASSERT_TRUE(keyboard.setTarget(&first));
  EXPECT_EQ(keyboard.targetKind(), 1);
  EXPECT_EQ(keyboard.kind, 1);
  EXPECT_FALSE(keyboard.releaseTarget(&second));
  EXPECT_FALSE(keyboard.releaseTarget(nullptr));
  EXPECT_EQ(keyboard.target(), &first);
  EXPECT_TRUE(keyboard.releaseTarget(&first));
  EXPECT_EQ(keyboard.target(), nullptr);
  EXPECT_EQ(keyboard.kind, 0);
  // Clearing ignores the lock: the keyboard never plays a setting that
  // went away.
  ASSERT_TRUE(keyboard.setTarget(&second));
  keyboard.lock = true;
  EXPECT_TRUE(keyboard.clearTarget());
  EXPECT_EQ(keyboard.target(), nullptr);
  EXPECT_EQ(keyboard.state(), -1);
}

// The workstation's preview setting sounds only while the keyboard plays
// it: opened when it becomes the target, closed when it stops being one.
TEST(qocKeyboardTarget, ThePreviewSettingOpensWhileItIsTheTarget) {
  qocKeyboardTestSound preview, other;
  qocKeyboard::setPreviewSetting(&preview);
  qocKeyboard keyboard;
  ASSERT_TRUE(keyboard.setTarget(&preview));
  EXPECT_EQ(keyboard.targetKind(), 2);
  EXPECT_EQ(keyboard.kind, 2);
  EXPECT_EQ(preview.taken(), (Calls{"open"}));
  ASSERT_TRUE(keyboard.setTarget(&other));
  EXPECT_EQ(preview.taken(), (Calls{"close"}));
  EXPECT_EQ(keyboard.targetKind(), 1);
  EXPECT_TRUE(other.taken().empty());  // any other setting stays as it is

  // Activation attaches once; deactivation ends the presses, then detaches.
  ASSERT_TRUE(keyboard.setTarget(&preview));
  preview.taken();
  EXPECT_TRUE(keyboard.activate());
  EXPECT_FALSE(keyboard.activate());
  EXPECT_EQ(preview.taken(), (Calls{"open"}));
  keyboard.countPress(50);
  EXPECT_TRUE(keyboard.deactivate());
  EXPECT_FALSE(keyboard.deactivate());
  EXPECT_EQ(preview.taken(), (Calls{"off 50 0", "close"}));
  EXPECT_TRUE(keyboard.clearTarget());
  qocKeyboard::setPreviewSetting(nullptr);
  EXPECT_EQ(qocKeyboard::previewSetting(), nullptr);
}

// The real built-in setting as the workstation's preview: its player joins
// the workstation's players while the keyboard plays it, and leaves again.
TEST(qocKeyboardTarget, TheBuiltInPreviewSoundsOnlyWhileTheKeyboardPlaysIt) {
  ASSERT_TRUE(suRack::createGlobal());
  suWs& ws = suRack::instance()->workstation;
  {
    qocPartSoundSu preview;
    qocKeyboardTestSound other;
    qocKeyboard::setPreviewSetting(&preview);
    qocKeyboard keyboard;
    ASSERT_TRUE(keyboard.setTarget(&preview));
    EXPECT_TRUE(preview.isReady());
    EXPECT_GE(ws.participants.indexOf(&preview.player), 0);
    ASSERT_TRUE(keyboard.setTarget(&other));
    EXPECT_FALSE(preview.isReady());
    EXPECT_LT(ws.participants.indexOf(&preview.player), 0);
    ASSERT_TRUE(keyboard.setTarget(&preview));
    EXPECT_TRUE(keyboard.clearTarget());
    EXPECT_LT(ws.participants.indexOf(&preview.player), 0);
    qocKeyboard::setPreviewSetting(nullptr);
  }
  suRack::destroyGlobal();
}

TEST(qocKeyboardTarget, ThePortNamesTheDeviceAndARemovedDeviceClearsTheTarget) {
  qocKeyboardTestSound midi, builtin;
  midi.givePort("SC-88", 1, 9);
  qocKeyboard keyboard;
  qoStr name;
  keyboard.portName(name);
  EXPECT_STREQ(name.text(), "");
  EXPECT_EQ(keyboard.portChannel(), 0);
  ASSERT_TRUE(keyboard.setTarget(&midi));
  EXPECT_EQ(keyboard.targetPort(), &midi.ref);
  keyboard.portName(name);
  EXPECT_STREQ(name.text(), "SC-88");
  EXPECT_EQ(keyboard.portDevice(), 1);
  EXPECT_EQ(keyboard.portChannel(), 9);
  EXPECT_FALSE(keyboard.portRemoved("MU-50"));
  EXPECT_FALSE(keyboard.portRemoved(""));
  EXPECT_EQ(keyboard.target(), &midi);
  EXPECT_TRUE(keyboard.portRemoved("SC-88"));
  EXPECT_EQ(keyboard.target(), nullptr);
  // A setting without a port keeps playing whatever is removed.
  ASSERT_TRUE(keyboard.setTarget(&builtin));
  EXPECT_EQ(keyboard.targetPort(), nullptr);
  EXPECT_FALSE(keyboard.portRemoved("SC-88"));
  EXPECT_EQ(keyboard.target(), &builtin);
}

class ModifiedHost : public qocScoreHost {
public:
  ModifiedHost() { install(this); }
  ~ModifiedHost() override { uninstall(this); }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool m) override {
    modified = m;
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  bool modified = false;
};

TEST(qocKeyboardTarget, ModeSchemeAndModifiedMark) {
  qocKeyboard keyboard;
  EXPECT_FALSE(keyboard.markModified());  // no application object
  {
    ModifiedHost host;
    EXPECT_TRUE(keyboard.markModified());
    EXPECT_TRUE(host.modified);
  }
  qocInterfaceColours colours;
  colours.schemes[1].baseA = RGB(1, 2, 3);
  keyboard.skin = &colours;
  EXPECT_TRUE(keyboard.setMode(1));
  EXPECT_EQ(keyboard.mode, 1);
  EXPECT_TRUE(keyboard.soundSection);
  EXPECT_EQ(keyboard.colours.baseA, RGB(1, 2, 3));
  qocKeyboard dialog;
  dialog.skin = &colours;
  EXPECT_TRUE(dialog.setMode(0));
  EXPECT_FALSE(dialog.soundSection);
  EXPECT_FALSE(dialog.setColourScheme(3));
}

}  // namespace target

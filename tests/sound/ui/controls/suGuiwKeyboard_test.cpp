#include "suGuiwKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "qoCtrlGroup.h"
#include "suControlTestUtil.h"

namespace {

using namespace sucontrols;

const Rgb kStrip{200, 200, 200};
const Rgb kPressedWhite{250, 60, 60};
const Rgb kPressedBlack{60, 250, 60};

// A 113 x 80 key strip (octave width 112) and its pressed-key strip: the
// white keys in the upper 80 rows, the black keys below them.
struct KeyImages {
  KeyImages() {
    solidImage(keys, 113, 80, kStrip);
    solidImage(pressedKeys, 113, 80 + 37, kPressedWhite);
    for (int y = 80; y < 80 + 37; ++y)
      for (int x = 0; x < 113; ++x) putPixel(pressedKeys, x, y, kPressedBlack);
  }
  // The colour set lends the two strips and the button image.
  void lendTo(qoColorSet& look, qoBitmap* buttons) {
    look.resources[qoColorSet::kSoundKeys] = &keys;
    look.resources[qoColorSet::kSoundKeysPressed] = &pressedKeys;
    look.resources[qoColorSet::kSoundKeyButtons] = buttons;
  }
  qoBitmap keys;
  qoBitmap pressedKeys;
};

// Records what the keyboard asks of its binding; the switch answers as set.
class RecKeyboard : public suGuiwKeyboard {
public:
  bool keyOn(int key, int velocity) override {
    calls.push_back("on " + std::to_string(key) + " " + std::to_string(velocity));
    return true;
  }
  bool keyOff(int key, int velocity) override {
    calls.push_back("off " + std::to_string(key) + " " + std::to_string(velocity));
    return true;
  }
  bool unbind() override {
    calls.push_back("unbind");
    return true;
  }
  int switchNumber() override { return number; }
  int switchValue(int n) override { return n == number ? current : -1; }
  int switchOffValue(int n) override { return n == number ? 0 : -1; }
  int switchOnValue(int n) override { return n == number ? 127 : -1; }
  bool setSwitch(int n, int value) override {
    calls.push_back("switch " + std::to_string(n) + " " + std::to_string(value));
    current = value;
    return true;
  }

  std::vector<std::string> calls;
  int number = 64;
  int current = 0;
};

// Only records the switch: every other hook keeps the base's answer.
class SwitchOnlyKeyboard : public suGuiwKeyboard {
public:
  bool setSwitch(int n, int value) override {
    calls.push_back("switch " + std::to_string(n) + " " + std::to_string(value));
    return true;
  }
  std::vector<std::string> calls;
};

// A keyboard of the test strips laid out at (x, y) w wide, scrolled to
// offset (limited).
template <class Keyboard>
void placeKeyboard(Keyboard& keyboard, KeyImages& images, int x, int y, int w, int offset) {
  keyboard.setImages(&images.keys, &images.pressedKeys, nullptr);
  keyboard.setBounds(x, y, w, keyboard.preferredHeight(nullptr));
  keyboard.setScroll(offset);
}

// The keyboard drawn onto a fresh white surface w x h.
bool drawOnWhite(suGuiwKeyboard& keyboard, qoBitmap& surface, int w, int h) {
  clearSurface(surface, w, h, Rgb{255, 255, 255});
  return keyboard.draw(&surface, 0, 0);
}

LPARAM code(int high, int key) { return (LPARAM)(high * 65536 + key); }

TEST(suGuiwKeyboard, TakesTheColourSetsImagesAndColours) {
  qoColorSet look;
  KeyImages images;
  qoBitmap buttons(90, 30);
  images.lendTo(look, &buttons);
  look.setFieldColour(qoColorSet::kSoundBackground, RGB(40, 10, 245));
  look.setFieldColour(qoColorSet::kSoundHighlight, RGB(1, 2, 3));
  suGuiwKeyboard keyboard;
  EXPECT_EQ(keyboard.kind, 0);
  EXPECT_EQ(keyboard.lastKey, 60);
  keyboard.setOwner(&look);
  EXPECT_EQ(keyboard.keyStrip, &images.keys);
  EXPECT_EQ(keyboard.pressedStrip, &images.pressedKeys);
  EXPECT_EQ(keyboard.buttonImage, &buttons);
  EXPECT_EQ(keyboard.octaveWidth, 112);
  EXPECT_EQ(keyboard.keyboardHeight, 80);
  EXPECT_EQ(keyboard.preferredHeight(nullptr), 80);
  EXPECT_EQ(keyboard.background, RGB(40, 10, 245));
  EXPECT_EQ(keyboard.keyLine, RGB(40, 10, 245));
  EXPECT_EQ(keyboard.keyLineDark, RGB(10, 0, 215));
  EXPECT_EQ(keyboard.keyLineLight, RGB(70, 40, 255));
  EXPECT_EQ(keyboard.highlight, RGB(1, 2, 3));
  // The button faces of the usual look.
  EXPECT_TRUE(keyboard.switchOffFace.equalsValues(44, 0, 20, 15));
  EXPECT_TRUE(keyboard.switchOnFace.equalsValues(44, 0, 20, 15));
  EXPECT_TRUE(keyboard.switchOverlayFace.equalsValues(19, 0, 24, 15));
  EXPECT_TRUE(keyboard.secondFace.equalsValues(65, 0, 20, 15));
  EXPECT_TRUE(keyboard.leftFace.equalsValues(1, 1, 8, 13));
  EXPECT_TRUE(keyboard.rightFace.equalsValues(10, 1, 8, 13));
  // The alternative look takes the lower row of the switch and the second
  // button.
  keyboard.altLook = true;
  keyboard.setOwner(&look);
  EXPECT_TRUE(keyboard.switchOffFace.equalsValues(44, 15, 20, 15));
  EXPECT_TRUE(keyboard.switchOnFace.equalsValues(44, 0, 20, 15));
  EXPECT_TRUE(keyboard.switchOverlayFace.equalsValues(19, 15, 24, 15));
  EXPECT_TRUE(keyboard.secondFace.equalsValues(65, 15, 20, 15));
}

TEST(suGuiwKeyboard, LayoutPlacesKeysButtonsAndSurface) {
  KeyImages images;
  suGuiwKeyboard keyboard;
  keyboard.setImages(&images.keys, &images.pressedKeys, nullptr);
  keyboard.setBounds(10, 20, 400, 80);
  EXPECT_TRUE(keyboard.keysArea.equalsValues(25, 0, 350, 80));
  EXPECT_EQ(keyboard.visibleWidth, 350);
  EXPECT_EQ(keyboard.totalWidth, 1233);
  EXPECT_TRUE(keyboard.leftButton.equalsValues(0, 20, 24, 29));
  EXPECT_TRUE(keyboard.rightButton.equalsValues(376, 20, 24, 29));
  EXPECT_TRUE(keyboard.switchButton.equalsValues(2, 62, 20, 15));
  EXPECT_TRUE(keyboard.secondButtonArea.equalsValues(378, 62, 20, 15));
  EXPECT_EQ(keyboard.surface.width(), 400);
  EXPECT_EQ(keyboard.surface.height(), 80);
  // A new width centres: (1233 - 350) / 2.
  EXPECT_EQ(keyboard.scrollOffset, 441);
  EXPECT_TRUE(keyboard.scrollButtons);
  EXPECT_EQ(keyboard.firstOctave, 3);
  EXPECT_EQ(keyboard.lastOctave, 6);
  // The same width again keeps the offset.
  keyboard.setScroll(0);
  keyboard.setBounds(0, 0, 400, 80);
  EXPECT_EQ(keyboard.scrollOffset, 0);
  keyboard.setBounds(0, 0, 500, 80);
  EXPECT_EQ(keyboard.scrollOffset, (1233 - 450) / 2);
}

struct KeyCase {
  int p, y, key;
};

// On the 113-pixel strip, p counted from the left end of the keys.
TEST(suGuiwKeyboard, KeyAtAPoint) {
  const KeyCase cases[] = {
      {0, 10, 0},     {10, 10, 1},    {10, 40, 0},    {1190, 40, 127}, {1220, 40, -1},
      {-1, 40, -1},   {20, 10, 1},    {21, 10, 2},    {20, 36, 1},     {20, 37, 2},
      {111, 40, 11},  {112, 40, 12},  {122, 10, 13},  {57, 5, 6},      {103, 5, 10},
      {1179, 10, 126}, {1213, 10, -1}, {1233, 40, -1}, {5000, 40, -1},
  };
  KeyImages images;
  suGuiwKeyboard keyboard;
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  ASSERT_EQ(keyboard.scrollOffset, 0);
  for (const KeyCase& c : cases)
    EXPECT_EQ(keyboard.keyAt(c.p + 25, c.y), c.key) << "p " << c.p << " y " << c.y;
  // The offset moves the keys under the point.
  keyboard.setScroll(224);
  EXPECT_EQ(keyboard.keyAt(25, 40), 24);
  EXPECT_EQ(keyboard.keyAt(0, 40), 21);  // the keys also continue under the buttons
}

struct VelocityCase {
  int key, y, velocity;
};

TEST(suGuiwKeyboard, VelocityFromTheDepthOfThePress) {
  const VelocityCase cases[] = {
      {0, 40, 63},  {0, 0, 1},    {0, 90, 127}, {0, -5, 1},    {0, 80, 127},
      {0, 1, 1},    {2, 79, 125}, {1, 18, 61},  {61, 36, 123}, {1, 37, 127},
  };
  KeyImages images;
  suGuiwKeyboard keyboard;
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  for (const VelocityCase& c : cases)
    EXPECT_EQ(keyboard.velocityAt(c.key, c.y), c.velocity) << c.key << " at " << c.y;
}

// Without a key strip, or with one a pixel wide, there is no octave width:
// no key, no scrolling (the offset stays), nothing drawn, velocity 1 for
// white keys of a keyboard without height.
TEST(suGuiwKeyboard, AKeyboardWithoutOctaveWidthAnswersNoKeyAndKeepsItsOffset) {
  qoBitmap thin;
  solidImage(thin, 1, 80, kStrip);
  for (qoBitmap* strip : {(qoBitmap*)nullptr, &thin}) {
    PostBox box;
    qoCtrlEvent event;
    RecKeyboard keyboard;
    keyboard.setImages(strip, nullptr, nullptr);
    keyboard.setBounds(0, 0, 400, 80);
    EXPECT_EQ(keyboard.octaveWidth, 0);
    keyboard.scrollOffset = 17;
    for (int x : {0, 25, 30, 200, 399}) EXPECT_EQ(keyboard.keyAt(x, 40), -1);
    EXPECT_FALSE(keyboard.setScroll(50));
    EXPECT_FALSE(keyboard.limitScroll());
    EXPECT_FALSE(keyboard.ensureVisible(60));
    keyboard.beginScrollDrag(100);
    keyboard.scrollDragTo(10);
    EXPECT_EQ(keyboard.scrollOffset, 17);

    pointAt(event, box, qoCtrlEvent::kPress, 100, 40);
    EXPECT_EQ(keyboard.onMouseDown(&event), 0);
    EXPECT_TRUE(keyboard.calls.empty());
    EXPECT_TRUE(box.commands().empty());
    EXPECT_EQ(box.captures, 0);

    qoBitmap surface;
    clearSurface(surface, 400, 80, Rgb{1, 2, 3});
    EXPECT_FALSE(keyboard.drawAt(&surface, 0, 0, 400, 80));
    EXPECT_EQ(pixelAt(surface, 100, 40), (Rgb{1, 2, 3}));
    EXPECT_EQ(pixelAt(surface, 10, 0), (Rgb{1, 2, 3}));
  }
  suGuiwKeyboard flat;
  EXPECT_EQ(flat.keyboardHeight, 0);
  for (int y : {0, 40, 200}) EXPECT_EQ(flat.velocityAt(0, y), 1);
}

TEST(suGuiwKeyboard, AKeyboardThatFitsIsCentredWithoutScrollButtons) {
  KeyImages images;
  PostBox box;
  qoCtrlEvent event;
  RecKeyboard keyboard;
  placeKeyboard(keyboard, images, 0, 0, 1400, 300);
  // (1233 - 1350) / 2, whatever offset was asked for.
  EXPECT_EQ(keyboard.scrollOffset, -58);
  EXPECT_FALSE(keyboard.scrollButtons);
  EXPECT_EQ(keyboard.firstOctave, 0);
  EXPECT_EQ(keyboard.lastOctave, 10);
  EXPECT_FALSE(keyboard.limitScroll());
  EXPECT_EQ(keyboard.scrollOffset, -58);
  EXPECT_EQ(keyboard.keyAt(25 + 57, 40), -1);
  EXPECT_EQ(keyboard.keyAt(25 + 58, 40), 0);
  // Where the scroll buttons would be, a press does nothing.
  pointAt(event, box, qoCtrlEvent::kPress, 10, 40);
  EXPECT_EQ(keyboard.onMouseDown(&event), 0);
  pointAt(event, box, qoCtrlEvent::kPress, 1390, 40);
  EXPECT_EQ(keyboard.onMouseDown(&event), 0);
  EXPECT_EQ(keyboard.scrollOffset, -58);
  EXPECT_TRUE(box.commands().empty());
}

TEST(suGuiwKeyboard, ScrollButtonsMoveByOneOctaveWithinTheLimits) {
  KeyImages images;
  PostBox box;
  qoCtrlEvent event;
  suGuiwKeyboard keyboard;
  placeKeyboard(keyboard, images, 10, 5, 400, 441);
  pointAt(event, box, qoCtrlEvent::kPress, 10 + 1, 5 + 40);
  EXPECT_EQ(keyboard.onMouseDown(&event), 2);
  EXPECT_EQ(keyboard.scrollOffset, 329);
  EXPECT_EQ(keyboard.firstOctave, 2);
  pointAt(event, box, qoCtrlEvent::kPress, 10 + 398, 5 + 40);
  EXPECT_EQ(keyboard.onMouseDown(&event), 3);
  EXPECT_EQ(keyboard.scrollOffset, 441);
  keyboard.setScroll(50);
  pointAt(event, box, qoCtrlEvent::kPress, 10 + 12, 5 + 22);
  EXPECT_EQ(keyboard.onMouseDown(&event), 2);
  EXPECT_EQ(keyboard.scrollOffset, 0);
  keyboard.setScroll(850);
  pointAt(event, box, qoCtrlEvent::kPress, 10 + 380, 5 + 48);
  EXPECT_EQ(keyboard.onMouseDown(&event), 3);
  EXPECT_EQ(keyboard.scrollOffset, 883);  // 1233 - 350
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(box.captures, 0);
}

struct ScrollCase {
  int from, key, to;
};

TEST(suGuiwKeyboard, EnsureVisibleScrollsTheLeastThatShowsTheOctave) {
  const ScrollCase cases[] = {
      {441, 0, 0},    {441, 127, 882}, {882, 60, 560}, {560, 60, 560}, {560, 84, 560},
      {560, 96, 658}, {0, 36, 98},     {0, 24, 0},     {441, 128, 441}, {441, -1, 441},
  };
  KeyImages images;
  suGuiwKeyboard keyboard;
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  for (const ScrollCase& c : cases) {
    keyboard.setScroll(c.from);
    keyboard.ensureVisible(c.key);
    EXPECT_EQ(keyboard.scrollOffset, c.to) << c.key << " from " << c.from;
  }
}

TEST(suGuiwKeyboard, SetScrollAndDragKeepTheOffsetInRange) {
  KeyImages images;
  suGuiwKeyboard keyboard;
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  const int limits[][2] = {{-50, 0}, {5000, 883}, {300, 300}};
  for (const auto& l : limits) {
    EXPECT_TRUE(keyboard.setScroll(l[0]));
    EXPECT_EQ(keyboard.scrollOffset, l[1]) << l[0];
  }
  EXPECT_EQ(keyboard.firstOctave, 2);
  EXPECT_EQ(keyboard.lastOctave, 5);
  EXPECT_FALSE(keyboard.scrollDragTo(0));  // no drag begun
  EXPECT_EQ(keyboard.scrollOffset, 300);
  keyboard.beginScrollDrag(100);
  keyboard.scrollDragTo(60);
  EXPECT_EQ(keyboard.scrollOffset, 340);
  keyboard.scrollDragTo(500);
  EXPECT_EQ(keyboard.scrollOffset, 0);
  keyboard.scrollDragTo(-2000);
  EXPECT_EQ(keyboard.scrollOffset, 883);
  keyboard.endScrollDrag();
  EXPECT_FALSE(keyboard.scrollDragTo(100));
  EXPECT_EQ(keyboard.scrollOffset, 883);
}

// The release posts the key of the press, wherever the mouse goes up.
TEST(suGuiwKeyboard, PressSoundsTheKeyAndItsReleaseEndsItOverAnotherKey) {
  KeyImages images;
  PostBox box;
  qoCtrlEvent event;
  RecKeyboard keyboard;
  keyboard.setId(44);
  placeKeyboard(keyboard, images, 10, 5, 400, 0);
  pointAt(event, box, qoCtrlEvent::kPress, 10 + 25 + 10, 5 + 10);  // key 1, 10 * 127 / 37
  EXPECT_EQ(keyboard.onMouseDown(&event), 1);
  EXPECT_EQ(keyboard.calls, std::vector<std::string>({"on 1 34"}));
  EXPECT_TRUE(keyboard.pressed.isMarked(1));
  EXPECT_EQ(keyboard.lastKey, 1);
  EXPECT_TRUE(keyboard.isBusy());
  EXPECT_EQ(box.captures, 1);
  EXPECT_EQ(box.commands(), (Posts{{44, code(10, 1)}}));

  pointAt(event, box, qoCtrlEvent::kMove, 10 + 25 + 200, 5 + 60);
  EXPECT_EQ(keyboard.onMouseMove(&event), 0);
  pointAt(event, box, qoCtrlEvent::kRelease, 10 + 25 + 200, 5 + 60);
  EXPECT_EQ(keyboard.onMouseUp(&event), 1);
  EXPECT_EQ(keyboard.calls, std::vector<std::string>({"on 1 34", "off 1 0"}));
  EXPECT_FALSE(keyboard.pressed.isMarked(1));
  EXPECT_FALSE(keyboard.isBusy());
  EXPECT_EQ(box.releases, 1);
  EXPECT_EQ(box.commands(), (Posts{{44, code(12, 1)}}));
  // Nothing is held any more.
  EXPECT_EQ(keyboard.onMouseUp(&event), 0);
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(keyboard.calls.size(), 2u);
}

TEST(suGuiwKeyboard, PressesOutsideTheKeysOrOnNoKeyAnswerZero) {
  KeyImages images;
  PostBox box;
  qoCtrlEvent event;
  RecKeyboard keyboard;
  placeKeyboard(keyboard, images, 0, 0, 400, 883);
  const int points[][2] = {
      {25 + 350 - 1, 40},  // p = 1232: note 11 of octave 10 would be key 131
      {200, 80},           // below the keys
      {300, -1},           // above them
      {23, 70},            // beside the switch
  };
  for (const auto& p : points) {
    pointAt(event, box, qoCtrlEvent::kPress, p[0], p[1]);
    EXPECT_EQ(keyboard.onMouseDown(&event), 0) << p[0] << ", " << p[1];
  }
  EXPECT_EQ(keyboard.scrollOffset, 883);
  EXPECT_TRUE(keyboard.calls.empty());
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(box.captures, 0);
  EXPECT_FALSE(keyboard.isBusy());
}

// One press plus a mark from outside, or two pointers on one key: it shows
// released only after both have let go.
TEST(suGuiwKeyboard, AKeyPressedTwiceNeedsTwoReleases) {
  KeyImages images;
  PostBox box;
  qoCtrlEvent mouse, touch;
  RecKeyboard keyboard;
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  keyboard.pressKey(0, 100);
  pointAt(mouse, box, qoCtrlEvent::kPress, 25 + 2, 60);
  ASSERT_EQ(keyboard.onMouseDown(&mouse), 1);
  EXPECT_EQ(keyboard.pressed.count(0), 2);
  keyboard.onMouseUp(&mouse);
  EXPECT_TRUE(keyboard.pressed.isMarked(0));
  keyboard.releaseKey(0, 0);
  EXPECT_FALSE(keyboard.pressed.isMarked(0));

  pointAt(touch, box, qoCtrlEvent::kPress, 25 + 3, 70);
  touch.pointerId = 7;
  ASSERT_EQ(keyboard.onMouseDown(&mouse), 1);
  ASSERT_EQ(keyboard.onMouseDown(&touch), 1);
  EXPECT_EQ(keyboard.pressed.count(0), 2);
  EXPECT_EQ(keyboard.onMouseUp(&touch), 1);
  EXPECT_TRUE(keyboard.pressed.isMarked(0));
  EXPECT_EQ(keyboard.onMouseUp(&mouse), 1);
  EXPECT_FALSE(keyboard.pressed.isMarked(0));
  EXPECT_EQ(keyboard.calls, std::vector<std::string>({"on 0 100", "on 0 95", "off 0 0",
                                                      "off 0 0", "on 0 95", "on 0 111",
                                                      "off 0 0", "off 0 0"}));
  // Posted with the id 0 all the same, only for the pointers' own presses.
  const LPARAM down = code(10, 0), up = code(12, 0);
  EXPECT_EQ(box.commands(), (Posts{{0, down}, {0, up}, {0, down}, {0, down}, {0, up}, {0, up}}));
  EXPECT_EQ(keyboard.keyPressed(&mouse, 128, 100), 0);
  EXPECT_EQ(keyboard.keyPressed(&mouse, -1, 100), 0);
  EXPECT_FALSE(keyboard.isBusy());
  EXPECT_TRUE(box.commands().empty());
}

// A pointer that presses again before its release arrived lets go of its
// first key, so no note is left sounding.
TEST(suGuiwKeyboard, APressWithoutReleaseEndsThePointersHeldKeyFirst) {
  KeyImages images;
  PostBox box;
  qoCtrlEvent event;
  RecKeyboard keyboard;
  keyboard.setId(3);
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  pointAt(event, box, qoCtrlEvent::kPress, 25 + 2, 40);
  keyboard.onMouseDown(&event);
  pointAt(event, box, qoCtrlEvent::kPress, 25 + 34, 40);
  EXPECT_EQ(keyboard.onMouseDown(&event), 1);
  EXPECT_EQ(keyboard.calls, std::vector<std::string>({"on 0 63", "off 0 0", "on 4 63"}));
  EXPECT_EQ(keyboard.presses.count(), 1);
  EXPECT_EQ(box.commands(), (Posts{{3, code(10, 0)}, {3, code(12, 0)}, {3, code(10, 4)}}));
  keyboard.onMouseUp(&event);
  EXPECT_EQ(box.commands(), (Posts{{3, code(12, 4)}}));
  EXPECT_EQ(keyboard.pressed.total, 0);
}

// A reset ends every held key on the binding before it unbinds: the key of
// the pointer as its release would (12, capture let go), a key pressed
// twice twice; the pointer's later release finds nothing to end.
TEST(suGuiwKeyboard, ResetEndsTheHeldKeysThenUnbinds) {
  KeyImages images;
  PostBox box;
  qoCtrlEvent event;
  RecKeyboard keyboard;
  keyboard.setId(7);
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  pointAt(event, box, qoCtrlEvent::kPress, 25 + 2, 40);
  ASSERT_EQ(keyboard.onMouseDown(&event), 1);
  keyboard.lastKey = 9;
  keyboard.pressLastKey(100);
  keyboard.pressLastKey(100);
  box.commands();
  keyboard.calls.clear();
  EXPECT_TRUE(keyboard.reset());
  EXPECT_EQ(keyboard.calls, std::vector<std::string>({"off 0 0", "off 9 0", "off 9 0", "unbind"}));
  EXPECT_EQ(keyboard.pressed.total, 0);
  EXPECT_FALSE(keyboard.isBusy());
  EXPECT_EQ(box.releases, 1);
  EXPECT_EQ(box.commands(), (Posts{{7, code(12, 0)}}));
  pointAt(event, box, qoCtrlEvent::kRelease, 25 + 2, 40);
  EXPECT_EQ(keyboard.onMouseUp(&event), 0);
  EXPECT_EQ(keyboard.calls.size(), 4u);
  EXPECT_TRUE(box.commands().empty());
  // The base keyboard takes any text.
  suGuiwKeyboard plain;
  EXPECT_TRUE(plain.acceptText("normal"));
}

TEST(suGuiwKeyboard, LastKeyAndOutsideMarks) {
  RecKeyboard keyboard;
  EXPECT_TRUE(keyboard.pressLastKey(90));
  EXPECT_TRUE(keyboard.pressKey(72, 80));
  EXPECT_TRUE(keyboard.releaseLastKey(0));
  EXPECT_FALSE(keyboard.pressKey(128, 80));
  EXPECT_FALSE(keyboard.releaseKey(-1, 0));
  EXPECT_EQ(keyboard.calls, std::vector<std::string>({"on 60 90", "on 72 80", "off 72 0"}));
  EXPECT_TRUE(keyboard.pressed.isMarked(60));
  EXPECT_TRUE(keyboard.clearPressed());
  EXPECT_EQ(keyboard.pressed.total, 0);
  EXPECT_EQ(keyboard.calls.size(), 3u);  // clearing calls nothing

  EXPECT_TRUE(keyboard.setHighlighted(5, true));
  EXPECT_TRUE(keyboard.setHighlighted(5, true));
  EXPECT_TRUE(keyboard.setHighlighted(127, true));
  EXPECT_TRUE(keyboard.isHighlighted(5));
  EXPECT_TRUE(keyboard.setHighlighted(5, false));
  EXPECT_FALSE(keyboard.isHighlighted(5));
  EXPECT_FALSE(keyboard.setHighlighted(128, true));
  EXPECT_FALSE(keyboard.setHighlighted(-1, true));
  EXPECT_FALSE(keyboard.isHighlighted(128));
  EXPECT_TRUE(keyboard.clearHighlights());
  EXPECT_FALSE(keyboard.isHighlighted(127));
}

struct SwitchCase {
  int before, after;
};

TEST(suGuiwKeyboard, TheSwitchTogglesAroundSixtyFour) {
  const SwitchCase cases[] = {{0, 127}, {63, 127}, {64, 0}, {127, 0}, {-5, 127}};
  KeyImages images;
  PostBox box;
  qoCtrlEvent event;
  for (const SwitchCase& c : cases) {
    RecKeyboard keyboard;
    placeKeyboard(keyboard, images, 10, 5, 400, 0);
    keyboard.current = c.before;
    pointAt(event, box, qoCtrlEvent::kPress, 10 + 2, 5 + 62);
    EXPECT_EQ(keyboard.onMouseDown(&event), 4);
    EXPECT_EQ(keyboard.calls, std::vector<std::string>({"switch 64 " + std::to_string(c.after)}))
        << c.before;
  }
  // The base hooks all answer 0: 0 is not above 63, the on value 0 is set.
  SwitchOnlyKeyboard base;
  placeKeyboard(base, images, 0, 0, 400, 0);
  pointAt(event, box, qoCtrlEvent::kPress, 21, 76);
  EXPECT_EQ(base.onMouseDown(&event), 4);
  EXPECT_EQ(base.calls, std::vector<std::string>({"switch 0 0"}));
  EXPECT_TRUE(box.commands().empty());
  suGuiwKeyboard plain;
  EXPECT_EQ(plain.switchNumber(), 0);
  EXPECT_EQ(plain.switchValue(18), 0);
  EXPECT_EQ(plain.switchOffValue(18), 0);
  EXPECT_EQ(plain.switchOnValue(18), 0);
  EXPECT_EQ(plain.switchDefaultValue(18), 0);
  EXPECT_EQ(plain.variationCount(), 0);
  EXPECT_FALSE(plain.setSwitch(18, 5));
  EXPECT_FALSE(plain.unbind());
}

// ---- drawing

const Rgb kDarkFill{20, 20, 20};  // background RGB(30,30,30) darkened by 10
const Rgb kWhite{255, 255, 255};

TEST(suGuiwKeyboard, PressedAndHighlightedKeysAtTheirPixels) {
  qoColorSet look;
  KeyImages images;
  suGuiwKeyboard keyboard;
  keyboard.setOwner(&look);
  placeKeyboard(keyboard, images, 30, 10, 400, 0);
  keyboard.pressKey(2, 100);   // white index 1
  keyboard.pressKey(3, 100);   // black at 29
  keyboard.pressKey(127, 100); // not in view
  keyboard.setHighlighted(4, true);  // white index 2
  keyboard.setHighlighted(6, true);  // black at 57
  qoBitmap surface;
  EXPECT_TRUE(drawOnWhite(keyboard, surface, 500, 100));
  const int x0 = 30 + 25, y0 = 10;
  // The top row is the key line brightened by 30.
  EXPECT_EQ(pixelAt(surface, x0 + 100, y0), (Rgb{60, 60, 60}));
  EXPECT_EQ(pixelAt(surface, 30, y0), (Rgb{60, 60, 60}));
  EXPECT_EQ(pixelAt(surface, x0 + 5, y0 + 50), kStrip);        // key 0
  EXPECT_EQ(pixelAt(surface, x0 + 16, y0 + 50), kPressedWhite);  // key 2: x 16..31
  EXPECT_EQ(pixelAt(surface, x0 + 31, y0 + 79), kPressedWhite);
  EXPECT_EQ(pixelAt(surface, x0 + 29, y0 + 36), kPressedBlack);  // key 3: 29..39 x 0..36
  EXPECT_EQ(pixelAt(surface, x0 + 39, y0 + 1), kPressedBlack);
  EXPECT_EQ(pixelAt(surface, x0 + 40, y0 + 20), kStrip);
  EXPECT_EQ(pixelAt(surface, x0 + 32, y0 + 50), kStrip);
  // Highlight marks in the highlight colour brightened by 80, corners cut:
  // key 4 a 13 x 13 box at (32 + 2, 80 - 19), key 6 a 7 x 7 box at (57 + 2, 21).
  const Rgb mark{130, 200, 255};
  EXPECT_EQ(pixelAt(surface, x0 + 34 + 6, y0 + 61 + 6), mark);
  EXPECT_EQ(pixelAt(surface, x0 + 34 + 1, y0 + 61), mark);
  EXPECT_EQ(pixelAt(surface, x0 + 34 + 12, y0 + 61 + 11), mark);
  EXPECT_EQ(pixelAt(surface, x0 + 34, y0 + 61), kStrip);
  EXPECT_EQ(pixelAt(surface, x0 + 34 + 13, y0 + 61 + 6), kStrip);
  EXPECT_EQ(pixelAt(surface, x0 + 59 + 3, y0 + 21 + 3), mark);
  EXPECT_EQ(pixelAt(surface, x0 + 59 + 6, y0 + 21 + 6), kStrip);
  EXPECT_EQ(pixelAt(surface, x0 + 59 + 7, y0 + 21 + 3), kStrip);
  // Scroll buttons shown: both button areas in the background darkened by 10,
  // over the keys that run on beneath them.
  EXPECT_EQ(pixelAt(surface, 30 + 5, y0 + 40), kDarkFill);
  EXPECT_EQ(pixelAt(surface, 30 + 380, y0 + 40), kDarkFill);
  EXPECT_EQ(pixelAt(surface, 30 + 374, y0 + 40), kStrip);
  // Nothing outside the control.
  EXPECT_EQ(pixelAt(surface, 29, y0 + 40), kWhite);
  EXPECT_EQ(pixelAt(surface, 430, y0 + 40), kWhite);
  EXPECT_EQ(pixelAt(surface, 100, y0 + 80), kWhite);
}

// Octave i >= 1 carries the label i - 1 in its lowest 22 rows; octave 0 none.
TEST(suGuiwKeyboard, OctavesFromTheSecondOnAreLabelled) {
  qoColorSet look;
  KeyImages images;
  suGuiwKeyboard keyboard;
  keyboard.setOwner(&look);
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  qoBitmap surface;
  drawOnWhite(keyboard, surface, 400, 80);
  auto marked = [&](int x0) {
    int n = 0;
    for (int y = 58; y < 80; ++y)
      for (int x = x0; x < x0 + 16; ++x)
        if (!(pixelAt(surface, x, y) == kStrip)) ++n;
    return n;
  };
  EXPECT_EQ(marked(25), 0);
  EXPECT_GT(marked(25 + 112), 0);
  EXPECT_GT(marked(25 + 224), 0);
}

// Keyboard wider than the keys: the whole surface darkened background,
// the octaves from -offset on, no scroll buttons.
TEST(suGuiwKeyboard, ACentredKeyboardFillsAroundItsKeys) {
  qoColorSet look;
  KeyImages images;
  qoBitmap buttons;
  solidImage(buttons, 90, 30, Rgb{0, 0, 240});
  images.lendTo(look, &buttons);
  suGuiwKeyboard keyboard;
  keyboard.setOwner(&look);
  keyboard.setBounds(0, 0, 1400, 80);
  ASSERT_EQ(keyboard.scrollOffset, -58);
  qoBitmap surface;
  drawOnWhite(keyboard, surface, 1400, 80);
  const int x0 = 25 + 58;
  EXPECT_EQ(pixelAt(surface, x0 - 1, 40), kDarkFill);
  EXPECT_EQ(pixelAt(surface, x0, 40), kStrip);
  EXPECT_EQ(pixelAt(surface, x0 + 1120 + 112, 40), kStrip);  // the overlap column
  EXPECT_EQ(pixelAt(surface, x0 + 1120 + 113, 40), kDarkFill);
  // No scroll button faces; only the switch.
  EXPECT_EQ(pixelAt(surface, 12, 34), kDarkFill);
  EXPECT_EQ(pixelAt(surface, 1400 - 12, 34), kDarkFill);
  EXPECT_EQ(pixelAt(surface, 10, 70), (Rgb{0, 0, 240}));
}

// The alternative look: plain background beside the keys, a darker line
// over them and down both of their sides.
TEST(suGuiwKeyboard, TheAlternativeLookFramesTheKeys) {
  qoColorSet look;
  KeyImages images;
  suGuiwKeyboard keyboard;
  keyboard.altLook = true;
  keyboard.setOwner(&look);
  keyboard.setKeyColour(RGB(100, 100, 100));
  placeKeyboard(keyboard, images, 0, 0, 400, 0);
  qoBitmap surface;
  drawOnWhite(keyboard, surface, 400, 80);
  const Rgb line{70, 70, 70}, background{30, 30, 30};
  for (int x : {25, 200, 374}) EXPECT_EQ(pixelAt(surface, x, 0), line) << x;
  for (int y : {1, 40, 79}) {
    EXPECT_EQ(pixelAt(surface, 25, y), line) << y;
    EXPECT_EQ(pixelAt(surface, 375, y), line) << y;
  }
  EXPECT_EQ(pixelAt(surface, 24, 0), background);
  EXPECT_EQ(pixelAt(surface, 376, 0), background);
  EXPECT_EQ(pixelAt(surface, 10, 40), background);
  EXPECT_EQ(pixelAt(surface, 390, 40), background);
  EXPECT_EQ(pixelAt(surface, 26, 40), kStrip);
}

// Each face centred in its place and keyed; the on switch adds its overlay.
TEST(suGuiwKeyboard, ButtonsShowTheirFaces) {
  const Rgb off{100, 0, 0}, overlay{0, 100, 0}, second{0, 0, 150}, left{90, 90, 0},
      right{0, 90, 90};
  qoColorSet look;
  KeyImages images;
  qoBitmap buttons;
  solidImage(buttons, 90, 30, kKey);
  auto paint = [&](int x, int y, int w, int h, const Rgb& c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) putPixel(buttons, i, j, c);
  };
  paint(44, 0, 20, 15, off);
  putPixel(buttons, 44, 0, kKey);  // left out
  paint(19, 0, 24, 15, overlay);
  paint(65, 0, 20, 15, second);
  paint(1, 1, 8, 13, left);
  paint(10, 1, 8, 13, right);
  images.lendTo(look, &buttons);
  RecKeyboard keyboard;
  keyboard.setOwner(&look);
  keyboard.setBounds(0, 0, 400, 80);
  qoBitmap surface;
  drawOnWhite(keyboard, surface, 400, 80);
  // Switch (2, 62, 20, 15); the scroll faces centred in (0, 20, 24, 29) and
  // (376, 20, 24, 29): at (8, 28) and (384, 28).
  EXPECT_EQ(pixelAt(surface, 2, 62), kDarkFill);
  EXPECT_EQ(pixelAt(surface, 3, 62), off);
  EXPECT_EQ(pixelAt(surface, 21, 76), off);
  EXPECT_EQ(pixelAt(surface, 22, 70), kDarkFill);
  EXPECT_EQ(pixelAt(surface, 8, 28), left);
  EXPECT_EQ(pixelAt(surface, 15, 40), left);
  EXPECT_EQ(pixelAt(surface, 7, 28), kDarkFill);
  EXPECT_EQ(pixelAt(surface, 384, 28), right);
  EXPECT_EQ(pixelAt(surface, 391, 40), right);
  EXPECT_EQ(pixelAt(surface, 383, 28), kDarkFill);
  EXPECT_EQ(pixelAt(surface, 385, 70), kDarkFill);  // no second button yet

  keyboard.current = 64;
  keyboard.showSecondButton(true);
  drawOnWhite(keyboard, surface, 400, 80);
  // The overlay, 24 wide, centred over the 20-wide switch from x 0, added.
  EXPECT_EQ(pixelAt(surface, 10, 70), (Rgb{100, 100, 0}));
  EXPECT_EQ(pixelAt(surface, 0, 70), (Rgb{20, 120, 20}));
  EXPECT_EQ(pixelAt(surface, 385, 70), second);

  // Scrolled nowhere: the scroll faces go.
  keyboard.setBounds(0, 0, 1400, 80);
  drawOnWhite(keyboard, surface, 1400, 80);
  EXPECT_EQ(pixelAt(surface, 8, 28), kDarkFill);
}

// ---- through a window

TEST(suGuiwKeyboardWindow, TheReleaseOverAnotherKeyPostsThePressedKey) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ControlTool tool(420, 100);
  KeyImages images;
  RecKeyboard keyboard;
  keyboard.setOwner(&tool.colours);
  keyboard.setId(90);
  placeKeyboard(keyboard, images, 10, 10, 400, 560);  // octave 5 at the left
  tool.controls.add(&keyboard);
  ASSERT_TRUE(tool.open(owner));
  pumpRounds();
  tool.arrived.clear();
  // Key 61 (the black key at 9 of octave 5) 20 rows down: 20 * 127 / 37;
  // let go over key 71.
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10 + 25 + 12, 10 + 20));
  EXPECT_TRUE(keyboard.pressed.isMarked(61));
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 + 25 + 100, 10 + 60));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10 + 25 + 100, 10 + 60));
  pumpRounds();
  EXPECT_EQ(keyboard.calls, std::vector<std::string>({"on 61 68", "off 61 0"}));
  EXPECT_EQ(keyboard.pressed.total, 0);
  EXPECT_EQ(tool.arrived, (Posts{{90, code(10, 61)}, {90, code(12, 61)}}));
  EXPECT_FALSE(keyboard.isBusy());
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
}

}  // namespace

// The keyboard's face: its layout for a width, and under Xvfb a window that
// routes drawing, the pointer (with capture) and commands to the model as
// the keyboard window does, played with real window messages; the pickers
// open the real drop-down list and are answered by clicking its rows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "midiDevIn.h"
#include "midiPortInList.h"
#include "muiSlotMidi.h"
#include "qoArea.h"
#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoWin.h"
#include "qoWinDropList.h"
#include "qoaSettings.h"
#include "qocInterfaceColours.h"
#include "qocKeyboard.h"
#include "qocModuleInstRef.h"
#include "qocKeyboardTestSound.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocScore.h"
#include "suRack.h"
#include "suRackNoteEntry.h"
#include "suSoundTarget.h"
#include "suSoundWork.h"

namespace kbpanel {

const COLORREF kWhiteFace = RGB(250, 250, 250);
const COLORREF kBlackFace = RGB(10, 10, 10);
const COLORREF kPressedWhite = RGB(100, 150, 250);
const COLORREF kPressedBlack = RGB(0, 0, 200);
const COLORREF kMarkRed = RGB(230, 30, 30);
const int kBlackLeft[5] = {8, 28, 57, 75, 93};

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The keyboard pictures drawn by hand in flat colours, so that a pixel
// read back tells which picture it came from: an octave 113 wide with its
// black keys at the offsets the hit test uses, the pressed keys below it,
// end pieces 20 wide, a control sheet, a pedal panel 120 x 40, a lamp and
// a lock picture.
struct Pictures {
  explicit Pictures(int octaveHeight = 60) {
    octave.create(113, octaveHeight);
    octave.fillBox(0, 0, 113, octaveHeight, kWhiteFace, 0);
    for (int k = 0; k <= 7; ++k) octave.fillBox(16 * k, 0, 1, octaveHeight, RGB(60, 60, 60), 0);
    for (int left : kBlackLeft) octave.fillBox(left, 0, 11, 36, kBlackFace, 0);
    pressed.create(113, octaveHeight + 36);
    pressed.fillBox(0, 0, 113, octaveHeight, kPressedWhite, 0);
    pressed.fillBox(0, octaveHeight, 113, 36, kPressedBlack, 0);
    for (qoBitmap* end : {&left, &right}) {
      end->create(20, octaveHeight);
      end->fillBox(0, 0, 20, octaveHeight, RGB(40, 40, 40), 0);
    }
    sheet.create(75, 32);
    sheet.fillBox(0, 0, 75, 32, RGB(255, 0, 255), 0);
    sheet.fillBox(1, 1, 13, 13, RGB(90, 90, 90), 0);
    pedals.create(120, 40);
    pedals.fillBox(0, 0, 120, 40, RGB(70, 70, 70), 0);
    pedalsOn.create(120, 40);
    pedalsOn.fillBox(0, 0, 120, 40, RGB(200, 160, 60), 0);
    mask.create(120, 40);
    mask.fillBox(0, 0, 120, 40, RGB(255, 255, 255), 0);
    lamp.create(16, 9);
    lamp.fillBox(0, 0, 16, 9, RGB(255, 90, 50), 0);
    lock.create(18, 16);
    lock.fillBox(0, 0, 18, 16, RGB(220, 220, 40), 0);
    qoBitmap* keys[] = {&octave, &pressed, &left, &right, &sheet, &pedals, &pedalsOn, &mask};
    for (int i = 0; i < qocInterfaceColours::kKeyBitmapCount; ++i) colours.keyBitmaps[i] = keys[i];
    colours.storeBitmaps[0] = &lamp;
    colours.storeBitmaps[2] = &lock;
  }
  qoBitmap octave, pressed, left, right, sheet, pedals, pedalsOn, mask, lamp, lock;
  qocInterfaceColours colours;
};

// The shared recording setting with a name for the target list and the
// ranges a MIDI module gives: bend -8192..8191, the rest 0..127.
class RecordingSound : public qocKeyboardTestSound {
public:
  explicit RecordingSound(const char* shownName = "Piano") : shown(shownName) {
    offerAll();
    offer(13, -8192, 8191, 0);
  }
  bool displayName(qoStr& out) const override {
    out = shown.c_str();
    return true;
  }
  int value(int kind) const { return paramValue(kind); }
  // The calls since the last look, without the parameter traffic.
  std::vector<std::string> notes() {
    std::vector<std::string> out;
    for (const std::string& call : taken())
      if (call.compare(0, 3, "on ") == 0 || call.compare(0, 4, "off ") == 0) out.push_back(call);
    return out;
  }
  // The last controller sent since the last look.
  std::string lastSent() {
    std::string last;
    for (const std::string& call : taken())
      if (call.compare(0, 5, "send ") == 0) last = call;
    return last;
  }
  std::string shown;
};

// Routes as the keyboard window does: layout at (0, 0) for the client
// width, painting into the off-screen surface, a press handed on and the
// pointer captured while the model says so, moves and the release only
// while captured, WM_COMMAND to the model first. The model's own
// notifications (the window's id in the low word) are written down.
class KbWindow : public qoWin {
public:
  struct Note {
    int code, value;
  };
  KbWindow() {
    className = "qocKeyboardPanelTestWin";
    style = WS_POPUP;
    commandId = 101;
  }
  bool create(int w) {
    model.layout(0, 0, w);
    storedPosition.set(0, 0);
    storedSize.set(w, model.height);
    return createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  bool onDraw(qoDrawView& view) override {
    return model.paint(view, clientSize.width, clientSize.height);
  }
  bool onButtonDown(int x, int y, int button, int modifiers) override {
    if (held) return true;
    model.onPointerDown(this, x, y, button, modifiers);
    if (model.captured) {
      held = true;
      captureMouse();
    }
    redraw();
    return true;
  }
  bool onDoubleClick(int x, int y, int button, int modifiers) override {
    if (held) return true;
    model.onDoubleClick(this, x, y, button, modifiers);
    return onButtonDown(x, y, button, modifiers);
  }
  bool onMouseMove(int x, int y, int modifiers) override {
    if (!held) return true;
    model.onPointerMove(this, x, y, modifiers);
    redraw();
    return true;
  }
  bool onButtonUp(int x, int y, int button, int modifiers) override {
    if (!held) return true;
    releaseMouse();
    model.onPointerUp(this, x, y, button, modifiers);
    held = false;
    redraw();
    return true;
  }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == (WORD)commandId) {
      notes.push_back(Note{HIWORD(wParam), (int)lParam});
      return true;
    }
    if (model.onCommand(this, LOWORD(wParam), (int)lParam)) {
      redraw();
      return true;
    }
    return qoWin::onCommand(wParam, lParam);
  }

  qocKeyboard model;
  bool held = false;
  std::vector<Note> notes;
};

class KeyboardPanel : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    qoaSettings::instance()->clockMode = 2;  // the built-in source is in use
    win.model.skin = &pictures.colours;
    win.model.lockButton = true;
    win.model.setMode(1);
  }
  void TearDown() override {
    if (win.model.dropList && win.model.dropList->hwnd) win.model.dropList->destroyWindow();
    if (win.hwnd) win.destroyWindow();
    pump();
    qocKeyboard::setPreviewSetting(nullptr);
    qocScore::destroyGlobal();
    suRack::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  void open(int w = 800) {
    ASSERT_TRUE(win.create(w));
    pump();
  }
  LRESULT mouse(UINT msg, int x, int y, WPARAM keys) {
    return SendMessageA(win.hwnd, msg, keys, MAKELPARAM((WORD)(short)x, (WORD)(short)y));
  }
  void press(int x, int y) { mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON), pump(); }
  void release(int x, int y) { mouse(WM_LBUTTONUP, x, y, 0), pump(); }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  // The centre of a control area.
  void clickArea(int id) {
    qoArea* a = win.model.area(id);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->enabled) << id;
    click(a->position.x + a->size.width / 2, a->position.y + a->size.height / 2);
  }
  // The open drop-down list's labels, with "*" before the checked one.
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    qoWinDropList* list = win.model.dropList.get();
    for (int i = 0; i < list->choices.count(); ++i) {
      qoChoice* c = list->choices.entries.get(i);
      out.push_back(std::string(c->selected ? "*" : "") + c->label.text());
    }
    return out;
  }
  bool listOpen() {
    qoWinDropList* list = win.model.dropList.get();
    return list && list->hwnd && IsWindow(list->hwnd);
  }
  // Picks a row of the open list as the user does: point at it, click.
  void pickRow(int row) {
    qoWinDropList* list = win.model.dropList.get();
    ASSERT_TRUE(listOpen());
    // Scrolled to the row first with the wheel, as the user would.
    const int rowTop = row * list->rowHeight;
    auto wheel = [&](int delta) {
      SendMessageA(list->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)delta), 0);
    };
    const int before = list->scroll.position;
    wheel(120);
    const int towardsStart = list->scroll.position > before ? -120 : 120;
    for (int i = 0; i < 60; ++i) {
      const int shown = list->scroll.position;
      if (rowTop >= shown && rowTop + list->rowHeight <= shown + list->scroll.page) break;
      wheel(rowTop < shown ? towardsStart : -towardsStart);
    }
    // Rows start one pixel down, below the frame line.
    const int y = rowTop - list->scroll.position + 1 + list->rowHeight / 2;
    SendMessageA(list->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
    SendMessageA(list->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    SendMessageA(list->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, y));
    pump();
  }
  COLORREF pixel(int x, int y) {
    win.render();
    return win.offscreen.getPixel(x, y);
  }

  Pictures pictures;
  KbWindow win;
  RecordingSound sound;
};

// ---- Layout

TEST(qocKeyboardPanelLayout, OctavesLowestOctaveAndKeysLeftFollowTheWidth) {
  Pictures pictures;
  struct Case {
    int width, octaves, lowest, keysLeft;
    bool octaveButtons;
  };
  // (w - 20 - 20 + 1) / 112 octaves, limited to 1..11; lowest 5 - n / 2;
  // keys left (w - n * 112) / 2.
  const Case cases[] = {
      {800, 6, 2, 64, true},       {152, 1, 5, 20, true},   {60, 1, 5, -26, true},
      {1273, 11, 0, 20, false},    {3000, 11, 0, 884, false}, {1270, 10, 0, 75, true},
  };
  for (const Case& c : cases) {
    qocKeyboard kb;
    kb.skin = &pictures.colours;
    kb.setMode(1);
    ASSERT_TRUE(kb.layout(0, 0, c.width));
    EXPECT_EQ(kb.octaves, c.octaves) << c.width;
    EXPECT_EQ(kb.lowestOctave, c.lowest) << c.width;
    EXPECT_EQ(kb.keysLeft, c.keysLeft) << c.width;
    EXPECT_EQ(kb.height, 24 + 60) << c.width;
    for (int id : {13, 14, 15}) EXPECT_EQ(kb.area(id)->enabled != 0, c.octaveButtons) << c.width;
    // The end pieces close the row of octaves.
    EXPECT_EQ(kb.area(28)->position.x, c.keysLeft - 20) << c.width;
    EXPECT_EQ(kb.area(29)->position.x, c.keysLeft + 112 * c.octaves) << c.width;
  }
}

TEST(qocKeyboardPanelLayout, AreasOfTheBarWheelsAndParameterArea) {
  Pictures pictures;
  qocKeyboard kb;
  kb.skin = &pictures.colours;
  kb.lockButton = true;
  kb.setMode(1);
  kb.showParams = true;
  ASSERT_TRUE(kb.layout(0, 0, 800));
  EXPECT_EQ(kb.height, 24 + 60 + 40);
  struct Box {
    int id, x, y, w, h;
  };
  // m starts at keys left - left piece = 44 in mode 1.
  const Box boxes[] = {
      {6, 44, 4, 25, 16},     {7, 74, 4, 120, 16},   {12, 199, 0, 18, 24},  {13, 227, 4, 38, 16},
      {14, 265, 4, 15, 15},   {15, 280, 4, 15, 15},  {26, 305, 4, 48, 16},  {27, 353, 4, 160, 16},
      {36, 519, 0, 16, 24},   {32, 545, 4, 38, 16},  {33, 583, 3, 17, 17},  {30, 58, 29, 12, 39},
      {31, 83, 29, 12, 39},   {28, 44, 24, 20, 60},  {29, 736, 24, 20, 60}, {2, 340, 84, 120, 40},
      {5, 340, 84, 40, 40},   {4, 380, 84, 40, 40},  {3, 420, 84, 40, 40},  {0, -116, 84, 80, 40},
  };
  for (const Box& b : boxes) {
    qoArea* a = kb.area(b.id);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->enabled) << b.id;
    EXPECT_EQ(a->position.x, b.x) << b.id;
    EXPECT_EQ(a->position.y, b.y) << b.id;
    EXPECT_EQ(a->size.width, b.w) << b.id;
    EXPECT_EQ(a->size.height, b.h) << b.id;
  }
  // Never shown in this system: device, channel, spare, program section,
  // close button.
  for (int id : {1, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 34, 35})
    EXPECT_FALSE(kb.area(id)->enabled) << id;
  // Twelve knobs, slots 2..7 left of the pedals and 10..15 right of them.
  ASSERT_EQ(kb.knobs.chips.count(), 12);
  EXPECT_EQ(kb.knobs.chips.get(0)->id, 2);
  EXPECT_EQ(kb.knobs.chips.get(0)->position.x, 340 - 40 - 6 * 56);
  EXPECT_EQ(kb.knobs.chips.get(6)->id, 10);
  EXPECT_EQ(kb.knobs.chips.get(6)->position.x, 340 + 120 + 40);
  EXPECT_EQ(kb.knobs.chips.get(11)->position.x, 500 + 5 * 56);

  // Without slot 25 no "BEND RANGE" knob; without the parameter area no
  // pedals or knobs.
  kb.unassign(25);
  kb.layout(0, 0, 800);
  EXPECT_FALSE(kb.area(0)->enabled);
  kb.showParams = false;
  kb.layout(0, 0, 800);
  for (int id : {2, 3, 4, 5}) EXPECT_FALSE(kb.area(id)->enabled) << id;
  EXPECT_EQ(kb.knobs.chips.count(), 0);
  EXPECT_EQ(kb.height, 24 + 60);
  // The chord-name dialog's keyboard (mode 0) has neither the MIDI-IN box
  // nor the parameter switch.
  kb.setMode(0);
  kb.soundSection = false;
  kb.layout(0, 0, 800);
  for (int id : {6, 7, 12, 26, 27, 32, 33, 36}) EXPECT_FALSE(kb.area(id)->enabled) << id;
  EXPECT_EQ(kb.area(13)->position.x, 54 + 10);
}

TEST(qocKeyboardPanelLayout, WithoutPicturesNothingIsPlaced) {
  qocKeyboard kb;
  kb.skin = nullptr;
  EXPECT_TRUE(kb.layout(0, 0, 800));
  EXPECT_EQ(kb.width, 0);
  qocInterfaceColours empty;
  kb.skin = &empty;
  EXPECT_TRUE(kb.layout(0, 0, 800));
  EXPECT_EQ(kb.octaves, 1);
  for (int id = 0; id < qocKeyboard::kAreaCount; ++id) EXPECT_FALSE(kb.area(id)->enabled) << id;
}

// ---- Playing through the window

// A click on a key plays it on the target at the velocity of the height
// struck and posts 1003; the release ends it and posts 1004. The pointer is
// captured in between.
TEST_F(KeyboardPanel, AClickOnAKeyPlaysItAndTheReleaseEndsIt) {
  ASSERT_TRUE(win.model.setTarget(&sound));
  open();
  // C1 (24): the first white key, 50 rows into the keys; C#1 (25) on its
  // black key's upper part, 18 rows in.
  struct Case {
    int x, y, note, velocity;
  };
  // D2 (38) lies 20 pixels into the second octave (the first octave's D
  // lies under the modulation wheel of these narrow end pieces).
  const Case cases[] = {{64 + 4, 24 + 50, 24, 115}, {64 + 14, 24 + 18, 25, 73}, {176 + 20, 24 + 40, 38, 94}};
  for (const Case& c : cases) {
    sound.notes();
    win.notes.clear();
    press(c.x, c.y);
    EXPECT_EQ(sound.notes(), std::vector<std::string>{"on " + std::to_string(c.note) + " " +
                                                      std::to_string(c.velocity) + " 0"});
    EXPECT_TRUE(win.model.captured);
    EXPECT_EQ(GetCapture(), win.hwnd);
    EXPECT_EQ(win.model.pressedCount(c.note), 1);
    // A second press while held is ignored.
    press(c.x + 16, c.y);
    EXPECT_TRUE(sound.notes().empty());
    release(c.x, c.y);
    EXPECT_EQ(sound.notes(), std::vector<std::string>{"off " + std::to_string(c.note) + " 0"});
    EXPECT_FALSE(win.model.captured);
    EXPECT_NE(GetCapture(), win.hwnd);
    EXPECT_EQ(win.model.pressedCount(c.note), 0);
    ASSERT_EQ(win.notes.size(), 2u);
    EXPECT_EQ(win.notes[0].code, 1003);
    EXPECT_EQ(win.notes[0].value, c.note);
    EXPECT_EQ(win.notes[1].code, 1004);
    EXPECT_EQ(win.notes[1].value, c.note);
  }
}

// A fixed note replaces every key pressed; a right click on a key plays
// nothing, and outside the keys nothing plays either.
TEST_F(KeyboardPanel, FixedNoteRightClickAndOutsideTheKeys) {
  ASSERT_TRUE(win.model.setTarget(&sound));
  open();
  mouse(WM_RBUTTONDOWN, 64 + 4, 24 + 50, MK_RBUTTON);
  mouse(WM_RBUTTONUP, 64 + 4, 24 + 50, 0);
  pump();
  EXPECT_TRUE(sound.notes().empty());
  EXPECT_TRUE(win.notes.empty());
  click(64 + 112 * 6 + 1, 24 + 30);  // on the right end piece
  EXPECT_TRUE(sound.notes().empty());

  sound.setFixedKey(38);
  click(64 + 4 + 16 * 3, 24 + 50);
  std::vector<std::string> played = sound.notes();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].substr(0, 6), "on 38 ");
  EXPECT_EQ(played[1], "off 38 0");
}

// A pedal latches: each press toggles it between 0 and 127, sent to the
// target, and the release changes nothing.
TEST_F(KeyboardPanel, APedalTogglesBetweenZeroAnd127) {
  win.model.showParams = true;
  ASSERT_TRUE(win.model.setTarget(&sound));
  open();
  struct Case {
    int area, slot, type;
  };
  const Case cases[] = {{5, 19, 20}, {4, 20, 19}, {3, 21, 18}};
  for (const Case& c : cases) {
    clickArea(c.area);
    EXPECT_EQ(win.model.value(c.slot), 127) << c.area;
    EXPECT_EQ(sound.value(c.type), 127) << c.area;
    EXPECT_FALSE(win.model.captured);
    EXPECT_EQ(sound.lastSent(), "send " + std::to_string(c.type) + " 127 1");
    clickArea(c.area);
    EXPECT_EQ(win.model.value(c.slot), 0) << c.area;
    EXPECT_EQ(sound.lastSent(), "send " + std::to_string(c.type) + " 0 1");
  }
  // A double click is one more press, not two.
  qoArea* soft = win.model.area(5);
  const int x = soft->position.x + 10, y = soft->position.y + 10;
  click(x, y);
  mouse(WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
  mouse(WM_LBUTTONUP, x, y, 0);
  pump();
  EXPECT_EQ(win.model.value(19), 0);
}

// The bend wheel dragged up by 10 pixels bends by 800; letting go returns
// it to 0. The modulation wheel follows the pointer pixel by pixel and
// stays where it is let go.
TEST_F(KeyboardPanel, TheWheelsFollowThePointer) {
  ASSERT_TRUE(win.model.setTarget(&sound));
  open();
  qoArea* bend = win.model.area(30);
  const int x = bend->position.x + 6, y = bend->position.y + 20;
  press(x, y);
  EXPECT_EQ(GetCapture(), win.hwnd);
  mouse(WM_MOUSEMOVE, x, y - 10, MK_LBUTTON);
  EXPECT_EQ(win.model.value(24), 800);
  EXPECT_EQ(sound.value(13), 800);
  mouse(WM_MOUSEMOVE, x, y - 200, MK_LBUTTON);
  EXPECT_EQ(win.model.value(24), 8191);  // limited to the range
  mouse(WM_MOUSEMOVE, x, y + 3, MK_LBUTTON);
  EXPECT_EQ(win.model.value(24), -240);
  release(x, y + 3);
  EXPECT_EQ(win.model.value(24), 0);
  EXPECT_EQ(sound.lastSent(), "send 13 0 1");
  EXPECT_FALSE(win.model.captured);

  qoArea* modulation = win.model.area(31);
  const int mx = modulation->position.x + 6, my = modulation->position.y + 20;
  press(mx, my);
  mouse(WM_MOUSEMOVE, mx, my - 30, MK_LBUTTON);
  release(mx, my - 30);
  EXPECT_EQ(win.model.value(23), 30);
  EXPECT_EQ(sound.value(14), 30);
}

// A knob: a right click opens the parameter list with "no assign" first and
// the knob's parameter checked; a pick assigns, "no assign" unassigns. An
// assigned knob is dragged sideways, 3 per pixel.
TEST_F(KeyboardPanel, AKnobIsAssignedFromItsListAndDragged) {
  win.model.showParams = true;
  ASSERT_TRUE(win.model.setTarget(&sound));
  open();
  qoArea* knob = win.model.knobs.chips.get(3);  // slot 5, "ｶｯﾄｵﾌ"
  ASSERT_EQ(knob->id, 5);
  const int x = knob->position.x + 20, y = knob->position.y + 20;
  mouse(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
  mouse(WM_RBUTTONUP, x, y, 0);
  pump();
  ASSERT_TRUE(listOpen());
  std::vector<std::string> items = listed();
  ASSERT_EQ(items.size(), 40u);
  EXPECT_EQ(items[0], "no assign");
  EXPECT_EQ(items[1], "ｹﾞｲﾝ");
  EXPECT_EQ(items[12], "ｴｸｽﾌﾟﾚｯｼｮﾝ");
  EXPECT_EQ(items[13], "ﾓｼﾞｭﾚｰｼｮﾝ");
  EXPECT_EQ(items[18], "*ｶｯﾄｵﾌ");
  EXPECT_EQ(items[37], "ﾚｶﾞｰﾄ");
  EXPECT_EQ(items[39], "ｱｸｾﾝﾄ");  // offered twice
  EXPECT_TRUE(sound.notes().empty());
  pickRow(1);
  EXPECT_FALSE(listOpen());
  EXPECT_EQ(win.model.typeOf(5), 1);
  EXPECT_EQ(win.model.typeMap[16], 0);
  EXPECT_EQ(win.model.typeMap[1], 5);

  sound.offer(1, 0, 127, 10);
  press(x, y);
  mouse(WM_MOUSEMOVE, x + 5, y, MK_LBUTTON);
  release(x + 5, y);
  EXPECT_EQ(win.model.value(5), 25);
  EXPECT_EQ(sound.value(1), 25);

  mouse(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
  mouse(WM_RBUTTONUP, x, y, 0);
  pump();
  EXPECT_EQ(listed()[1], "*ｹﾞｲﾝ");
  pickRow(0);
  EXPECT_FALSE(win.model.isAssigned(5));
  EXPECT_EQ(win.model.typeMap[1], 0);
  // An unassigned knob does not drag.
  press(x, y);
  EXPECT_FALSE(win.model.captured);
  release(x, y);
}

// The target list offers "preview" while the built-in source is in use,
// then the score's settings, the target checked; a pick makes it the
// target.
TEST_F(KeyboardPanel, TheTargetListOffersPreviewAndTheScoresSettings) {
  RecordingSound preview("unused");
  qocKeyboard::setPreviewSetting(&preview);
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore* score = qocScore::instance();
  score->builtinSettings.deleteAll();
  RecordingSound* piano = new RecordingSound("Piano");
  RecordingSound* strings = new RecordingSound("Strings");
  score->builtinSettings.append(piano);
  score->builtinSettings.append(strings);
  ASSERT_TRUE(win.model.setTarget(strings));
  open();
  clickArea(7);
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(listed(), (std::vector<std::string>{"preview", "Piano", "*Strings"}));
  pickRow(1);
  EXPECT_EQ(win.model.target(), piano);
  EXPECT_EQ(win.model.targetKind(), 1);
  clickArea(7);
  pickRow(0);
  EXPECT_EQ(win.model.target(), &preview);
  EXPECT_EQ(win.model.targetKind(), 2);
  qoStr label;
  win.model.targetLabel(label);
  EXPECT_EQ(label, "preview");

  // MIDI modules in use: no "preview".
  qoaSettings::instance()->clockMode = 1;
  score->midiSettings.deleteAll();
  score->midiSettings.append(new RecordingSound("Bass"));
  clickArea(7);
  EXPECT_EQ(listed(), (std::vector<std::string>{"Bass"}));
  pickRow(0);
  EXPECT_EQ(win.model.target()->paramMax(13), 8191);
  win.model.clearTarget();
  qocKeyboard::setPreviewSetting(nullptr);
}

// The device list: "no device" then one item per port of the rack's
// modules, the target's port checked; "no device" clears the target, a
// device rebinds the port on channel 0. The channel list offers 01..16
// with the port's channel checked.
TEST_F(KeyboardPanel, DeviceAndChannelListsRebindThePort) {
  ASSERT_TRUE(suRack::createGlobal());
  win.model.deviceBox = true;
  win.model.channelBox = true;
  sound.givePort("none here", 0, 4);
  ASSERT_TRUE(win.model.setTarget(&sound));
  open();
  clickArea(8);
  ASSERT_TRUE(listOpen());
  EXPECT_EQ(listed(), std::vector<std::string>{"*no device"});
  qoStr label;
  win.model.deviceLabel(label);
  EXPECT_EQ(label, "no device");
  pickRow(0);
  EXPECT_EQ(win.model.target(), nullptr);

  ASSERT_TRUE(win.model.setTarget(&sound));
  clickArea(10);
  std::vector<std::string> channels = listed();
  ASSERT_EQ(channels.size(), 16u);
  EXPECT_EQ(channels[0], "01");
  EXPECT_EQ(channels[4], "*05");
  EXPECT_EQ(channels[15], "16");
  pickRow(9);
  EXPECT_EQ(sound.ref.channel, 9);
  EXPECT_EQ(win.model.target(), &sound);
  win.model.channelLabel(label);
  EXPECT_EQ(label, "10");
}

// The MIDI input list: "no device" (checked while the settings name no
// port), then every input port by name. Picking another port detaches the
// note entry, names the port in the settings and attaches again; picking
// the port in use changes nothing.
struct RecordingEntry : suRackNoteEntry {
  bool attach(qoStr name) override {
    calls.push_back(std::string("attach ") + name.text());
    return true;
  }
  bool detach() override {
    calls.push_back("detach");
    return true;
  }
  std::vector<std::string> calls;
};

TEST_F(KeyboardPanel, TheMidiInputListSwitchesThePort) {
  ASSERT_TRUE(suRack::createGlobal());
  ASSERT_TRUE(midiPortInList::createGlobal());
  midiPortInList::instance()->ports.append(new midiDevIn(0, "Port A"));
  midiPortInList::instance()->ports.append(new midiDevIn(1, "Port B"));
  RecordingEntry entry;
  suRack::instance()->noteEntry = &entry;
  qoaSettings* settings = qoaSettings::instance();
  settings->midiInputDevice = "";
  win.model.lock = true;  // this picker opens while locked
  open();
  clickArea(27);
  EXPECT_EQ(listed(), (std::vector<std::string>{"*no device", "Port A", "Port B"}));
  pickRow(2);
  EXPECT_EQ(entry.calls, (std::vector<std::string>{"detach", "attach Port B"}));
  EXPECT_EQ(settings->midiInputDevice, "Port B");
  qoStr label;
  win.model.midiInLabel(label);
  EXPECT_EQ(label, "Port B");
  clickArea(27);
  EXPECT_EQ(listed(), (std::vector<std::string>{"no device", "Port A", "*Port B"}));
  pickRow(2);
  EXPECT_EQ(entry.calls.size(), 2u);
  clickArea(27);
  pickRow(0);
  EXPECT_EQ(entry.calls, (std::vector<std::string>{"detach", "attach Port B", "detach"}));
  EXPECT_EQ(settings->midiInputDevice, "");
  win.model.midiInLabel(label);
  EXPECT_EQ(label, "no device");
  suRack::instance()->noteEntry = nullptr;
  midiPortInList::destroyGlobal();
}

// The lock: its button toggles it, the target box is drawn greyed, the
// target list does not open and no other target is taken.
TEST_F(KeyboardPanel, TheLockGreysTheBoxAndRefuses) {
  ASSERT_TRUE(win.model.setTarget(&sound));
  open();
  qoArea* box = win.model.area(7);
  const int bx = box->position.x + 60, by = box->position.y + 1;
  const COLORREF unlocked = pixel(bx, by);
  clickArea(12);
  EXPECT_TRUE(win.model.lock);
  EXPECT_NE(pixel(bx, by), unlocked);
  clickArea(7);
  EXPECT_FALSE(listOpen());
  RecordingSound other("Other");
  EXPECT_FALSE(win.model.setTarget(&other));
  EXPECT_EQ(win.model.target(), &sound);
  clickArea(12);
  EXPECT_FALSE(win.model.lock);
  EXPECT_EQ(pixel(bx, by), unlocked);
  // Without the lock button the lock stays as it is.
  win.model.lockButton = false;
  EXPECT_FALSE(win.model.toggleLock());
}

// The target list waits while the rack's workstation makes a sound.
struct IdleSoundTarget : suSoundTarget {
  bool setBusy(bool) override { return true; }
  const suInstFile* instrument() const override { return nullptr; }
};
struct IdleSoundWork : suSoundWork {
  bool createSound(qoWinStatus*) override { return true; }
};

TEST_F(KeyboardPanel, TheTargetListDoesNotOpenWhileTheRackIsBusy) {
  ASSERT_TRUE(suRack::createGlobal());
  suRack* rack = suRack::instance();
  RecordingSound preview;
  qocKeyboard::setPreviewSetting(&preview);
  open();
  EXPECT_FALSE(rack->isBusy());
  IdleSoundTarget target;
  IdleSoundWork work;
  ASSERT_TRUE(rack->workstation.startSoundCreation(&win, &target, &work));
  EXPECT_TRUE(rack->isBusy());
  clickArea(7);
  EXPECT_FALSE(listOpen());
  // The job's stages run as the workstation drains its commands.
  for (int i = 0; i < 8 && rack->isBusy(); ++i) {
    rack->workstation.postPing(nullptr);
    pump();
  }
  EXPECT_FALSE(rack->isBusy());
  clickArea(7);
  EXPECT_TRUE(listOpen());
}

// Pressed keys take the pressed picture at their own place, sounding notes
// a red 9 x 9 mark; the octave's C shows its number.
TEST_F(KeyboardPanel, PressedKeysAndSoundingMarksLandOnTheirPixels) {
  open();
  const int x0 = 64 + 112, y0 = 24;  // the second octave, C2 = 36
  EXPECT_EQ(pixel(x0 + 16 * 1 + 8, y0 + 50), kWhiteFace);
  EXPECT_EQ(pixel(x0 + 28 + 5, y0 + 10), kBlackFace);
  win.model.countPress(38);  // D2: white key 1
  win.model.countPress(39);  // D#2: the black key at 28
  win.model.soundingOn(40);  // E2: white key 2
  win.model.soundingOn(42);  // F#2: the black key at 57
  // The pressed white key's 17-pixel column, its neighbours untouched.
  EXPECT_EQ(pixel(x0 + 16 + 1, y0 + 50), kPressedWhite);
  EXPECT_EQ(pixel(x0 + 16 + 16, y0 + 50), kPressedWhite);
  EXPECT_EQ(pixel(x0 + 15, y0 + 50), kWhiteFace);
  EXPECT_EQ(pixel(x0 + 33, y0 + 50), kWhiteFace);
  // The pressed black key, 11 x 36 at x 28.
  EXPECT_EQ(pixel(x0 + 28, y0), kPressedBlack);
  EXPECT_EQ(pixel(x0 + 38, y0 + 35), kPressedBlack);
  EXPECT_NE(pixel(x0 + 38, y0 + 36), kPressedBlack);
  EXPECT_NE(pixel(x0 + 39, y0 + 10), kPressedBlack);
  // Sounding: at (16k + 4, height - 14) on the white key, (black x + 2, 20)
  // on the black one.
  EXPECT_EQ(pixel(x0 + 32 + 4, y0 + 60 - 14), kMarkRed);
  EXPECT_EQ(pixel(x0 + 32 + 12, y0 + 60 - 6), kMarkRed);
  EXPECT_NE(pixel(x0 + 32 + 13, y0 + 60 - 14), kMarkRed);
  EXPECT_EQ(pixel(x0 + 57 + 2, y0 + 20), kMarkRed);
  EXPECT_EQ(pixel(x0 + 57 + 10, y0 + 28), kMarkRed);
  EXPECT_NE(pixel(x0 + 57 + 2, y0 + 19), kMarkRed);
  // The C keys carry their numbers: ink on the key face above its bottom.
  int ink = 0;
  for (int y = y0 + 36; y < y0 + 60; ++y)
    for (int x = x0 + 1; x < x0 + 16; ++x) ink += pixel(x, y) != kWhiteFace;
  EXPECT_GT(ink, 0);
  win.model.countRelease(38);
  win.model.soundingOff(40);
  EXPECT_EQ(pixel(x0 + 16 + 8, y0 + 50), kWhiteFace);
  EXPECT_EQ(pixel(x0 + 32 + 4, y0 + 60 - 14), kWhiteFace);
}

}  // namespace kbpanel

// The chord-name dialog with its builder and keyboard, and the keyboard
// window on its own, over a real owner window: chip presses through window
// messages, the chord written or edited, its notes played into a recording
// part setting, and the sizes the keyboard pictures give.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qocChordChip.h"
#include "qocEditHost.h"
#include "qocEditMgr.h"
#include "qocInterfaceColours.h"
#include "qocItem.h"
#include "qocItemChord.h"
#include "qocItemFactory.h"
#include "qocKeyboardTestSound.h"
#include "qocMuiMainWindow.h"
#include "qocScoreView.h"
#include "qowChord.h"
#include "qowKb.h"

namespace chorddialog {

using Calls = std::vector<std::string>;

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The keyboard pictures: a 113-pixel octave 60 high, ends 20 wide.
class Pictures {
public:
  Pictures() {
    octave.create(113, 60);
    octave.fillBox(0, 0, 113, 60, RGB(250, 250, 250), 0);
    pressed.create(113, 96);
    for (qoBitmap* end : {&left, &right}) {
      end->create(20, 60);
      end->fillBox(0, 0, 20, 60, RGB(40, 40, 40), 0);
    }
    colours.keyBitmaps[0] = &octave;
    colours.keyBitmaps[1] = &pressed;
    colours.keyBitmaps[2] = &left;
    colours.keyBitmaps[3] = &right;
  }
  ~Pictures() {
    for (qoBitmap*& b : colours.keyBitmaps) b = nullptr;
  }
  qoBitmap octave, pressed, left, right;
  qocInterfaceColours colours;
};

// The score's window, which owns the dialog and counts its redraws.
class OwnerView : public qocScoreView {
public:
  OwnerView() {
    window.style = WS_POPUP;
    window.storedPosition.set(10, 10);
    window.storedSize.set(300, 200);
    window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
    install(this);
  }
  ~OwnerView() override {
    uninstall(this);
    window.destroyWindow();
  }
  qoWin* ownerWindow() override { return &window; }
  bool redrawScore() override {
    ++redraws;
    return true;
  }
  qoWin window;
  int redraws = 0;
};

// The main window's side of the edit manager's chord calls, as the main
// window routes them to its dialog.
class DialogHost : public qocEditHost {
public:
  DialogHost(qowChord& d, qoWin& o) : dialog(d), owner(o) { before = install(this); }
  ~DialogHost() override { install(before); }
  bool setChordItem(qocItem* item) override { return dialog.setItem(item); }
  bool editChordItem(qocItem* item) override { return dialog.editItem(item); }
  bool releaseChordItem() override { return dialog.releaseItem(); }
  qocItem* chordItem() override { return dialog.item; }
  bool openChordDialog() override { return dialog.open(&owner); }
  bool closeChordDialog() override { return dialog.close(); }
  bool showCursorItem(qocItem*) override { return true; }
  bool showEditedItem(qocItem*, int, int) override { return true; }
  bool applySwitch(int, int) override { return true; }
  qowChord& dialog;
  qoWin& owner;
  qocEditHost* before = nullptr;
};

// The main window as the sound side sees it: only its current play part
// matters here.
class PlayPartMain : public qocMuiMainWindow {
public:
  explicit PlayPartMain(qocPartSound* p) : part(p) { before = install(this); }
  ~PlayPartMain() override { install(before); }
  qocPartSound* currentPlayPart() override { return part; }
  bool showSoundText(qoStr) override { return true; }
  bool refreshMainWindow() override { return true; }
  bool refreshKeyboardPanel() override { return true; }
  qoWin* keyboardPanel() override { return nullptr; }
  int keyboardState() override { return 0; }
  bool setKeyboardTarget(qocPartSound*) override { return true; }
  bool isSoundPanelBusy() override { return false; }
  int soundPanelValue() override { return 0; }
  bool setSoundPanelFlag(bool) override { return true; }
  bool resetSoundPanel() override { return true; }
  bool refreshPanels() override { return true; }
  bool refreshSoundPanel() override { return true; }
  bool notifyPanelValue(int) override { return true; }
  bool showModuleInPanel(muiSlotMidi*) override { return true; }
  bool selectModule(muiSlotMidi*) override { return true; }
  bool moduleRemoved(qoStr) override { return true; }
  bool redrawMixer() override { return true; }
  bool openMixer(int) override { return true; }
  bool refreshSoundWindow(int) override { return true; }
  bool setMeterValue(int, int, int) override { return true; }
  bool updateSwitches() override { return true; }
  bool setSwitch(int, int) override { return true; }
  bool redrawAll(int) override { return true; }
  bool refreshPartList() override { return true; }
  bool refreshTempo(bool) override { return true; }
  double currentTempoValue() override { return 120.0; }
  qocPartSound* part;
  qocMuiMainWindow* before = nullptr;
};

// The centre of a chip of the builder's grid.
POINT chipCentre(qowChordScreen& screen, int id) {
  for (int i = 0; i < screen.chips.chips.count(); ++i) {
    qocChordChip* chip = screen.chips.chips.get(i);
    if (chip->kind != 1 && chip->value == id)
      return POINT{chip->position.x + chip->size.width / 2, chip->position.y + chip->size.height / 2};
  }
  ADD_FAILURE() << "no chip " << id;
  return POINT{-100, -100};
}

void press(qoWin& window, POINT at, UINT message = WM_LBUTTONDOWN) {
  SendMessageA(window.hwnd, message, MK_LBUTTON, MAKELPARAM(at.x, at.y));
}
void release(qoWin& window, POINT at) {
  SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}
// A press and its release.
void click(qoWin& window, POINT at, UINT message = WM_LBUTTONDOWN) {
  press(window, at, message);
  release(window, at);
}

// "on N 100 0" for each note (or "off N 0").
Calls noteCalls(const qoPtrList<int>& notes, bool on) {
  Calls out;
  for (int i = 0; i < notes.count(); ++i)
    out.push_back((on ? "on " : "off ") + std::to_string(notes.get(i)) + (on ? " 100 0" : " 0"));
  return out;
}

class ChordDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    previousEdit = qocEditMgr::setInstance(&edit);
    dialog.keyboard.model.skin = &pictures.colours;
  }
  void TearDown() override {
    dialog.close();
    dialog.closeKeyboard();
    qocEditMgr::setInstance(previousEdit);
    qocItemFactory::destroyGlobal();
  }
  // What the main window's chord-name command does: a "chord" input item,
  // then the dialog shown.
  void chordCommand() {
    ASSERT_TRUE(edit.setInputItem(qocItemFactory::instance()->createFromText("chord")));
    ASSERT_TRUE(edit.showChordDialog());
    ASSERT_NE(dialog.hwnd, nullptr);
  }
  qocItemChord* written() { return dynamic_cast<qocItemChord*>(dialog.item); }

  Pictures pictures;
  OwnerView view;
  qocKeyboardTestSound part;
  PlayPartMain main{&part};
  qowChord dialog;
  DialogHost host{dialog, view.window};
  qocEditMgr edit;
  qocEditMgr* previousEdit = nullptr;
};

// Writing: the chord-name command opens the dialog titled for writing, its
// keyboard on the main window's play part; a chip press writes the chord
// (root C with it), the edit cursor takes a copy, the notes sound at
// velocity 100 and are marked on the keyboard, the score redraws; the
// release stops them.
TEST_F(ChordDialogTest, WritingAChordSoundsItAndGivesTheCursorACopy) {
  chordCommand();
  EXPECT_EQ(dialog.title, "コードネームの書き込み");
  EXPECT_EQ(dialog.editFlag, 0);
  EXPECT_EQ(dialog.keyboard.model.target(), &part);
  ASSERT_NE(written(), nullptr);
  EXPECT_EQ(written()->root, -1);
  ASSERT_NE(dialog.screen.hwnd, nullptr);
  ASSERT_NE(dialog.keyboard.hwnd, nullptr);
  EXPECT_EQ(GetDlgCtrlID(dialog.screen.hwnd), 1001);
  EXPECT_EQ(GetDlgCtrlID(dialog.keyboard.hwnd), 1002);

  POINT minor = chipCentre(dialog.screen, 12);
  int redrawsBefore = view.redraws;
  press(dialog.screen, minor);
  ASSERT_NE(written(), nullptr);
  EXPECT_EQ(written()->root, 0);
  EXPECT_EQ(written()->thirdAlt, -1);
  EXPECT_EQ(dialog.screen.table.selectedChip(0), 1);
  EXPECT_EQ(dialog.screen.chips.selectedInGroup(2)->value, 12);
  EXPECT_EQ(dialog.screen.chips.selectedInGroup(0)->value, 1);
  qocItemChord* copy = dynamic_cast<qocItemChord*>(edit.inputItem());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, written());
  EXPECT_EQ(copy->thirdAlt, -1);
  EXPECT_EQ(copy->root, 0);

  const qoPtrList<int>& notes = written()->pitches;
  ASSERT_GE(notes.count(), 3);
  pump();
  EXPECT_EQ(part.taken(), noteCalls(notes, true));
  EXPECT_GT(view.redraws, redrawsBefore);
  for (int i = 0; i < notes.count(); ++i) EXPECT_EQ(dialog.keyboard.model.soundingCount(notes.get(i)), 1);
  EXPECT_EQ(dialog.keyboard.model.soundingCount(notes.get(0) + 1), 0);

  release(dialog.screen, minor);
  pump();
  EXPECT_EQ(part.taken(), noteCalls(notes, false));

  // A press beside every chip, or on a row caption, changes nothing.
  press(dialog.screen, POINT{dialog.screen.chips.chips.get(0)->position.x + 5, 15});
  press(dialog.screen, POINT{600, 400});
  pump();
  EXPECT_TRUE(part.taken().empty());
  EXPECT_EQ(written()->thirdAlt, -1);
}

// With the dialog open for writing but its chord let go (another symbol
// became the input item), the first chip press makes a new "chord" input
// item; a chip outside the root makes it C.
TEST_F(ChordDialogTest, TheFirstPressMakesTheChordInputItem) {
  chordCommand();
  ASSERT_TRUE(edit.setInputItem(qocItemFactory::instance()->createFromText("rest")));
  EXPECT_EQ(dialog.item, nullptr);
  ASSERT_NE(edit.inputItem(), nullptr);
  EXPECT_NE(edit.inputItem()->typeCode, 21);

  click(dialog.screen, chipCentre(dialog.screen, 60));  // bass E
  ASSERT_NE(written(), nullptr);
  EXPECT_EQ(written()->root, 0);
  EXPECT_EQ(written()->bass, 2);
  ASSERT_NE(edit.inputItem(), nullptr);
  EXPECT_EQ(edit.inputItem()->typeCode, 21);
  EXPECT_EQ(dynamic_cast<qocItemChord*>(edit.inputItem())->bass, 2);
  // A double click is a press too, when there is a chord.
  press(dialog.screen, chipCentre(dialog.screen, 5), WM_LBUTTONDBLCLK);
  EXPECT_EQ(written()->root, 4);
}

// Editing: a chord of the score shown for editing changes at once with
// each press; the dialog never deletes it; the score redraws after each.
TEST_F(ChordDialogTest, EditingChangesTheScoresChordAtOnce) {
  qocItemChord scores;
  ASSERT_TRUE(scores.parseData("2,1,0,0,0,0,7,-1,0"));  // E sharp 7
  ASSERT_TRUE(scores.buildPitches(0));
  ASSERT_TRUE(edit.editChordInDialog(&scores));
  ASSERT_TRUE(edit.showChordDialog());
  ASSERT_NE(dialog.hwnd, nullptr);
  char title[64] = "";
  GetWindowTextA(dialog.hwnd, title, sizeof title);
  EXPECT_STREQ(title, "コードネームの編集");
  EXPECT_EQ(dialog.screen.table.selectedChip(0), 3);
  EXPECT_EQ(dialog.screen.table.selectedChip(1), 10);
  EXPECT_EQ(dialog.screen.table.selectedChip(6), 34);
  for (int i = 0; i < scores.pitches.count(); ++i)
    EXPECT_EQ(dialog.keyboard.model.soundingCount(scores.pitches.get(i)), 1);

  int redraws = view.redraws;
  click(dialog.screen, chipCentre(dialog.screen, 13));
  EXPECT_EQ(scores.thirdAlt, -1);
  EXPECT_EQ(scores.thirdStyle, 4);
  EXPECT_EQ(scores.root, 2);
  EXPECT_EQ(scores.extension, 7);
  pump();
  EXPECT_EQ(view.redraws, redraws + 1);
  click(dialog.screen, chipCentre(dialog.screen, 9));
  EXPECT_EQ(scores.rootAlt, -1);
  pump();
  EXPECT_EQ(view.redraws, redraws + 2);
  EXPECT_EQ(dialog.item, &scores);
  ASSERT_TRUE(edit.releaseChordDialogItem());
  EXPECT_EQ(dialog.item, nullptr);
}

// The builder paints white, its chips grey without a chord and in their
// colours with one.
TEST_F(ChordDialogTest, TheBuilderPaintsItsChipsDisabledWithoutAChord) {
  chordCommand();
  qocChordChip* root = nullptr;
  for (int i = 0; i < dialog.screen.chips.chips.count(); ++i)
    if (dialog.screen.chips.chips.get(i)->kind != 1 && dialog.screen.chips.chips.get(i)->value == 2)
      root = dialog.screen.chips.chips.get(i);
  ASSERT_NE(root, nullptr);
  auto frame = [&]() {
    dialog.screen.redraw();
    return dialog.screen.offscreen.getPixel(root->position.x, root->position.y);
  };
  EXPECT_EQ(frame(), RGB(0xFF, 0x32, 0x50));
  EXPECT_EQ(dialog.screen.offscreen.getPixel(5, 400), RGB(255, 255, 255));
  ASSERT_TRUE(dialog.releaseItem());
  EXPECT_EQ(frame(), RGB(200, 200, 200));
  // Without a chord a press does nothing in editing mode.
  dialog.editFlag = 1;
  press(dialog.screen, chipCentre(dialog.screen, 3));
  EXPECT_EQ(dialog.item, nullptr);
  dialog.editFlag = 0;
}

// The dialog is as wide as its four-octave keyboard and 440 pixels plus the
// keyboard high; centred the first time, where it was left afterwards.
TEST_F(ChordDialogTest, SizeAndPlace) {
  chordCommand();
  int keys = pictures.colours.keyboardWidth(4);
  EXPECT_EQ(keys, 112 * 4 + 20 + 20 - 1);
  RECT client;
  GetClientRect(dialog.hwnd, &client);
  EXPECT_EQ(client.right, keys);
  RECT kb;
  GetClientRect(dialog.keyboard.hwnd, &kb);
  EXPECT_EQ(kb.right, keys);
  EXPECT_GT(kb.bottom, 0);
  EXPECT_EQ(client.bottom, 440 + kb.bottom);
  RECT grid;
  GetWindowRect(dialog.screen.hwnd, &grid);
  EXPECT_EQ(grid.right - grid.left, keys - 20);
  EXPECT_EQ(grid.bottom - grid.top, 420);

  RECT desktop, placed;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetWindowRect(dialog.hwnd, &placed);
  EXPECT_NEAR((placed.left + placed.right) / 2, (desktop.right - desktop.left) / 2, 2);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, (desktop.bottom - desktop.top) / 2, 2);

  dialog.moveTo(30, 40);
  SendMessageA(dialog.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog.hwnd, nullptr);
  ASSERT_TRUE(dialog.open(&view.window));
  ASSERT_NE(dialog.hwnd, nullptr);
  EXPECT_EQ(dialog.position().x, 30);
  EXPECT_EQ(dialog.position().y, 40);
}

// Where the system delivers a button release at a point of the desktop:
// to the window holding the capture, else to the window under the point.
void releaseOnDesktop(POINT screenPoint, UINT message = WM_LBUTTONUP) {
  HWND target = GetCapture();
  if (!target) target = WindowFromPoint(screenPoint);
  if (!target) return;
  POINT at = screenPoint;
  ScreenToClient(target, &at);
  SendMessageA(target, message, 0, MAKELPARAM(at.x, at.y));
}

// A chip press holds the pointer, so the release stops the chord wherever
// it lands, also outside the builder (and off the dialog); the capture
// taken away by another window stops it as well.
TEST_F(ChordDialogTest, TheChordStopsWhereverTheReleaseLands) {
  chordCommand();
  press(dialog.screen, chipCentre(dialog.screen, 12));
  EXPECT_EQ(GetCapture(), dialog.screen.hwnd);
  pump();
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, true));
  RECT owner;
  GetWindowRect(view.window.hwnd, &owner);
  releaseOnDesktop(POINT{owner.left + 5, owner.top + 5});
  pump();
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, false));
  EXPECT_NE(GetCapture(), dialog.screen.hwnd);

  press(dialog.screen, chipCentre(dialog.screen, 13));
  pump();
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, true));
  SetCapture(view.window.hwnd);
  pump();
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, false));
  ReleaseCapture();
  // The hold is over: the next press plays again.
  press(dialog.screen, chipCentre(dialog.screen, 12));
  pump();
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, true));
  release(dialog.screen, chipCentre(dialog.screen, 12));
  pump();
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, false));
}

// While a chip is held, a press of another button neither changes the
// chord nor plays; its release stops nothing; the held button's release
// stops exactly the notes that sound.
TEST_F(ChordDialogTest, ASecondButtonDuringAHoldIsIgnored) {
  chordCommand();
  press(dialog.screen, chipCentre(dialog.screen, 12));  // minor
  pump();
  const Calls on = part.taken();
  ASSERT_FALSE(on.empty());
  const Calls off = noteCalls(written()->pitches, false);
  const int third = written()->thirdAlt;
  POINT other = chipCentre(dialog.screen, 5);  // root E
  SendMessageA(dialog.screen.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(other.x, other.y));
  pump();
  EXPECT_TRUE(part.taken().empty());
  EXPECT_EQ(written()->root, 0);
  EXPECT_EQ(written()->thirdAlt, third);
  SendMessageA(dialog.screen.hwnd, WM_RBUTTONUP, 0, MAKELPARAM(other.x, other.y));
  pump();
  EXPECT_TRUE(part.taken().empty());
  EXPECT_EQ(GetCapture(), dialog.screen.hwnd);
  release(dialog.screen, other);
  pump();
  EXPECT_EQ(part.taken(), off);
}

// The notes turned off are those turned on, even when the chord changed
// in between (two presses whose notices arrive together): the first chord
// stops before the second sounds, and the release stops the second.
TEST_F(ChordDialogTest, ExactlyTheSoundingNotesAreTurnedOff) {
  chordCommand();
  ASSERT_TRUE(dialog.screen.applyChip(chipCentre(dialog.screen, 2).x, chipCentre(dialog.screen, 2).y));
  pump();
  const qoPtrList<int>& notes = written()->pitches;
  Calls first = noteCalls(notes, true), firstOff = noteCalls(notes, false);
  EXPECT_EQ(part.taken(), first);
  ASSERT_TRUE(dialog.screen.applyChip(chipCentre(dialog.screen, 5).x, chipCentre(dialog.screen, 5).y));
  pump();
  Calls expected = firstOff;
  for (const std::string& c : noteCalls(written()->pitches, true)) expected.push_back(c);
  EXPECT_EQ(part.taken(), expected);
  ASSERT_TRUE(dialog.releaseChord());
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, false));
  // Nothing sounds: a second release sends nothing.
  ASSERT_TRUE(dialog.releaseChord());
  EXPECT_TRUE(part.taken().empty());
}

// Closing the dialog while a chip is held (as a delete ending the pick
// does) stops the chord at once and leaves no capture; the dialog opens and
// plays again afterwards.
TEST_F(ChordDialogTest, ClosingDuringAPressStopsTheChord) {
  chordCommand();
  press(dialog.screen, chipCentre(dialog.screen, 12));
  pump();
  ASSERT_FALSE(part.taken().empty());
  const Calls off = noteCalls(written()->pitches, false);
  ASSERT_TRUE(edit.clearPicked());
  EXPECT_EQ(dialog.hwnd, nullptr);
  EXPECT_EQ(part.taken(), off);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(dialog.screen.heldButton, 0);
  pump();
  EXPECT_TRUE(part.taken().empty());

  ASSERT_TRUE(edit.showChordDialog());
  ASSERT_NE(dialog.hwnd, nullptr);
  press(dialog.screen, chipCentre(dialog.screen, 13));
  pump();
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, true));
  // Closed with its close box in the middle of a press, too.
  SendMessageA(dialog.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog.hwnd, nullptr);
  EXPECT_EQ(part.taken(), noteCalls(written()->pitches, false));
}

// A double click is a press only when there is a chord: without one (the
// dialog's chord let go for another input item) it makes no chord input
// item, as a single press would.
TEST_F(ChordDialogTest, ADoubleClickWithoutAChordDoesNothing) {
  chordCommand();
  ASSERT_TRUE(edit.setInputItem(qocItemFactory::instance()->createFromText("rest")));
  ASSERT_EQ(dialog.item, nullptr);
  press(dialog.screen, chipCentre(dialog.screen, 12), WM_LBUTTONDBLCLK);
  pump();
  EXPECT_EQ(dialog.item, nullptr);
  ASSERT_NE(edit.inputItem(), nullptr);
  EXPECT_NE(edit.inputItem()->typeCode, 21);
  EXPECT_TRUE(part.taken().empty());
  EXPECT_NE(GetCapture(), dialog.screen.hwnd);
}

// ---- The keyboard window on its own.

class KeyboardWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    keyboard.model.skin = &pictures.colours;
    keyboard.model.setMode(0);
    ASSERT_TRUE(keyboard.model.setTarget(&part));
    part.taken();
    owner.style = WS_POPUP;
    owner.storedSize.set(900, 300);
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(keyboard.setOctaves(4));
    ASSERT_TRUE(keyboard.createChild(GetModuleHandleA(nullptr), owner.hwnd, 101));
    ShowWindow(keyboard.hwnd, SW_SHOWNA);
  }
  void TearDown() override {
    keyboard.destroyWindow();
    owner.destroyWindow();
    keyboard.model.clearTarget();
  }
  // A point on a key of the laid-out keyboard, from the left or the right.
  POINT key(bool fromRight, int* note) {
    int w = keyboard.storedSize.width, h = keyboard.storedSize.height;
    for (int i = 0; i < w; ++i) {
      int x = fromRight ? w - 1 - i : i;
      for (int y = 0; y < h; ++y) {
        int n = keyboard.model.keyAt(x, y);
        if (n >= 0) {
          *note = n;
          return POINT{x + 2 * (fromRight ? -1 : 1), y + 50};
        }
      }
    }
    ADD_FAILURE() << "no key";
    return POINT{0, 0};
  }
  Pictures pictures;
  qocKeyboardTestSound part;
  qoWin owner;
  qowKb keyboard;
};

// Four octaves of pictures wide, its height the model's for that width;
// octave counts outside 1..11 are refused.
TEST_F(KeyboardWindowTest, FourOctavesWideAndTheModelsHeight) {
  EXPECT_EQ(keyboard.commandId, 101);
  qowKb plain;
  EXPECT_EQ(plain.octaves, 6);
  int width = 112 * 4 + 20 + 20 - 1;
  RECT client;
  GetClientRect(keyboard.hwnd, &client);
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, keyboard.model.height);
  EXPECT_GT(keyboard.model.height, 0);
  EXPECT_EQ(keyboard.octaves, 4);
  EXPECT_FALSE(keyboard.setOctaves(0));
  EXPECT_FALSE(keyboard.setOctaves(12));
  EXPECT_EQ(keyboard.octaves, 4);
  ASSERT_TRUE(keyboard.setOctaves(2));
  GetClientRect(keyboard.hwnd, &client);
  EXPECT_EQ(client.right, 112 * 2 + 39);
  // Without pictures nothing is sized.
  qowKb bare;
  bare.model.skin = nullptr;
  EXPECT_EQ(bare.sizeToOctaves(), 0);
}

// A press on a key holds the pointer until the release; another press
// meanwhile is ignored; a double click is a press; a double click during a
// gesture is ignored too.
TEST_F(KeyboardWindowTest, PressesDuringAGestureAreIgnored) {
  int low = -1, high = -1;
  POINT lowKey = key(false, &low);
  POINT highKey = key(true, &high);
  ASSERT_NE(low, high);
  press(keyboard, lowKey);
  EXPECT_TRUE(keyboard.mouseCaptured);
  EXPECT_EQ(GetCapture(), keyboard.hwnd);
  Calls on = part.taken();
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0].rfind("on " + std::to_string(low) + " ", 0), 0u) << on[0];
  press(keyboard, highKey);
  press(keyboard, highKey, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(part.taken().empty());
  release(keyboard, lowKey);
  EXPECT_FALSE(keyboard.mouseCaptured);
  EXPECT_NE(GetCapture(), keyboard.hwnd);
  EXPECT_EQ(part.taken(), (Calls{"off " + std::to_string(low) + " 0"}));

  press(keyboard, highKey, WM_LBUTTONDBLCLK);
  Calls again = part.taken();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].rfind("on " + std::to_string(high) + " ", 0), 0u) << again[0];
  EXPECT_TRUE(keyboard.mouseCaptured);
  release(keyboard, highKey);
  EXPECT_EQ(part.taken(), (Calls{"off " + std::to_string(high) + " 0"}));
  // A release without a gesture does nothing.
  release(keyboard, highKey);
  EXPECT_TRUE(part.taken().empty());
}

// The keyboard window destroyed during a gesture stops the held note and
// lets the pointer go; a new window starts clean.
TEST_F(KeyboardWindowTest, DestroyedDuringAGestureStopsTheNote) {
  int low = -1;
  POINT lowKey = key(false, &low);
  press(keyboard, lowKey);
  ASSERT_EQ(part.taken().size(), 1u);
  ASSERT_EQ(GetCapture(), keyboard.hwnd);
  keyboard.destroyWindow();
  EXPECT_EQ(part.taken(), (Calls{"off " + std::to_string(low) + " 0"}));
  EXPECT_FALSE(keyboard.mouseCaptured);
  EXPECT_FALSE(keyboard.model.captured);
  EXPECT_EQ(keyboard.model.pressedCount(low), 0);

  ASSERT_TRUE(keyboard.createChild(GetModuleHandleA(nullptr), owner.hwnd, 101));
  ShowWindow(keyboard.hwnd, SW_SHOWNA);
  press(keyboard, lowKey);
  Calls again = part.taken();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].rfind("on " + std::to_string(low) + " ", 0), 0u) << again[0];
  release(keyboard, lowKey);
  EXPECT_EQ(part.taken(), (Calls{"off " + std::to_string(low) + " 0"}));
}

}  // namespace chorddialog

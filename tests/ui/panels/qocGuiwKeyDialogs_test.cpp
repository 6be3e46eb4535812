// The two KEY dialogs of the instrument-settings list, run modally over a
// window with the person played by a script: the drum-key list ("KEY の変更")
// and the note-number keyboard ("KEY の選択"). Previews sound through a MIDI
// setting on the fake output device, so the notes checked are the bytes a
// module would receive.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../audio/suGuiwDialogTestUtil.h"
#include "../../score/parts/qocTestMidiRack.h"
#include "mdefDef.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoWin.h"
#include "qocGuiwKeyChange.h"
#include "qocGuiwKeySelect.h"
#include "qocMuiMain.h"

namespace {

typedef qocTestMidiRack::Sent Sent;
typedef sudialog::DialogScript<qocGuiwKeyChange> ChangeScript;
typedef sudialog::DialogScript<qocGuiwKeySelect> SelectScript;

const Sent kNone;
Sent on(int note) { return {{0x90, (unsigned char)note, 127}}; }
Sent onOff(int note) { return {{0x90, (unsigned char)note, 127}, {0x80, (unsigned char)note, 0}}; }

void press(qoWinDialogStd& d, int x, int y) {
  PostMessageA(d.content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}
void release(qoWinDialogStd& d, int x, int y) {
  PostMessageA(d.content.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
void escape(qoWinDialogStd& d) { PostMessageA(d.hwnd, WM_KEYDOWN, VK_ESCAPE, 0); }

// A MIDI setting on the fake device, ready, playing a drum kit whose three
// keys are listed out of note order (the list's order is what counts).
struct DrumRig {
  DrumRig() {
    owner.instance = GetModuleHandleA(nullptr);
    EXPECT_TRUE(rack.setting.activate());
    muiSlotMidi* slot = rack.setting.moduleSlot();
    EXPECT_NE(slot, nullptr);
    if (slot && slot->module) {
      mdefProgram* kit = slot->module->definition.addProgram(2, 17, 0, 0, qoStr("Test Kit"));
      kit->keys.append(new mdefKey(42, qoStr("HH"), qoStr("Closed Hat")));
      kit->keys.append(new mdefKey(36, qoStr("BD"), qoStr("Kick")));
      kit->keys.append(new mdefKey(38, qoStr("SD"), qoStr("Snare")));
    }
    EXPECT_TRUE(rack.setting.selectProgram(2, 17, 0, 0));
    rack.device.messages.clear();
  }
  qocTestMidiRack rack;
  qoWin owner;
};

// The window point in the middle of a grid row.
POINT rowPoint(qocGuiwKeyChange& d, int row) {
  int x = 0, y = 0, w = 0, h = 0;
  d.grid.cellRect(x, y, w, h, row, d.grid.columnAt(1));
  return {x + w / 2, y + h / 2};
}

std::vector<std::string> gridTexts(qocKeyChangeGrid& grid) {
  std::vector<std::string> texts;
  for (int row = 0; row < grid.rowCount(); ++row) {
    qoStr key, name;
    grid.cellText(key, row, grid.columnAt(0));
    grid.cellText(name, row, grid.columnAt(1));
    texts.push_back(sudialog::textOf(key) + " " + sudialog::textOf(name));
  }
  return texts;
}

TEST(qocGuiwKeyChange, ListsOffThenTheDrumKeysInTheirOrder) {
  DrumRig rig;
  qocGuiwKeyChange dialog;
  ASSERT_TRUE(rig.rack.setting.programKeys());
  ASSERT_EQ(rig.rack.setting.programKeys()->count(), 3);
  ASSERT_TRUE(dialog.prepare(&rig.rack.setting, 128));
  dialog.grid.setOwner(&dialog.colours);
  dialog.grid.setupColumns();
  EXPECT_EQ(gridTexts(dialog.grid), (std::vector<std::string>{"- OFF", "042 Closed Hat",
                                                              "036 Kick", "038 Snare"}));
  EXPECT_EQ(dialog.entries.count(), 4);
  EXPECT_EQ(dialog.entries.indexOf(dialog.entries.findNote(36)), 2);
  EXPECT_EQ(dialog.entries.findNote(50), nullptr);
  EXPECT_EQ(dialog.entries.indexOf(nullptr), -1);
  EXPECT_EQ(dialog.entries.at(4), nullptr);

  // Without a setting, or with one that has no drum keys, only "OFF".
  EXPECT_FALSE(dialog.fillKeys(nullptr));
  EXPECT_EQ(dialog.entries.count(), 1);
  qocPartSoundMidi plain;
  EXPECT_TRUE(dialog.fillKeys(&plain));
  EXPECT_EQ(dialog.entries.count(), 1);
  EXPECT_EQ(dialog.entries.at(0)->note, 128);
}

// The current KEY chooses the row the dialog opens on; "確定" is enabled
// only while a row is chosen.
TEST(qocGuiwKeyChange, OpensOnTheRowOfTheCurrentKey) {
  DrumRig rig;
  const struct {
    int key;
    int row;  // -1: none
  } cases[] = {{128, 0}, {42, 1}, {38, 3}, {50, -1}, {127, -1}};
  for (const auto& c : cases) {
    qocGuiwKeyChange dialog;
    dialog.prepare(&rig.rack.setting, c.key);
    EXPECT_EQ(dialog.grid.selection(), c.row) << c.key;
    EXPECT_EQ(dialog.entries.indexOf(dialog.chosen), c.row) << c.key;
    EXPECT_EQ(dialog.confirmButton.disabled, c.row < 0) << c.key;
  }
}

// A setting without KEY opens with "OFF" chosen and confirming keeps it
// without KEY; the clear button is built but has no place and no look.
TEST(qocGuiwKeyChange, WithoutKeyConfirmingLeavesNoKey) {
  DrumRig rig;
  qocGuiwKeyChange dialog;
  dialog.prepare(&rig.rack.setting, 128);
  std::string chosenName;
  bool offChosen = false;
  bool clearPlaced = true;
  ChangeScript script({[&](qocGuiwKeyChange& d) {
    offChosen = d.chosen && d.chosen->note == 128;
    clearPlaced = d.clearButton.rect.width > 0 || d.controls.indexOf(&d.clearButton) >= 0;
    sudialog::clickOn(d, d.confirmButton);
  }});
  EXPECT_EQ(dialog.run(rig.owner), 1);
  EXPECT_EQ(script.caption, "KEY の変更");
  EXPECT_EQ(script.client.right, 300);
  EXPECT_EQ(script.client.bottom, 434);
  EXPECT_TRUE(offChosen);
  EXPECT_FALSE(clearPlaced);
  EXPECT_EQ(dialog.chosen, nullptr);
  EXPECT_EQ(dialog.chosenKey(), 128);
  EXPECT_EQ(rig.rack.sent(), kNone);

  // Its command still does what "OFF" would: no entry, then OK.
  qocGuiwKeyChange second;
  second.prepare(&rig.rack.setting, 36);
  ChangeScript again({[](qocGuiwKeyChange& d) {
    PostMessageA(d.content.hwnd, WM_COMMAND, qocGuiwKeyChange::kClearId, 0);
  }});
  EXPECT_EQ(second.run(rig.owner), 1);
  EXPECT_EQ(second.chosenKey(), 128);
}

// Pressing a row sounds its note until the release, "OFF" sounds nothing,
// and the row last pressed is what "確定" gives.
TEST(qocGuiwKeyChange, PressedRowsSoundUntilReleasedAndConfirmSetsTheNote) {
  DrumRig rig;
  qocGuiwKeyChange dialog;
  dialog.prepare(&rig.rack.setting, 128);
  Sent whileHeld, afterRelease, afterOff;
  ChangeScript script({
      [](qocGuiwKeyChange& d) { POINT p = rowPoint(d, 2); press(d, p.x, p.y); },
      [&](qocGuiwKeyChange& d) {
        whileHeld = rig.rack.sent();
        POINT p = rowPoint(d, 2);
        release(d, p.x, p.y);
      },
      [&](qocGuiwKeyChange& d) {
        afterRelease = rig.rack.sent();
        rig.rack.device.messages.clear();
        POINT p = rowPoint(d, 0);
        press(d, p.x, p.y);
        release(d, p.x, p.y);
      },
      [&](qocGuiwKeyChange& d) {
        afterOff = rig.rack.sent();
        EXPECT_EQ(d.chosenKey(), 128);
        POINT p = rowPoint(d, 3);
        press(d, p.x, p.y);
        release(d, p.x, p.y);
      },
      [](qocGuiwKeyChange& d) { sudialog::clickOn(d, d.confirmButton); },
  });
  EXPECT_EQ(dialog.run(rig.owner), 1);
  EXPECT_FALSE(script.overran);
  EXPECT_EQ(whileHeld, on(36));
  EXPECT_EQ(afterRelease, onOff(36));
  EXPECT_EQ(afterOff, kNone);
  EXPECT_EQ(dialog.chosenKey(), 38);
  EXPECT_EQ(rig.rack.sent(), onOff(38));
}

// A press below the last row chooses nothing: "確定" is greyed and a click
// on it does not end the dialog.
TEST(qocGuiwKeyChange, NothingChosenDisablesConfirm) {
  DrumRig rig;
  qocGuiwKeyChange dialog;
  dialog.prepare(&rig.rack.setting, 36);
  bool disabledBefore = true, disabledAfter = false;
  ChangeScript script({
      [&](qocGuiwKeyChange& d) {
        disabledBefore = d.confirmButton.disabled;
        POINT p = rowPoint(d, 6);
        press(d, p.x, p.y);
        release(d, p.x, p.y);
      },
      [&](qocGuiwKeyChange& d) {
        disabledAfter = d.confirmButton.disabled;
        sudialog::clickOn(d, d.confirmButton);
      },
      [](qocGuiwKeyChange& d) { escape(d); },
  });
  EXPECT_EQ(dialog.run(rig.owner), 0);
  EXPECT_FALSE(script.overran);
  EXPECT_FALSE(disabledBefore);
  EXPECT_TRUE(disabledAfter);
  EXPECT_EQ(dialog.chosen, nullptr);
  EXPECT_EQ(rig.rack.sent(), kNone);
}

// However the dialog ends while a row is held, its note stops.
TEST(qocGuiwKeyChange, EndingWhileARowSoundsStopsTheNote) {
  const struct {
    const char* name;
    void (*end)(qocGuiwKeyChange&);
    int answer;
  } cases[] = {
      {"Escape", [](qocGuiwKeyChange& d) { escape(d); }, 0},
      {"confirm", [](qocGuiwKeyChange& d) {
         PostMessageA(d.content.hwnd, WM_COMMAND, qocGuiwKeyChange::kConfirmId, 0);
       }, 1},
  };
  for (const auto& c : cases) {
    DrumRig rig;
    qocGuiwKeyChange dialog;
    dialog.prepare(&rig.rack.setting, 128);
    Sent whileHeld;
    ChangeScript script({
        [](qocGuiwKeyChange& d) { POINT p = rowPoint(d, 1); press(d, p.x, p.y); },
        [&](qocGuiwKeyChange& d) {
          whileHeld = rig.rack.sent();
          c.end(d);
        },
    });
    EXPECT_EQ(dialog.run(rig.owner), c.answer) << c.name;
    EXPECT_FALSE(script.overran) << c.name;
    EXPECT_EQ(whileHeld, on(42)) << c.name;
    EXPECT_EQ(rig.rack.sent(), onOff(42)) << c.name;
  }
}

// ---- KEY selection ----

// A look whose keyboard pictures are plain surfaces of the skin's shapes:
// a 113 x 60 key strip gives 112-pixel octaves and a 60-pixel keyboard.
struct SelectRig {
  SelectRig() : keys(113, 60), pressedKeys(113, 97), buttons(85, 30) {
    owner.instance = GetModuleHandleA(nullptr);
    look.resources[qoColorSet::kSoundKeys] = &keys;
    look.resources[qoColorSet::kSoundKeysPressed] = &pressedKeys;
    look.resources[qoColorSet::kSoundKeyButtons] = &buttons;
    EXPECT_TRUE(rack.setting.activate());
    rack.device.messages.clear();
  }
  ~SelectRig() {
    look.resources[qoColorSet::kSoundKeys] = nullptr;
    look.resources[qoColorSet::kSoundKeysPressed] = nullptr;
    look.resources[qoColorSet::kSoundKeyButtons] = nullptr;
  }
  qoBitmap keys, pressedKeys, buttons;
  qoColorSet look;
  qocTestMidiRack rack;
  qoWin owner;
};

// The window point on a key of the keyboard, low on the white keys (or in
// the middle of a black key); (-1, -1) when the key is not in view.
POINT keyPoint(qocGuiwKeySelect& d, int note) {
  const bool black = note % 12 == 1 || note % 12 == 3 || note % 12 == 6 || note % 12 == 8 ||
                     note % 12 == 10;
  const int y = black ? 20 : 50;
  int first = -1, last = -1;
  for (int x = 0; x < d.keyboard.rect.width; ++x) {
    if (d.keyboard.keyAt(x, y) != note) continue;
    if (first < 0) first = x;
    last = x;
  }
  if (first < 0) return {-1, -1};
  return {d.keyboard.rect.x + (first + last) / 2, d.keyboard.rect.y + y};
}

TEST(qocGuiwKeySelect, TypedNumbersAreLimitedAndOffOrEmptyMeanNoKey) {
  const struct {
    const char* text;
    int key;
  } cases[] = {{"200", 127}, {"-3", 0},  {"OFF", 128}, {"", 128},   {"60", 60},
               {"127", 127}, {"0", 0},   {"12ab", 12}, {"abc", 0},  {" 7", 7},
               {"99999999999999999999", 127}};
  for (const auto& c : cases) EXPECT_EQ(qocGuiwKeySelect::parseKey(c.text), c.key) << c.text;
  EXPECT_EQ(qocGuiwKeySelect::parseKey(nullptr), 128);
}

// The same texts typed into the live dialog's field: the field shows the
// result, the keyboard marks it, and OK hands it to the caller.
TEST(qocGuiwKeySelect, TypedTextInTheFieldBecomesTheKey) {
  const struct {
    const char* keys;  // "\b" empties the editor
    int key;
    const char* shown;
  } cases[] = {{"200", 127, "127"}, {"-3", 0, "000"}, {"OFF", 128, "OFF"}, {"\b", 128, "OFF"}};
  for (const auto& c : cases) {
    SelectRig rig;
    qocGuiwKeySelect dialog;
    dialog.prepare(&rig.look, &rig.rack.setting, 60);
    bool typed = false;
    std::string shown;
    bool marked = false, oldMarked = true;
    SelectScript script({
        [](qocGuiwKeySelect& d) { sudialog::clickOn(d, d.field); },
        [&](qocGuiwKeySelect& d) { typed = sudialog::typeIntoEditor(d, c.keys); },
        [&](qocGuiwKeySelect& d) {
          shown = sudialog::textOf(d.field.text());
          marked = c.key < 128 && d.keyboard.isHighlighted(c.key);
          oldMarked = d.keyboard.isHighlighted(60);
          sudialog::clickOn(d, d.okButton);
        },
    });
    EXPECT_EQ(dialog.run(rig.owner), 1) << c.keys;
    EXPECT_TRUE(typed) << c.keys;
    EXPECT_EQ(shown, c.shown) << c.keys;
    EXPECT_EQ(marked, c.key < 128) << c.keys;
    EXPECT_FALSE(oldMarked) << c.keys;
    EXPECT_EQ(dialog.key, c.key) << c.keys;
    EXPECT_EQ(rig.rack.sent(), kNone) << c.keys;
  }
}

// A key pressed on the keyboard shows as "%03d", is marked and sounds at
// full velocity until its release; "OFF" then takes the KEY away.
TEST(qocGuiwKeySelect, PressedKeyShowsIsMarkedAndSoundsUntilRelease) {
  SelectRig rig;
  qocGuiwKeySelect dialog;
  dialog.prepare(&rig.look, &rig.rack.setting, 128);
  std::string before, held, released, afterOff;
  bool markedHeld = false, markedAfterOff = true;
  Sent whileHeld, afterRelease;
  SelectScript script({
      [&](qocGuiwKeySelect& d) {
        before = sudialog::textOf(d.field.text());
        POINT p = keyPoint(d, 61);
        ASSERT_GE(p.x, 0);
        press(d, p.x, p.y);
      },
      [&](qocGuiwKeySelect& d) {
        held = sudialog::textOf(d.field.text());
        markedHeld = d.keyboard.isHighlighted(61);
        whileHeld = rig.rack.sent();
        // Let go elsewhere: the held key still ends.
        release(d, 5, 5);
      },
      [&](qocGuiwKeySelect& d) {
        released = sudialog::textOf(d.field.text());
        afterRelease = rig.rack.sent();
        sudialog::clickOn(d, d.offButton);
      },
      [&](qocGuiwKeySelect& d) {
        afterOff = sudialog::textOf(d.field.text());
        markedAfterOff = d.keyboard.isHighlighted(61);
        sudialog::clickOn(d, d.okButton);
      },
  });
  EXPECT_EQ(dialog.run(rig.owner), 1);
  EXPECT_FALSE(script.overran);
  EXPECT_EQ(script.caption, "KEY の選択");
  EXPECT_EQ(script.client.right, 640);
  EXPECT_EQ(script.client.bottom, 20 + 60 + 22 + 4 * 4);
  EXPECT_EQ(before, "OFF");
  EXPECT_EQ(held, "061");
  EXPECT_TRUE(markedHeld);
  EXPECT_EQ(whileHeld, on(61));
  EXPECT_EQ(released, "061");
  EXPECT_EQ(afterRelease, onOff(61));
  EXPECT_EQ(afterOff, "OFF");
  EXPECT_FALSE(markedAfterOff);
  EXPECT_EQ(dialog.key, 128);
  EXPECT_EQ(rig.rack.sent(), onOff(61));
}

// Opening with a KEY brings its octave into view and marks it; the keys at
// both ends lie outside the keyboard's first, centred view.
TEST(qocGuiwKeySelect, OpeningScrollsToTheOctaveOfTheKey) {
  for (int key : {36, 0, 127}) {
    SelectRig rig;
    qocGuiwKeySelect dialog;
    dialog.prepare(&rig.look, &rig.rack.setting, key);
    int first = 0, last = 0, offset = 0;
    bool marked = false;
    std::string shown;
    SelectScript script({[&](qocGuiwKeySelect& d) {
      first = keyPoint(d, key / 12 * 12).x;
      last = keyPoint(d, key / 12 * 12 + 11 > 127 ? 127 : key / 12 * 12 + 11).x;
      offset = d.keyboard.scrollOffset;
      marked = d.keyboard.isHighlighted(key);
      shown = sudialog::textOf(d.field.text());
      escape(d);
    }});
    EXPECT_EQ(dialog.run(rig.owner), 0) << key;
    EXPECT_GE(first, 0) << key;
    EXPECT_GE(last, 0) << key;
    EXPECT_TRUE(marked) << key;
    char text[8];
    snprintf(text, sizeof text, "%03d", key);
    EXPECT_EQ(shown, text) << key;
    if (key != 36) {
      // Not where a fresh keyboard of this width stands.
      qocKeySelectKeyboard fresh;
      fresh.setOwner(&rig.look);
      fresh.setBounds(0, 0, 640, 60);
      EXPECT_NE(offset, fresh.scrollOffset) << key;
    }
  }
}

// Cancelled by Escape (or ended by OK or Cancel) while a key is held, the
// dialog sends the held note's note-off.
TEST(qocGuiwKeySelect, EndingWhileAKeyIsHeldSendsTheNoteOff) {
  const struct {
    const char* name;
    void (*end)(qocGuiwKeySelect&);
    int answer;
  } cases[] = {
      {"Escape", [](qocGuiwKeySelect& d) { escape(d); }, 0},
      {"OK", [](qocGuiwKeySelect& d) {
         PostMessageA(d.content.hwnd, WM_COMMAND, qocGuiwKeySelect::kOkId, 0);
       }, 1},
      {"Cancel", [](qocGuiwKeySelect& d) {
         PostMessageA(d.content.hwnd, WM_COMMAND, qocGuiwKeySelect::kCancelId, 0);
       }, 0},
  };
  for (const auto& c : cases) {
    SelectRig rig;
    qocGuiwKeySelect dialog;
    dialog.prepare(&rig.look, &rig.rack.setting, 64);
    Sent whileHeld;
    SelectScript script({
        [](qocGuiwKeySelect& d) {
          POINT p = keyPoint(d, 64);
          press(d, p.x, p.y);
        },
        [&](qocGuiwKeySelect& d) {
          whileHeld = rig.rack.sent();
          c.end(d);
        },
    });
    EXPECT_EQ(dialog.run(rig.owner), c.answer) << c.name;
    EXPECT_FALSE(script.overran) << c.name;
    EXPECT_EQ(whileHeld, on(64)) << c.name;
    EXPECT_EQ(rig.rack.sent(), onOff(64)) << c.name;
    EXPECT_EQ(dialog.key, 64) << c.name;
  }
}

// ---- Both dialogs ----

// The main window as the sound host reaches it, counting the "settings
// changed" commands (4003) that reach it.
class CountingMain : public qoWin {
public:
  CountingMain() {
    className = "qocKeyDialogsTestMain";
    style = WS_POPUP;
    storedSize.set(100, 100);
    createTopLevel(GetModuleHandleA(nullptr), SW_HIDE);
    markAsMainWindow();
    before = qocMuiMain::setInstance(&host);
  }
  ~CountingMain() override {
    qocMuiMain::setInstance(before);
    destroyWindow();
  }
  bool onCommand(WPARAM wParam, LPARAM) override {
    if (LOWORD(wParam) == 4003) ++changed;
    return true;
  }
  int pumped() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return changed;
  }
  qocMuiMain host;
  qocMuiMain* before = nullptr;
  int changed = 0;
};

// Accepting either dialog tells the main window that the settings changed;
// cancelling tells it nothing.
TEST(qocGuiwKeyDialogs, OkTellsTheMainWindowCancelDoesNot) {
  for (bool accept : {true, false}) {
    {
      DrumRig rig;
      CountingMain main;
      qocGuiwKeyChange dialog;
      dialog.prepare(&rig.rack.setting, 36);
      ChangeScript script({[accept](qocGuiwKeyChange& d) {
        if (accept) sudialog::clickOn(d, d.confirmButton); else escape(d);
      }});
      EXPECT_EQ(dialog.run(rig.owner), accept ? 1 : 0);
      EXPECT_EQ(main.pumped(), accept ? 1 : 0) << accept;
      EXPECT_EQ(dialog.chosenKey(), 36);
    }
    {
      SelectRig rig;
      CountingMain main;
      qocGuiwKeySelect dialog;
      dialog.prepare(&rig.look, &rig.rack.setting, 36);
      SelectScript script({[accept](qocGuiwKeySelect& d) {
        sudialog::clickOn(d, accept ? d.okButton : d.cancelButton);
      }});
      EXPECT_EQ(dialog.run(rig.owner), accept ? 1 : 0);
      EXPECT_EQ(main.pumped(), accept ? 1 : 0) << accept;
    }
  }
}

}  // namespace

// The note-entry commands of the main window on the edit manager's input
// item, sent to a created frame as command messages, and the window size
// commands.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocShortcutKeys.h"
#include "qowMain.h"

namespace noteentry {

const int kNote = 67;
const int kRest = 66;
const int kAccidental = 59;
const int kClef = 57;
const int kTie = 27;
const int kChord = 21;

// The frame with its score redraws counted.
class EntryMain : public qowMain {
public:
  bool redrawScore() override {
    ++redraws;
    return qowMain::redrawScore();
  }
  int redraws = 0;
};

void pumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class qowMainEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocItemFactory::createGlobal());
    editBefore = qocEditMgr::setInstance(&edit);
    windowBefore = qowMain::setInstance(&window);
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    window.chordDialog.close();
    window.destroyWindow();
    qowMain::setInstance(windowBefore);
    qocEditMgr::setInstance(editBefore);
    qocItemFactory::destroyGlobal();
  }

  // The input item made from item text, as a symbol chosen elsewhere.
  void startWith(const char* itemText) {
    qocItem* item = qocItemFactory::instance()->createFromText(itemText);
    ASSERT_NE(item, nullptr) << itemText;
    edit.setInputItem(item);
    window.redraws = 0;
  }
  // Through the dispatcher, as a menu choice or a shortcut arrives.
  bool command(int number) { return window.onCommand(MAKEWPARAM(number, 0), 0); }
  void send(int number) { SendMessageA(window.hwnd, WM_COMMAND, MAKEWPARAM(number, 0), 0); }

  qocItem* input() { return edit.inputItem(); }
  int type() { return input() ? input()->typeCode : 0; }
  std::string property(const char* key) {
    return input() ? std::string(input()->getProperty(key).text()) : std::string("(none)");
  }

  qocEditMgr edit;
  EntryMain window;
  qocEditMgr* editBefore = nullptr;
  qowMain* windowBefore = nullptr;
};

TEST(qowMainEntry, LengthCodesStepAlongTheValuesAndWrapRound) {
  struct {
    int code, up, down;
  } cases[] = {{1, 2, 64}, {2, 4, 1}, {4, 8, 2}, {8, 16, 4}, {16, 32, 8}, {32, 64, 16}, {64, 1, 32}};
  for (const auto& c : cases) {
    EXPECT_EQ(qowMain::shiftLengthCode(c.code, 1), c.up) << c.code;
    EXPECT_EQ(qowMain::shiftLengthCode(c.code, 3), c.up) << c.code;
    EXPECT_EQ(qowMain::shiftLengthCode(c.code, -1), c.down) << c.code;
    EXPECT_EQ(qowMain::shiftLengthCode(c.code, 0), c.code) << c.code;
  }
  for (int odd : {0, 3, 12, 128, -4}) {
    EXPECT_EQ(qowMain::shiftLengthCode(odd, 1), odd);
    EXPECT_EQ(qowMain::shiftLengthCode(odd, -1), odd);
  }
}

// The item texts of the symbol commands, each made the input item.
TEST_F(qowMainEntryTest, SymbolCommandsMakeTheirInputItems) {
  struct {
    int command;
    int type;
    const char* key;
    const char* value;
  } cases[] = {
      {8003, kTie, nullptr, nullptr},
      {8004, kTie, nullptr, nullptr},
      {8005, kAccidental, "trans", "0"},
      {8006, kAccidental, "trans", "1"},
      {8007, kAccidental, "trans", "-1"},
      {8008, kNote, "head", "normal"},
      {8009, kNote, "head", "mute"},
      {8010, kRest, "len", "4"},
  };
  for (const auto& c : cases) {
    window.redraws = 0;
    qocItem* before = input();
    EXPECT_TRUE(command(c.command)) << c.command;
    ASSERT_NE(input(), nullptr) << c.command;
    EXPECT_NE(input(), before) << c.command;
    EXPECT_EQ(type(), c.type) << c.command;
    if (c.key) { EXPECT_EQ(property(c.key), c.value) << c.command; }
    EXPECT_EQ(edit.mode, 1) << c.command;
    // Leaving another mode for input redraws as well.
    EXPECT_GE(window.redraws, 1) << c.command;
  }
}

// From a start item, a run of commands sent to the window: the kind,
// length code, dots and form of the input item afterwards.
TEST_F(qowMainEntryTest, NoteEntryCommandsChangeTheInputItem) {
  struct Case {
    const char* start;
    std::vector<int> commands;
    int type;
    int length;  // 0: not a note or rest
    int dots;
    int form;
  } cases[] = {
      // A length key clears the dots; stepping keeps them.
      {"note\tdot=1", {8015}, kNote, 4, 0, 0},
      {"note\tdot=1", {8011}, kNote, 8, 1, 0},
      {"note\tlen=8\tdot=2", {8012}, kNote, 4, 2, 0},
      {"note\tdot=3", {8013}, kNote, 1, 0, 0},
      {"note", {8014}, kNote, 2, 0, 0},
      {"note", {8016}, kNote, 8, 0, 0},
      {"note", {8017}, kNote, 16, 0, 0},
      {"note", {8018}, kNote, 32, 0, 0},
      // The ends wrap round.
      {"note\tlen=64", {8011}, kNote, 1, 0, 0},
      {"note\tlen=1", {8012}, kNote, 64, 0, 0},
      // Dots go up to three, then start again.
      {"note", {8019}, kNote, 4, 1, 0},
      {"note", {8019, 8019, 8019}, kNote, 4, 3, 0},
      {"note", {8019, 8019, 8019, 8019}, kNote, 4, 0, 0},
      {"note\tdot=4", {8019}, kNote, 4, 0, 0},
      // Whole notes and 64ths take no dots.
      {"note\tlen=1", {8019}, kNote, 1, 0, 0},
      {"note\tlen=64", {8019}, kNote, 64, 0, 0},
      // Rests stay rests.
      {"rest\tdot=2", {8016}, kRest, 8, 0, 0},
      {"rest\tdot=2", {8019}, kRest, 4, 3, 0},
      {"rest\tlen=2", {8012}, kRest, 1, 0, 0},
      // Other kinds become a quarter note for a length key.
      {"clef", {8011}, kNote, 4, 0, 0},
      {"clef", {8016}, kNote, 8, 0, 0},
      {"note.key\ttrans=1", {8012}, kNote, 4, 0, 0},
      {"tai", {8019}, kTie, 0, 0, 0},
      // The heads of a note.
      {"note", {8020}, kNote, 4, 0, 1},
      {"note", {8020, 8020}, kNote, 4, 0, 0},
      {"note", {8021}, kNote, 4, 0, 1},
      {"note\thead=mute", {8021}, kNote, 4, 0, 0},
      // An accidental: natural, sharp, flat.
      {"note.key\ttrans=0", {8020}, kAccidental, 0, 0, 1},
      {"note.key\ttrans=0", {8020, 8020}, kAccidental, 0, 0, 2},
      {"note.key\ttrans=0", {8020, 8020, 8020}, kAccidental, 0, 0, 0},
      {"note.key\ttrans=0", {8021}, kAccidental, 0, 0, 2},
      {"note.key\ttrans=0", {8021, 8021}, kAccidental, 0, 0, 1},
      {"note.key\ttrans=0", {8021, 8021, 8021}, kAccidental, 0, 0, 0},
      // A clef has no forms.
      {"clef", {8020}, kClef, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::string name = c.start;
    for (int number : c.commands) name += " " + std::to_string(number);
    startWith(c.start);
    for (int number : c.commands) send(number);
    ASSERT_NE(input(), nullptr) << name;
    EXPECT_EQ(type(), c.type) << name;
    if (c.length) {
      EXPECT_EQ(input()->param(1), c.length) << name;
      EXPECT_EQ(input()->param(2), c.dots) << name;
    }
    EXPECT_EQ(input()->altVariant(), c.form) << name;
  }
}

// The accidental's forms are its alterations, the note's its heads.
TEST_F(qowMainEntryTest, FormsAreTheAlterationsAndTheHeads) {
  startWith("note.key\ttrans=0");
  const char* upward[] = {"1", "-1", "0"};
  for (const char* trans : upward) {
    EXPECT_TRUE(window.cycleItemForm(1));
    EXPECT_EQ(property("trans"), trans);
  }
  const char* downward[] = {"-1", "1", "0"};
  for (const char* trans : downward) {
    EXPECT_TRUE(window.cycleItemForm(-1));
    EXPECT_EQ(property("trans"), trans);
  }
  startWith("note");
  EXPECT_TRUE(window.cycleItemForm(1));
  EXPECT_EQ(property("head"), "mute");
  EXPECT_TRUE(window.cycleItemForm(1));
  EXPECT_EQ(property("head"), "normal");
}

// A whole note and a 64th keep their value under the dot key, yet the
// score is still redrawn.
TEST_F(qowMainEntryTest, DotsOnAWholeNoteOrA64thOnlyRedraw) {
  for (const char* start : {"note\tlen=1", "note\tlen=64", "rest\tlen=1"}) {
    startWith(start);
    qocItem* item = input();
    EXPECT_TRUE(command(8019)) << start;
    EXPECT_TRUE(window.cycleDots()) << start;
    EXPECT_EQ(input(), item) << start;
    EXPECT_EQ(item->param(2), 0) << start;
    EXPECT_EQ(window.redraws, 2) << start;
  }
}

// A clef as input item: a length step replaces it by a note; the form
// keys are refused and leave it as it was, without a redraw.
TEST_F(qowMainEntryTest, AClefGivesWayToANoteButHasNoForms) {
  startWith("clef");
  qocItem* clef = input();
  EXPECT_FALSE(window.cycleItemForm(1));
  EXPECT_FALSE(window.cycleItemForm(-1));
  EXPECT_EQ(input(), clef);
  EXPECT_EQ(window.redraws, 0);
  // The command itself is taken by the dispatcher.
  EXPECT_TRUE(command(8020));
  EXPECT_EQ(input(), clef);
  EXPECT_EQ(window.redraws, 0);

  EXPECT_TRUE(window.stepNoteLength(1));
  EXPECT_EQ(type(), kNote);
  EXPECT_EQ(input()->param(1), 4);
  EXPECT_GE(window.redraws, 1);
}

// Without an input item: a length key makes a note of that length, the
// keys that change an item answer false and make nothing.
TEST_F(qowMainEntryTest, WithoutAnInputItemOnlyALengthKeyMakesANote) {
  edit.setInputItem(nullptr);
  EXPECT_FALSE(window.stepNoteLength(1));
  EXPECT_FALSE(window.stepNoteLength(-1));
  EXPECT_FALSE(window.cycleDots());
  EXPECT_FALSE(window.cycleItemForm(1));
  for (int number : {8011, 8012, 8019, 8020, 8021}) EXPECT_TRUE(command(number)) << number;
  EXPECT_EQ(input(), nullptr);
  EXPECT_EQ(window.redraws, 0);

  qocItem* made = window.noteRestInputItem();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made, input());
  EXPECT_EQ(type(), kNote);
  EXPECT_EQ(edit.mode, 1);

  edit.setInputItem(nullptr);
  send(8016);
  ASSERT_NE(input(), nullptr);
  EXPECT_EQ(type(), kNote);
  EXPECT_EQ(input()->param(1), 8);
}

// With no item factory no note can be made: every operation that needs
// one answers false and the item there stays.
TEST_F(qowMainEntryTest, WhenNoNoteCanBeMadeTheOperationsAnswerFalse) {
  startWith("clef");
  qocItem* clef = input();
  qocItemFactory::destroyGlobal();
  EXPECT_FALSE(window.insertItemText("note"));
  EXPECT_EQ(window.noteRestInputItem(), nullptr);
  EXPECT_FALSE(window.setNoteLength(8));
  EXPECT_FALSE(window.stepNoteLength(1));
  EXPECT_FALSE(window.insertChordName());
  EXPECT_EQ(input(), clef);
  EXPECT_EQ(window.redraws, 0);

  edit.setInputItem(nullptr);
  EXPECT_FALSE(window.setNoteLength(8));
  EXPECT_EQ(input(), nullptr);
  ASSERT_TRUE(qocItemFactory::createGlobal());
}

// Item text that makes no item changes nothing.
TEST_F(qowMainEntryTest, UnknownItemTextKeepsTheInputItem) {
  startWith("rest");
  qocItem* rest = input();
  EXPECT_TRUE(window.insertItemText("no-such-symbol"));
  EXPECT_EQ(input(), rest);
  EXPECT_EQ(window.redraws, 0);
}

// "コードネーム" makes a chord the input item and shows the chord-name
// dialog over the frame; choosing it again keeps the one dialog.
TEST_F(qowMainEntryTest, ChordNameCommandShowsTheDialogForANewChord) {
  startWith("note");
  EXPECT_TRUE(command(5813));
  EXPECT_EQ(type(), kChord);
  EXPECT_EQ(edit.mode, 1);
  ASSERT_NE(window.chordDialog.hwnd, nullptr);
  EXPECT_EQ(GetWindow(window.chordDialog.hwnd, GW_OWNER), window.hwnd);
  EXPECT_TRUE(IsWindowVisible(window.chordDialog.hwnd));
  HWND dialog = window.chordDialog.hwnd;
  qocItem* first = input();
  send(5813);
  EXPECT_EQ(type(), kChord);
  EXPECT_NE(input(), first);
  EXPECT_EQ(window.chordDialog.hwnd, dialog);
}

// A user's keys: the shortcut service turns presses into the commands.
TEST_F(qowMainEntryTest, ShortcutKeysEnterADottedEighthNote) {
  ASSERT_TRUE(qocShortcutKeys::createGlobal());
  qocShortcutKeys* keys = qocShortcutKeys::instance();
  keys->build(window.hwnd);
  keys->clearBindings();
  ASSERT_NE(keys->addBinding(8010, 'R', false, false), nullptr);
  ASSERT_NE(keys->addBinding(8008, 'N', false, false), nullptr);
  ASSERT_NE(keys->addBinding(8019, 'D', false, false), nullptr);
  ASSERT_NE(keys->addBinding(8011, 'S', false, false), nullptr);
  ASSERT_NE(keys->addBinding(8020, 'X', false, false), nullptr);
  edit.setInputItem(nullptr);
  for (char key : {'R', 'N', 'D', 'S', 'X'}) {
    SendMessageA(window.hwnd, WM_KEYDOWN, key, 0);
    SendMessageA(window.hwnd, WM_KEYUP, key, 0);
    pumpMessages();
  }
  ASSERT_NE(input(), nullptr);
  EXPECT_EQ(type(), kNote);
  EXPECT_EQ(input()->param(1), 8);
  EXPECT_EQ(input()->param(2), 1);
  EXPECT_EQ(property("head"), "mute");
  qocShortcutKeys::destroyGlobal();
}

// The fixed frame sizes, each centred on the desktop.
TEST_F(qowMainEntryTest, SizeCommandsCentreTheFrameOnTheDesktop) {
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  struct {
    int command, width, height;
  } cases[] = {{5404, 800, 600}, {5405, 1024, 768}, {5404, 800, 600}};
  for (const auto& c : cases) {
    MoveWindow(window.hwnd, 3, 5, 300, 200, FALSE);
    send(c.command);
    RECT rect;
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect.right - rect.left, c.width) << c.command;
    EXPECT_EQ(rect.bottom - rect.top, c.height) << c.command;
    EXPECT_EQ(rect.left, (desktop.right - desktop.left - c.width) / 2) << c.command;
    EXPECT_EQ(rect.top, (desktop.bottom - desktop.top - c.height) / 2) << c.command;
  }
}

}  // namespace noteentry

// The instrument list of a module filled in memory, opened through the
// module and the installed module windows over a main window of the
// test's own, under Xvfb: its caption and size, the module's refusal of a
// second list, rows tried and "確定" pressed in the real window (the fake
// device hears each program, the channel windows and the main window are
// told), the preview keys, an abandoned choice undone, and the list
// closed before its module's ports change or the module goes.
#include "midiWinInstList.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "midiCtrlProgramSelect.h"
#include "midiModuleChannel.h"
#include "midiStripTestDef.h"
#include "midiUiWindows.h"
#include "midiWinChannel.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qocGuiSkin.h"

namespace midiWinInstListTest {

using namespace midiStripTestDef;

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

// The sound side's host: the module windows' parent; counts the marks of
// the document and the refreshes of the main window's panels.
class Host : public muiMain {
public:
  explicit Host(qoWin* main) : main(main) { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  bool markModified() override {
    ++marks;
    return true;
  }
  bool refreshPanels() override {
    ++refreshes;
    return true;
  }
  qoWin* main;
  int marks = 0;
  int refreshes = 0;
  muiMain* before = nullptr;
};

class Windows : public midiUiWindows {
public:
  Windows() { before = midiModuleWindows::install(this); }
  ~Windows() override {
    closeAll();
    midiModuleWindows::install(before);
  }
  midiModuleWindows* before = nullptr;
};

std::vector<std::string> g_boxes;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDOK;
}

// The shared skin with an octave of keys 60 pixels long, so the keyboard
// has its height; made for the test when there is none.
struct Skin {
  Skin() {
    if (!qocGuiSkin::instance()) {
      qocGuiSkin::createGlobal();
      made = true;
    }
    keys.create(113, 60);
    pressed.create(113, 97);
    sheet.create(85, 30);
    qoColorSet& look = qocGuiSkin::instance()->darkStyle;
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeys + 1, &keys);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeysPressed + 1, &pressed);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeyButtons + 1, &sheet);
  }
  ~Skin() {
    qoColorSet& look = qocGuiSkin::instance()->darkStyle;
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeys + 1, nullptr);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeysPressed + 1, nullptr);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeyButtons + 1, nullptr);
    if (made) qocGuiSkin::destroyGlobal();
  }
  bool made = false;
  qoBitmap keys, pressed, sheet;
};

// Two ports on the fake device, the strip of the strip tests; the programs Piano 2 (1/5, bank 1/2),
// Organ (1/9) and Power Kit (2/16), shown in that order; the channels
// 0 of both ports start on Piano 2.
class midiWinInstListTest : public ::testing::Test {
protected:
  midiWinInstListTest() : host(&owner) {}

  void SetUp() override {
    g_boxes.clear();
    boxBefore = qoMessageBoxInstall(answerBox);
    fillStrip(module.definition);
    module.definition.info.name = "Test Module";
    module.definition.info.label = "NewMIDI";
    for (int i = 0; i < 2; ++i) {
      midiModulePort* port = module.addPort();
      ASSERT_NE(port, nullptr);
      port->setPortName(qoStr("Fake MIDI 1"));
    }
    ASSERT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    fake.forget();
  }
  void TearDown() override {
    windows.closeAll();
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
    qoMessageBoxInstall(boxBefore);
  }

  midiWinInstList* open(int port, int channel) {
    EXPECT_TRUE(module.openInstrumentList(port, channel));
    pumpAllMessages();
    return windows.instrumentList(&module);
  }
  static void click(HWND window, int x, int y) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpAllMessages();
  }
  // A press on the program cell of a row of the list's table.
  static void clickRow(midiWinInstList* w, int row) {
    midiProgramTable& table = w->panel.programTable;
    click(w->hwnd, table.rect.x + 95, table.rect.y + table.headerHeight + row * table.rowHeight + table.rowHeight / 2);
  }
  static void clickConfirm(midiWinInstList* w) {
    qoCtrl* button = w->panel.buttons.elementById(midiPageInstSelect::kConfirm);
    ASSERT_NE(button, nullptr);
    click(w->hwnd, button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2);
  }
  static std::string title(HWND window) {
    char text[256] = {0};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  std::string programOf(int port, int channel) {
    mdefProgram* entry = module.channelAt(port, channel)->currentProgramEntry();
    return entry ? entry->name.text() : "-";
  }

  Skin skin;
  FakePort fake;
  midiModule module;
  OwnerWin owner;
  Host host;
  Windows windows;
  qoMessageBoxFn boxBefore = nullptr;
};

// ---- Opening

// Port 1, channel 9 reads "B 10" and the short name; the window belongs to
// the main window, is 860 wide and 516 plus the keyboard high, with the
// chooser above the keyboard; the module records the list's channel.
TEST_F(midiWinInstListTest, OpensForTheChannelUnderTheMainWindow) {
  midiWinInstList* w = open(1, 9);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->hwnd, nullptr);
  EXPECT_EQ(title(w->hwnd), "MIDI CH B 10 - NewMIDI");
  char className[64] = {0};
  GetClassNameA(w->hwnd, className, sizeof className);
  EXPECT_STREQ(className, "midiWinInstList");
  EXPECT_EQ(GetWindow(w->hwnd, GW_OWNER), owner.hwnd);
  EXPECT_EQ(w->binding, module.portAt(1));
  EXPECT_EQ(w->channel, module.channelAt(1, 9));
  EXPECT_EQ(w->panel.channel, module.channelAt(1, 9));
  EXPECT_TRUE(module.isInstrumentListOpen());
  EXPECT_TRUE(module.isInstrumentListFor(1, 9));
  EXPECT_FALSE(module.isInstrumentListFor(0, 9));

  ASSERT_EQ(w->keyboardHeight, 60);
  RECT client;
  GetClientRect(w->hwnd, &client);
  EXPECT_EQ(client.right, 860);
  EXPECT_EQ(client.bottom, 516 + 60);
  EXPECT_TRUE(w->panel.rect.equalsValues(0, 0, 860, 516));
  EXPECT_TRUE(w->keyboard.rect.equalsValues(0, 516, 860, 60));
  EXPECT_GT(w->panel.programTable.rect.height, 0);

  struct Case {
    int port, channel;
    const char* caption;
  };
  const Case cases[] = {{0, 0, "MIDI CH A 01 - NewMIDI"}, {1, 9, "MIDI CH B 10 - NewMIDI"},
                        {2, 15, "MIDI CH C 16 - NewMIDI"}};
  for (const Case& c : cases)
    EXPECT_EQ(midiWinInstList::captionFor(c.port, c.channel, qoStr("NewMIDI")), qoStr(c.caption)) << c.caption;
}

// While the list is open the module refuses a second one with its notice;
// the open list keeps its channel. Closed, the next opening shows the new
// channel.
TEST_F(midiWinInstListTest, SecondRequestIsRefusedAndTheListKeepsItsChannel) {
  midiWinInstList* w = open(1, 9);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(module.openInstrumentList(0, 3));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find("Test Module"), std::string::npos);
  EXPECT_EQ(title(w->hwnd), "MIDI CH B 10 - NewMIDI");
  EXPECT_TRUE(module.isInstrumentListFor(1, 9));
  EXPECT_EQ(w->channel, module.channelAt(1, 9));

  EXPECT_TRUE(module.closeInstrumentList());
  EXPECT_FALSE(module.isInstrumentListOpen());
  EXPECT_EQ(windows.instrumentList(&module), nullptr);
  EXPECT_FALSE(module.closeInstrumentList());
  w = open(0, 3);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(title(w->hwnd), "MIDI CH A 04 - NewMIDI");
  EXPECT_TRUE(module.isInstrumentListFor(0, 3));
  EXPECT_EQ(g_boxes.size(), 1u);
}

// Nothing opens for a channel the module lacks, without a main window, or
// with no windows installed.
TEST_F(midiWinInstListTest, NothingOpensWithoutChannelOrMainWindow) {
  struct Case {
    int port, channel;
  };
  for (const Case& c : {Case{2, 0}, Case{0, 16}, Case{-1, 0}, Case{0, -1}}) {
    EXPECT_FALSE(module.openInstrumentList(c.port, c.channel)) << c.port << "/" << c.channel;
    EXPECT_FALSE(module.isInstrumentListOpen());
  }
  host.main = nullptr;
  EXPECT_FALSE(module.openInstrumentList(0, 0));
  EXPECT_FALSE(module.isInstrumentListOpen());
  host.main = &owner;

  midiModuleWindows* installed = midiModuleWindows::install(nullptr);
  EXPECT_FALSE(module.openInstrumentList(0, 0));
  EXPECT_FALSE(module.isInstrumentListOpen());
  EXPECT_FALSE(module.closeInstrumentList());
  midiModuleWindows::install(installed);
  EXPECT_TRUE(g_boxes.empty());
}

// ---- Choosing

// A click on a row plays that program on the channel (bank first); "確定"
// keeps it: the document is marked once, the channel window of the
// channel shows the new program, the main window's panels refresh, and
// the list closes without undoing the choice.
TEST_F(midiWinInstListTest, ConfirmKeepsTheTriedProgramAndCloses) {
  ASSERT_TRUE(module.openChannelWindow(1, 0));
  midiWinChannel* strip = windows.channelWindow(&module, 1, 0);
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->programSelect, nullptr);
  ASSERT_EQ(strip->programSelect->program->name, qoStr("Piano 2"));

  midiWinInstList* w = open(1, 0);
  ASSERT_NE(w, nullptr);
  fake.forget();
  clickRow(w, 1);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB0, 0, 0}, {0xB0, 32, 0}, {0xC0, 9}}));
  EXPECT_EQ(programOf(1, 0), "Organ");
  EXPECT_EQ(host.marks, 0);
  ASSERT_NE(w->hwnd, nullptr);

  fake.forget();
  clickConfirm(w);
  EXPECT_EQ(w->hwnd, nullptr);
  EXPECT_FALSE(module.isInstrumentListOpen());
  EXPECT_EQ(programOf(1, 0), "Organ");
  EXPECT_EQ(host.marks, 1);
  EXPECT_EQ(host.refreshes, 1);
  EXPECT_EQ(strip->programSelect->program, module.channelAt(1, 0)->currentProgramEntry());
  // The kept program goes out once more (both ports share the fake
  // device); Piano 2 never comes back.
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB0, 0, 0}, {0xB0, 32, 0}, {0xC0, 9}}));
  EXPECT_EQ(programOf(0, 0), "Piano 2");
}

// With no row chosen (a press on the table's header), 545 changes nothing
// and the list stays.
TEST_F(midiWinInstListTest, ConfirmWithoutARowKeepsTheList) {
  midiWinInstList* w = open(0, 0);
  ASSERT_NE(w, nullptr);
  midiProgramTable& table = w->panel.programTable;
  click(w->hwnd, table.rect.x + 95, table.rect.y + 5);
  ASSERT_EQ(table.selection(), -1);
  fake.forget();
  SendMessageA(w->hwnd, WM_COMMAND, midiPageInstSelect::kConfirm, 0);
  pumpAllMessages();
  EXPECT_NE(w->hwnd, nullptr);
  EXPECT_TRUE(module.isInstrumentListOpen());
  EXPECT_EQ(host.marks, 0);
  EXPECT_EQ(host.refreshes, 0);
  EXPECT_TRUE(fake.sent().empty());
}

// Closed without "確定" however it happens, the channel gets back the
// program it had when the list opened, sent again; untouched, nothing
// goes out.
TEST_F(midiWinInstListTest, AnAbandonedChoiceIsUndone) {
  struct Case {
    const char* how;
    bool tried;
  };
  const Case cases[] = {{"close box", true}, {"module", true}, {"module", false}, {"owner", true}};
  for (const Case& c : cases) {
    if (!owner.hwnd) {
      ASSERT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    }
    midiWinInstList* w = open(0, 0);
    ASSERT_NE(w, nullptr) << c.how;
    if (c.tried) clickRow(w, 2);
    EXPECT_EQ(programOf(0, 0), c.tried ? "Power Kit" : "Piano 2") << c.how;
    fake.forget();
    const std::string how = c.how;
    if (how == "close box")
      SendMessageA(w->hwnd, WM_CLOSE, 0, 0);
    else if (how == "module")
      EXPECT_TRUE(module.closeInstrumentList());
    else
      DestroyWindow(owner.hwnd);
    pumpAllMessages();
    EXPECT_FALSE(module.isInstrumentListOpen()) << c.how;
    EXPECT_EQ(programOf(0, 0), "Piano 2") << c.how;
    if (c.tried)
      EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB0, 0, 1}, {0xB0, 32, 2}, {0xC0, 5}})) << c.how;
    else
      EXPECT_TRUE(fake.sent().empty()) << c.how;
    EXPECT_EQ(host.marks, 0) << c.how;
    EXPECT_EQ(host.refreshes, 0) << c.how;
  }
}

// With instrument preview a click on a row sounds the keyboard's last key
// at velocity 127 after the program (547) and lets it go at the release
// (548); the commands work on their own too.
TEST_F(midiWinInstListTest, PreviewCommandsPlayAndReleaseTheKeyboard) {
  module.definition.info.useInstPreview = 1;
  midiWinInstList* w = open(0, 0);
  ASSERT_NE(w, nullptr);
  fake.forget();
  clickRow(w, 1);
  EXPECT_EQ(fake.sent(),
            (std::vector<Bytes>{{0xB0, 0, 0}, {0xB0, 32, 0}, {0xC0, 9}, {0x90, 60, 127}, {0x80, 60, 0}}));
  EXPECT_EQ(w->panel.previewSounding, 0);

  fake.forget();
  SendMessageA(w->hwnd, WM_COMMAND, midiPageInstSelect::kPreviewOn, 0);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x90, 60, 127}}));
  EXPECT_EQ(w->keyboard.sounding.keyCount(60), 1);
  SendMessageA(w->hwnd, WM_COMMAND, midiPageInstSelect::kPreviewOff, 0);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x90, 60, 127}, {0x80, 60, 0}}));
  EXPECT_EQ(w->keyboard.sounding.keyCount(60), 0);
  EXPECT_NE(w->hwnd, nullptr);

  // Closed while the preview sounds (the press not yet let go), the key
  // is let go and the earlier program comes back.
  const midiProgramTable& table = w->panel.programTable;
  const int y = table.rect.y + table.headerHeight + 2 * table.rowHeight + table.rowHeight / 2;
  SendMessageA(w->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(table.rect.x + 95, y));
  pumpAllMessages();
  ASSERT_EQ(w->panel.previewSounding, 1);
  fake.forget();
  SendMessageA(w->hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  EXPECT_EQ(w->hwnd, nullptr);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x80, 60, 0}, {0xB0, 0, 1}, {0xB0, 32, 2}, {0xC0, 5}}));
}

// The arrow keys reach the chooser: the selection moves down a row, and
// "確定" then keeps that program.
TEST_F(midiWinInstListTest, ArrowKeysMoveTheChoice) {
  midiWinInstList* w = open(0, 0);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->panel.programTable.selection(), 0);
  SendMessageA(w->hwnd, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageA(w->hwnd, WM_KEYUP, VK_DOWN, 0);
  pumpAllMessages();
  EXPECT_EQ(w->panel.programTable.selection(), 1);
  SendMessageA(w->hwnd, WM_COMMAND, midiPageInstSelect::kConfirm, 0);
  pumpAllMessages();
  EXPECT_EQ(w->hwnd, nullptr);
  EXPECT_EQ(programOf(0, 0), "Organ");
  EXPECT_EQ(host.marks, 1);
}

// ---- The module's ports and the module itself

// The list closes before its module's ports change: its own port removed
// (with the channel's window open too, a choice tried), a port before it
// removed (its index would go stale), all ports deleted. Nothing is read
// from a destroyed channel, and the list opens again on what is left.
TEST_F(midiWinInstListTest, ChangingPortsClosesTheListFirst) {
  ASSERT_TRUE(module.openChannelWindow(1, 9));
  midiWinInstList* w = open(1, 9);
  ASSERT_NE(w, nullptr);
  clickRow(w, 1);
  fake.forget();
  EXPECT_TRUE(module.removePort(1));
  pumpAllMessages();
  EXPECT_FALSE(module.isInstrumentListOpen());
  EXPECT_EQ(windows.instrumentList(&module), nullptr);
  EXPECT_EQ(windows.channelWindow(&module, 1, 9), nullptr);
  // The undo reached the device while the port was still there.
  EXPECT_EQ(fake.sent().size(), 3u);
  EXPECT_EQ(module.portCount(), 1);

  ASSERT_NE(module.addPort(), nullptr);
  module.portAt(1)->setPortName(qoStr("Fake MIDI 1"));
  w = open(1, 2);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(module.removePort(0));
  pumpAllMessages();
  EXPECT_FALSE(module.isInstrumentListOpen());

  w = open(0, 2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(title(w->hwnd), "MIDI CH A 03 - NewMIDI");
  EXPECT_TRUE(module.clear());
  pumpAllMessages();
  EXPECT_FALSE(module.isInstrumentListOpen());
  EXPECT_EQ(module.portCount(), 0);
  EXPECT_TRUE(g_boxes.empty());
}

// A module destroyed with its list open takes the list with it; another
// module's list is left alone.
TEST_F(midiWinInstListTest, ADestroyedModuleTakesItsList) {
  std::unique_ptr<midiModule> other(new midiModule());
  fillDefinition(other->definition);
  ASSERT_NE(other->addPort(), nullptr);
  ASSERT_TRUE(other->openInstrumentList(0, 4));
  ASSERT_NE(open(0, 0), nullptr);
  pumpAllMessages();
  ASSERT_TRUE(other->isInstrumentListOpen());
  other.reset();
  pumpAllMessages();
  EXPECT_TRUE(module.isInstrumentListOpen());
  midiWinInstList* w = windows.instrumentList(&module);
  ASSERT_NE(w, nullptr);
  EXPECT_NE(w->hwnd, nullptr);
  EXPECT_EQ(title(w->hwnd), "MIDI CH A 01 - NewMIDI");
}

}  // namespace midiWinInstListTest

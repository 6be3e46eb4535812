// The channel window of a module filled in memory, opened through the
// installed module windows over a main window of the test's own, under
// Xvfb: its title, strip, page list, the extended-effects switch, a second
// opening, the keyboard playing on the fake device, the refresh of marked
// channels and a port removed under an open window.
#include "midiWinChannel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "../../base/ui/qoWinTestUtil.h"
#include "mdefCellList.h"
#include "mdefFixedControl.h"
#include "mdefTone.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarNoControl.h"
#include "midiCtrlChannelValue.h"
#include "midiCtrlProgramSelect.h"
#include "midiModuleChannel.h"
#include "midiStripTestDef.h"
#include "midiUiWindows.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qocGuiSkin.h"
#include "qowSkinButton.h"

namespace midiWinChannelTest {

using namespace midiStripTestDef;

// A window that counts the refreshes the module asks for.
class CountedWindow : public midiWinChannel {
public:
  bool refresh() override {
    ++refreshes;
    return midiWinChannel::refresh();
  }
  int refreshes = 0;
};

// The installed windows, whose instrument list can be made to look open.
class TestWindows : public midiUiWindows {
public:
  TestWindows() { before = midiModuleWindows::install(this); }
  ~TestWindows() override {
    closeAll();
    midiModuleWindows::install(before);
  }
  midiWinChannel* makeChannelWindow() override { return new CountedWindow(); }
  bool isInstrumentListOpen(const midiModule*) override { return listOpen; }
  // Records the request; the list itself is not shown yet.
  bool openInstrumentList(midiModule*, int port, int channel) override {
    listRequests.push_back(port * 16 + channel);
    return false;
  }
  std::vector<int> listRequests;
  CountedWindow* window(midiModule* module, int port, int channel) {
    return static_cast<CountedWindow*>(channelWindow(module, port, channel));
  }
  bool listOpen = false;
  midiModuleWindows* before = nullptr;
};

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

// The sound side's host: the parent of the module windows.
class Host : public muiMain {
public:
  explicit Host(qoWin* main) : main(main) { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  bool markModified() override { return true; }
  qoWin* main;
  muiMain* before = nullptr;
};

std::vector<std::string> g_boxes;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDOK;
}

// The shared skin with an octave of keys (113 x 60), so the keyboard has
// its height; made for the test when there is none.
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

class midiWinChannelTest : public ::testing::Test {
protected:
  midiWinChannelTest() : host(&owner) {}

  void SetUp() override {
    g_boxes.clear();
    boxBefore = qoMessageBoxInstall(answerBox);
    mdefDef& def = module.definition;
    fillStrip(def);
    def.info.name = "Test Module";
    def.info.useChannelExtendFx = 1;
    // Pages: two of every tone, one of the drum kit's tone, one of another
    // tone, one that needs extended effects.
    def.chPages.append(new mdefFixedControl(2, nullptr, 0, qoStr("Main")));
    def.chPages.append(new mdefFixedControl(2, &otherTone, 0, qoStr("Other")));
    def.chPages.append(new mdefFixedControl(2, &kitTone, 0, qoStr("Kit")));
    def.chPages.append(new mdefFixedControl(2, nullptr, 1, qoStr("Extended")));
    def.chPages.append(new mdefFixedControl(3, nullptr, 0, qoStr("Keys")));
    def.findProgram(2, 16, 0, 0)->tone = &kitTone;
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

  // Port 1, channel 9 (the drum kit) opened through the module.
  CountedWindow* openDrums() {
    EXPECT_TRUE(module.openChannelWindow(1, 9));
    pumpAllMessages();
    return windows.window(&module, 1, 9);
  }
  static void click(HWND window, int x, int y) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpAllMessages();
  }
  static std::string title(HWND window) {
    char text[256] = {0};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  static std::vector<std::string> rows(midiWinChannel* w) {
    std::vector<std::string> names;
    for (int i = 0; i < w->pages.count(); ++i) names.push_back(w->pages.get(i)->name.text());
    return names;
  }

  Skin skin;
  mdefTone kitTone{1, qoStr("kit"), qoStr("KIT"), qoStr("Kit tone")};
  mdefTone otherTone{1, qoStr("oth"), qoStr("OTH"), qoStr("Other tone")};
  FakePort fake;
  midiModule module;
  OwnerWin owner;
  Host host;
  TestWindows windows;
  qoMessageBoxFn boxBefore = nullptr;
};

// ---- Building

// Port 1, channel 9 is "B 10"; each strip control is centred in its column
// (columns 30, 120, 40, 40, 40 wide from the margin 4), before and after
// the window's layout.
TEST_F(midiWinChannelTest, TitleAndStripColumns) {
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->hwnd, nullptr);
  EXPECT_EQ(title(w->hwnd), "MIDI CH B 10 - Test Module");
  EXPECT_EQ(GetWindow(w->hwnd, GW_OWNER), owner.hwnd);
  EXPECT_EQ(w->exStyle & WS_EX_TOOLWINDOW, (DWORD)WS_EX_TOOLWINDOW);

  struct Case {
    int id, columnX, columnWidth, width, height;
  } cases[] = {
      {midiWinChannel::kChannelButton, 4, 30, 30, 36},
      {midiWinChannel::kProgramSelect, 34, 120, 112, 30},
      {midiWinChannel::kValueControl, 154, 40, 32, 40},
      {midiWinChannel::kValueControl, 194, 40, 32, 40},
      {midiWinChannel::kValueControl, 234, 40, 32, 40},
  };
  ASSERT_EQ(w->stripControls.count(), 5);
  ASSERT_EQ(w->stripLabels.count(), 5);
  int bandTop = -1;
  for (int i = 0; i < 5; ++i) {
    const Case& c = cases[i];
    qoCtrl* control = w->stripControls.at(i);
    EXPECT_EQ(control->elementId, c.id) << i;
    EXPECT_EQ(control->rect.width, c.width) << i;
    EXPECT_EQ(control->rect.height, c.height) << i;
    EXPECT_EQ(control->rect.x - c.columnX, (c.columnWidth - c.width) / 2) << i;
    // Centred in the 40-pixel band below its label.
    qoCtrl* label = w->stripLabels.at(i);
    EXPECT_EQ(control->rect.y - (label->rect.y + 20), (40 - c.height) / 2) << i;
    EXPECT_EQ(label->rect.x + label->rect.width / 2, c.columnX + c.columnWidth / 2) << i;
    if (bandTop < 0) bandTop = label->rect.y;
    EXPECT_EQ(label->rect.y, bandTop) << i;
  }
  EXPECT_EQ(w->channelButton, w->stripControls.at(0));
  EXPECT_EQ(w->programSelect, w->stripControls.at(1));
  EXPECT_STREQ(w->channelButton->caption.text(), "B 10");
  EXPECT_STREQ(w->programSelect->program->name.text(), "Power Kit");
  // The strip lies between the list band and the page area.
  EXPECT_GE(bandTop, w->listBand.y + w->listBand.height);
  EXPECT_GE(w->pageArea.y, bandTop + 60);
  EXPECT_GE(w->keyboard.rect.y, w->pageArea.y + w->pageArea.height);
  EXPECT_EQ(w->keyboard.rect.height, 60);
}

// The drum channel's program has the kit tone: the pages of every tone and
// of that tone, no extended page while the switch is off; row 200 shows.
TEST_F(midiWinChannelTest, PageListFollowsTheProgramsTone) {
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rows(w), (std::vector<std::string>{"Main", "Keys", "Kit"}));
  EXPECT_EQ(w->selectedRow(), 200);
  EXPECT_EQ(w->pageList.pageId(), 200);
  EXPECT_EQ(w->pageList.strip.items.count(), 3);
  EXPECT_EQ(w->pageList.strip.selectedId(), 200);
  EXPECT_EQ(w->shownPage, &w->controllerPage);
  // A click on a row's tab in the window selects it.
  const qoRect tab = w->pageList.strip.items.get(2)->element->rect;
  click(w->hwnd, tab.x + tab.width / 2, tab.y + tab.height / 2);
  EXPECT_EQ(w->selectedRow(), 202);
  EXPECT_EQ(w->pageList.strip.selectedId(), 202);
  SendMessageA(w->hwnd, WM_COMMAND, 200, 0);
  // A piano channel has no kit page.
  ASSERT_TRUE(module.openChannelWindow(1, 8));
  EXPECT_EQ(rows(windows.window(&module, 1, 8)), (std::vector<std::string>{"Main", "Keys"}));
  // The key parameter row shows its page; a row past the list is refused.
  SendMessageA(w->hwnd, WM_COMMAND, 201, 0);
  EXPECT_EQ(w->selectedRow(), 201);
  EXPECT_EQ(w->shownPage, &w->keyPage);
  EXPECT_FALSE(w->selectPage(203));
  EXPECT_EQ(w->selectedRow(), 201);
}

// Each kind of page entry shows its page in the page area: the key
// parameter page on the drum kit's keys with the window's keyboard marking
// the selected one, and the effect pages of blocks without types.
TEST_F(midiWinChannelTest, EveryKindOfEntryShowsItsPage) {
  mdefDef& def = module.definition;
  mdefVarMsbLsbControl* pair = new mdefVarMsbLsbControl();
  pair->scope = 2;
  pair->name = "Reverb";
  def.chPages.append(pair);
  mdefVarNoControl* numbered = new mdefVarNoControl();
  numbered->scope = 2;
  numbered->name = "Chorus";
  def.chPages.append(numbered);
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(rows(w), (std::vector<std::string>{"Main", "Keys", "Reverb", "Chorus", "Kit"}));

  struct Case {
    int row;
    qoCtrl* page;
  } cases[] = {{201, &w->keyPage}, {202, &w->msbLsbPage}, {203, &w->numberPage}, {200, &w->controllerPage}};
  for (const Case& c : cases) {
    SendMessageA(w->hwnd, WM_COMMAND, c.row, 0);
    EXPECT_EQ(w->selectedRow(), c.row);
    EXPECT_EQ(w->shownPage, c.page) << c.row;
    EXPECT_EQ(w->pageList.pageId(), c.row);
    EXPECT_EQ(w->shownPage->rect.y, w->pageArea.y) << c.row;
    EXPECT_GE(w->keyboard.rect.y, w->pageArea.y + w->pageArea.height) << c.row;
  }
  SendMessageA(w->hwnd, WM_COMMAND, 201, 0);
  EXPECT_STREQ(w->keyPage.keyText().text(), "036 Kick");
  EXPECT_TRUE(w->keyboard.isMarked(36));
  EXPECT_FALSE(w->keyboard.isMarked(38));
  SendMessageA(w->hwnd, WM_COMMAND, 202, 0);
  EXPECT_STREQ(w->msbLsbPage.typeCaption().text(), "no effects");
  SendMessageA(w->hwnd, WM_COMMAND, 203, 0);
  EXPECT_STREQ(w->numberPage.typeCaption().text(), "no effects");
}

// ---- The extended-effects switch

TEST_F(midiWinChannelTest, SwitchingExtendedEffectsOffLeavesAnExtendedPage) {
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  const qoRect s = w->extendedSwitch.rect;
  click(w->hwnd, s.x + s.width / 2, s.y + s.height / 2);
  ASSERT_EQ(w->channel->extendFx, 1);
  EXPECT_EQ(rows(w), (std::vector<std::string>{"Main", "Extended", "Keys", "Kit"}));
  SendMessageA(w->hwnd, WM_COMMAND, 201, 0);
  ASSERT_STREQ(w->currentPage->name.text(), "Extended");

  // The longer list moved the switch.
  const qoRect t = w->extendedSwitch.rect;
  click(w->hwnd, t.x + t.width / 2, t.y + t.height / 2);
  EXPECT_EQ(w->channel->extendFx, 0);
  EXPECT_EQ(w->selectedRow(), 200);
  EXPECT_STREQ(w->currentPage->name.text(), "Main");
  EXPECT_EQ(rows(w), (std::vector<std::string>{"Main", "Keys", "Kit"}));
  EXPECT_TRUE(g_boxes.empty());
}

// While the instrument list shows this channel the switch says why it
// does not move; the list on another channel does not stop it.
TEST_F(midiWinChannelTest, SwitchIsRefusedWhileTheInstrumentListShowsTheChannel) {
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  windows.listOpen = true;
  module.listPort = 1;
  module.listChannel = 9;
  const qoRect s = w->extendedSwitch.rect;
  click(w->hwnd, s.x + s.width / 2, s.y + s.height / 2);
  EXPECT_EQ(w->channel->extendFx, 0);
  EXPECT_EQ(g_boxes, (std::vector<std::string>{"楽器選択中は変更できません。"}));
  EXPECT_EQ(rows(w), (std::vector<std::string>{"Main", "Keys", "Kit"}));

  module.listChannel = 8;
  click(w->hwnd, s.x + s.width / 2, s.y + s.height / 2);
  EXPECT_EQ(w->channel->extendFx, 1);
  EXPECT_EQ(g_boxes.size(), 1u);
}

// A press on a switch of the strip flips its value between the ends of
// its range and sends it; the channel is marked changed.
TEST_F(midiWinChannelTest, StripSwitchFlipsAndSends) {
  mdefSegment* part = module.definition.chSegments.get(0);
  mdefValueBinding* cell = valueCell(part, "vol", "", "0", "127", "", "");
  cell->controlType = 3;
  module.definition.chStrip.appendNew(qoStr("SW"), 40, cell);
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->stripControls.count(), 6);
  midiCtrlChannelValue* toggle = static_cast<midiCtrlChannelValue*>(w->stripControls.at(5));
  ASSERT_EQ(toggle->subType, midiCtrlChannelValue::kSwitch);
  EXPECT_EQ(toggle->rect.width, 32);
  w->channel->displayChanged = false;
  fake.forget();
  const qoRect r = toggle->rect;
  click(w->hwnd, r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(toggle->value(), 0);  // from 100, not the lowest, to the lowest
  click(w->hwnd, r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(toggle->value(), 127);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB9, 7, 0}, {0xB9, 7, 127}}));
  EXPECT_TRUE(w->channel->displayChanged);
}

// ---- Opening again, playing

TEST_F(midiWinChannelTest, SecondOpenBringsTheWindowForwardWithoutRebinding) {
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  HWND first = w->hwnd;
  SendMessageA(w->hwnd, WM_COMMAND, 202, 0);
  ASSERT_EQ(w->selectedRow(), 202);
  qoCtrl* button = w->channelButton;
  ASSERT_TRUE(module.openChannelWindow(1, 9));
  pumpAllMessages();
  EXPECT_EQ(windows.window(&module, 1, 9), w);
  EXPECT_EQ(w->hwnd, first);
  EXPECT_EQ(w->selectedRow(), 202);  // a rebinding selects row 200
  EXPECT_EQ(w->channelButton, button);

  // Closed, the next opening binds again.
  ASSERT_TRUE(module.closeChannelWindow(1, 9));
  EXPECT_EQ(w->hwnd, nullptr);
  ASSERT_TRUE(module.openChannelWindow(1, 9));
  EXPECT_EQ(windows.window(&module, 1, 9), w);
  EXPECT_EQ(w->selectedRow(), 200);
}

TEST_F(midiWinChannelTest, KeyboardClickPlaysTheChannel) {
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  const qoRect k = w->keyboard.rect;
  int x = -1;
  for (int px = w->keyboard.keysArea.x; px < w->keyboard.keysArea.x + w->keyboard.keysArea.width; ++px)
    if (w->keyboard.noteAt(px, 55) >= 0) {
      x = px;
      break;
    }
  ASSERT_GE(x, 0);
  const int note = w->keyboard.noteAt(x, 55);
  fake.forget();
  click(w->hwnd, k.x + x, k.y + 55);
  std::vector<Bytes> sent = fake.sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0][0], 0x99);
  EXPECT_EQ(sent[0][1], note);
  EXPECT_EQ(sent[1][0], 0x89);
}

// ---- Binding without a window

TEST(midiWinChannelText, PortLetterAndChannelFromOne) {
  struct Case {
    int port, channel;
    const char* text;
  } cases[] = {{0, 0, "A 01"}, {1, 9, "B 10"}, {2, 15, "C 16"}};
  for (const Case& c : cases) EXPECT_STREQ(midiWinChannel::channelText(c.port, c.channel).text(), c.text);
}

// A channel the module lacks is not bound; a column of no known kind is
// left empty but keeps its width; without pages the list is empty, no page
// shows and the height has no page part.
TEST(midiWinChannelBind, MissingChannelsEmptyColumnsAndNoPages) {
  Skin skin;
  FakePort fake;
  midiModule module;
  fillStrip(module.definition);
  module.definition.chStrip.insertNew(1, qoStr("GAP"), 50, nullptr);
  ASSERT_NE(module.addPort(), nullptr);
  midiWinChannel w;
  EXPECT_FALSE(w.bind(&module, 1, 0));
  EXPECT_FALSE(w.bind(&module, 0, 16));
  EXPECT_EQ(w.channel, nullptr);
  EXPECT_EQ(w.stripControls.count(), 0);

  ASSERT_TRUE(w.bind(&module, 0, 0));
  EXPECT_STREQ(w.title.text(), "MIDI CH A 01 - 新規 MIDI 音源");
  ASSERT_EQ(w.stripControls.count(), 5);
  EXPECT_EQ(w.stripLabels.count(), 5);
  // The program column starts after the button's 30 and the gap's 50.
  qoCtrl* select = w.findStripControl(midiWinChannel::kProgramSelect);
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->rect.x, 4 + 30 + 50 + 4);
  EXPECT_EQ(w.findStripControl(999), nullptr);

  EXPECT_EQ(w.pages.count(), 0);
  EXPECT_EQ(w.pageList.strip.items.count(), 0);
  EXPECT_FALSE(w.selectPage(200));
  EXPECT_EQ(w.shownPage, nullptr);
  EXPECT_EQ(w.pageHeight(800), 0);
  int width = 0, height = 0;
  ASSERT_TRUE(w.measure(&width, &height));
  EXPECT_EQ(width, 860);
  EXPECT_EQ(height, 4 + w.listHeight() + 4 * 4 + 60 + 60);
}

// A module without extended channel effects has no switch to press.
TEST_F(midiWinChannelTest, NoSwitchWithoutExtendedEffects) {
  module.definition.info.useChannelExtendFx = 0;
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  const qoRect s = w->extendedSwitch.rect;
  click(w->hwnd, s.x + s.width / 2, s.y + s.height / 2);
  EXPECT_EQ(w->channel->extendFx, 0);
  EXPECT_EQ(rows(w), (std::vector<std::string>{"Main", "Keys", "Kit"}));
}

// A press on the program selector's button asks the module for the
// instrument list of the window's channel, only while its extended
// effects are off; the channel button does nothing.
TEST_F(midiWinChannelTest, ProgramButtonAsksForTheInstrumentList) {
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  const qoRect r = w->programSelect->rect;
  click(w->hwnd, r.x + r.width - 6, r.y + r.height / 2);
  EXPECT_EQ(windows.listRequests, std::vector<int>{1 * 16 + 9});
  w->channel->extendFx = 1;
  EXPECT_FALSE(w->handleCommand(midiWinChannel::kProgramSelect, 1 * 16 + 9));
  EXPECT_EQ(windows.listRequests.size(), 1u);
  EXPECT_TRUE(IsWindow(w->hwnd));
  EXPECT_EQ(w->onStripControl(nullptr, w->channelButton, 0), 0);
}

// ---- Refresh and removal

// A value change through a strip control marks its channel; the refresh
// of marked channels refreshes that window once and clears the mark, and
// leaves an unmarked channel's window alone.
TEST_F(midiWinChannelTest, RefreshRedrawsOnlyMarkedChannelsOnce) {
  CountedWindow* drums = openDrums();
  ASSERT_TRUE(module.openChannelWindow(1, 8));
  CountedWindow* piano = windows.window(&module, 1, 8);
  ASSERT_NE(drums, nullptr);
  ASSERT_NE(piano, nullptr);
  module.channelAt(1, 9)->displayChanged = false;
  module.channelAt(1, 8)->displayChanged = false;

  midiCtrlChannelValue* pan = static_cast<midiCtrlChannelValue*>(drums->stripControls.at(2));
  pan->setValue(10);
  pan->apply();
  EXPECT_TRUE(module.channelAt(1, 9)->displayChanged);
  EXPECT_FALSE(module.channelAt(1, 8)->displayChanged);

  EXPECT_TRUE(module.refreshMarkedChannels());
  EXPECT_EQ(drums->refreshes, 1);
  EXPECT_EQ(piano->refreshes, 0);
  EXPECT_FALSE(module.channelAt(1, 9)->displayChanged);
  EXPECT_TRUE(module.refreshMarkedChannels());
  EXPECT_EQ(drums->refreshes, 1);

  // The channel's own operations mark it too.
  module.channelAt(1, 8)->setDefaultProgram(3);
  EXPECT_TRUE(module.refreshMarkedChannels());
  EXPECT_EQ(piano->refreshes, 1);
  EXPECT_EQ(drums->refreshes, 1);
}

// Removing the port closes and destroys its channel windows; the other
// port's window stays.
TEST_F(midiWinChannelTest, RemovingAPortClosesItsWindows) {
  CountedWindow* w = openDrums();
  ASSERT_NE(w, nullptr);
  HWND shown = w->hwnd;
  ASSERT_TRUE(module.openChannelWindow(0, 0));
  HWND other = windows.window(&module, 0, 0)->hwnd;

  EXPECT_TRUE(module.removePort(1));
  pumpAllMessages();
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_TRUE(IsWindow(other));
  EXPECT_EQ(windows.window(&module, 0, 0)->hwnd, other);
  EXPECT_TRUE(module.refreshMarkedChannels());
  EXPECT_TRUE(module.tick());

  // The module's clearing closes the rest.
  EXPECT_TRUE(module.clear());
  pumpAllMessages();
  EXPECT_FALSE(IsWindow(other));
}

}  // namespace midiWinChannelTest

// The module panel as a host window shows it through the module's panel
// operations, with the module windows installed, over a module of two
// ports on two fake devices, under Xvfb: the layout of the channel page
// and the keyboard, the keyboard following the module's selection,
// silence and clear, a click on a row and on the keyboard in the host
// window, the operations without installed windows, and a port removed
// while the panel shows its rows and a channel window is open.
#include "midiModulePanel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "guiWinTool.h"
#include "midiModuleChannel.h"
#include "midiStripTestDef.h"
#include "midiUiTestKit.h"
#include "midiUiWindows.h"
#include "midiPageInstSelect.h"
#include "midiWinChannel.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qocGuiSkin.h"

namespace midiModulePanelTest {

using namespace midiStripTestDef;

class TestWindows : public midiUiWindows {
public:
  TestWindows() { before = midiModuleWindows::install(this); }
  ~TestWindows() override {
    closeAll();
    midiModuleWindows::install(before);
  }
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

class Host : public muiMain {
public:
  explicit Host(qoWin* main) : main(main) { before = install(this); }
  ~Host() override { install(before); }
  qoWin* mainWindow() override { return main; }
  bool markModified() override { return true; }
  qoWin* main;
  muiMain* before = nullptr;
};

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

// Two open fake devices; port A plays on the first, port B on the second.
struct TwoDevices {
  midiFakeOut device{2};
  midiDevOut first{0, qoStr("Fake MIDI 1")};
  midiDevOut second{1, qoStr("Fake MIDI 2")};
  midiFakePorts ports;
  TwoDevices() {
    first.open();
    second.open();
    ports.ports = {&first, &second};
  }
  std::vector<std::pair<int, Bytes>> sent() const {
    std::vector<std::pair<int, Bytes>> out;
    for (const midiFakeMessage& m : device.messages)
      if (!m.isLong) out.push_back({m.device, m.bytes});
    return out;
  }
  // Note ons and offs only (the channel state sends controllers too).
  std::vector<std::pair<int, Bytes>> notes() const {
    std::vector<std::pair<int, Bytes>> out;
    for (const auto& m : sent())
      if (!m.second.empty() && ((m.second[0] & 0xF0) == 0x90 || (m.second[0] & 0xF0) == 0x80)) out.push_back(m);
    return out;
  }
};

// A window that shows the module panel as the module editor does: every
// step through the module; only drawing reaches the panel itself.
class PanelHost : public guiWinTool {
public:
  PanelHost(midiModule* module, midiUiWindows* windows) : module(module), windows(windows) {
    look = &colours;
  }
  bool preferredSize(int& w, int& h) override {
    module->panelSize(&w, &h);
    return true;
  }
  bool onCreated() override {
    built = module->buildPanel(this);
    module->layoutPanel();
    return true;
  }
  bool onLayout() override { return module->layoutPanel(); }
  bool drawContent(qoDraw& draw) override {
    midiModulePanel* panel = windows->panel(module);
    return panel && panel->draw(&draw, 0, 0);
  }
  int controlsPointerDown(qoCtrlEvent* event) override { return module->mouseEvent(event); }
  int offerToChildren(qoCtrlEvent* event) override { return module->mouseEvent(event); }
  int controlsPointerUp(qoCtrlEvent* event) override { return module->mouseEvent(event); }
  bool controlsKeyDown(unsigned char key) override { return module->keyDown(key); }
  bool controlsKeyUp(unsigned char key) override { return module->keyUp(key); }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    if (module->panelCommand((int)wParam, (int)lParam, qoStr(""))) return requestRedraw();
    return guiWinTool::onCommand(wParam, lParam);
  }
  qoColorSet colours;
  midiModule* module;
  midiUiWindows* windows;
  bool built = false;
};

void expectRect(const qoRect& r, int x, int y, int width, int height) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, width);
  EXPECT_EQ(r.height, height);
}

class midiModulePanelTest : public ::testing::Test {
protected:
  midiModulePanelTest() : host(&owner) {}

  void SetUp() override {
    fillStrip(module.definition);
    for (const char* name : {"Fake MIDI 1", "Fake MIDI 2"}) {
      midiModulePort* port = module.addPort();
      ASSERT_NE(port, nullptr);
      port->setPortName(qoStr(name));
    }
    ASSERT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    devices.device.messages.clear();
  }
  void TearDown() override {
    if (window && window->hwnd && IsWindow(window->hwnd)) DestroyWindow(window->hwnd);
    windows.closeAll();
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
  }

  // Attached with (3, 7), then shown in a host window of its own.
  midiModulePanel* showPanel() {
    EXPECT_TRUE(module.attachPanel(3, 7));
    window.reset(new PanelHost(&module, &windows));
    EXPECT_TRUE(window->open(owner));
    pumpAllMessages();
    return windows.panel(&module);
  }
  void click(int x, int y) {
    SendMessageA(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpAllMessages();
  }
  // A point inside the table's row, as the window sees it.
  bool rowPoint(midiModulePanel* panel, int row, int& x, int& y) {
    midiChannelTable& table = panel->channelPage.table;
    table.selectRow(row);
    table.showSelected();
    int rowY = 0, rowH = 0, top = 0, body = 0;
    if (table.rowGeometry(rowY, rowH, row) != 0) return false;
    table.bodyArea(top, body);
    x = table.rect.x + table.rect.width - 40;
    y = top + rowY + rowH / 2;
    return true;
  }

  Skin skin;
  TwoDevices devices;
  midiModule module;
  OwnerWin owner;
  Host host;
  TestWindows windows;
  std::unique_ptr<PanelHost> window;
};

// ---- Attaching and layout

// Attached into the host, the panel gets the values and the module; its
// channel page lists both ports' channels and fills the client area less
// the margins and the keyboard, which lies in the strip below.
TEST_F(midiModulePanelTest, AttachLaysOutTheChannelPageAndTheKeyboard) {
  midiModulePanel* panel = showPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(window->built);
  EXPECT_EQ(panel->module, &module);
  EXPECT_EQ(panel->firstValue, 3);
  EXPECT_EQ(panel->secondValue, 7);
  EXPECT_EQ(panel->channelPage.panelValue, 7);
  EXPECT_EQ(panel->channelPage.table.rowCount(), 32);
  EXPECT_EQ(panel->keyboardHeight, 60);
  // The definition's lists are bound to the module, not shown; the
  // information page is never attached.
  EXPECT_EQ(panel->group1Page.definition, &module.definition);
  EXPECT_EQ(panel->group2Page.definition, &module.definition);
  EXPECT_EQ(panel->tonePage.definition, &module.definition);
  EXPECT_EQ(panel->instrumentPage.module, &module);
  EXPECT_EQ(panel->infoPage.module, nullptr);

  RECT client;
  ASSERT_TRUE(GetClientRect(window->hwnd, &client));
  EXPECT_EQ(client.right, 900);
  EXPECT_EQ(client.bottom, 538);
  const int m = panel->margin;
  expectRect(panel->channelPage.rect, m, m, 900 - 2 * m, 538 - 2 * m - 60);
  expectRect(panel->keyboard.rect, m, 538 - m - 60, 900 - 2 * m, 60);
  int w = 0, h = 0;
  EXPECT_TRUE(panel->defaultSize(&w, &h));
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 538);
}

// Attaching applies the selection the module kept: its row is marked and
// the keyboard plays that channel.
TEST_F(midiModulePanelTest, AttachAppliesTheStoredSelection) {
  module.setSelection(1, 4);
  midiModulePanel* panel = showPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->channelPage.table.selected, 20);
  panel->keyboard.playNote(60, 100);
  EXPECT_EQ(devices.notes(), (std::vector<std::pair<int, Bytes>>{{1, Bytes{0x94, 60, 100}}}));
}

// ---- The keyboard and the module

// setSelection binds the panel's keyboard to the new channel; silence and
// clear leave it no sounding key.
TEST_F(midiModulePanelTest, TheKeyboardFollowsTheModule) {
  midiModulePanel* panel = showPanel();
  ASSERT_NE(panel, nullptr);
  midiCtrlKeyboard& keys = panel->keyboard;
  ASSERT_TRUE(module.setSelection(1, 2));
  EXPECT_EQ(panel->channelPage.table.selected, 18);
  keys.playNote(60, 100);
  keys.playNote(64, 90);
  EXPECT_EQ(devices.notes(),
            (std::vector<std::pair<int, Bytes>>{{1, Bytes{0x92, 60, 100}}, {1, Bytes{0x92, 64, 90}}}));
  EXPECT_EQ(keys.sounding.keyCount(60), 1);
  EXPECT_EQ(keys.sounding.keyCount(64), 1);

  ASSERT_TRUE(module.silence());
  EXPECT_EQ(keys.sounding.keyCount(60), 0);
  EXPECT_EQ(keys.sounding.keyCount(64), 0);

  keys.playNote(62, 80);
  EXPECT_EQ(keys.sounding.keyCount(62), 1);
  ASSERT_TRUE(module.clear());
  EXPECT_EQ(keys.sounding.keyCount(62), 0);
  // No ports left: no rows, and the keyboard sends nowhere.
  EXPECT_EQ(panel->channelPage.table.rowCount(), 0);
  devices.device.messages.clear();
  keys.playNote(60, 100);
  EXPECT_TRUE(devices.sent().empty());
  window->redraw();
  pumpAllMessages();
}

// The key parameter page's request reaches the panel's key list page
// through the module: it holds the program's keys under the program's
// name; emptying the module lets go of them.
TEST_F(midiModulePanelTest, KeyListRequestsReachTheKeyListPage) {
  midiModulePanel* panel = showPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->keyListPage.keys, nullptr);
  EXPECT_EQ(panel->keyListPage.panel, panel);
  EXPECT_EQ(panel->keyListPage.keyboard, &panel->keyboard);
  mdefProgram* kit = module.definition.findProgram(2, 16, 0, 0);
  ASSERT_NE(kit, nullptr);
  ASSERT_TRUE(module.showKeyList(kit->name, &kit->keys));
  EXPECT_EQ(panel->keyListPage.keys, &kit->keys);
  EXPECT_EQ(panel->keyListPage.list.rowCount(), 2);
  ASSERT_TRUE(module.clear());
  EXPECT_EQ(panel->keyListPage.keys, nullptr);
  EXPECT_EQ(panel->keyListPage.list.rowCount(), 0);
}

// A program deleted in the instrument chooser takes its keys with it: the
// key list page showing them lets go first; a page showing another
// program's keys keeps them.
TEST_F(midiModulePanelTest, ADeletedProgramsKeysLeaveTheKeyListPage) {
  midiModulePanel* panel = showPanel();
  ASSERT_NE(panel, nullptr);
  mdefProgram* kit = module.definition.findProgram(2, 16, 0, 0);
  ASSERT_NE(kit, nullptr);
  ASSERT_TRUE(module.showKeyList(kit->name, &kit->keys));
  mdefKeyList other;
  EXPECT_FALSE(module.keyListGoing(&other));
  EXPECT_EQ(panel->keyListPage.keys, &kit->keys);

  qoColorSet look;
  midiPageInstSelect chooser;
  chooser.setOwner(&look);
  chooser.setBounds(0, 0, 760, 400);
  ASSERT_TRUE(chooser.bind(&module, 0, 0));
  chooser.chooseMode(0);
  chooser.chooseGr1(0);
  int row = -1;
  for (int i = 0; i < chooser.programTable.rowCount(); ++i)
    if (chooser.programTable.entryAt(i) == kit) row = i;
  ASSERT_GE(row, 0);
  ASSERT_TRUE(chooser.deleteProgram(row));
  EXPECT_EQ(module.definition.findProgram(2, 16, 0, 0), nullptr);
  EXPECT_EQ(panel->keyListPage.keys, nullptr);
  EXPECT_EQ(panel->keyListPage.list.rowCount(), 0);
  window->redraw();
  pumpAllMessages();
}

// A click on row 17 in the host window reaches the page through the
// window's command and the module: port B, channel 2 becomes the
// selection; a click on the keyboard then plays on port B's device.
TEST_F(midiModulePanelTest, ClicksInTheHostChooseARowAndPlay) {
  midiModulePanel* panel = showPanel();
  ASSERT_NE(panel, nullptr);
  int x = 0, y = 0;
  ASSERT_TRUE(rowPoint(panel, 17, x, y));
  panel->channelPage.table.clearSelection();
  click(x, y);
  EXPECT_EQ(module.selectedPort, 1);
  EXPECT_EQ(module.selectedChannel, 1);
  EXPECT_EQ(panel->channelPage.table.selected, 17);

  devices.device.messages.clear();
  // The first point of the keys' lower quarter that is a key.
  const qoRect& area = panel->keyboard.rect;
  const qoRect& keys = panel->keyboard.keysArea;
  const int ky = keys.y + keys.height * 3 / 4;
  int kx = -1;
  for (int k = keys.x; k < keys.x + keys.width && kx < 0; k += 4)
    if (panel->keyboard.noteAt(k, ky) >= 0) kx = k;
  ASSERT_GE(kx, 0);
  click(area.x + kx, area.y + ky);
  const auto notes = devices.notes();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].first, 1);
  EXPECT_EQ(notes[0].second[0], 0x91);
  EXPECT_EQ(notes[1].second[0] & 0xF0, 0x80);
  EXPECT_EQ(notes[1].second[1], notes[0].second[1]);
}

// ---- Without installed windows

// Every panel operation answers false (or 0) and nothing is made; the
// selection is still stored.
TEST_F(midiModulePanelTest, WithoutInstalledWindowsEveryOperationAnswersFalse) {
  midiModuleWindows* installed = midiModuleWindows::install(nullptr);
  qoCtrlEvent press = midiTestPress(10, 10);
  EXPECT_FALSE(module.attachPanel(0, 0));
  EXPECT_FALSE(module.layoutPanel());
  EXPECT_FALSE(module.buildPanel(&owner));
  EXPECT_EQ(module.mouseEvent(&press), 0);
  EXPECT_FALSE(module.keyDown(VK_LEFT));
  EXPECT_FALSE(module.keyUp(VK_LEFT));
  EXPECT_FALSE(module.panelCommand(610, MAKELPARAM(8, 3), qoStr("")));
  EXPECT_FALSE(module.panelQuery(1, 2, 3));
  EXPECT_FALSE(module.panelNotify(1));
  EXPECT_TRUE(module.setSelection(1, 3));
  EXPECT_EQ(module.selectedPort, 1);
  EXPECT_EQ(module.selectedChannel, 3);
  midiModuleWindows::install(installed);
  EXPECT_EQ(windows.panel(&module), nullptr);
  // Installed but not attached yet: no panel to lay out or build.
  EXPECT_FALSE(module.layoutPanel());
  EXPECT_FALSE(module.buildPanel(&owner));
}

// ---- Ports removed

// Port B goes while the panel shows its rows with row 17 chosen and a
// channel window and the instrument list of port B are open: both close,
// the table is built from port A alone with no row marked, the keyboard
// sends nothing, the host draws without a fault and a click on row 3
// chooses port A's channel 4.
TEST_F(midiModulePanelTest, RemovingAPortRebuildsTheTableAndClosesItsWindows) {
  midiModulePanel* panel = showPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->channelPage.selectChannel(17));
  ASSERT_TRUE(module.openChannelWindow(1, 3));
  midiWinChannel* channelWindow = windows.channelWindow(&module, 1, 3);
  ASSERT_NE(channelWindow, nullptr);
  HWND channelHandle = channelWindow->hwnd;
  // Port B's instrument list too, where the installed windows show one.
  module.openInstrumentList(1, 5);
  window->redraw();
  pumpAllMessages();

  ASSERT_TRUE(module.removePort(1));
  pumpAllMessages();
  EXPECT_FALSE(module.isInstrumentListOpen());
  EXPECT_FALSE(IsWindow(channelHandle));
  EXPECT_EQ(windows.channelWindow(&module, 1, 3), nullptr);
  midiChannelTable& table = panel->channelPage.table;
  EXPECT_FALSE(table.isStale());
  ASSERT_EQ(table.rowCount(), 16);
  for (int row = 0; row < 16; ++row) EXPECT_EQ(table.channelAt(row), module.channelAt(0, row)) << row;
  EXPECT_EQ(table.selected, -1);
  devices.device.messages.clear();
  panel->keyboard.playNote(60, 100);
  EXPECT_TRUE(devices.sent().empty());
  // The channel's refresh and the periodic work of the panel reach rows
  // that exist.
  EXPECT_TRUE(module.refreshChannel(module.channelAt(0, 2)));
  EXPECT_TRUE(module.tick());
  window->redraw();
  pumpAllMessages();

  int x = 0, y = 0;
  ASSERT_TRUE(rowPoint(panel, 3, x, y));
  table.clearSelection();
  click(x, y);
  EXPECT_EQ(module.selectedPort, 0);
  EXPECT_EQ(module.selectedChannel, 3);
  EXPECT_EQ(table.selected, 3);
}

// The panel goes with its module.
TEST_F(midiModulePanelTest, ThePanelGoesWithItsModule) {
  std::unique_ptr<midiModule> owned(new midiModule());
  fillStrip(owned->definition);
  owned->addPort();
  ASSERT_TRUE(owned->attachPanel(0, 0));
  const midiModule* gone = owned.get();
  ASSERT_NE(windows.panel(gone), nullptr);
  owned.reset();
  EXPECT_EQ(windows.panel(gone), nullptr);
}

}  // namespace midiModulePanelTest

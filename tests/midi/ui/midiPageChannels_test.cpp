// The channel page over a module of two ports, each bound to a fake
// device of its own: the rows of both ports, the selection by row and by
// the table's command, the keyboard rebound to the chosen channel, the
// page without a module, and a press in a real tool window under Xvfb
// that reaches the page through the window's command.
#include "midiPageChannels.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "guiWinTool.h"
#include "midiCtrlKeyboard.h"
#include "midiModuleChannel.h"
#include "midiStripTestDef.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qocGuiSkin.h"

namespace midiPageChannelsTest {

using namespace midiStripTestDef;

// The shared skin, made for the test when there is none.
struct Skin {
  Skin() {
    if (!qocGuiSkin::instance()) {
      qocGuiSkin::createGlobal();
      made = true;
    }
  }
  ~Skin() {
    if (made) qocGuiSkin::destroyGlobal();
  }
  bool made = false;
};

// Two open fake devices; port A of the module plays on the first, port B
// on the second.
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
  // Short messages as (device, bytes).
  std::vector<std::pair<int, Bytes>> sent() const {
    std::vector<std::pair<int, Bytes>> out;
    for (const midiFakeMessage& m : device.messages)
      if (!m.isLong) out.push_back({m.device, m.bytes});
    return out;
  }
};

class midiPageChannelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    fillStrip(module.definition);
    const char* names[2] = {"Fake MIDI 1", "Fake MIDI 2"};
    for (const char* name : names) {
      midiModulePort* port = module.addPort();
      ASSERT_NE(port, nullptr);
      port->setPortName(qoStr(name));
    }
    page.setKeyboard(&keyboard);
    page.setRect(qoRect(0, 0, 900, 480));
    devices.device.messages.clear();
  }

  void expectSelection(int port, int channel, int row) {
    EXPECT_EQ(module.selectedPort, port);
    EXPECT_EQ(module.selectedChannel, channel);
    EXPECT_EQ(page.table.selected, row);
  }

  Skin skin;
  TwoDevices devices;
  midiModule module;
  midiCtrlKeyboard keyboard;
  midiPageChannels page;
};

// ---- Rows

// Sixteen rows per port, port by port: row r is the module's channel
// r mod 16 of port r / 16; the stored selection (0, 0) is row 0.
TEST_F(midiPageChannelsTest, AttachShowsEveryChannelOfBothPorts) {
  EXPECT_EQ(page.table.elementId, midiPageChannels::kTableId);
  ASSERT_TRUE(page.attach(7, &module));
  EXPECT_EQ(page.panelValue, 7);
  EXPECT_EQ(page.module, &module);
  EXPECT_EQ(page.definition, &module.definition);
  ASSERT_EQ(page.table.rowCount(), 32);
  for (int row = 0; row < 32; ++row) {
    EXPECT_EQ(page.table.channelAt(row), module.channelAt(row / 16, row % 16)) << row;
    EXPECT_EQ(page.table.channelAt(row)->channel, row % 16) << row;
  }
  expectSelection(0, 0, 0);
}

// A selection the module kept from before shows as its row at attach.
TEST_F(midiPageChannelsTest, AttachShowsTheModulesStoredSelection) {
  module.setSelection(1, 4);
  ASSERT_TRUE(page.attach(0, &module));
  expectSelection(1, 4, 20);
}

// ---- Selection

// Rows 0..31 are taken as (row / 16, row mod 16); 32 and -1 leave the
// selection where it was.
TEST_F(midiPageChannelsTest, RowsOutsideThePortsChangeNothing) {
  ASSERT_TRUE(page.attach(0, &module));
  struct Case {
    int row;
    bool taken;
    int port, channel;
  } cases[] = {
      {0, true, 0, 0},   {15, true, 0, 15}, {16, true, 1, 0},     {17, true, 1, 1},
      {31, true, 1, 15}, {32, false, 0, 5}, {-1, false, 0, 5}, {1000, false, 0, 5},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(page.selectChannel(5));
    EXPECT_EQ(page.selectChannel(c.row), c.taken) << c.row;
    expectSelection(c.port, c.channel, c.taken ? c.row : 5);
  }
}

// Row 17 is port B, channel 2: the keyboard loses its marks and plays on
// the second device's channel 1, where row 0 played on the first's 0.
TEST_F(midiPageChannelsTest, ChosenRowRebindsTheKeyboard) {
  ASSERT_TRUE(page.attach(0, &module));
  keyboard.playNote(60, 100);
  keyboard.releaseNote(60, 0);
  keyboard.markNote(64, true);
  ASSERT_TRUE(page.selectChannel(17));
  EXPECT_FALSE(keyboard.isMarked(64));
  keyboard.playNote(62, 90);
  const std::vector<std::pair<int, Bytes>> expected = {
      {0, Bytes{0x90, 60, 100}}, {0, Bytes{0x80, 60, 0}}, {1, Bytes{0x91, 62, 90}}};
  EXPECT_EQ(devices.sent(), expected);
}

// The table's row notice (610, the row in lParam's high word, code 8)
// selects the row and is taken whatever the row; other commands are
// left to others.
TEST_F(midiPageChannelsTest, TheTablesRowCommandSelects) {
  ASSERT_TRUE(page.attach(0, &module));
  struct Case {
    unsigned command;
    int row;
    bool taken;
    int port, channel, selectedRow;
  } cases[] = {
      {610, 17, true, 1, 1, 17},
      {610, 32, true, 1, 1, 17},
      {MAKEWPARAM(610, 3), 2, true, 0, 2, 2},
      {999, 5, false, 0, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page.onCommand(0, c.command, (int)MAKELPARAM(8, c.row)), c.taken) << c.command;
    expectSelection(c.port, c.channel, c.selectedRow);
  }
}

// ---- Without a module

TEST_F(midiPageChannelsTest, WithoutAModuleNothingChanges) {
  keyboard.markNote(64, true);
  EXPECT_FALSE(page.refresh());
  EXPECT_FALSE(page.selectChannel(3));
  EXPECT_TRUE(page.onCommand(0, 610, (int)MAKELPARAM(8, 3)));
  EXPECT_TRUE(keyboard.isMarked(64));
  EXPECT_EQ(page.table.selected, -1);
  EXPECT_EQ(module.selectedPort, 0);
  EXPECT_EQ(module.selectedChannel, 0);
  // Attached to none, the page stays without one.
  EXPECT_FALSE(page.attach(1, nullptr));
  EXPECT_EQ(page.table.rowCount(), 0);
  EXPECT_TRUE(keyboard.isMarked(64));
  qoBitmap surface(900, 480);
  page.draw(&surface, 0, 0);
}

// ---- Layout

// The table fills the page inset by the colour set's margin; a page
// smaller than its margins gives an empty table.
TEST_F(midiPageChannelsTest, TheTableFillsThePageInsideTheMargin) {
  ASSERT_NE(page.owner, nullptr);
  const int m = page.owner->layout.cellGap;
  page.setRect(qoRect(10, 20, 700, 400));
  EXPECT_EQ(page.table.rect.x, 10 + m);
  EXPECT_EQ(page.table.rect.y, 20 + m);
  EXPECT_EQ(page.table.rect.width, 700 - 2 * m);
  EXPECT_EQ(page.table.rect.height, 400 - 2 * m);
  page.setRect(qoRect(0, 0, 1, 1));
  EXPECT_EQ(page.table.rect.width, 0);
  EXPECT_EQ(page.table.rect.height, 0);
}

// ---- Ports removed

// Port B goes while row 17 is chosen: the next refresh builds the table
// again from port A alone, marks no row, and the keyboard (bound to the
// gone port) sends nothing; row 17 is refused from then on.
TEST_F(midiPageChannelsTest, RefreshAfterAPortWentShowsTheRemainingRows) {
  ASSERT_TRUE(page.attach(0, &module));
  ASSERT_TRUE(page.selectChannel(17));
  ASSERT_TRUE(module.removePort(1));
  qoBitmap surface(900, 480);
  page.draw(&surface, 0, 0);
  ASSERT_TRUE(page.refresh());
  EXPECT_EQ(page.table.rowCount(), 16);
  EXPECT_EQ(page.table.channelAt(15), module.channelAt(0, 15));
  EXPECT_EQ(page.table.selected, -1);
  page.draw(&surface, 0, 0);
  devices.device.messages.clear();
  keyboard.playNote(60, 100);
  EXPECT_TRUE(devices.sent().empty());
  EXPECT_FALSE(page.selectChannel(17));
  EXPECT_TRUE(page.selectChannel(3));
  expectSelection(0, 3, 3);
}

// ---- In a window

// A tool window that hosts the page as the module panel will: presses go
// to its controls and its commands reach them.
class PageTool : public guiWinTool {
public:
  explicit PageTool(midiPageChannels* page) : page(page) {
    look = &colours;
    controls.add(page);
  }
  bool preferredSize(int& w, int& h) override {
    w = 900;
    h = 538;
    return true;
  }
  bool onLayout() override {
    page->setRect(clientRect);
    return true;
  }
  int controlsPointerDown(qoCtrlEvent* event) override { return controls.onMouseDown(event); }
  qoColorSet colours;
  midiPageChannels* page;
};

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

// The open window, as the panel will host the page.
struct OpenTool {
  explicit OpenTool(midiPageChannels* page) : tool(page) {
    EXPECT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    EXPECT_TRUE(tool.open(owner));
    pumpAllMessages();
  }
  ~OpenTool() {
    if (tool.hwnd && IsWindow(tool.hwnd)) DestroyWindow(tool.hwnd);
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
  }
  void click(int x, int y) {
    SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpAllMessages();
  }
  OwnerWin owner;
  PageTool tool;
};

// The table's row notice, as it arrives at the window, reaches the page
// through the window's controls and selects port B, channel 2.
TEST_F(midiPageChannelsTest, TheRowNoticeAtTheWindowSelects) {
  ASSERT_TRUE(page.attach(0, &module));
  OpenTool open(&page);
  SendMessageA(open.tool.hwnd, WM_COMMAND, 610, MAKELPARAM(8, 17));
  pumpAllMessages();
  expectSelection(1, 1, 17);
  EXPECT_EQ(page.table.rect.width, 900 - 2 * page.owner->layout.cellGap);
}

// Scrolled by the wheel, a click on row 17 of the open window chooses port
// B, channel 2 through the table's notice to the window; a click in the
// page's margin chooses nothing.
TEST_F(midiPageChannelsTest, AClickInTheWindowChoosesTheRow) {
  ASSERT_TRUE(page.attach(0, &module));
  OpenTool open(&page);
  ASSERT_GT(page.table.rect.height, 0);

  page.scrollTo(10);
  int y = 0, h = 0;
  ASSERT_EQ(page.table.rowGeometry(y, h, 17), 0);
  int top = 0, bodyHeight = 0;
  page.table.bodyArea(top, bodyHeight);
  const int x = page.table.rect.x + page.table.rect.width - 40;
  open.click(x, top + y + h / 2);
  expectSelection(1, 1, 17);

  if (page.owner->layout.cellGap > 0) {
    open.click(0, 0);
    expectSelection(1, 1, 17);
  }
}

}  // namespace midiPageChannelsTest

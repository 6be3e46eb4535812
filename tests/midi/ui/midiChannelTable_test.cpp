// The channel table over a two-port module filled in memory: its rows and
// channel buttons, columns, presses in and outside the rows, scrolling the
// selection into view, the program and detail commands through the real
// module windows, a knob drag that redraws only its cell, and a port
// removed under the table.
#include "midiChannelTable.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../../base/ui/qoWinTestUtil.h"
#include "midiCtrlChannelValue.h"
#include "midiModuleChannel.h"
#include "midiStripTestDef.h"
#include "midiUiTestKit.h"
#include "midiUiWindows.h"
#include "qoBitmap.h"
#include "qoPoint.h"
#include "mdefValueBinding.h"
#include <cstdio>
#include <vector>
#include "qoCtrlType1.h"
#include "qoCtrlType3.h"
#include "qowSkinButton.h"

namespace midiChannelTableTest {

using namespace midiStripTestDef;

// The window that hosts the table: its commands go to the table.
class HostWin : public qoWin {
public:
  HostWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(400, 300);
  }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam) * 100 + HIWORD(wParam));
    if (table) table->onCommand(0, (unsigned)wParam, (int)lParam);
    return true;
  }
  midiChannelTable* table = nullptr;
  std::vector<int> commands;
};

class Main : public midiTestMarks {
public:
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
};

// Records the instrument list requests; the channel windows are real.
class Windows : public midiUiWindows {
public:
  Windows() { before = midiModuleWindows::install(this); }
  ~Windows() override {
    closeAll();
    midiModuleWindows::install(before);
  }
  bool openInstrumentList(midiModule*, int port, int channel) override {
    lists.push_back(port * 16 + channel);
    return true;
  }
  bool isInstrumentListOpen(const midiModule*) override { return false; }
  // The panel's share: its table lets go of the rows while they still live.
  bool portsChanging(midiModule* module) override {
    portsSeen.push_back(module->portCount());
    if (table) table->forgetRows();
    return true;
  }
  std::vector<int> lists;
  std::vector<int> portsSeen;
  midiChannelTable* table = nullptr;
  midiModuleWindows* before = nullptr;
};

class midiChannelTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    mdefDef& def = module.definition;
    fillStrip(def);
    // The pan cell turns as a knob.
    static_cast<mdefValueBinding*>(def.chStrip.get(2)->binding)->controlType = 1;
    for (int i = 0; i < 2; ++i) module.addPort()->setPortName(qoStr("Fake MIDI 1"));
    ASSERT_TRUE(host.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    main.main = &host;
    host.table = &table;
    table.setOwner(nullptr);
    table.setId(700);
    table.setBounds(0, 0, 400, 4 + 20 + 3 * 44 + 10);
    ASSERT_TRUE(table.build(&module));
    target.create(400, 300);
    table.draw(&target, 0, 0);
  }
  void TearDown() override {
    windows.closeAll();
    if (host.hwnd && IsWindow(host.hwnd)) DestroyWindow(host.hwnd);
    pumpAllMessages();
  }
  // The window point of a column's cell in a row.
  qoPoint cellPoint(int row, int column) {
    qoRect r;
    table.cellRect(r, row, column);
    return qoPoint(table.rect.x + r.x + r.width / 2, table.rect.y + 4 + 20 + r.y + r.height / 2);
  }
  qoCtrlEvent pressAt(int x, int y) { return midiTestPress(x, y, &host); }

  FakePort fake;
  midiModule module;
  HostWin host;
  Main main;
  Windows windows;
  midiChannelTable table;
  qoBitmap target;
};

TEST_F(midiChannelTableTest, TwoPortsGiveThirtyTwoRowsNamedByPortAndChannel) {
  ASSERT_EQ(table.rowCount(), 32);
  ASSERT_GE(table.buttonColumn, 0);
  qowSkinButton* button = static_cast<qowSkinButton*>(table.columnAt(table.buttonColumn));
  for (int row = 0; row < 32; ++row) {
    midiModuleChannel* channel = table.channelAt(row);
    ASSERT_EQ(channel, module.channelAt(row / 16, row % 16)) << row;
    table.bindControl(button, row, table.buttonColumn, channel);
    char expected[8];
    std::snprintf(expected, sizeof expected, "%c %02d", 'A' + row / 16, row % 16 + 1);
    EXPECT_EQ(std::string(button->caption.text()), expected) << row;
  }
  EXPECT_EQ(table.channelAt(32), nullptr);
  EXPECT_EQ(table.channelAt(-1), nullptr);
}

// Button, program and the three value cells; no detail column without the
// channel-page flag, one with it.
TEST_F(midiChannelTableTest, ColumnsFollowTheStripAndTheChannelPageFlag) {
  const int ids[] = {611, 612, 614, 614, 614};
  ASSERT_EQ(table.columns.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(table.columnAt(i)->elementId, ids[i]) << i;
  EXPECT_EQ(table.columnIndexOf(615), -1);
  EXPECT_EQ(table.detailWidth, 0);
  // The knob column is 80 wide, the faders 180.
  EXPECT_EQ(table.columnWidth[2], 80);
  EXPECT_EQ(table.columnWidth[3], 180);
  EXPECT_EQ(table.parameterIndex(2), 2);
  EXPECT_EQ(table.parameterIndex(4), 4);

  module.definition.info.useChannelPage = 1;
  ASSERT_TRUE(table.build(&module));
  ASSERT_EQ(table.columns.size(), 6u);
  EXPECT_EQ(table.columnIndexOf(615), 5);
  EXPECT_EQ(std::string(static_cast<qoCtrlType3*>(table.columnAt(5))->label.text()), "詳細");
  EXPECT_EQ(std::string(table.headers[5]->text().text()), "");
}

// Presses in the header, below the last row and on a row.
TEST_F(midiChannelTableTest, OnlyAPressOnARowSelectsIt) {
  module.removePort(1);  // 16 rows, 704 high: the body ends below them
  table.setBounds(0, 0, 400, 1000);
  table.draw(&target, 0, 0);
  ASSERT_EQ(table.rowCount(), 16);
  struct Case {
    int y, selected;
  } cases[] = {{2, -1}, {4 + 19, -1}, {4 + 20 + 16 * 44 + 5, -1}, {4 + 20 + 44 + 2, 1}};
  for (const Case& c : cases) {
    table.clearSelection();
    qoCtrlEvent e = pressAt(390 - 20, c.y);
    table.onMouseDown(&e);
    EXPECT_EQ(table.selected, c.selected) << c.y;
  }
}

TEST_F(midiChannelTableTest, ShowSelectedBringsAHalfHiddenRowIntoView) {
  int top = 0, body = 0;
  table.bodyArea(top, body);
  ASSERT_EQ(body, 3 * 44 + 10);
  struct Case {
    int position, row, expected;
  } cases[] = {
      {0, 3, 4 * 44 - body},  // half below the body: its bottom at the body's
      {100, 2, 88},           // half above: its top at the body's
      {0, 1, 0},              // visible: no scroll
  };
  for (const Case& c : cases) {
    table.scroll.setPosition(c.position);
    table.selectRow(c.row);
    table.showSelected();
    EXPECT_EQ(table.scroll.position, c.expected) << c.row;
    int y = 0, h = 0;
    EXPECT_EQ(table.rowGeometry(y, h, c.row), 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(y + h, body);
  }
}

// 612 asks for the instrument list unless the channel has extended effects;
// 615 opens the channel's own window through the module.
TEST_F(midiChannelTableTest, ProgramAndDetailCommandsReachTheModuleWindows) {
  module.channelAt(1, 2)->extendFx = 1;
  EXPECT_FALSE(table.onCommand(0, 612, 16 + 2));
  EXPECT_TRUE(windows.lists.empty());
  EXPECT_TRUE(table.onCommand(0, 612, 16 + 3));
  EXPECT_EQ(windows.lists, std::vector<int>{19});
  EXPECT_FALSE(table.onCommand(0, 612, 40));

  module.definition.info.useChannelPage = 1;
  ASSERT_TRUE(table.build(&module));
  table.setBounds(0, 0, 800, table.rect.height);  // the detail column lies right of 600
  table.draw(&target, 0, 0);
  qoPoint p = cellPoint(2, 5);
  qoCtrlEvent e = pressAt(p.x, p.y);
  EXPECT_EQ(table.onMouseDown(&e), 1);
  pumpAllMessages();
  EXPECT_EQ(host.commands.back(), 615 * 100);
  EXPECT_NE(windows.channelWindow(&module, 0, 2), nullptr);
  EXPECT_FALSE(table.onCommand(0, 615, 40));
}

// A knob drag changes the value, redraws its own cell only and marks the
// document modified when it ends.
TEST_F(midiChannelTableTest, KnobDragRedrawsOnlyItsCell) {
  midiModuleChannel* channel = module.channelAt(0, 1);
  qoPoint p = cellPoint(1, 2);
  qoCtrlEvent e = pressAt(p.x, p.y);
  ASSERT_EQ(table.onMouseDown(&e), 1);
  ASSERT_EQ(table.drags.count(), 1);
  table.draw(&target, 0, 0);
  // Fill the image with a mark colour where another cell lies; a full
  // redraw would paint it over.
  qoRect other;
  table.cellRect(other, 1, 3);
  RECT markRect = {other.x, other.y, other.x + 4, other.y + 4};
  table.rowImage.fillRect(markRect, RGB(1, 2, 3));
  const int before = static_cast<midiCtrlChannelValue*>(table.columnAt(2))->value();
  const int marksBefore = main.marks;
  e.kind = qoCtrlEvent::kMove;
  e.y -= 20;
  EXPECT_EQ(table.onMouseMove(&e), 1);
  EXPECT_FALSE(table.markForRedraw());
  table.draw(&target, 0, 0);
  EXPECT_EQ(table.rowImage.getPixel(other.x + 1, other.y + 1), RGB(1, 2, 3));
  midiCtrlChannelValue* knob = static_cast<midiCtrlChannelValue*>(table.columnAt(2));
  EXPECT_EQ(knob->channel, channel);
  EXPECT_GT(knob->value(), before);
  const int afterMove = main.marks;
  e.kind = qoCtrlEvent::kRelease;
  EXPECT_EQ(table.onMouseUp(&e), 1);
  EXPECT_EQ(table.drags.count(), 0);
  EXPECT_GT(main.marks, afterMove);
  EXPECT_GE(afterMove, marksBefore);
  EXPECT_TRUE(table.onCommand(0, MAKEWPARAM(614, 15), 0));
}

// Removing a port while the table shows its rows: the table never draws
// the gone channels, builds again by itself, and a drag on a gone row ends.
TEST_F(midiChannelTableTest, RemovingAPortRebuildsTheRows) {
  qoPoint p = cellPoint(2, 2);
  table.scroll.setPosition(16 * 44);
  table.draw(&target, 0, 0);
  table.selectRow(17);
  qoCtrlEvent e = pressAt(p.x, p.y);
  ASSERT_EQ(table.onMouseDown(&e), 1);  // a knob drag on row 18
  ASSERT_TRUE(module.removePort(1));
  EXPECT_TRUE(table.isStale());
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(table.channelAt(17), nullptr);
  e.kind = qoCtrlEvent::kMove;
  e.y -= 10;
  EXPECT_EQ(table.onMouseMove(&e), 0);
  EXPECT_EQ(table.drags.count(), 0);
  EXPECT_TRUE(table.draw(&target, 0, 0));
  EXPECT_FALSE(table.isStale());
  EXPECT_EQ(table.rowCount(), 16);
  EXPECT_EQ(table.selected, -1);
  EXPECT_LE(table.scroll.position + table.scroll.page, table.scroll.total);
  EXPECT_FALSE(table.redrawCell(17, 0));
}

// The module tells its windows before a port goes, and the table forgets
// its rows and drag then; adding a port only moves the generation.
TEST_F(midiChannelTableTest, TheModuleTellsBeforeItsPortsChange) {
  windows.table = &table;
  qoPoint p = cellPoint(1, 2);
  qoCtrlEvent e = pressAt(p.x, p.y);
  ASSERT_EQ(table.onMouseDown(&e), 1);
  ASSERT_EQ(table.drags.count(), 1);
  const uint32_t generation = module.portGeneration;
  ASSERT_TRUE(module.removePort(0));
  EXPECT_EQ(windows.portsSeen, std::vector<int>{2});
  EXPECT_EQ(table.drags.count(), 0);
  EXPECT_EQ(table.rows.size(), 0u);
  EXPECT_NE(module.portGeneration, generation);
  ASSERT_NE(module.addPort(), nullptr);
  EXPECT_EQ(windows.portsSeen.size(), 1u);
  table.draw(&target, 0, 0);
  EXPECT_EQ(table.rowCount(), 32);
  EXPECT_EQ(table.channelAt(16), module.channelAt(1, 0));
  module.deletePorts();
  EXPECT_EQ(windows.portsSeen, (std::vector<int>{2, 2}));
  EXPECT_EQ(table.rowCount(), 0);
}

}  // namespace midiChannelTableTest

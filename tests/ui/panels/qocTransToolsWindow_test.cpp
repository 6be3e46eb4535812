// The transposition panels in a real control frame window: mouse presses
// and releases on the window reach the edit manager.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "qoToolButton.h"
#include "qoWin.h"
#include "qoWinCtrFrame.h"
#include "qocEditMgr.h"
#include "qocKeyGrid.h"
#include "qocTransDisplayPanel.h"
#include "qocTransKeyPanel.h"
#include "qocTransOctavePanel.h"
#include "qocTransTools.h"

namespace transwindow {

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class RecordingMgr : public qocEditMgr {
public:
  bool transposeScore(int semitones, int fifths) override {
    calls.push_back(semitones * 100 + fifths);
    return true;
  }
  bool setWrittenPitchDisplay(int on) override {
    switches.push_back(on);
    return true;
  }
  std::vector<int> calls;  // semitones x 100 + fifths
  std::vector<int> switches;
};

// The tool area's builder: the panels of group 3.
class ToolArea : public qoFrameBuilder {
public:
  explicit ToolArea(qocTransTools* set) : tools(set) {}
  bool fillGroups(qoPtrList<qoFrameGroup*>& groups, int) override {
    return tools->collectGroup(groups, 3);
  }
  qocTransTools* tools;
};

class TransToolsWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    qocEditMgr::setInstance(&mgr);
    parent.style = WS_POPUP;
    parent.storedPosition.set(20, 20);
    parent.storedSize.set(400, 700);
    ASSERT_TRUE(parent.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    frame.moveResize(0, 0, 320, 680, false);
    frame.setBuilder(&area, 1);
    ASSERT_TRUE(frame.createChild(GetModuleHandleA(nullptr), parent.hwnd, 41));
    pump();
    frame.rebuild();
    pump();
  }
  void TearDown() override {
    if (frame.hwnd && IsWindow(frame.hwnd)) DestroyWindow(frame.hwnd);
    pump();
    if (parent.hwnd && IsWindow(parent.hwnd)) DestroyWindow(parent.hwnd);
    pump();
    qocEditMgr::setInstance(nullptr);
  }
  // A left click (press and release) at a content point of the frame.
  void click(int x, int y) {
    LPARAM at = MAKELPARAM((WORD)(short)x, (WORD)(short)y);
    SendMessageA(frame.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(frame.hwnd, WM_LBUTTONUP, 0, at);
    pump();
  }
  void clickItem(qoFrameItem* item, int dx = -1, int dy = -1) {
    ASSERT_NE(item, nullptr);
    click(item->pos.x + (dx < 0 ? item->size.width / 2 : dx),
          item->pos.y + (dy < 0 ? item->size.height / 2 : dy));
  }

  RecordingMgr mgr;
  qocTransTools tools;
  ToolArea area{&tools};
  qoWin parent;
  qoWinCtrFrame frame;
};

TEST_F(TransToolsWindowTest, FrameShowsTheFourPanelsInOrder) {
  ASSERT_EQ(frame.groups.count(), 4);
  EXPECT_EQ(frame.groups.get(0), tools.octave);
  EXPECT_EQ(frame.groups.get(2), tools.key);
  // Each panel below the one before it.
  for (int i = 1; i < 4; ++i)
    EXPECT_GT(frame.groups.get(i)->pos.y, frame.groups.get(i - 1)->pos.y) << i;
  EXPECT_NE(tools.octave->buttonById(0)->frame, nullptr);
  // After a second rebuild the panels still span their controls.
  EXPECT_GE(tools.key->size.width, 200);
  EXPECT_GE(tools.key->size.height, 120 + 4 + 20 + 4 + 20);
}

TEST_F(TransToolsWindowTest, OctaveButtonsMoveTheScore) {
  clickItem(tools.octave->buttonById(0));
  clickItem(tools.octave->buttonById(1));
  EXPECT_EQ(mgr.calls, (std::vector<int>{1200, -1200}));
}

// A click on the grid's D cell enables the buttons; "上に移調" moves C to D.
TEST_F(TransToolsWindowTest, KeyGridThenUpButtonTransposes) {
  qoToolButton* up = tools.key->buttonById(2);
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->disabled);
  clickItem(up);
  EXPECT_TRUE(mgr.calls.empty());  // disabled: the click is refused
  qocKeyCell* d = tools.key->grid->cellOfKey(2);
  clickItem(tools.key->grid, d->rect.x + 5, d->rect.y + 5);
  EXPECT_EQ(tools.key->selectedKey, 2);
  EXPECT_FALSE(up->disabled);
  clickItem(up);
  EXPECT_EQ(mgr.calls, (std::vector<int>{202}));
}

TEST_F(TransToolsWindowTest, DisplayButtonsSwitchWrittenPitch) {
  clickItem(tools.display->buttonById(1));
  clickItem(tools.display->buttonById(0));
  EXPECT_EQ(mgr.switches, (std::vector<int>{0, 1}));
}

}  // namespace transwindow

// The control frame as a real child window: layout of the groups and parts,
// scrolling, tabs, the side strip, mouse routing to groups and items, the
// drop-down list of a choice field and in-place editing.
#include "qoWinCtrFrame.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qoArea.h"
#include "qoFrameChoice.h"
#include "qoFrameGroup.h"
#include "qoFrameTestUtil.h"
#include "qoTextScan.h"
#include "qoWinTestUtil.h"

using frametest::DrawLog;
using frametest::format;
using frametest::pump;
using frametest::SkinScope;

namespace {

HINSTANCE instance() { return GetModuleHandleA(nullptr); }

// Records the pointer events it is given; answers `answer`. With
// `capturing` it takes the frame's mouse on a press and lets it go on a
// release, as the dragging item kinds do.
class ProbeItem : public qoFrameItem {
public:
  bool dispatchPointer(int code, int a, int b, int c, int d) override {
    events.push_back(format("%d %d %d %d %d", code, a, b, c, d));
    if (capturing && frame && code == 2) frame->captureMouseOnce();
    if (capturing && frame && code == 4) frame->releaseMouseOnce();
    return answer;
  }
  std::vector<std::string> events;
  bool answer = true;
  bool capturing = false;
};

// A text field: a click opens the frame's editor over it. With `freed` set
// it leaves its text there when it is deleted.
class TextItem : public qoFrameItem {
public:
  ~TextItem() override {
    if (freed) freed->push_back(text.text());
  }
  qoStr valueText() override { return text; }
  bool setValueText(qoStr t) override {
    text = t;
    return true;
  }
  bool onClick(int, int, int, int) override { return frame && frame->editItem(this); }
  qoStr text;
  std::vector<std::string>* freed = nullptr;
};

// A group whose children come from a function and that records what it is
// told and the pointer events that reach it.
class TestGroup : public qoFrameGroup {
public:
  explicit TestGroup(int key) { groupId = key; }
  bool buildChildren() override {
    if (build) build(*this);
    return true;
  }
  bool onChildChanged(int itemId, int code, int value) override {
    changes.push_back(format("%d %d %d", itemId, code, value));
    return true;
  }
  bool dispatchPointer(int code, int a, int b, int c, int d) override {
    events.push_back(format("%d %d %d %d %d", code, a, b, c, d));
    return false;
  }
  std::function<void(TestGroup&)> build;
  std::vector<std::string> changes;
  std::vector<std::string> events;
};

class TestBuilder : public qoFrameBuilder {
public:
  bool fillGroups(qoPtrList<qoFrameGroup*>& groups, int mode) override {
    ++calls;
    lastMode = mode;
    if (fill) fill(groups);
    return true;
  }
  std::function<void(qoPtrList<qoFrameGroup*>&)> fill;
  int calls = 0;
  int lastMode = 0;
};

// Records the commands that reach the frame.
class RecFrame : public qoWinCtrFrame {
public:
  bool onCommand(WPARAM w, LPARAM l) override {
    commands.push_back(format("%llu %lld", (unsigned long long)w, (long long)l));
    return qoWinCtrFrame::onCommand(w, l);
  }
  std::vector<std::string> commands;
};

const int kFrameId = 40;
const int kWidth = 200;
const int kHeight = 300;

// A frame of 200 x 300 in a top-level window, and groups made on demand.
class qoWinCtrFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    parent.reset(new qoWin());
    parent->style = WS_POPUP;
    parent->storedPosition.set(60, 80);
    parent->storedSize.set(400, 400);
    ASSERT_TRUE(parent->createTopLevel(instance(), SW_SHOWNOACTIVATE));
    frame.reset(new RecFrame());
    frame->moveResize(0, 0, kWidth, kHeight, false);
    pump();
  }
  void TearDown() override {
    if (frame->hwnd && IsWindow(frame->hwnd)) DestroyWindow(frame->hwnd);
    pump();
    frame.reset();
    if (parent->hwnd && IsWindow(parent->hwnd)) DestroyWindow(parent->hwnd);
    pump();
    parent.reset();
  }
  bool create() {
    bool made = frame->createChild(instance(), parent->hwnd, kFrameId);
    pump();
    return made;
  }
  // A group in mode 1 whose one child (an owned ProbeItem, id = key * 10 + 1)
  // is 150 wide and childHeight high: its extent is 162 x childHeight + 36.
  TestGroup* makeGroup(int key, int childHeight) {
    groups.emplace_back(new TestGroup(key));
    TestGroup* g = groups.back().get();
    g->build = [key, childHeight](TestGroup& self) {
      ProbeItem* item = new ProbeItem();
      item->groupOwned = true;
      self.addChildSized(key * 10 + 1, 150, childHeight, item);
    };
    return g;
  }
  void useGroups(std::vector<TestGroup*> list) {
    builder.fill = [list](qoPtrList<qoFrameGroup*>& out) {
      for (TestGroup* g : list) out.append(g);
    };
  }
  ProbeItem* probe(TestGroup* g) { return static_cast<ProbeItem*>(g->children.get(0)); }
  qoArea* part(int id) { return frame->parts.chipByIndex(id); }
  std::string rect(int id) {
    qoArea* a = part(id);
    return format("%d %d %d %d %d", a->position.x, a->position.y, a->size.width, a->size.height,
                  a->enabled);
  }
  LRESULT mouse(HWND window, UINT msg, int x, int y, WPARAM keys = 0) {
    return SendMessageA(window, msg, keys, MAKELPARAM((WORD)(short)x, (WORD)(short)y));
  }
  void press(int x, int y) {
    mouse(frame->hwnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    pump();
  }

  SkinScope skin;
  std::unique_ptr<qoWin> parent;
  std::unique_ptr<RecFrame> frame;
  std::vector<std::unique_ptr<TestGroup>> groups;
  TestBuilder builder;
};

TEST(qoWinCtrFrame, Defaults) {
  qoWinCtrFrame frame;
  EXPECT_STREQ("qoWinCtrFrame", frame.className.text());
  EXPECT_EQ(0x52000000u, frame.style);
  EXPECT_EQ(0u, frame.exStyle);
  EXPECT_EQ(32, frame.storedSize.width);
  EXPECT_EQ(200, frame.storedSize.height);
  EXPECT_EQ(nullptr, frame.builder);
  EXPECT_EQ(1, frame.builderMode);
  EXPECT_FALSE(frame.tabsShown);
  EXPECT_FALSE(frame.sideShown);
  EXPECT_EQ(16, frame.scrollWidth);
  EXPECT_EQ(1, frame.groupGap);
  EXPECT_EQ(0, frame.headerHeight);
  EXPECT_EQ(0, frame.selectedTab);
  EXPECT_FALSE(frame.captured);
  EXPECT_EQ(nullptr, frame.hitGroup);
  EXPECT_EQ(nullptr, frame.editedItem);
  EXPECT_EQ(0, frame.parts.chips.count());
  EXPECT_EQ(-1, frame.selectedTabId());
}

TEST(qoWinCtrFrame, SelectTabByIdentifier) {
  qoWinCtrFrame frame;
  frame.tabIds.append(3);
  frame.tabIds.append(7);
  frame.tabIds.append(5);
  EXPECT_EQ(7, frame.selectTab(7));
  EXPECT_EQ(1, frame.selectedTab);
  EXPECT_EQ(5, frame.selectTab(5));
  // An identifier that is not there selects the first tab.
  EXPECT_EQ(3, frame.selectTab(9));
  EXPECT_EQ(0, frame.selectedTab);
  frame.selectedTab = 3;
  EXPECT_EQ(-1, frame.selectedTabId());
}

TEST(qoWinCtrFrame, TabStripSettings) {
  SkinScope skin;
  const char* stage = getenv("QO_STAGE_DIR");
  std::string pictures = stage ? std::string(stage) + "\\system\\image\\ctr-icon.bmp" : "";
  qoWinCtrFrame frame;
  frame.tabsShown = true;
  EXPECT_TRUE(frame.setTabStrip(24, 120, pictures.c_str()));
  EXPECT_EQ(26, frame.headerHeight);
  EXPECT_EQ(24, frame.tabSize.width);
  EXPECT_EQ(24, frame.tabSize.height);
  EXPECT_EQ(120, frame.minContentWidth);
  if (stage) {
    EXPECT_GT(frame.tabPictures.width(), 0);
  }

  qoWinCtrFrame plain;
  EXPECT_TRUE(plain.setTabStrip(24, 0, "Z:\\no\\such\\tabs.bmp"));
  EXPECT_EQ(0, plain.headerHeight);
  EXPECT_EQ(24, plain.tabSize.width);
}

TEST(qoWinCtrFrame, SideStripSettings) {
  qoWinCtrFrame frame;
  frame.sideShown = true;
  EXPECT_TRUE(frame.setSideStrip(20, true, 2));
  EXPECT_EQ(22, frame.sideCell.width);
  EXPECT_EQ(22, frame.sideCell.height);
  EXPECT_EQ(26, frame.sideWidth);
  EXPECT_TRUE(frame.sideFramed);
  frame.setSideStrip(20, false, 3);
  EXPECT_EQ(20, frame.sideCell.width);
  EXPECT_EQ(26, frame.sideWidth);

  qoWinCtrFrame hidden;
  hidden.setSideStrip(20, false, 3);
  EXPECT_EQ(0, hidden.sideWidth);
}

TEST(qoWinCtrFrame, LayoutBeforeTheFirstRebuildOnlyLimitsTheTab) {
  qoWinCtrFrame frame;
  frame.tabIds.append(1);
  frame.tabIds.append(2);
  frame.selectedTab = 5;
  EXPECT_EQ(0, frame.layoutContent(100));
  EXPECT_EQ(1, frame.selectedTab);
  frame.selectedTab = -3;
  frame.layoutContent(100);
  EXPECT_EQ(0, frame.selectedTab);
  frame.tabIds.clear();
  frame.selectedTab = 2;
  frame.layoutContent(100);
  EXPECT_EQ(0, frame.selectedTab);
  EXPECT_EQ(0, frame.contentHeight);
}

TEST_F(qoWinCtrFrameTest, GroupsTallerThanTheWindowScroll) {
  ASSERT_TRUE(create());
  EXPECT_EQ(kHeight, frame->clientSize.height);
  std::vector<TestGroup*> list;
  for (int i = 0; i < 5; ++i) list.push_back(makeGroup(i + 1, 63));  // 99 high each
  useGroups(list);
  EXPECT_TRUE(frame->setBuilder(&builder, 3));
  EXPECT_EQ(1, builder.calls);
  EXPECT_EQ(3, builder.lastMode);
  ASSERT_EQ(5, frame->groups.count());

  // 5 x (99 + 1) = 500 in a 300-pixel window.
  EXPECT_EQ(500, frame->contentHeight);
  EXPECT_EQ(500, frame->scroll.total);
  EXPECT_EQ(300, frame->scroll.page);
  EXPECT_EQ(0, frame->scroll.position);
  EXPECT_EQ(162 + 16, frame->contentWidth);
  EXPECT_EQ("0 0 0 0 0", rect(0));
  EXPECT_EQ("0 0 162 300 1", rect(1));
  EXPECT_EQ("162 0 16 300 1", rect(2));
  EXPECT_EQ("0 0 0 0 0", rect(3));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(i * 100, list[i]->requestedPos.y) << i;
    EXPECT_EQ(99, list[i]->requestedSize.height) << i;
    EXPECT_EQ(frame.get(), (qoWinCtrFrame*)list[i]->frame);
    EXPECT_EQ(frame.get(), (qoWinCtrFrame*)probe(list[i])->frame);
  }

  // A smaller window keeps the total; the page follows the client height.
  frame->moveResize(0, 0, kWidth, 250, true);
  pump();
  EXPECT_EQ(250, frame->scroll.page);
  EXPECT_EQ(500, frame->scroll.total);
}

TEST_F(qoWinCtrFrameTest, WithTabsShownNothingScrolls) {
  ASSERT_TRUE(create());
  frame->tabsShown = true;
  frame->tabIds.append(0);
  frame->setTabStrip(24, 0, "");
  std::vector<TestGroup*> list;
  for (int i = 0; i < 5; ++i) list.push_back(makeGroup(i + 1, 63));
  useGroups(list);
  frame->setBuilder(&builder, 1);
  EXPECT_EQ(500, frame->contentHeight);
  EXPECT_EQ(0, frame->scroll.total);
  EXPECT_EQ(0, frame->scroll.page);
  EXPECT_EQ(0, part(2)->enabled);
  EXPECT_EQ(162, frame->contentWidth);
  EXPECT_EQ("0 0 162 26 1", rect(0));
  EXPECT_EQ("0 26 162 300 1", rect(1));
  EXPECT_EQ(26, list[0]->requestedPos.y);
}

TEST_F(qoWinCtrFrameTest, ThumbDragScrollsAndPressesHitTheScrolledContent) {
  ASSERT_TRUE(create());
  std::vector<TestGroup*> list;
  for (int i = 0; i < 5; ++i) list.push_back(makeGroup(i + 1, 63));
  useGroups(list);
  frame->setBuilder(&builder, 1);

  press(170, 10);
  EXPECT_TRUE(frame->scroll.dragging);
  EXPECT_TRUE(frame->captured);
  mouse(frame->hwnd, WM_MOUSEMOVE, 170, 70, MK_LBUTTON);
  // 60 pixels of a 300-pixel bar over a total of 500.
  EXPECT_EQ(100, frame->scroll.position);
  mouse(frame->hwnd, WM_LBUTTONUP, 170, 70);
  EXPECT_FALSE(frame->scroll.dragging);
  EXPECT_FALSE(frame->captured);
  EXPECT_EQ(100, frame->scroll.position);

  // Window y 40 is content y 140: group 2's child at (6, 130).
  press(20, 40);
  EXPECT_EQ(list[1], frame->hitGroup);
  ProbeItem* item = probe(list[1]);
  EXPECT_EQ(item, frame->hitItem);
  std::vector<std::string> expected = {"2 14 10 1 0"};
  EXPECT_EQ(expected, item->events);
  EXPECT_TRUE(list[1]->events.empty());  // the item took it

  int x, y, w, h;
  EXPECT_TRUE(frame->itemRect(item, x, y, w, h));
  EXPECT_EQ(6, x);
  EXPECT_EQ(30, y);
  EXPECT_EQ(150, w);
  EXPECT_EQ(63, h);
}

TEST_F(qoWinCtrFrameTest, DragEventsReachTheItemInContentCoordinates) {
  ASSERT_TRUE(create());
  std::vector<TestGroup*> list;
  for (int i = 0; i < 5; ++i) list.push_back(makeGroup(i + 1, 63));
  useGroups(list);
  frame->setBuilder(&builder, 1);
  frame->scroll.position = 100;
  // Moves and releases without the capture are refused.
  EXPECT_FALSE(frame->onMouseMove(20, 40, 0));
  EXPECT_FALSE(frame->onButtonUp(20, 40, 1, 0));

  press(20, 40);
  ProbeItem* item = probe(list[1]);
  item->capturing = true;
  item->events.clear();
  press(20, 40);
  EXPECT_TRUE(frame->captured);
  // A second press during the drag is refused and keeps the targets.
  EXPECT_FALSE(frame->onButtonDown(100, 250, 2, 0));
  EXPECT_EQ(item, frame->hitItem);
  mouse(frame->hwnd, WM_MOUSEMOVE, 25, 45, MK_LBUTTON | MK_SHIFT);
  mouse(frame->hwnd, WM_LBUTTONUP, 25, 45);
  // The same window point gives the same item point whatever the event.
  std::vector<std::string> expected = {"2 14 10 1 0", "3 19 15 0 33554432", "4 19 15 1 0"};
  EXPECT_EQ(expected, item->events);
  EXPECT_FALSE(frame->captured);
  EXPECT_EQ(nullptr, frame->hitGroup);
  EXPECT_EQ(nullptr, frame->hitItem);
}

TEST_F(qoWinCtrFrameTest, PointsOutsideItemsOrRefusedGoToTheGroup) {
  ASSERT_TRUE(create());
  TestGroup* g = makeGroup(1, 63);
  useGroups({g});
  frame->setBuilder(&builder, 1);
  // Group inner area starts at (2, 26); its child at (6, 30).
  press(10, 28);  // inside the group, above its child
  EXPECT_EQ(g, frame->hitGroup);
  EXPECT_EQ(nullptr, frame->hitItem);
  std::vector<std::string> expected = {"2 8 2 1 0"};
  EXPECT_EQ(expected, g->events);

  probe(g)->answer = false;
  press(10, 35);
  EXPECT_EQ(probe(g), frame->hitItem);
  EXPECT_EQ("2 4 5 1 0", probe(g)->events.back());
  EXPECT_EQ("2 8 9 1 0", g->events.back());

  // Below every group: no group, nothing routed.
  size_t before = g->events.size();
  press(10, 250);
  EXPECT_EQ(nullptr, frame->hitGroup);
  EXPECT_EQ(before, g->events.size());
  EXPECT_FALSE(frame->mouseToGroup(2, 0, 0, 1, 0));
}

TEST_F(qoWinCtrFrameTest, DoubleClickGoesToTheItemAsCodeOne) {
  ASSERT_TRUE(create());
  TestGroup* g = makeGroup(1, 63);
  useGroups({g});
  frame->setBuilder(&builder, 1);
  mouse(frame->hwnd, WM_LBUTTONDBLCLK, 10, 35, MK_LBUTTON);
  EXPECT_EQ("1 4 5 1 0", probe(g)->events.back());
}

TEST_F(qoWinCtrFrameTest, TabsSwitchTheGroups) {
  ASSERT_TRUE(create());
  frame->tabsShown = true;
  frame->tabIds.append(4);
  frame->tabIds.append(9);
  frame->tabIds.append(2);
  const char* stage = getenv("QO_STAGE_DIR");
  std::string pictures = stage ? std::string(stage) + "\\system\\image\\ctr-icon.bmp" : "";
  frame->setTabStrip(24, 100, pictures.c_str());
  TestGroup* a = makeGroup(1, 20);
  TestGroup* b = makeGroup(2, 20);
  TestGroup* c = makeGroup(3, 40);
  // Tab 9 shows group c, the others a and b.
  qoWinCtrFrame* f = frame.get();
  builder.fill = [=](qoPtrList<qoFrameGroup*>& out) {
    if (f->selectedTabId() == 9) {
      out.append(c);
    } else {
      out.append(a);
      out.append(b);
    }
  };
  frame->setBuilder(&builder, 1);
  ASSERT_EQ(2, frame->groups.count());
  EXPECT_EQ("0 0 162 26 1", rect(0));
  EXPECT_EQ(26, a->requestedPos.y);

  press(24 + 5, 10);  // the second tab
  EXPECT_EQ(1, frame->selectedTab);
  EXPECT_EQ(9, frame->selectedTabId());
  EXPECT_EQ(2, builder.calls);
  ASSERT_EQ(1, frame->groups.count());
  EXPECT_EQ(c, frame->groups.get(0));
  EXPECT_EQ(26, c->requestedPos.y);
  EXPECT_EQ(77, frame->contentHeight);  // 40 + 36 + 1

  // Right of the last tab, and left of the strip: nothing changes.
  press(3 * 24 + 2, 10);
  EXPECT_EQ(1, frame->selectedTab);
  EXPECT_EQ(2, builder.calls);
  EXPECT_EQ(-1, frame->tabAt(-1, 5));
  EXPECT_EQ(2, frame->tabAt(71, 5));
  EXPECT_EQ(-1, frame->tabAt(72, 5));

  press(5, 10);
  EXPECT_EQ(4, frame->selectedTabId());
  EXPECT_EQ(2, frame->groups.count());
}

TEST_F(qoWinCtrFrameTest, TabsAreDrawnWithTheSelectedOneFramed) {
  frame->tabIds.append(4);
  frame->tabIds.append(9);
  frame->selectedTab = 1;
  DrawLog d(100, 40);
  EXPECT_TRUE(frame->drawTab(d, 0, 0, 24, 24, 0));
  EXPECT_TRUE(frame->drawTab(d, 24, 0, 24, 24, 1));
  std::vector<std::string> expected = {
      "blit 0 0 96 0 24 24 105 100 0x787878",
      "roundPanelSmall 25 1 22 22 0xFFFFFF 0",
      "blit 24 0 216 0 24 24 105 100 0x000000",
      "roundFrame3dSmall 25 1 22 22 0x646464 0",
  };
  EXPECT_EQ(expected, d.log);
}

TEST_F(qoWinCtrFrameTest, SideStripCollapsesAndExpandsGroups) {
  ASSERT_TRUE(create());
  frame->sideShown = true;
  frame->setSideStrip(20, true, 2);
  TestGroup* a = makeGroup(11, 63);
  TestGroup* b = makeGroup(12, 63);
  TestGroup* hidden = makeGroup(13, 63);
  hidden->suppressed = true;
  qoWinCtrFrame* f = frame.get();
  builder.fill = [=](qoPtrList<qoFrameGroup*>& out) {
    out.append(a);
    out.append(b);
    out.append(hidden);
    f->addSideGroup(a);
  };
  frame->setBuilder(&builder, 1);
  EXPECT_EQ(200, frame->contentHeight);  // the suppressed group does not count
  EXPECT_EQ("162 0 26 300 1", rect(3));
  EXPECT_EQ(162 + 26, frame->contentWidth);
  EXPECT_EQ(164, a->iconRect.x);
  EXPECT_EQ(2, a->iconRect.y);
  EXPECT_EQ(22, a->iconRect.width);
  EXPECT_EQ(26, b->iconRect.y);
  EXPECT_EQ(0, hidden->iconRect.width);  // no cell
  EXPECT_EQ(b, frame->groupAt(170, 30));
  EXPECT_EQ(nullptr, frame->groupAt(170, 50));

  frame->commands.clear();
  press(170, 30);
  EXPECT_FALSE(b->expanded);
  EXPECT_EQ(100, frame->contentHeight);
  // Code 4 with the group's key tells the owner the height changed.
  std::vector<std::string> expected = {format("%d 12", kFrameId + 4 * 65536)};
  EXPECT_EQ(expected, frame->commands);

  // A collapsed group keeps its side cell; a double click expands it.
  EXPECT_EQ(b, frame->groupAt(170, 30));
  mouse(frame->hwnd, WM_LBUTTONDBLCLK, 170, 30, MK_LBUTTON);
  pump();
  EXPECT_TRUE(b->expanded);
  EXPECT_EQ(200, frame->contentHeight);
  ASSERT_EQ(2u, frame->commands.size());
  EXPECT_EQ(format("%d 12", kFrameId + 4 * 65536), frame->commands[1]);
}

TEST_F(qoWinCtrFrameTest, ToggleThatKeepsTheHeightOnlyRedraws) {
  ASSERT_TRUE(create());
  frame->groupGap = 0;
  groups.emplace_back(new TestGroup(5));
  TestGroup* empty = groups.back().get();
  empty->setLayoutMode(0);  // no children, no margins: nothing high
  TestGroup* other = makeGroup(6, 20);
  useGroups({empty, other});
  frame->setBuilder(&builder, 1);
  int height = frame->contentHeight;
  frame->commands.clear();
  EXPECT_TRUE(frame->toggleGroup(empty));
  pump();
  EXPECT_FALSE(empty->expanded);
  EXPECT_EQ(height, frame->contentHeight);
  EXPECT_TRUE(frame->commands.empty());
  EXPECT_TRUE(frame->toggleGroup(nullptr));
}

// A group kind that measures and places itself its own way: 10 pixels
// taller than its children ask, and it records what the frame asked.
class OwnLayoutGroup : public TestGroup {
public:
  explicit OwnLayoutGroup(int key) : TestGroup(key) {}
  bool layout() override {
    asked.push_back("layout");
    TestGroup::layout();
    extentHeight += 10;
    return true;
  }
  bool setBounds(int x, int y, int w, int h) override {
    asked.push_back(format("setBounds %d %d %d %d", x, y, w, h));
    return TestGroup::setBounds(x, y, w, h);
  }
  std::vector<std::string> asked;
};

TEST_F(qoWinCtrFrameTest, AGroupKindsOwnLayoutAndBoundsAreAsked) {
  ASSERT_TRUE(create());
  OwnLayoutGroup* own = new OwnLayoutGroup(1);
  groups.emplace_back(own);
  own->build = [](TestGroup& self) {
    ProbeItem* item = new ProbeItem();
    item->groupOwned = true;
    self.addChildSized(11, 150, 63, item);
  };
  TestGroup* next = makeGroup(2, 63);
  useGroups({own, next});
  frame->setBuilder(&builder, 1);
  // 99 + 10 high, then a gap of 1.
  std::vector<std::string> asked = {"layout", "setBounds 0 0 162 109"};
  EXPECT_EQ(asked, own->asked);
  EXPECT_EQ(109, own->requestedSize.height);
  EXPECT_EQ(110, next->requestedPos.y);
  EXPECT_EQ(110 + 100, frame->contentHeight);
}

TEST_F(qoWinCtrFrameTest, RebuildDuringADragKeepsTheCapture) {
  ASSERT_TRUE(create());
  TestGroup* g = makeGroup(1, 63);
  useGroups({g});
  frame->setBuilder(&builder, 1);
  probe(g)->capturing = true;
  press(20, 35);
  ASSERT_TRUE(frame->captured);
  EXPECT_TRUE(frame->rebuild());  // no edit open: nothing to end
  EXPECT_TRUE(frame->captured);
  EXPECT_EQ(GetCapture(), frame->hwnd);
  frame->releaseMouseOnce();
}

TEST_F(qoWinCtrFrameTest, GroupsByKeyAndLayoutModes) {
  TestGroup* a = makeGroup(11, 20);
  TestGroup* b = makeGroup(12, 20);
  useGroups({a, b});
  frame->setBuilder(&builder, 1);
  EXPECT_EQ(b, frame->groupById(12));
  EXPECT_EQ(nullptr, frame->groupById(99));
  EXPECT_TRUE(frame->setLayoutModeAll(2));
  EXPECT_EQ(0, a->titleHeight);
  EXPECT_EQ(0, b->margin);
  EXPECT_TRUE(frame->clearGroups());
  EXPECT_EQ(0, frame->groups.count());
  EXPECT_EQ(0, frame->sideGroups.count());
}

TEST_F(qoWinCtrFrameTest, PostedCommandsRebuildAndNotify) {
  ASSERT_TRUE(create());
  TestGroup* a = makeGroup(11, 20);
  useGroups({a});
  frame->setBuilder(&builder, 1);
  frame->commands.clear();
  EXPECT_TRUE(frame->postRebuild());
  EXPECT_EQ(1, builder.calls);  // deferred
  pump();
  EXPECT_EQ(2, builder.calls);
  EXPECT_TRUE(frame->notifyGroup(a));
  EXPECT_TRUE(frame->notifyGroup(nullptr));
  pump();
  std::vector<std::string> expected = {format("%d 0", kFrameId + 5 * 65536),
                                       format("%d 11", kFrameId + 65536)};
  EXPECT_EQ(expected, frame->commands);
}

TEST_F(qoWinCtrFrameTest, ChoosingARowOfTheDropListSetsTheChoice) {
  ASSERT_TRUE(create());
  groups.emplace_back(new TestGroup(7));
  TestGroup* g = groups.back().get();
  qoFrameChoice* choice = nullptr;
  g->build = [&choice](TestGroup& self) {
    choice = new qoFrameChoice();
    choice->groupOwned = true;
    choice->addChoice("a", "Alpha");
    choice->addChoice("b", "Beta");
    choice->addChoice("c", "Gamma");
    choice->addChoice("d", "Delta");
    choice->setSelectedIndex(1);
    self.addChildSized(21, 120, 22, choice);
  };
  useGroups({g});
  frame->setBuilder(&builder, 1);
  ASSERT_NE(nullptr, choice);

  press(20, 35);  // the choice is at (6, 30)
  ASSERT_NE(nullptr, frame->dropList.hwnd);
  EXPECT_EQ(4, frame->dropList.choices.count());
  EXPECT_EQ(1, frame->dropList.markedRow);  // the entry of the current value
  EXPECT_EQ(frame.get(), (qoWinCtrFrame*)frame->dropList.target);
  RECT list, own;
  GetWindowRect(frame->dropList.hwnd, &list);
  GetWindowRect(frame->hwnd, &own);
  EXPECT_EQ(own.left + 6, list.left);
  EXPECT_EQ(own.top + 30 + 22, list.top);  // just below the field
  EXPECT_EQ(choice, frame->hitItem);

  // Rows start one pixel down, 16 pixels each: y 40 is row 2.
  mouse(frame->dropList.hwnd, WM_MOUSEMOVE, 10, 40);
  mouse(frame->dropList.hwnd, WM_LBUTTONDOWN, 10, 40, MK_LBUTTON);
  pump();
  EXPECT_EQ(nullptr, frame->dropList.hwnd);
  EXPECT_EQ(2, choice->selectedIndex());
  EXPECT_STREQ("c", choice->valueText().text());
  std::vector<std::string> expected = {"21 201 2"};
  EXPECT_EQ(expected, g->changes);
}

TEST_F(qoWinCtrFrameTest, DisabledChoiceOpensNoList) {
  ASSERT_TRUE(create());
  groups.emplace_back(new TestGroup(7));
  TestGroup* g = groups.back().get();
  g->build = [](TestGroup& self) {
    qoFrameChoice* choice = new qoFrameChoice();
    choice->groupOwned = true;
    choice->addChoice("a", "Alpha");
    choice->disabled = true;
    self.addChildSized(21, 120, 22, choice);
  };
  useGroups({g});
  frame->setBuilder(&builder, 1);
  press(20, 35);
  EXPECT_EQ(nullptr, frame->dropList.hwnd);
  // Only a choice field has a list.
  ProbeItem notChoice;
  EXPECT_FALSE(frame->openDropList(&notChoice));
  EXPECT_FALSE(frame->openDropList(nullptr));
}

class qoWinCtrFrameEdit : public qoWinCtrFrameTest {
protected:
  void SetUp() override {
    qoWinCtrFrameTest::SetUp();
    ASSERT_TRUE(create());
    group = makeFieldGroup(3);
    useGroups({group});
    frame->setBuilder(&builder, 1);
  }
  void TearDown() override {
    qoWinCtrFrameTest::TearDown();
    groups.clear();  // the fields write to `freed`, which goes before groups
  }
  // A group whose one child is a text field (id 31) at (6, 30), 100 x 22,
  // reading "old"; every layout frees the field and makes a new one.
  TestGroup* makeFieldGroup(int key) {
    groups.emplace_back(new TestGroup(key));
    TestGroup* made = groups.back().get();
    made->build = [this](TestGroup& self) {
      field = new TextItem();
      field->groupOwned = true;
      field->text = "old";
      field->freed = &freed;
      self.addChildSized(31, 100, 22, field);
    };
    return made;
  }
  // Whether the frame still points at the item being edited after the items
  // were freed. A failing run forgets the pointer here, so that it does not
  // go on to write into freed memory (at the next press or at teardown).
  bool editedItemKept() {
    if (!frame->editedItem) return false;
    frame->editedItem = nullptr;
    return true;
  }
  std::string editorText() {
    char buffer[64] = {0};
    GetWindowTextA(frame->editor.hwnd, buffer, sizeof(buffer));
    return buffer;
  }
  TestGroup* group = nullptr;
  TextItem* field = nullptr;
  std::vector<std::string> freed;  // texts of the fields deleted so far
};

TEST_F(qoWinCtrFrameEdit, ClickOpensTheEditorOverTheItem) {
  press(20, 35);
  ASSERT_NE(nullptr, frame->editor.hwnd);
  EXPECT_EQ(frame->hwnd, GetParent(frame->editor.hwnd));
  EXPECT_EQ(2, GetDlgCtrlID(frame->editor.hwnd));
  EXPECT_EQ(field, frame->editedItem);
  EXPECT_TRUE(frame->captured);
  EXPECT_EQ("old", editorText());
  DWORD start = 99, end = 99;
  SendMessageA(frame->editor.hwnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(0u, start);
  EXPECT_EQ(3u, end);
  RECT r;
  GetWindowRect(frame->editor.hwnd, &r);
  POINT corner = {r.left, r.top};
  ScreenToClient(frame->hwnd, &corner);
  EXPECT_EQ(6, corner.x);
  EXPECT_EQ(30, corner.y);
  EXPECT_EQ(100, r.right - r.left);
  EXPECT_EQ(22, r.bottom - r.top);
}

TEST_F(qoWinCtrFrameEdit, PressOutsideCommitsAndPressInsideIsLeftToTheEditor) {
  press(20, 35);
  ASSERT_NE(nullptr, frame->editor.hwnd);
  SetWindowTextA(frame->editor.hwnd, "new");
  EXPECT_FALSE(frame->onButtonDown(50, 40, 1, 0));  // inside the editor
  EXPECT_NE(nullptr, frame->editor.hwnd);
  EXPECT_STREQ("old", field->text.text());

  press(150, 200);
  EXPECT_EQ(nullptr, frame->editor.hwnd);
  EXPECT_STREQ("new", field->text.text());
  std::vector<std::string> expected = {"31 3 0"};
  EXPECT_EQ(expected, group->changes);
  EXPECT_EQ(nullptr, frame->editedItem);
  EXPECT_FALSE(frame->captured);
}

TEST_F(qoWinCtrFrameEdit, EnterCommitsAndKeepsTheEditedItem) {
  press(20, 35);
  ASSERT_NE(nullptr, frame->editor.hwnd);
  SetWindowTextA(frame->editor.hwnd, "typed");
  SendMessageA(frame->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  EXPECT_EQ(nullptr, frame->editor.hwnd);
  EXPECT_STREQ("typed", field->text.text());
  std::vector<std::string> expected = {"31 3 0"};
  EXPECT_EQ(expected, group->changes);
  EXPECT_EQ(field, frame->editedItem);
  EXPECT_FALSE(frame->captured);
  // Closing again commits nothing more.
  EXPECT_TRUE(frame->endItemEdit());
  EXPECT_EQ(1u, group->changes.size());
  EXPECT_EQ(nullptr, frame->editedItem);
}

TEST_F(qoWinCtrFrameEdit, EditAtAPartOfTheItem) {
  EXPECT_TRUE(frame->editItemAt(field, 24, 2, 50, 18));
  ASSERT_NE(nullptr, frame->editor.hwnd);
  RECT r;
  GetWindowRect(frame->editor.hwnd, &r);
  POINT corner = {r.left, r.top};
  ScreenToClient(frame->hwnd, &corner);
  EXPECT_EQ(30, corner.x);
  EXPECT_EQ(32, corner.y);
  EXPECT_EQ(50, r.right - r.left);
  EXPECT_FALSE(frame->editItem(nullptr));
  frame->endItemEdit();
}

TEST_F(qoWinCtrFrameEdit, DestroyingTheFrameCommitsTheEdit) {
  press(20, 35);
  SetWindowTextA(frame->editor.hwnd, "last");
  DestroyWindow(frame->hwnd);
  pump();
  EXPECT_STREQ("last", field->text.text());
  EXPECT_EQ(nullptr, frame->editor.hwnd);
}

// A rebuild frees the fields (the group's layout makes new ones). The open
// edit is ended first, the way destroying the frame mid-edit ends it
// (endItemEdit): the typed text reaches the old field while it lives.
TEST_F(qoWinCtrFrameEdit, RebuildWhileEditingEndsTheEditFirst) {
  press(20, 35);
  ASSERT_NE(nullptr, frame->editor.hwnd);
  SetWindowTextA(frame->editor.hwnd, "typed");
  EXPECT_TRUE(frame->rebuild());
  EXPECT_FALSE(editedItemKept());
  std::vector<std::string> committed = {"typed"};  // the freed field's text
  EXPECT_EQ(committed, freed);
  std::vector<std::string> changes = {"31 3 0"};
  EXPECT_EQ(changes, group->changes);
  EXPECT_EQ(nullptr, frame->editor.hwnd);
  EXPECT_FALSE(frame->captured);

  // Nothing is written afterwards: not at the next press, not when the
  // frame goes.
  press(150, 200);
  DestroyWindow(frame->hwnd);
  pump();
  EXPECT_STREQ("old", field->text.text());
  EXPECT_EQ(changes, group->changes);
}

// A builder that owns its groups frees the old ones in its fill; the edit
// is ended before the fill runs.
TEST_F(qoWinCtrFrameEdit, NewBuilderWhileEditingEndsTheEditFirst) {
  press(20, 35);
  ASSERT_NE(nullptr, frame->editor.hwnd);
  SetWindowTextA(frame->editor.hwnd, "typed");
  TestBuilder owning;
  owning.fill = [this](qoPtrList<qoFrameGroup*>& out) {
    groups.clear();  // the edited group and its field
    group = makeFieldGroup(4);
    out.append(group);
  };
  EXPECT_TRUE(frame->setBuilder(&owning, 1));
  EXPECT_FALSE(editedItemKept());
  std::vector<std::string> committed = {"typed"};
  EXPECT_EQ(committed, freed);
  EXPECT_EQ(nullptr, frame->editor.hwnd);
  EXPECT_FALSE(frame->captured);
  press(150, 200);
  EXPECT_STREQ("old", field->text.text());
  EXPECT_TRUE(group->changes.empty());
}

// Collapsing another group lays out the edited one again, which frees its
// field: the edit is ended first.
TEST_F(qoWinCtrFrameEdit, ToggleWhileEditingEndsTheEditFirst) {
  TestGroup* other = makeGroup(5, 20);
  useGroups({group, other});
  frame->setBuilder(&builder, 1);
  freed.clear();
  press(20, 35);
  ASSERT_NE(nullptr, frame->editor.hwnd);
  SetWindowTextA(frame->editor.hwnd, "typed");
  EXPECT_TRUE(frame->toggleGroup(other));
  EXPECT_FALSE(other->expanded);
  EXPECT_FALSE(editedItemKept());
  std::vector<std::string> committed = {"typed"};
  EXPECT_EQ(committed, freed);
  std::vector<std::string> changes = {"31 3 0"};
  EXPECT_EQ(changes, group->changes);
  EXPECT_EQ(nullptr, frame->editor.hwnd);
  EXPECT_FALSE(frame->captured);
  press(150, 200);
  EXPECT_STREQ("old", field->text.text());
  EXPECT_EQ(changes, group->changes);
}

// After Enter the editor is closed but the edited item is kept; a rebuild
// that frees it forgets it and commits nothing.
TEST_F(qoWinCtrFrameEdit, RebuildAfterEnterForgetsTheEditedItem) {
  press(20, 35);
  SetWindowTextA(frame->editor.hwnd, "typed");
  SendMessageA(frame->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  ASSERT_EQ(field, frame->editedItem);
  EXPECT_TRUE(frame->rebuild());
  EXPECT_FALSE(editedItemKept());
  std::vector<std::string> committed = {"typed"};
  EXPECT_EQ(committed, freed);
  EXPECT_EQ(1u, group->changes.size());
}

// Every window that opens an in-place editor gives it a font; closing the
// editor and destroying the frame free it.
TEST_F(qoWinCtrFrameEdit, TheEditorsFontIsFreed) {
  // Once before counting: whatever the system makes on first use stays.
  press(20, 35);
  frame->endItemEdit();
  pump();
  DWORD start = gdiObjectCount();
  std::vector<HFONT> fonts;
  for (int i = 0; i < 4; ++i) {
    press(20, 35);
    ASSERT_NE(nullptr, frame->editor.font);
    fonts.push_back(frame->editor.font);
    frame->endItemEdit();
    pump();
    EXPECT_EQ(nullptr, frame->editor.font);
  }
  if (start != 0) {  // 0: not counted here
    EXPECT_EQ(start, gdiObjectCount());
  }
  // Destroyed mid-edit.
  press(20, 35);
  fonts.push_back(frame->editor.font);
  DestroyWindow(frame->hwnd);
  pump();
  EXPECT_EQ(nullptr, frame->editor.font);
  for (size_t i = 0; i < fonts.size(); ++i) EXPECT_EQ(0, GetObjectType(fonts[i])) << i;
}

TEST_F(qoWinCtrFrameTest, PaintsBackgroundGroupsAndScrollBar) {
  ASSERT_TRUE(create());
  std::vector<TestGroup*> list;
  for (int i = 0; i < 5; ++i) list.push_back(makeGroup(i + 1, 63));
  useGroups(list);
  frame->setBuilder(&builder, 1);
  frame->redraw();
  pump();
  qoBitmap& bits = frame->offscreen;
  EXPECT_EQ(skin->faceColour, bits.getPixel(190, 150));  // right of every part
  EXPECT_EQ(skin->shadowColour, bits.getPixel(161, 150));  // the line left of the bar
  EXPECT_EQ(skin->baseColour, bits.getPixel(100, 95));     // inside the first box
  // The box's left strip is lightened.
  EXPECT_EQ((COLORREF)colorAddClamped(skin->baseColour, 10), bits.getPixel(1, 95));
}

}  // namespace

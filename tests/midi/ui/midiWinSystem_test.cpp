// The MIDI system window of a module filled in memory, opened through the
// installed module windows over a main window of the test's own, under
// Xvfb: its caption, one row per system page, the page each kind of entry
// shows, rows outside the list refused, its size, a click on a row, the
// window brought forward or opened afresh, a definition without system
// pages and the window destroyed with its module.
#include "midiWinSystem.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "mdefFixedControl.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarNoControl.h"
#include "midiStripTestDef.h"
#include "midiUiWindows.h"
#include "muiMain.h"
#include "qoCtrlType3.h"
#include "qocGuiSkin.h"

namespace midiWinSystemTest {

using namespace midiStripTestDef;

// The installed module windows, for the test's lifetime.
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

// Four system pages, one of each kind and one of a kind no page shows.
void addSystemPages(mdefDef& def) {
  def.sysPages.append(new mdefFixedControl(1, nullptr, 0, qoStr("Master")));
  mdefVarMsbLsbControl* reverb = new mdefVarMsbLsbControl();
  reverb->scope = 1;
  reverb->name = "Reverb";
  def.sysPages.append(reverb);
  mdefVarNoControl* chorus = new mdefVarNoControl();
  chorus->scope = 1;
  chorus->name = "Chorus";
  def.sysPages.append(chorus);
  mdefControlBase* other = new mdefControlBase(7);
  other->scope = 1;
  other->name = "Other";
  def.sysPages.append(other);
}

class midiWinSystemTest : public ::testing::Test {
protected:
  midiWinSystemTest() : host(&owner) {}

  void SetUp() override {
    fillDefinition(module.definition);
    module.definition.info.label = "SC-T";
    addSystemPages(module.definition);
    ASSERT_TRUE(module.setUp());
    ASSERT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  }
  void TearDown() override {
    windows.closeAll();
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
  }

  midiWinSystem* openWindow() {
    EXPECT_TRUE(module.openSystemWindow());
    pumpAllMessages();
    return windows.systemWindow(&module);
  }
  static std::string title(HWND window) {
    char text[256] = {0};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
  // The current entry's row; 0 without one.
  int currentRow(midiWinSystem* w) {
    const qoPtrList<mdefControlBase*>& entries = module.definition.sysPages.items;
    for (int i = 0; i < entries.count(); ++i)
      if (entries.get(i) == w->currentEntry) return midiWinSystem::kFirstPage + i;
    return 0;
  }

  Skin skin;
  FakePort fake;
  midiModule module;
  OwnerWin owner;
  Host host;
  TestWindows windows;
};

// ---- Opening

// The caption carries the short name; one row per system page (100 and
// up, the entry's name); row 100 is shown at once.
TEST_F(midiWinSystemTest, OpensWithOneRowPerSystemPage) {
  midiWinSystem* w = openWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(w->hwnd));
  EXPECT_EQ(title(w->hwnd), "MIDI システム - SC-T");
  EXPECT_EQ(GetWindow(w->hwnd, GW_OWNER), owner.hwnd);
  EXPECT_EQ(w->exStyle & WS_EX_TOOLWINDOW, (DWORD)WS_EX_TOOLWINDOW);
  const std::vector<std::string> names = {"Master", "Reverb", "Chorus", "Other"};
  ASSERT_EQ(w->pageList.strip.items.count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w->pageList.strip.items.get(i)->id, 100 + i) << i;
    EXPECT_STREQ(static_cast<qoCtrlType3*>(w->pageList.strip.items.get(i)->element)->label.text(),
                 names[i].c_str())
        << i;
  }
  EXPECT_EQ(currentRow(w), 100);
  EXPECT_EQ(w->shownPage, &w->controllerPage);
  EXPECT_EQ(w->pageList.pageId(), 100);
  EXPECT_EQ(w->controllerPage.module, &module);
}

// A definition without system pages: the window is made for the module
// but not shown, and the module's opening answers false. A new
// definition's caption names "NewMIDI".
TEST_F(midiWinSystemTest, WithoutSystemPagesTheWindowStaysHidden) {
  midiModule bare;
  ASSERT_TRUE(bare.setUp());
  EXPECT_FALSE(bare.openSystemWindow());
  midiWinSystem* w = windows.systemWindow(&bare);
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->hwnd, nullptr);
  EXPECT_FALSE(IsWindowVisible(w->hwnd));
  EXPECT_EQ(title(w->hwnd), "MIDI システム - NewMIDI");
  EXPECT_EQ(w->currentEntry, nullptr);
  EXPECT_EQ(w->pageList.strip.items.count(), 0);
  EXPECT_EQ(midiWinSystem::caption(&bare), qoStr("MIDI システム - NewMIDI"));
}

// Without the application's main window there is nothing to open over.
TEST_F(midiWinSystemTest, WithoutAMainWindowNothingOpens) {
  host.main = nullptr;
  EXPECT_FALSE(module.openSystemWindow());
  midiWinSystem* w = windows.systemWindow(&module);
  EXPECT_TRUE(w == nullptr || w->hwnd == nullptr);
}

// ---- Pages

// Each row's command shows the page of its entry's kind below the list;
// an entry of another kind becomes current with no page. Rows 99 and 104
// answer false and keep the page, as do commands past the list.
TEST_F(midiWinSystemTest, EachKindShowsItsPageAndRowsOutsideAreRefused) {
  midiWinSystem* w = openWindow();
  ASSERT_NE(w, nullptr);
  struct Case {
    int row;
    qoCtrl* page;
  } cases[] = {{101, &w->msbLsbPage}, {102, &w->numberPage}, {103, nullptr}, {100, &w->controllerPage},
               {102, &w->numberPage}};
  for (const Case& c : cases) {
    SendMessageA(w->hwnd, WM_COMMAND, c.row, 0);
    pumpAllMessages();
    EXPECT_EQ(currentRow(w), c.row);
    EXPECT_EQ(w->shownPage, c.page) << c.row;
    EXPECT_EQ(w->pageList.strip.selectedId(), c.row);
    if (c.page) {
      EXPECT_EQ(w->pageList.pageId(), c.row);
      // Below the list's tabs, inside the list.
      EXPECT_GE(c.page->rect.y, w->pageList.strip.rect.y + w->pageList.strip.rect.height) << c.row;
      EXPECT_LE(c.page->rect.x + c.page->rect.width, w->pageList.rect.x + w->pageList.rect.width);
    }
  }
  for (int row : {99, 104, 150}) {
    if (row <= midiWinSystem::kLastPageCommand) SendMessageA(w->hwnd, WM_COMMAND, row, 0);
    EXPECT_FALSE(w->select(row)) << row;
    EXPECT_EQ(currentRow(w), 102) << row;
    EXPECT_EQ(w->shownPage, &w->numberPage) << row;
  }
  // The current row again without force keeps the page as bound.
  EXPECT_TRUE(w->selectPage(102, false));
  EXPECT_EQ(w->shownPage, &w->numberPage);
}

// 860 wide; the height is the list band, the current page's height for
// 860 less four margins and six margins.
TEST_F(midiWinSystemTest, SizeFollowsTheCurrentPage) {
  midiWinSystem* w = openWindow();
  ASSERT_NE(w, nullptr);
  const int m = w->colours->layout.cellGap > 0 ? w->colours->layout.cellGap : 4;
  for (int row : {100, 101, 103}) {
    SendMessageA(w->hwnd, WM_COMMAND, row, 0);
    pumpAllMessages();
    RECT client;
    ASSERT_TRUE(GetClientRect(w->hwnd, &client));
    EXPECT_EQ(client.right, 860) << row;
    const int expected = w->listHeight() + w->currentPageHeight(860 - 4 * m) + 6 * m;
    EXPECT_EQ(client.bottom, expected) << row;
    int width = 0, height = 0;
    ASSERT_TRUE(w->preferredSize(width, height));
    EXPECT_EQ(height, expected) << row;
  }
  EXPECT_EQ(w->currentPageHeight(860), 0);  // row 103 shows no page
  // The list lies one margin from the left, right and top edges.
  EXPECT_EQ(w->pageList.rect.x, m);
  EXPECT_EQ(w->pageList.rect.y, m);
  EXPECT_EQ(w->pageList.rect.width, 860 - 2 * m);
}

// A click on the third row's tab in the window shows the numbered page.
TEST_F(midiWinSystemTest, AClickOnARowShowsItsPage) {
  midiWinSystem* w = openWindow();
  ASSERT_NE(w, nullptr);
  const qoRect tab = w->pageList.strip.items.get(2)->element->rect;
  SendMessageA(w->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.x + tab.width / 2, tab.y + tab.height / 2));
  SendMessageA(w->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(tab.x + tab.width / 2, tab.y + tab.height / 2));
  pumpAllMessages();
  EXPECT_EQ(currentRow(w), 102);
  EXPECT_EQ(w->shownPage, &w->numberPage);
}

// ---- Lifetime

// Opened again while open, the window keeps its page; closed and opened,
// it starts at row 100 again.
TEST_F(midiWinSystemTest, ReopeningKeepsThePageUntilClosed) {
  midiWinSystem* w = openWindow();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->select(102));
  HWND first = w->hwnd;
  EXPECT_TRUE(module.openSystemWindow());
  EXPECT_EQ(windows.systemWindow(&module), w);
  EXPECT_EQ(w->hwnd, first);
  EXPECT_EQ(currentRow(w), 102);

  EXPECT_TRUE(module.closeSystemWindow());
  pumpAllMessages();
  EXPECT_EQ(w->hwnd, nullptr);
  EXPECT_TRUE(module.openSystemWindow());
  pumpAllMessages();
  EXPECT_EQ(windows.systemWindow(&module), w);
  ASSERT_NE(w->hwnd, nullptr);
  EXPECT_EQ(currentRow(w), 100);
  EXPECT_EQ(w->shownPage, &w->controllerPage);
  // Closing the module's windows closes it too.
  EXPECT_TRUE(module.closeWindows());
  EXPECT_EQ(w->hwnd, nullptr);
}

// The window of a module goes with the module: its window is destroyed
// and nothing is kept for the module's address.
TEST_F(midiWinSystemTest, TheWindowGoesWithItsModule) {
  std::unique_ptr<midiModule> owned(new midiModule());
  addSystemPages(owned->definition);
  ASSERT_TRUE(owned->setUp());
  ASSERT_TRUE(owned->openSystemWindow());
  midiWinSystem* w = windows.systemWindow(owned.get());
  ASSERT_NE(w, nullptr);
  HWND handle = w->hwnd;
  ASSERT_TRUE(IsWindow(handle));
  const midiModule* gone = owned.get();
  owned.reset();
  pumpAllMessages();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(windows.systemWindow(gone), nullptr);
}

}  // namespace midiWinSystemTest

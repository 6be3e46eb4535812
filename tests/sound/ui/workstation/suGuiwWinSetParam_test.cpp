// The main-parameter window set with real "AUDIO CH" windows over the
// fixture's main window: one window per player, a closed window kept and
// reused for the next player, the unordered recycle list, closing by
// player and all, and the workstation's requests through its window
// interface.
#include "suGuiwWinSetParam.h"

#include <string>

#include "../suEdWindowsFixture.h"
#include "suGuiwMainParam.h"
#include "suGuiwWsWindows.h"
#include "suVqsInst.h"

namespace suGuiwWinSetParamTest {
using namespace suEdTest;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

class WinSetParamTest : public EditorFixture {
public:
  void SetUp() override {
    EditorFixture::SetUp();
    piano.setChannelName("Piano");
    organ.setChannelName("Organ");
    harp.setChannelName("Harp");
  }
  suVqsInst piano, organ, harp;
};

TEST_F(WinSetParamTest, OneWindowPerPlayer) {
  suGuiwWinSetParam set;
  EXPECT_EQ(set.openParams(nullptr, &ws, nullptr, "A 01", true), nullptr);
  suGuiwMainParam* first = set.openParams(nullptr, &ws, &piano, "A 01", true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->hwnd, nullptr);
  EXPECT_EQ(first->channel(), &piano);
  EXPECT_EQ(first->workstation(), &ws);
  EXPECT_TRUE(first->chooser());
  EXPECT_EQ(str(first->caption()), "A 01");
  EXPECT_EQ(str(first->title), "AUDIO CH - Piano");
  EXPECT_EQ(GetWindow(first->hwnd, GW_OWNER), main.hwnd);

  // Minimised, then asked for again: the same window, restored.
  ShowWindow(first->hwnd, SW_MINIMIZE);
  EXPECT_EQ(set.openParams(nullptr, &ws, &piano, "A 01", true), first);
  EXPECT_FALSE(IsIconic(first->hwnd));
  EXPECT_EQ(set.count(), 1);

  suGuiwMainParam* second = set.openParams(nullptr, &ws, &organ, "A 02", false);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->chooser());
  EXPECT_EQ(set.count(), 2);
  EXPECT_EQ(set.findWindow(&organ), second);
  EXPECT_EQ(set.findWindow(&harp), nullptr);
}

// The user closes a channel window: the object stays alive in the recycle
// list (not queued for deletion) and the next player's window is that same
// object with a new native window.
TEST_F(WinSetParamTest, AClosedWindowIsReusedForAnotherPlayer) {
  suGuiwWinSetParam set;
  suGuiwMainParam* window = set.openParams(nullptr, &ws, &piano, "A 01", true);
  ASSERT_NE(window, nullptr);
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  EXPECT_EQ(window->hwnd, nullptr);
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(set.findWindow(&piano), nullptr);
  ASSERT_EQ(set.recycledCount(), 1);
  EXPECT_EQ(set.recycledAt(0), window);
  EXPECT_EQ(window->windowSet(), nullptr);
  EXPECT_FALSE(queued(window));
  flushQueue();  // a deletion would free the object the list keeps

  suGuiwMainParam* again = set.openParams(nullptr, &ws, &harp, "A 03", true);
  EXPECT_EQ(again, window);
  ASSERT_NE(again->hwnd, nullptr);
  EXPECT_EQ(again->channel(), &harp);
  EXPECT_EQ(str(again->title), "AUDIO CH - Harp");
  EXPECT_EQ(again->windowSet(), &set);
  EXPECT_EQ(set.recycledCount(), 0);
  EXPECT_EQ(set.findWindow(&harp), again);

  // Reused twice over: still the same object, still never queued.
  again->destroyWindow();
  EXPECT_EQ(set.openParams(nullptr, &ws, &piano, "A 01", true), window);
  EXPECT_FALSE(queued(window));
}

// Taking out the first recycled window moves the last into its place.
TEST_F(WinSetParamTest, TheRecycleListIsUnordered) {
  suGuiwWinSetParam set;
  suGuiwMainParam* a = set.openParams(nullptr, &ws, &piano, "A 01", true);
  suGuiwMainParam* b = set.openParams(nullptr, &ws, &organ, "A 02", true);
  suGuiwMainParam* c = set.openParams(nullptr, &ws, &harp, "A 03", true);
  ASSERT_TRUE(a && b && c);
  for (suGuiwMainParam* w : {a, b, c}) w->destroyWindow();
  ASSERT_EQ(set.recycledCount(), 3);
  EXPECT_EQ(set.obtainWindow(), a);
  ASSERT_EQ(set.recycledCount(), 2);
  EXPECT_EQ(set.recycledAt(0), c);
  EXPECT_EQ(set.recycledAt(1), b);
  EXPECT_EQ(set.obtainWindow(), c);
  EXPECT_EQ(set.obtainWindow(), b);
  EXPECT_EQ(set.recycledCount(), 0);
  suGuiwMainParam* fresh = set.obtainWindow();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh != a && fresh != b && fresh != c);
  EXPECT_EQ(fresh->hwnd, nullptr);
  EXPECT_EQ(set.count(), 0) << "an obtained window is not in the open list";
  // Taken out, they are the caller's.
  delete a;
  delete b;
  delete c;
  delete fresh;
}

// Closed by player or all at once: each native window goes and its object
// waits in the recycle list; a window never opened goes there directly.
TEST_F(WinSetParamTest, ClosingByPlayerAndAll) {
  suGuiwWinSetParam set;
  EXPECT_TRUE(set.closeAll());
  suGuiwMainParam* a = set.openParams(nullptr, &ws, &piano, "A 01", true);
  suGuiwMainParam* b = set.openParams(nullptr, &ws, &organ, "A 02", true);
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(set.closeBySubject(nullptr));
  EXPECT_FALSE(set.closeBySubject(&harp));
  EXPECT_FALSE(set.recycleBySubject(&harp));
  EXPECT_TRUE(set.closeBySubject(&organ));
  pumpAllMessages();
  EXPECT_EQ(set.count(), 1);
  EXPECT_FALSE(IsWindow(b->hwnd));
  EXPECT_EQ(set.recycledCount(), 1);
  EXPECT_FALSE(set.closeBySubject(&organ));

  suGuiwMainParam* unopened = set.obtainWindow();  // b again
  ASSERT_EQ(unopened, b);
  unopened->attach(&ws, &harp, "Harp", "A 03", true);
  ASSERT_TRUE(set.add(unopened));
  EXPECT_TRUE(set.closeBySubject(&harp));
  EXPECT_EQ(set.recycledCount(), 1);

  HWND aWindow = a->hwnd;
  EXPECT_TRUE(set.closeAll());
  pumpAllMessages();
  EXPECT_FALSE(IsWindow(aWindow));
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(set.recycledCount(), 2);
  EXPECT_FALSE(queued(a));
  EXPECT_FALSE(queued(b));
}

// A window taken out of the set by removal is not recycled: its window goes
// and the deletion queue frees it; the set's own end destroys what is
// still open.
TEST_F(WinSetParamTest, RemovedWindowsAndTheSetsEnd) {
  HWND left = nullptr;
  {
    suGuiwWinSetParam set;
    suGuiwMainParam* a = set.openParams(nullptr, &ws, &piano, "A 01", true);
    suGuiwMainParam* b = set.openParams(nullptr, &ws, &organ, "A 02", true);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(set.remove(a));
    EXPECT_EQ(set.recycledCount(), 0);
    EXPECT_TRUE(queued(a));
    flushQueue();
    b->destroyWindow();  // waits in the recycle list
    ASSERT_NE(set.openParams(nullptr, &ws, &harp, "A 03", true), nullptr);
    left = set.findWindow(&harp)->hwnd;
  }
  EXPECT_FALSE(IsWindow(left));
  flushQueue();
}

TEST_F(WinSetParamTest, RefreshTitleTakesThePlayersNewName) {
  suGuiwWinSetParam set;
  suGuiwMainParam* window = set.openParams(nullptr, &ws, &piano, "A 01", true);
  ASSERT_NE(window, nullptr);
  piano.setChannelName("Grand");
  EXPECT_TRUE(set.refreshTitleBySubject(&organ));
  EXPECT_EQ(str(window->title), "AUDIO CH - Piano");
  EXPECT_TRUE(set.refreshTitleBySubject(&piano));
  EXPECT_EQ(str(window->title), "AUDIO CH - Grand");
  EXPECT_EQ(str(window->caption()), "A 01");
  EXPECT_TRUE(set.redrawAll());
  EXPECT_TRUE(set.resyncAll());
}

// The workstation's requests through its window interface: the player's
// window with the title as caption and the choice offered, one per player,
// and the lookup following the window's life.
TEST_F(WinSetParamTest, WorkstationRequestsReachTheSet) {
  suGuiwWsWindows sound;
  ws.setWindows(&sound);
  EXPECT_FALSE(ws.showParamWindow(&piano, 0, "A 01", true)) << "no workstation given";
  EXPECT_FALSE(ws.paramWindowFor(&piano));
  sound.setWorkstation(&ws);
  EXPECT_TRUE(ws.showParamWindow(&piano, 0, "A 01", true));
  suGuiwMainParam* window = sound.parameters.findWindow(&piano);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(str(window->caption()), "A 01");
  EXPECT_TRUE(window->chooser());
  EXPECT_TRUE(ws.paramWindowFor(&piano));
  EXPECT_FALSE(ws.paramWindowFor(&organ));
  EXPECT_TRUE(ws.openParamWindow(&piano));
  EXPECT_EQ(sound.parameters.count(), 1);
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  EXPECT_FALSE(ws.paramWindowFor(&piano));
  EXPECT_TRUE(ws.showParamWindow(&organ, 0, "A 02", true));
  EXPECT_EQ(sound.parameters.findWindow(&organ), window);
  ws.setWindows(&windows);
}

}  // namespace suGuiwWinSetParamTest

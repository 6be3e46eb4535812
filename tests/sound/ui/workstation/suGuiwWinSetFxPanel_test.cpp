// The workstation's effect-editor sets with real editors under Xvfb: one
// editor object and one native window per unit, closed editors kept until
// the next acquire and deleted with the set, failed opens, and the insert
// and send variants.
#include "suGuiwWinSetFxPanel.h"

#include <memory>
#include <string>

#include "../suEdWindowsFixture.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suGuiwFxSetEd.h"
#include "suGuiwFxSetEdPart.h"
#include "suGuiwFxSetEdSend.h"
#include "suVqsInst.h"

namespace suGuiwWinSetFxPanelTest {
using namespace suEdTest;

// A plain editor that counts the live objects and can refuse its window.
class CountedEd : public suGuiwFxSetEd {
public:
  CountedEd() { ++live(); }
  ~CountedEd() override { --live(); }
  bool preferredSize(int& w, int& h) override {
    if (refuse) return false;
    return suGuiwFxSetEd::preferredSize(w, h);
  }
  static int& live() {
    static int n = 0;
    return n;
  }
  bool refuse = false;
};

class CountedSet : public suGuiwWinSetFxPanel {
public:
  bool refuseNext = false;
  int made = 0;

protected:
  suGuiwFxSetEd* makeEditor() override {
    CountedEd* editor = new CountedEd();
    editor->refuse = refuseNext;
    ++made;
    return editor;
  }
};

// The native editor windows of this thread that exist.
int editorWindows() {
  struct Count {
    static BOOL CALLBACK each(HWND window, LPARAM out) {
      char name[64] = {0};
      GetClassNameA(window, name, sizeof name);
      if (std::string(name).rfind("suGuiwFxSetEd", 0) == 0) ++*reinterpret_cast<int*>(out);
      return TRUE;
    }
  };
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), Count::each, reinterpret_cast<LPARAM>(&n));
  return n;
}

class FxPanelSetTest : public EditorFixture {
public:
  void SetUp() override {
    EditorFixture::SetUp();
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 256);
    liveEditors = CountedEd::live();
    set.resize(suWs::chainPositions);
    for (int i = 1; i <= 3; ++i) set.set(i, unit(i == 2 ? "Chorus" : "Delay"));
  }
  void TearDown() override {
    EXPECT_EQ(CountedEd::live(), liveEditors) << "an editor object leaked";
    EditorFixture::TearDown();
  }
  suFx* unit(const char* longName) {
    suFx* made = createEffect(ws.fxCatalog.findByLongName(longName), 2, false, true);
    ws.attachObject(made);
    return made;
  }
  suGuiwFxSetEd* openAt(suGuiwWinSetFxPanel& on, int position) {
    return on.openEntry(nullptr, &ws, "AUX", &set, position, 0, 2, false, true);
  }
  suFxSet set;
  int liveEditors = 0;
};

TEST_F(FxPanelSetTest, OneEditorAndOneWindowPerUnit) {
  CountedSet editors;
  suGuiwFxSetEd* first = openAt(editors, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->hwnd, nullptr);
  EXPECT_EQ(GetWindow(first->hwnd, GW_OWNER), main.hwnd);  // no parent given
  EXPECT_EQ(first->effect, set.get(1));
  EXPECT_EQ(first->effectSet, &set);
  EXPECT_EQ(editorWindows(), 1);

  ShowWindow(first->hwnd, SW_MINIMIZE);
  pumpAllMessages();
  ASSERT_TRUE(IsIconic(first->hwnd));
  EXPECT_EQ(openAt(editors, 1), first);
  pumpAllMessages();
  EXPECT_FALSE(IsIconic(first->hwnd));
  EXPECT_EQ(editors.count(), 1);
  EXPECT_EQ(editors.made, 1);
  EXPECT_EQ(editorWindows(), 1);

  suGuiwFxSetEd* second = openAt(editors, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(editors.findBySubject(set.get(2)), second);
  EXPECT_EQ(editors.findBySubject(nullptr), nullptr);
  EXPECT_EQ(editorWindows(), 2);
}

TEST_F(FxPanelSetTest, RequestsThatOpenNothing) {
  CountedSet editors;
  struct Case {
    const char* what;
    suFxSet* container;
    int index;
    bool withWorkstation;
  } cases[] = {
      {"an empty position", &set, 5, true},
      {"a position outside the set", &set, 40, true},
      {"no set", nullptr, 1, true},
      {"no workstation", &set, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editors.openEntry(nullptr, c.withWorkstation ? &ws : nullptr, "AUX", c.container, c.index, 0,
                                2, false, true),
              nullptr)
        << c.what;
  }
  EXPECT_EQ(editors.made, 0);
  EXPECT_EQ(editors.count(), 0);
  EXPECT_EQ(editorWindows(), 0);
  EXPECT_TRUE(editors.closeAll());  // empty: nothing to do
  EXPECT_FALSE(editors.close(nullptr));
  EXPECT_FALSE(editors.closeBySubject(set.get(1)));
}

// A closed editor can no longer be found and its window is gone at once;
// the object waits for the next acquire, which deletes it.
TEST_F(FxPanelSetTest, AClosedEditorIsDeletedByTheNextAcquire) {
  CountedSet editors;
  suGuiwFxSetEd* first = openAt(editors, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(openAt(editors, 2), nullptr);
  EXPECT_EQ(CountedEd::live(), liveEditors + 2);

  EXPECT_TRUE(editors.closeBySubject(set.get(1)));
  EXPECT_EQ(editors.findBySubject(set.get(1)), nullptr);
  EXPECT_EQ(editors.count(), 1);
  EXPECT_EQ(editors.closedCount(), 1);
  EXPECT_EQ(editorWindows(), 1);
  EXPECT_EQ(first->effect, nullptr);  // it no longer names the unit
  EXPECT_FALSE(editors.close(first)) << "not open any more";
  pumpAllMessages();
  EXPECT_EQ(CountedEd::live(), liveEditors + 2) << "deleted before the next acquire";

  // Another request acquires: the closed one goes, and a fresh editor
  // opens for the first unit again.
  suGuiwFxSetEd* again = openAt(editors, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(editors.closedCount(), 0);
  EXPECT_EQ(CountedEd::live(), liveEditors + 2);
  EXPECT_EQ(editors.made, 3);
  EXPECT_EQ(editors.count(), 2);
}

// Editors still waiting in the closed list go with the set, as do the
// open ones and their windows.
TEST_F(FxPanelSetTest, TheSetDeletesItsClosedAndOpenEditors) {
  HWND openWindow = nullptr;
  {
    CountedSet editors;
    ASSERT_NE(openAt(editors, 1), nullptr);
    suGuiwFxSetEd* kept = openAt(editors, 2);
    ASSERT_NE(kept, nullptr);
    openWindow = kept->hwnd;
    EXPECT_TRUE(editors.closeBySubject(set.get(1)));
    ASSERT_EQ(editors.closedCount(), 1);
    EXPECT_EQ(CountedEd::live(), liveEditors + 2);
  }
  EXPECT_EQ(CountedEd::live(), liveEditors);
  EXPECT_FALSE(IsWindow(openWindow));
  EXPECT_EQ(editorWindows(), 0);
}

// An editor whose window cannot be made answers null, leaves the open list
// and is deleted by the next acquire.
TEST_F(FxPanelSetTest, AFailedOpenLeavesTheOpenList) {
  CountedSet editors;
  editors.refuseNext = true;
  EXPECT_EQ(openAt(editors, 1), nullptr);
  EXPECT_EQ(editors.count(), 0);
  EXPECT_EQ(editors.findBySubject(set.get(1)), nullptr);
  EXPECT_EQ(editors.closedCount(), 1);

  editors.refuseNext = false;
  suGuiwFxSetEd* editor = openAt(editors, 1);
  ASSERT_NE(editor, nullptr);
  EXPECT_NE(editor->hwnd, nullptr);
  EXPECT_EQ(editors.closedCount(), 0);
  EXPECT_EQ(CountedEd::live(), liveEditors + 1);

  // No main window to open under.
  host.main = nullptr;
  EXPECT_EQ(openAt(editors, 3), nullptr);
  EXPECT_EQ(editors.count(), 1);
  EXPECT_EQ(editors.closedCount(), 1);
  host.main = &main;
}

// The user closing the window keeps the editor for its unit: the next
// request opens a new window on the same object.
TEST_F(FxPanelSetTest, AnEditorClosedByTheUserOpensAgain) {
  CountedSet editors;
  suGuiwFxSetEd* editor = openAt(editors, 1);
  ASSERT_NE(editor, nullptr);
  SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
  flushQueue();
  EXPECT_EQ(editor->hwnd, nullptr);
  EXPECT_EQ(CountedEd::live(), liveEditors + 1) << "the set still owns it";
  EXPECT_EQ(editors.findBySubject(set.get(1)), editor);

  EXPECT_EQ(openAt(editors, 1), editor);
  EXPECT_NE(editor->hwnd, nullptr);
  EXPECT_EQ(editors.made, 1);
  EXPECT_EQ(editorWindows(), 1);
  EXPECT_EQ(editor->effect, set.get(1));
}

TEST_F(FxPanelSetTest, ClosingAllOrBySetTitlesAndRedraws) {
  suFxSet other;
  other.resize(suWs::chainPositions);
  other.set(1, unit("Delay"));
  CountedSet editors;
  ASSERT_NE(openAt(editors, 1), nullptr);
  ASSERT_NE(openAt(editors, 2), nullptr);
  suGuiwFxSetEd* elsewhere = editors.openEntry(nullptr, &ws, "MST", &other, 1, 0, 2, false, false);
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_TRUE(editors.refreshTitles());
  EXPECT_TRUE(editors.redrawAll());

  EXPECT_TRUE(editors.closeForContainer({&set}));
  EXPECT_EQ(editors.count(), 1);
  EXPECT_EQ(editors.at(0), elsewhere);
  EXPECT_EQ(editors.closedCount(), 2);
  EXPECT_TRUE(editors.closeAll());
  EXPECT_EQ(editors.count(), 0);
  EXPECT_EQ(editors.closedCount(), 3);
  EXPECT_EQ(editorWindows(), 0);
}

// The insert editors: one per unit of a player's inserts, closed and
// retitled by player.
TEST_F(FxPanelSetTest, InsertEditorsFollowTheirPlayer) {
  suVqsInst piano, organ;
  piano.channel.effects.set(1, unit("Delay"));
  piano.channel.effects.set(2, unit("Chorus"));
  organ.channel.effects.set(1, unit("Delay"));
  {
    suGuiwWinSetFx editors;
    EXPECT_EQ(editors.openOwnerEntry(nullptr, &ws, "INS", &piano, 3), nullptr);
    EXPECT_EQ(editors.openOwnerEntry(nullptr, &ws, "INS", nullptr, 1), nullptr);
    auto* first = dynamic_cast<suGuiwFxSetEdPart*>(editors.openOwnerEntry(nullptr, &ws, "INS", &piano, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->hwnd, nullptr);
    EXPECT_EQ(first->player, &piano);
    EXPECT_EQ(first->effect, piano.channel.effects.get(1));
    EXPECT_EQ(editors.openOwnerEntry(nullptr, &ws, "INS", &piano, 1), first);
    ASSERT_NE(editors.openOwnerEntry(nullptr, &ws, "INS", &piano, 2), nullptr);
    ASSERT_NE(editors.openOwnerEntry(nullptr, &ws, "INS", &organ, 1), nullptr);
    EXPECT_EQ(editors.count(), 3);
    EXPECT_TRUE(editors.refreshTitlesForOwner(&piano));

    EXPECT_TRUE(editors.closeAllForOwner(&piano));
    ASSERT_EQ(editors.count(), 1);
    EXPECT_EQ(editors.at(0)->hwnd != nullptr, true);
    EXPECT_EQ(dynamic_cast<suGuiwFxSetEd*>(editors.at(0))->ownerKey(), &organ);
    EXPECT_EQ(editors.closedCount(), 2);
  }
  EXPECT_EQ(editorWindows(), 0);
}

// The send editors: one per send place 1 to 3, an empty place included.
TEST_F(FxPanelSetTest, SendEditorsOnePerPlace) {
  suGuiwWinSetFxB editors;
  for (int place : {0, 4}) EXPECT_EQ(editors.openForOwner(nullptr, &ws, "SND", place), nullptr) << place;
  EXPECT_EQ(editors.openForOwner(nullptr, nullptr, "SND", 1), nullptr);
  EXPECT_EQ(editors.count(), 0);

  delete ws.auxEffects.take(3);  // an empty place still opens
  suGuiwFxSetEd* reverb = editors.openForOwner(nullptr, &ws, "SND", 3);
  ASSERT_NE(reverb, nullptr);
  EXPECT_NE(reverb->hwnd, nullptr);
  EXPECT_EQ(reverb->effect, nullptr);
  EXPECT_EQ(reverb->effectSet, &ws.auxEffects);
  suGuiwFxSetEd* chorus = editors.openForOwner(nullptr, &ws, "SND", 1);
  ASSERT_NE(chorus, nullptr);
  EXPECT_NE(chorus, reverb);
  EXPECT_EQ(editors.openForOwner(nullptr, &ws, "SND", 3), reverb);
  EXPECT_EQ(editors.findByOwner(1), chorus);
  EXPECT_EQ(editors.findByOwner(2), nullptr);
  EXPECT_EQ(editorWindows(), 2);
  EXPECT_TRUE(editors.closeAll());
  EXPECT_EQ(editors.findByOwner(3), nullptr);
  EXPECT_EQ(editorWindows(), 0);
}

}  // namespace suGuiwWinSetFxPanelTest

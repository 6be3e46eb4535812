// The editor base through real windows under Xvfb, opened by the
// workstation's editor set: its construction, titles, hiding instead of
// closing while it keeps open, closing once the last child window goes,
// the sound panel's refresh after each change of the document's flag, and
// a child window destroyed while the editor's own window goes.
#include "suGuiwEd.h"

#include "../suEdWindowsFixture.h"
#include "guiWinTool.h"
#include "qocGuiSkin.h"

namespace suGuiwEdTest {
using namespace suEdTest;

std::string windowText(HWND window) {
  char text[256] = {0};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

class suGuiwEdTest : public EditorFixture {};

TEST_F(suGuiwEdTest, ConstructionTakesTheControllersIconAndTheSkinsSecondStyle) {
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  {
    suGuiwEd editor;
    EXPECT_EQ(editor.className, qoStr("suGuiwEd"));
    EXPECT_EQ(editor.iconId, 101);
    EXPECT_EQ(editor.look, &qocGuiSkin::instance()->darkStyle);
    EXPECT_TRUE(editor.deleteOnDestroy);
    EXPECT_EQ(editor.workstation, nullptr);
    EXPECT_EQ(editor.instrument, nullptr);
    EXPECT_TRUE(editor.attach(&main, &ws, &file));
    EXPECT_EQ(editor.workstation, &ws);
    EXPECT_EQ(editor.instrument, &file);
    EXPECT_FALSE(editor.updateView());  // no window yet
  }
  qocGuiSkin::destroyGlobal();
  suGuiwEd plain;  // without the skin it still has a look to draw with
  EXPECT_NE(plain.look, nullptr);
}

TEST_F(suGuiwEdTest, Titles) {
  struct Case {
    const char* title;
    const char* subtitle;
    const char* shown;
  } cases[] = {
      {"Audio 楽器エディタ", "ピアノ", "Audio 楽器エディタ - ピアノ"},
      {"Audio 楽器エディタ", "", "Audio 楽器エディタ"},
      {"", "", ""},
  };
  TestEditor* editor = open();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->updateView());
  for (const Case& c : cases) {
    EXPECT_TRUE(editor->setCaption(c.title, c.subtitle));
    EXPECT_EQ(windowText(editor->hwnd), c.shown) << c.shown;
    suGuiwEd closed;  // without a window the title is kept for later
    EXPECT_TRUE(closed.setCaption(c.title, c.subtitle));
    EXPECT_EQ(closed.title, qoStr(c.shown));
  }
}

// Each row: whether the editor keeps open, what the user or a child does,
// and what follows for the window, the document's flag and the panel.
TEST_F(suGuiwEdTest, HidingAndReleasing) {
  enum Step { kCloseRequest, kChildGone, kOpenAgain };
  struct Case {
    const char* what;
    bool hiddenBefore;  // closed once while kept open
    bool keep;          // keepOnClose at the step
    Step step;
    bool windowAfter, visibleAfter;
    int flagAfter;
    std::vector<int> refreshes;  // the flag at each panel refresh of the step
  } cases[] = {
      {"close while kept hides", false, true, kCloseRequest, true, false, 1, {1}},
      {"close of a hidden editor still kept", true, true, kCloseRequest, true, false, 1, {1}},
      {"close with nothing kept destroys", false, false, kCloseRequest, false, false, 0, {}},
      {"child gone while others remain", true, true, kChildGone, true, false, 1, {}},
      {"last child gone closes the hidden editor", true, false, kChildGone, false, false, 0, {0}},
      {"child gone of a shown editor keeps it", false, false, kChildGone, true, true, 0, {0}},
      {"open again shows the hidden editor", true, true, kOpenAgain, true, true, 0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEditor* editor = open();
    ASSERT_NE(editor, nullptr);
    if (c.hiddenBefore) {
      editor->keep = true;
      SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
      ASSERT_EQ(file.editorHidden, 1);
    }
    editor->keep = c.keep;
    host.refreshes.clear();
    file.modifiedShown = 0;
    HWND window = editor->hwnd;
    switch (c.step) {
      case kCloseRequest: SendMessageA(window, WM_CLOSE, 0, 0); break;
      case kChildGone: EXPECT_TRUE(editor->releaseHidden(nullptr)); break;
      case kOpenAgain: EXPECT_EQ(open(), editor); break;
    }
    pumpAllMessages();
    EXPECT_EQ(IsWindow(window) != FALSE, c.windowAfter);
    if (c.windowAfter) {
      EXPECT_EQ(IsWindowVisible(window) != FALSE, c.visibleAfter);
      EXPECT_EQ(windows.editors.findEditor(&file), editor);  // the same object stays
    } else {
      EXPECT_EQ(windows.editors.count(), 0);
      EXPECT_TRUE(queued(editor));
    }
    EXPECT_EQ(file.editorHidden, c.flagAfter);
    EXPECT_EQ(host.refreshes, c.refreshes);
    // The document recomputed its status with each change of the flag.
    EXPECT_EQ(file.modifiedShown, c.refreshes.empty() ? 0 : 1);
    windows.editors.deleteAll();
    file.editorHidden = 0;
    flushQueue();
  }
}

// A window of the editor's own that reports to the editor when it goes,
// as the editor's child windows do.
class ChildWin : public guiWinTool {
public:
  bool preferredSize(int& w, int& h) override {
    w = 80;
    h = 40;
    return true;
  }
  bool onDestroying() override {
    if (owner) owner->releaseHidden(this);
    return true;
  }
  suGuiwEd* owner = nullptr;
};

// The editor's destruction closes its child windows (tool windows of the
// main window), each of which reports to the editor as it goes.
TEST_F(suGuiwEdTest, AChildGoneDuringTheEditorsDestructionDoesNotCloseItAgain) {
  enum How { kUser, kCloseWindow, kSetDeleted };
  for (How how : {kUser, kCloseWindow, kSetDeleted}) {
    SCOPED_TRACE(how == kUser ? "closed by the user" : how == kCloseWindow ? "closeWindow" : "set deleted");
    TestEditor* editor = open();
    ASSERT_NE(editor, nullptr);
    ChildWin child;
    child.owner = editor;
    ASSERT_TRUE(child.open(main));
    editor->child = &child;
    // Hidden while the child is open, then closed for good.
    editor->keep = true;
    SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
    ASSERT_EQ(file.editorHidden, 1);
    ASSERT_NE(editor->hwnd, nullptr);
    editor->keep = false;
    switch (how) {
      case kUser: SendMessageA(editor->hwnd, WM_CLOSE, 0, 0); break;
      case kCloseWindow: editor->closeWindow(); break;
      case kSetDeleted: windows.editors.deleteAll(); break;
    }
    pumpAllMessages();
    EXPECT_EQ(child.hwnd, nullptr);
    EXPECT_EQ(editor->hwnd, nullptr);
    EXPECT_EQ(editor->destroying, 1);
    EXPECT_EQ(editor->destroyed, 1);
    // Once; none when the set had let it go before destroying its window.
    EXPECT_EQ(windows.detaches, how == kSetDeleted ? 0 : 1);
    EXPECT_EQ(windows.editors.count(), 0);
    EXPECT_TRUE(queued(editor));
    flushQueue();
    windows.detaches = 0;
    file.editorHidden = 0;
  }
}

TEST_F(suGuiwEdTest, HideWithoutAnInstrumentStillRefreshesThePanel) {
  suGuiwEd editor;  // never attached, never opened
  host.watched = nullptr;
  EXPECT_TRUE(editor.hideEditor());
  EXPECT_EQ(host.refreshes, std::vector<int>{-1});
  EXPECT_TRUE(editor.releaseHidden(nullptr));
  EXPECT_EQ(host.refreshes.size(), 2u);
  EXPECT_TRUE(editor.closeWindow());  // no window: nothing to destroy
}

}  // namespace suGuiwEdTest

// Sound editor windows as the real audio instrument editor keeps them:
// opened from its sound list, closed before the editor's own window goes,
// one closed when its sound is deleted, and the hidden editor closing once
// its last sound window goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "suContentList.h"
#include "suGuiwEdAudio.h"
#include "suGuiwEdSound.h"
#include "suGuiwSoundList.h"
#include "suGuiwWinSetSound.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace sndwinineditor {

using namespace sucontrols;

class Host : public muiMain {
public:
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
};

int g_answer = IDNO;
int scriptedBox(HWND__*, const char*, const char*, unsigned) { return g_answer; }

class SoundWindowsInEditor : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    previousBox = qoMessageBoxInstall(&scriptedBox);
    g_answer = IDNO;
    before = muiMain::install(&host);
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &main;
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
    doc.header.kind = suPresetStore::kindWork;
    doc.header.name = "Piano";
    suInstContent* variation = new suInstContent;
    variation->name = "normal";
    variation->newKeyMap();
    ASSERT_NE(nullptr, doc.contents.append(variation));
    editor.reset(new suGuiwEdAudio());
    editor->deleteOnDestroy = false;  // the test owns it
    ASSERT_TRUE(editor->attach(&main, &ws, &doc));
    ASSERT_TRUE(editor->open(main));
    pumpRounds();
  }
  void TearDown() override {
    if (editor->hwnd) editor->destroyWindow();
    pumpRounds();
    freeClosed();
    editor.reset();
    main.destroyWindow();
    muiMain::install(before);
    qoMessageBoxInstall(previousBox);
    qoWinDeleteQueue::destroy();
  }
  void freeClosed() {
    qoTestClock::advance(10000);
    qoWin::flushDeleteQueue();
  }
  // A new sound on key, opened in its window from the sound list.
  suGuiwEdSound* openNew(int key) {
    suGuiwSoundList& list = editor->soundList();
    list.selectKey(key);
    if (!list.createSound()) return nullptr;
    if (!list.editSound()) return nullptr;
    suKeyNode* sound = list.keyMap() ? list.keyMap()->nodeAtKey(key) : nullptr;
    return editor->soundWindows().find(sound);
  }

  qoTestClock clock{100000};
  qoMessageBoxFn previousBox = nullptr;
  Host host;
  muiMain* before = nullptr;
  ToolOwner main;
  suWs ws;
  suContentInstFile doc;
  std::unique_ptr<suGuiwEdAudio> editor;
};

TEST_F(SoundWindowsInEditor, TheSoundListOpensOneWindowPerSound) {
  suGuiwEdSound* window = openNew(60);
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(IsWindow(window->hwnd));
  EXPECT_EQ(editor.get(), static_cast<suGuiwEd*>(window->owner()));
  EXPECT_EQ(editor->currentVariation(), window->content);
  EXPECT_EQ(60, window->key);
  // Asked again for the same key's sound: the same window.
  ASSERT_TRUE(editor->soundList().editSound());
  EXPECT_EQ(1, editor->soundWindows().count());
  EXPECT_TRUE(editor->keepOnClose());
}

TEST_F(SoundWindowsInEditor, ClosingTheEditorClosesItsSoundWindowsFirst) {
  suGuiwEdSound* a = openNew(60);
  suGuiwEdSound* b = openNew(64);
  ASSERT_TRUE(a && b);
  HWND ha = a->hwnd, hb = b->hwnd;
  ASSERT_TRUE(editor->destroyWindow());
  pumpRounds();
  EXPECT_FALSE(IsWindow(ha));
  EXPECT_FALSE(IsWindow(hb));
  EXPECT_EQ(0, editor->soundWindows().count());
  // Neither the sound windows' previews nor the editor's own is rendered.
  EXPECT_EQ(0, ws.participants.size());
}

TEST_F(SoundWindowsInEditor, DeletingASoundClosesOnlyItsWindow) {
  suGuiwEdSound* a = openNew(60);
  suGuiwEdSound* b = openNew(64);
  ASSERT_TRUE(a && b);
  HWND ha = a->hwnd;
  suKeyNode* kept = b->sound;
  editor->soundList().selectKey(60);
  g_answer = IDYES;
  ASSERT_TRUE(editor->soundList().deleteSound());
  pumpRounds();
  EXPECT_FALSE(IsWindow(ha));
  EXPECT_EQ(1, editor->soundWindows().count());
  EXPECT_EQ(b, editor->soundWindows().find(kept));
  EXPECT_TRUE(IsWindow(b->hwnd));
}

// A close of the editor while a sound window is open only hides it; the
// sound window's going then closes the editor.
TEST_F(SoundWindowsInEditor, AHiddenEditorClosesWithItsLastSoundWindow) {
  suGuiwEdSound* window = openNew(60);
  ASSERT_NE(nullptr, window);
  SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  ASSERT_NE(nullptr, editor->hwnd);
  EXPECT_FALSE(IsWindowVisible(editor->hwnd));
  EXPECT_TRUE(doc.editorHidden);
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_EQ(0, editor->soundWindows().count());
  EXPECT_EQ(nullptr, editor->hwnd);
  EXPECT_FALSE(doc.editorHidden);
}

}  // namespace sndwinineditor

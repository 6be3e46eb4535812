// The instrument-editor set through the workstation and real windows under
// Xvfb: which documents get an editor, one instance per document, failed
// creations, and the editor leaving the set when its window goes.
#include "suGuiwWinSetEd.h"

#include "../suEdWindowsFixture.h"
#include "suGuiwEdAudio.h"
#include "suGuiwEdSamp.h"
#include "suGuiwInstView.h"
#include "suVqsInst.h"

namespace suGuiwWinSetEdTest {
using namespace suEdTest;

class suGuiwWinSetEdTest : public EditorFixture {};

TEST_F(suGuiwWinSetEdTest, OpensOneEditorPerInstrumentAndRestoresIt) {
  TestEditor* editor = open();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(editor->hwnd));
  EXPECT_EQ(GetWindow(editor->hwnd, GW_OWNER), main.hwnd);
  EXPECT_EQ(editor->workstation, &ws);
  EXPECT_EQ(editor->instrument, &file);
  EXPECT_EQ(windows.editors.count(), 1);
  EXPECT_EQ(windows.editors.findEditor(&file), editor);
  EXPECT_EQ(ws.findEditor(&file), editor);

  EXPECT_EQ(open(), editor);
  EXPECT_EQ(windows.editors.count(), 1);

  ShowWindow(editor->hwnd, SW_MINIMIZE);
  pumpAllMessages();
  ASSERT_TRUE(IsIconic(editor->hwnd));
  EXPECT_EQ(open(), editor);
  pumpAllMessages();
  EXPECT_FALSE(IsIconic(editor->hwnd));
  EXPECT_EQ(windows.editors.count(), 1);
}

TEST_F(suGuiwWinSetEdTest, DocumentsThatOpenNothing) {
  struct Case {
    const char* what;
    int state, location, kind;
  } cases[] = {
      {"no location", suInstFile::stateInUse, suPresetStore::kindNone, 1},
      {"no location, sampler kind", suInstFile::stateInUse, suPresetStore::kindNone, 5},
      {"work document of kind 0", suInstFile::stateInUse, suPresetStore::kindWork, 0},
      {"work document of kind 2", suInstFile::stateInUse, suPresetStore::kindWork, 2},
      {"work document of kind 3", suInstFile::stateInUse, suPresetStore::kindWork, 3},
      {"work document of kind 8", suInstFile::stateInUse, suPresetStore::kindWork, 8},
  };
  for (const Case& c : cases) {
    suContentInstFile other;
    other.state = c.state;
    other.header.kind = c.location;
    other.kind = c.kind;
    EXPECT_EQ(ws.openEditor(&other), nullptr) << c.what;
    EXPECT_EQ(windows.editors.count(), 0) << c.what;
    EXPECT_EQ(TestEditor::live(), liveAtStart) << c.what;
  }
  EXPECT_EQ(ws.openEditor(nullptr), nullptr);
}

// Unreadable and installed instruments are not edited: the set opens the
// information view for them, once per document, with its preview player
// registered while the window is open and removed when it goes.
TEST_F(suGuiwWinSetEdTest, UnreadableAndInstalledDocumentsOpenTheInformationView) {
  struct Case {
    const char* what;
    int state, location, kind;
  } cases[] = {
      {"unreadable work instrument", suInstFile::statePlaceholder, suPresetStore::kindWork, 1},
      {"unreadable file of no location", suInstFile::statePlaceholder, suPresetStore::kindNone, 0},
      {"unreadable sampler document", suInstFile::statePlaceholder, suPresetStore::kindWork, 4},
      {"installed instrument", suInstFile::stateInUse, suPresetStore::kindInstalled, 1},
      {"installed performance instrument", suInstFile::stateInitial, suPresetStore::kindInstalled, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suContentInstFile other;
    other.state = c.state;
    other.header.kind = c.location;
    other.kind = c.kind;
    other.header.name = "Harp";
    suGuiwInstView* view = dynamic_cast<suGuiwInstView*>(ws.openEditor(&other));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->hwnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(view->hwnd));
    EXPECT_EQ(GetWindow(view->hwnd, GW_OWNER), main.hwnd);
    char text[64] = {0};
    GetWindowTextA(view->hwnd, text, sizeof text);
    EXPECT_STREQ(text, "Audio 楽器 - Harp");
    EXPECT_EQ(view->instrument, &other);
    EXPECT_EQ(ws.openEditor(&other), view);
    EXPECT_EQ(windows.editors.count(), 1);
    EXPECT_EQ(TestEditor::live(), liveAtStart);  // not the kind-1 maker's

    suVqsInst* player = &view->previewPlayer();
    EXPECT_EQ(player->instrument(), &other);
    ws.drainCommands();  // output idle: the queued joining takes place
    EXPECT_GE(ws.participants.indexOf(player), 0);

    const int detachesBefore = windows.detaches;
    SendMessageA(view->hwnd, WM_CLOSE, 0, 0);
    pumpAllMessages();
    EXPECT_EQ(view->hwnd, nullptr);
    EXPECT_EQ(ws.participants.indexOf(player), -1);
    EXPECT_EQ(windows.detaches, detachesBefore + 1);
    EXPECT_EQ(windows.editors.count(), 0);
    EXPECT_TRUE(queued(view));
    flushQueue();
    EXPECT_FALSE(queued(view));
  }
}

// Work documents of kinds 4 to 7 get the sampler editor of that kind, with
// a performance document's view settings and recorder.
TEST_F(suGuiwWinSetEdTest, SamplerDocumentsGetTheSamplerEditorOfTheirKind) {
  for (int kind = 4; kind <= 7; ++kind) {
    SCOPED_TRACE(kind);
    suPerfInstFileKeyed other;
    other.state = suInstFile::stateInUse;
    other.header.kind = suPresetStore::kindWork;
    other.kind = kind;
    suGuiwEdSamp* editor = dynamic_cast<suGuiwEdSamp*>(ws.openEditor(&other));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->hwnd, nullptr);
    EXPECT_EQ(editor->kind(), kind);
    EXPECT_EQ(editor->instrument, &other);
    EXPECT_EQ(editor->viewSettings(), &other.sweep);
    EXPECT_EQ(editor->recorder(), &other.perfMode);
    EXPECT_EQ(GetWindow(editor->hwnd, GW_OWNER), main.hwnd);
    EXPECT_EQ(ws.openEditor(&other), editor);
    EXPECT_EQ(windows.editors.count(), 1);

    // Closed by the set: the window goes, the editor leaves the set and
    // the deletion queue frees it.
    EXPECT_TRUE(windows.editors.closeBySubject(&other));
    pumpAllMessages();
    EXPECT_EQ(windows.editors.count(), 0);
    EXPECT_TRUE(queued(editor));
    flushQueue();
  }
}

// An editor that is open is found first, whatever the document now says.
TEST_F(suGuiwWinSetEdTest, AnOpenEditorIsActivatedWhateverTheDocumentSays) {
  TestEditor* editor = open();
  ASSERT_NE(editor, nullptr);
  file.state = suInstFile::statePlaceholder;
  file.header.kind = suPresetStore::kindInstalled;
  file.kind = 4;
  EXPECT_EQ(ws.openEditor(&file), editor);
  EXPECT_EQ(windows.editors.count(), 1);
  EXPECT_EQ(TestEditor::live(), liveAtStart + 1);
}

TEST_F(suGuiwWinSetEdTest, CloseAllClosesEveryEditorThroughItsWindow) {
  suContentInstFile second;
  makeWorkAudio(second);
  TestEditor* a = open();
  TestEditor* b = dynamic_cast<TestEditor*>(ws.openEditor(&second));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(windows.editors.resyncAll());
  EXPECT_TRUE(windows.editors.redrawAll());
  EXPECT_TRUE(windows.editors.refreshTitleBySubject(&file));
  EXPECT_FALSE(windows.editors.closeBySubject(nullptr));
  EXPECT_TRUE(windows.editors.closeAll());
  pumpAllMessages();
  EXPECT_EQ(windows.editors.count(), 0);
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(b->destroyed, 1);
  EXPECT_TRUE(queued(a));
  EXPECT_TRUE(queued(b));
  EXPECT_TRUE(windows.editors.closeAll());  // empty: nothing to do
}

TEST_F(suGuiwWinSetEdTest, AFailedCreationLeavesNothingInTheSet) {
  failNextEditor() = true;  // the editor refuses its size: no window
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(windows.editors.count(), 0);
  EXPECT_EQ(TestEditor::live(), liveAtStart);  // deleted by the set at once

  failNextEditor() = false;
  host.main = nullptr;  // no main window to open under
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(windows.editors.count(), 0);
  EXPECT_EQ(TestEditor::live(), liveAtStart);

  host.main = &main;  // the next request succeeds with a fresh editor
  TestEditor* editor = open();
  ASSERT_NE(editor, nullptr);
  EXPECT_NE(editor->hwnd, nullptr);
}

TEST_F(suGuiwWinSetEdTest, DestructionDetachesOnceAndTheQueueFreesTheEditor) {
  TestEditor* editor = open();
  ASSERT_NE(editor, nullptr);
  SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  EXPECT_EQ(editor->hwnd, nullptr);
  EXPECT_EQ(editor->destroyed, 1);
  EXPECT_EQ(editor->destroying, 1);
  EXPECT_EQ(windows.detaches, 1);
  EXPECT_EQ(windows.editors.count(), 0);
  EXPECT_EQ(ws.findEditor(&file), nullptr);
  // The set let go without deleting: the deletion queue holds it.
  EXPECT_TRUE(queued(editor));
  EXPECT_EQ(TestEditor::live(), liveAtStart + 1);
  flushQueue();
  EXPECT_EQ(TestEditor::live(), liveAtStart);

  // The next request makes a new editor.
  TestEditor* again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->hwnd, nullptr);
  EXPECT_EQ(windows.editors.count(), 1);
}

TEST_F(suGuiwWinSetEdTest, DeletingTheSetClosesOpenEditorsWithoutFreeingThemTwice) {
  suContentInstFile second;
  makeWorkAudio(second);
  TestEditor* first = open();
  TestEditor* other = dynamic_cast<TestEditor*>(ws.openEditor(&second));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  HWND firstWindow = first->hwnd;
  EXPECT_TRUE(windows.editors.deleteAll());
  EXPECT_EQ(windows.editors.count(), 0);
  EXPECT_FALSE(IsWindow(firstWindow));
  // Both left through their windows' destruction, into the queue.
  EXPECT_TRUE(queued(first));
  EXPECT_TRUE(queued(other));
  flushQueue();
  EXPECT_EQ(TestEditor::live(), liveAtStart);
}

TEST_F(suGuiwWinSetEdTest, ASetThatGoesClosesItsEditorsWhileItIsWhole) {
  HWND window = nullptr;
  TestEditor* editor = nullptr;
  {
    EditorWindows local;
    ws.setWindows(&local);
    editor = open();
    ASSERT_NE(editor, nullptr);
    window = editor->hwnd;
  }  // the editor's destruction asks the going set to detach it
  ws.setWindows(&windows);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(editor->destroyed, 1);
  EXPECT_TRUE(queued(editor));
  flushQueue();
}

// An editor window of the same instrument that is not the set's (a member
// window of another object) leaves the set's editor in place when it goes.
TEST_F(suGuiwWinSetEdTest, AnEditorOutsideTheSetDoesNotTakeTheSetsEditorOut) {
  TestEditor* editor = open();
  ASSERT_NE(editor, nullptr);
  TestEditor outside;
  outside.deleteOnDestroy = false;
  ASSERT_TRUE(outside.attach(&main, &ws, &file));
  ASSERT_TRUE(outside.open(main));
  SendMessageA(outside.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(outside.hwnd, nullptr);
  EXPECT_EQ(windows.detaches, 0);
  EXPECT_EQ(windows.editors.findEditor(&file), editor);
  EXPECT_FALSE(queued(&outside));
}

// The set's editor leaves it when its window goes even where the
// workstation does not lead back to this set; otherwise the set would keep
// an object the deletion queue frees.
TEST_F(suGuiwWinSetEdTest, AnEditorLeavesItsSetWhereTheWorkstationDoesNotLeadToIt) {
  enum Road { kNoWorkstation, kOtherWorkstation, kWindowsUninstalled };
  for (Road road : {kNoWorkstation, kOtherWorkstation, kWindowsUninstalled}) {
    SCOPED_TRACE(road == kNoWorkstation     ? "no workstation"
                 : road == kOtherWorkstation ? "a workstation without the set"
                                             : "the set uninstalled while open");
    suWs other;
    suGuiwEd* editor = windows.editors.openEditor(
        road == kNoWorkstation ? nullptr : road == kOtherWorkstation ? &other : &ws, &file);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(windows.editors.count(), 1);
    if (road == kWindowsUninstalled) ws.setWindows(nullptr);
    SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
    pumpAllMessages();
    EXPECT_EQ(editor->hwnd, nullptr);
    EXPECT_EQ(windows.editors.count(), 0);
    EXPECT_EQ(windows.editors.findEditor(&file), nullptr);
    EXPECT_TRUE(queued(editor));
    ws.setWindows(&windows);
    flushQueue();
    EXPECT_EQ(TestEditor::live(), liveAtStart);
    // The freed editor is not found: the next request makes a new one.
    suGuiwEd* again = windows.editors.openEditor(&ws, &file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(windows.editors.count(), 1);
    windows.editors.deleteAll();
    flushQueue();
  }
}

// An editor deleted while a set holds it (its window never made) leaves
// the list; one set's editor is not taken into another set.
TEST_F(suGuiwWinSetEdTest, AnEditorBelongsToOneSetAtATime) {
  TestEditor* editor = new TestEditor();
  ASSERT_TRUE(editor->attach(&main, &ws, &file));
  ASSERT_TRUE(windows.editors.add(editor));
  suGuiwWinSetEd second;
  EXPECT_FALSE(second.add(editor));
  EXPECT_EQ(second.count(), 0);
  delete editor;
  EXPECT_EQ(windows.editors.count(), 0);
  EXPECT_EQ(windows.editors.findEditor(&file), nullptr);

  // Taken out of one set, it may join another.
  TestEditor* moved = new TestEditor();
  ASSERT_TRUE(moved->attach(&main, &ws, &file));
  ASSERT_TRUE(windows.editors.add(moved));
  ASSERT_TRUE(windows.editors.detach(moved));
  EXPECT_TRUE(second.add(moved));
  EXPECT_EQ(second.findEditor(&file), moved);
}  // the second set deletes it (no window: at once)

TEST_F(suGuiwWinSetEdTest, DetachEditorTakesItOutWithoutDeleting) {
  TestEditor* editor = open();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(windows.editors.detachEditor(&file), editor);
  EXPECT_EQ(windows.editors.detachEditor(&file), nullptr);
  EXPECT_EQ(windows.editors.count(), 0);
  EXPECT_NE(editor->hwnd, nullptr);  // untouched
  editor->closeWindow();
  EXPECT_TRUE(queued(editor));
  flushQueue();
}

}  // namespace suGuiwWinSetEdTest

namespace suGuiwWinSetEdAudioTest {
using namespace suEdTest;

// The set's own maker: the audio instrument editor for a kind-1 work
// instrument, the same object on every request, and gone through the
// queue once its window is closed.
class suGuiwWinSetEdAudioTest : public EditorFixture {
public:
  void SetUp() override {
    EditorFixture::SetUp();
    suGuiwWinSetEd::setAudioEditorMaker(nullptr);  // the built-in maker
    file.header.name = "ピアノ";
  }
};

TEST_F(suGuiwWinSetEdAudioTest, OpensTheAudioEditorOnceAndFreesItAfterClosing) {
  suGuiwEdAudio* editor = dynamic_cast<suGuiwEdAudio*>(ws.openEditor(&file));
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(editor->hwnd));
  EXPECT_EQ(GetWindow(editor->hwnd, GW_OWNER), main.hwnd);
  EXPECT_EQ(editor->instrument, &file);
  EXPECT_EQ(editor->workstation, &ws);
  char text[128] = {0};
  GetWindowTextA(editor->hwnd, text, sizeof text);
  EXPECT_STREQ(text, "Audio 楽器エディタ - ピアノ");

  ShowWindow(editor->hwnd, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(editor->hwnd));
  EXPECT_EQ(ws.openEditor(&file), editor);
  EXPECT_FALSE(IsIconic(editor->hwnd));
  EXPECT_EQ(windows.editors.count(), 1);

  SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);  // no sound window keeps it
  pumpAllMessages();
  EXPECT_EQ(editor->hwnd, nullptr);
  EXPECT_EQ(windows.detaches, 1);
  EXPECT_EQ(windows.editors.count(), 0);
  EXPECT_EQ(file.editorHidden, 0);
  ASSERT_TRUE(queued(editor));
  flushQueue();
  EXPECT_FALSE(queued(editor));
}

}  // namespace suGuiwWinSetEdAudioTest

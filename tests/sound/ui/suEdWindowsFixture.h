#pragma once
// What the instrument editor tests share: a main window under Xvfb, a
// controller that answers it and counts the sound panel's refreshes, the
// workstation with the instrument-editor set installed the way the sound
// windows install it, the deletion queue on a hand-set clock, and a small
// editor whose keeping open and window size the test sets.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "muiMain.h"
#include "qoWinDeleteQueue.h"
#include "suGuiwEd.h"
#include "suGuiwWinSetEd.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suWs.h"
#include "suWsWindows.h"

namespace suEdTest {

// The controller: the main window, the editor icon and a count of the
// sound panel's refreshes, each with the instrument's flag at that moment.
class CountingHost : public muiMain {
public:
  CountingHost() { m_before = muiMain::install(this); }
  ~CountingHost() override { muiMain::install(m_before); }
  qoWin* mainWindow() override { return main; }
  int iconResourceId() override { return 101; }
  bool refreshSoundPanel() override {
    refreshes.push_back(watched ? watched->editorHidden : -1);
    return true;
  }
  qoWin* main = nullptr;
  const suInstFile* watched = nullptr;
  std::vector<int> refreshes;

private:
  muiMain* m_before;
};

// The sound windows' side of the workstation, least: the editor set.
class EditorWindows : public suWsWindows {
public:
  bool openParamWindow(void*, const char*) override { return false; }
  bool paramWindowFor(void*) override { return false; }
  bool openInInstrumentList(void*) override { return false; }
  bool notifyInstrumentList() override { return false; }
  int instrumentListValue() override { return 0; }
  bool instrumentListFlag() override { return false; }
  bool shareInstrumentValue(int) override { return false; }
  bool refresh() override { return false; }
  qoWin* openEditor(suWs* ws, suInstFile* instrument) override {
    return editors.openEditor(ws, instrument);
  }
  qoWin* findEditor(suInstFile* instrument) override { return editors.findEditor(instrument); }
  qoWin* detachEditor(suInstFile* instrument) override {
    ++detaches;
    return editors.detachEditor(instrument);
  }
  suGuiwWinSetEd editors;
  int detaches = 0;
};

// An editor that keeps open while the test says so; counts the live
// objects and its destruction steps.
class TestEditor : public suGuiwEd {
public:
  TestEditor() { ++live(); }
  ~TestEditor() override { --live(); }
  bool preferredSize(int& w, int& h) override {
    if (!openable) return false;
    w = 240;
    h = 120;
    return true;
  }
  bool keepOnClose() override { return keep; }
  bool onDestroying() override {
    ++destroying;
    if (child && child->hwnd) child->destroyWindow();
    return suGuiwEd::onDestroying();
  }
  bool onDestroy() override {
    ++destroyed;
    return suGuiwEd::onDestroy();
  }
  static int& live() {
    static int n = 0;
    return n;
  }
  bool keep = false;
  bool openable = true;
  int destroying = 0;
  int destroyed = 0;
  qoWin* child = nullptr;  // a window of the editor's own, closed with it
};

// The maker the set uses for the audio instrument editor in these tests.
inline bool& failNextEditor() {
  static bool fail = false;
  return fail;
}
inline suGuiwEd* makeTestEditor(suInstFile*) {
  TestEditor* editor = new TestEditor();
  editor->openable = !failNextEditor();
  return editor;
}

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

// A work instrument of document kind 1, modified, with its status not yet
// recomputed: a refresh of the status shows in modifiedShown.
inline void makeWorkAudio(suInstFile& file) {
  file.kind = 1;
  file.header.kind = suPresetStore::kindWork;
  file.modified = 1;
  file.modifiedShown = 0;
}

class EditorFixture : public ::testing::Test {
public:
  EditorFixture() : clock(100000) {}
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(main.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    host.main = &main;
    host.watched = &file;
    ws.setWindows(&windows);
    before = suGuiwWinSetEd::setAudioEditorMaker(makeTestEditor);
    failNextEditor() = false;
    liveAtStart = TestEditor::live();
    makeWorkAudio(file);
  }
  void TearDown() override {
    windows.editors.deleteAll();
    flushQueue();
    EXPECT_EQ(TestEditor::live(), liveAtStart) << "an editor object leaked";
    suGuiwWinSetEd::setAudioEditorMaker(before);
    ws.setWindows(nullptr);
    main.destroyWindow();
    qoWinDeleteQueue::destroy();
  }
  // The main loop's flush, the pause between two flushes passed.
  void flushQueue() {
    pumpAllMessages();
    clock.set(clock.now() + 10000);
    qoWin::flushDeleteQueue();
  }
  TestEditor* open() {
    return dynamic_cast<TestEditor*>(ws.openEditor(&file));
  }
  bool queued(qoWin* window) {
    return qoWinDeleteQueue::instance() && qoWinDeleteQueue::instance()->contains(window);
  }

  struct Clock : FakeClock {
    explicit Clock(uint32_t start) : FakeClock(start), at(start) {}
    void set(uint32_t ms) {
      at = ms;
      FakeClock::set(ms);
    }
    uint32_t now() const { return at; }
    uint32_t at;
  } clock;
  OwnerWin main;
  CountingHost host;
  EditorWindows windows;
  suWs ws;
  suContentInstFile file;
  suGuiwWinSetEd::editorMaker before = nullptr;
  int liveAtStart = 0;
};

}  // namespace suEdTest

#pragma once
// What the sound editor window tests share: a host whose main window is a
// real top-level window, the skin with a key strip (so the keyboard strip
// has a height), the deletion queue on a fake clock, a workstation, an
// instrument document and a stand-in audio editor that keeps a window set
// and forgets a window as its sound editor asks, as the audio editor does.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoBitmap.h"
#include "qoWinDeleteQueue.h"
#include "qocGuiSkin.h"
#include "suGuiwEd.h"
#include "suGuiwEdSound.h"
#include "suGuiwWinSetSound.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suWs.h"

namespace sndwin {

// Its main window is the test's; it records the instruments whose sounds
// it is asked to show again.
class MainHost : public muiMain {
public:
  qoWin* mainWindow() override { return main; }
  bool instrumentChanged(suInstFile* instrument) override {
    changed.push_back(instrument);
    return true;
  }
  qoWin* main = nullptr;
  std::vector<suInstFile*> changed;
};

// Forgets a sound editor window that went as the audio editor does, then
// the base; notes the sound of each.
class StandInEditor : public suGuiwEd {
public:
  bool releaseHidden(void* child) override {
    for (int i = 0; i < sounds.count(); ++i) {
      suGuiwEdSound* window = sounds.at(i);
      if (static_cast<void*>(static_cast<suGuiwEdTone*>(window)) == child) {
        released.push_back(window->sound);
        sounds.detach(window->sound);
        break;
      }
    }
    return suGuiwEd::releaseHidden(child);
  }
  suGuiwWinSetSound sounds;
  std::vector<void*> released;
};

class SoundWindows : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(qoWin::flushDeleteQueue());
    ASSERT_TRUE(qocGuiSkin::createGlobal());
    sucontrols::solidImage(keys, 113, 80, Rgb{200, 200, 200});
    sucontrols::solidImage(pressed, 113, 117, Rgb{250, 60, 60});
    qocGuiSkin* skin = qocGuiSkin::instance();
    qocGuiSkin::setSlot(skin->darkStyle, qoColorSet::kSoundKeys, &keys);
    qocGuiSkin::setSlot(skin->darkStyle, qoColorSet::kSoundKeysPressed, &pressed);
    before = muiMain::install(&host);
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    doc.header.name = "Piano";
    editor.attach(&owner, &ws, &doc);
  }
  void TearDown() override {
    editor.sounds.closeAll();
    sucontrols::pumpRounds();
    owner.destroyWindow();
    freeClosed();
    muiMain::install(before);
    qocGuiSkin::destroyGlobal();
    qoWinDeleteQueue::destroy();
  }
  // The deletion queue's next flush runs: closed windows are freed.
  void freeClosed() {
    clockMs += 10000;
    clock.set(clockMs);
    qoWin::flushDeleteQueue();
  }
  suKeyNode* newSound(int kind) {
    sounds.emplace_back(suKeyNode::createOfKind(kind));
    return sounds.back().get();
  }
  qoStr titleOf(qoWin& window) {
    char text[256] = {0};
    GetWindowTextA(window.hwnd, text, sizeof text);
    return qoStr(text);
  }

  uint32_t clockMs = 10000;
  FakeClock clock{10000};
  qoBitmap keys;
  qoBitmap pressed;
  MainHost host;
  muiMain* before = nullptr;
  sucontrols::ToolOwner owner;
  suWs ws;
  suInstFile doc{1};
  suInstContent content;
  StandInEditor editor;
  std::vector<std::unique_ptr<suKeyNode>> sounds;
};

}  // namespace sndwin

// The sound side's host reaching the real main window: the frame installs
// itself as the host's main window when registered and goes away cleanly.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoaSettings.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocMuiMainWindow.h"
#include "qocPartSound.h"
#include "qocPartSoundSu.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qowMain.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace framesound {

HINSTANCE module() { return GetModuleHandleA(nullptr); }

std::vector<std::string> boxes;
int recordBox(HWND__*, const char* text, const char*, unsigned) {
  boxes.push_back(text);
  return IDOK;
}

class FrameSoundTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    score = qocScore::instance();
    midi = score->midiSettings.newMidi("SC", 0, 0);
    ASSERT_NE(midi, nullptr);
    before = qowMain::setInstance(nullptr);
    boxBefore = qoMessageBoxInstall(&recordBox);
    boxes.clear();
  }
  void TearDown() override {
    qoMessageBoxInstall(boxBefore);
    qowMain::setInstance(before);
    suRack::destroyGlobal();
    qocMainSw::destroyGlobal();
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  qocScore* score = nullptr;
  qocPartSound* midi = nullptr;
  qowMain* before = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
  qocMuiMain controller;
};

// Registered, the frame answers the host: its keyboard pane, the keyboard
// part, the module panel and switch 10; once the frame is gone the host
// answers as without a main window.
TEST_F(FrameSoundTest, TheRegisteredFrameAnswersTheHostUntilItGoes) {
  muiSlotMidi* a = suRack::instance()->addModule(new muiSlotMidi(1, qoStr("A")));
  a->index = 3;
  {
    qowMain window;
    qowMain::setInstance(&window);
    EXPECT_EQ(qocMuiMainWindow::instance(), &window);
    EXPECT_EQ(controller.keyboardPanel(), &window.keyboard);

    EXPECT_TRUE(controller.setKeyboardTarget(midi));
    EXPECT_EQ(window.keyboard.model.target(), midi);
    EXPECT_EQ(window.noteEntry.target(), midi);
    EXPECT_FALSE(controller.setKeyboardTarget(midi));  // already its part

    EXPECT_FALSE(controller.selectModule(4));
    EXPECT_EQ(suRack::instance()->currentModuleSlot, nullptr);
    EXPECT_TRUE(controller.selectModule(3));
    EXPECT_EQ(suRack::instance()->currentModuleSlot, a);

    // With a module the editor request turns switch 10 on; the sound
    // change then lets it follow the editors (none open) and playback
    // asks the parts again.
    EXPECT_TRUE(controller.openModuleEditor());
    EXPECT_TRUE(qocMainSw::instance()->isOn(10));
    EXPECT_TRUE(boxes.empty());
    qocPlayback playback;
    qocPlayback* playbackBefore = qocPlayback::setInstance(&playback);
    playback.setupMode = 0;
    EXPECT_TRUE(controller.onRackChanged());
    EXPECT_FALSE(qocMainSw::instance()->isOn(10));
    EXPECT_EQ(playback.setupMode, 1);
    qocPlayback::setInstance(playbackBefore);

    // A removed module leaves the rack without a current one; the editor
    // request then only shows its message and leaves switch 10 off.
    qocMainSw::instance()->setOn(10, true);
    EXPECT_TRUE(controller.moduleRemoved(a));
    EXPECT_EQ(suRack::instance()->currentModuleSlot, nullptr);
    EXPECT_TRUE(controller.openModuleEditor());
    EXPECT_FALSE(qocMainSw::instance()->isOn(10));
    EXPECT_EQ(boxes, (std::vector<std::string>{"音源を選択してから操作を行ってください。"}));
    EXPECT_TRUE(controller.refreshPartList());
  }
  EXPECT_EQ(qocMuiMainWindow::instance(), nullptr);
  EXPECT_EQ(controller.keyboardPanel(), nullptr);
  EXPECT_FALSE(controller.refreshKeyboard());
  EXPECT_FALSE(controller.selectModule(3));
}

// The host's WM_COMMAND 4003 reaches the real frame's queue with its value;
// a changed instrument value reaches the score's built-in settings and
// posts 4003 with 0, which the frame then handles. Without the window the
// post fails.
TEST_F(FrameSoundTest, PlayDataCommandsArePostedToTheFrame) {
  qowMain window;
  qowMain::setInstance(&window);
  ASSERT_TRUE(window.createTopLevel(module(), SW_HIDE));
  window.markAsMainWindow();
  MSG msg;
  while (PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }

  EXPECT_TRUE(controller.postCommandToMain(7));
  ASSERT_TRUE(PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 4003u);
  EXPECT_EQ(msg.lParam, 7);

  auto* builtin = static_cast<qocPartSoundSu*>(score->builtinSettings.newSu());
  ASSERT_NE(builtin, nullptr);
  EXPECT_TRUE(controller.broadcastInstrumentValue(42));
  EXPECT_EQ(builtin->instrumentValue, 42);
  ASSERT_TRUE(PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 4003u);
  EXPECT_EQ(msg.lParam, 0);
  // The frame takes it as its own play-data command.
  DispatchMessageA(&msg);
  EXPECT_FALSE(PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));

  window.destroyWindow();
  EXPECT_FALSE(controller.postCommandToMain(7));
}

}  // namespace framesound

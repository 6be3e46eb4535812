// The analyser through the real main window, score, application and sound
// rack: command 6207 opening it under the main window over the rack's
// workstation, its settings joining and leaving the workstation's audio
// with the window, and the 80 ms tick redrawing it and the audio track
// window while they are open.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocMuiMain.h"
#include "qowMain.h"
#include "suAnalysisSet.h"
#include "suRack.h"
#include "suWs.h"

namespace mainanalyser {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

void pump() {
  for (int round = 0; round < 5; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

int answerBox(HWND__*, const char*, const char*, unsigned style) {
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

const COLORREF kMark = RGB(255, 0, 255);

class MainAnalyserTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    boxBefore = qoMessageBoxInstall(&answerBox);
    ASSERT_TRUE(qoaMain::createGlobal());
    qoMessageBox::open(str(qoaProductInfo::instance()->productName()).c_str());
    soundBefore = qocMuiMain::setInstance(&sound);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    ws = &suRack::instance()->workstation;
  }
  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocMuiMain::setInstance(soundBefore);
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(boxBefore);
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }
  bool command(int id) { return window->onCommand(MAKEWPARAM(id, 0), 0); }
  std::string analyserTitle() const {
    char text[256] = {};
    GetWindowTextA(window->analyser.hwnd, text, sizeof text);
    return text;
  }
  // A pixel of the window's last picture marked by hand: only a redraw
  // paints it over.
  static void mark(qoWin& w) { w.offscreen.setPixel(1, 1, kMark); }
  static bool marked(qoWin& w) { return w.offscreen.getPixel(1, 1) == kMark; }

  qocMuiMain sound;
  qocMuiMain* soundBefore = nullptr;
  std::unique_ptr<qowMain> window;
  suWs* ws = nullptr;
  qoMessageBoxFn boxBefore = nullptr;
};

// 6207 opens the analyser under the main window, bound to the rack's
// workstation, whose audio then feeds its settings; again it brings the
// same window forward. Closed, the settings leave the audio; reopened, they
// join it again with what they held.
TEST_F(MainAnalyserTest, TheMenuCommandOpensTheAnalyserAndItsSettingsFollowTheWindow) {
  suGuiwTrAn& analyser = window->analyser;
  EXPECT_EQ(analyser.workstation, ws);
  EXPECT_EQ(analyser.ownerWindow, window.get());
  ASSERT_EQ(analyser.hwnd, nullptr);
  EXPECT_EQ(analyser.attachedTap(), nullptr);
  const int listeners = ws->tap.allListeners.count();

  ASSERT_TRUE(command(6207));
  pump();
  ASSERT_NE(analyser.hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(analyser.hwnd));
  EXPECT_EQ(GetWindow(analyser.hwnd, GW_OWNER), window->hwnd);
  EXPECT_EQ(analyserTitle(), "ｽﾍﾟｸﾄﾙｱﾅﾗｲｻﾞ");
  // No block renders here: the queue ran the attach at once.
  ASSERT_NE(analyser.attachedTap(), nullptr);
  EXPECT_GE(ws->tap.indexOf(analyser.attachedTap()), 0);
  EXPECT_EQ(ws->tap.allListeners.count(), listeners + 1);
  HWND first = analyser.hwnd;
  ASSERT_TRUE(command(6207));
  pump();
  EXPECT_EQ(analyser.hwnd, first);
  EXPECT_EQ(ws->tap.allListeners.count(), listeners + 1);

  analyser.controlsEditedText(&analyser, suGuiwTrAn::kGridHzId, "20000");
  SendMessageA(analyser.hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(analyser.hwnd, nullptr);
  EXPECT_EQ(ws->tap.allListeners.count(), listeners);

  ASSERT_TRUE(command(6207));
  pump();
  ASSERT_NE(analyser.hwnd, nullptr);
  EXPECT_GE(ws->tap.indexOf(analyser.attachedTap()), 0);
  EXPECT_DOUBLE_EQ(analyser.settings()->referenceHz, 9999.99);
  EXPECT_EQ(str(analyser.gridHzField.text()), "9999.99");
}

// The tick repaints the open analyser and audio track window; closed ones
// are left alone.
TEST_F(MainAnalyserTest, TheTickRedrawsTheAnalyserAndTheTrackWindowWhileOpen) {
  ASSERT_TRUE(window->updateStatusLine());  // nothing open: nothing to draw
  EXPECT_EQ(window->analyser.hwnd, nullptr);
  EXPECT_EQ(window->trackEditor.hwnd, nullptr);

  ASSERT_TRUE(command(6207));
  ASSERT_TRUE(command(6206));
  pump();
  ASSERT_NE(window->analyser.hwnd, nullptr);
  ASSERT_NE(window->trackEditor.hwnd, nullptr);
  mark(window->analyser);
  mark(window->trackEditor);
  pump();
  ASSERT_TRUE(marked(window->analyser));
  ASSERT_TRUE(marked(window->trackEditor));
  ASSERT_TRUE(window->updateStatusLine());
  EXPECT_FALSE(marked(window->analyser));
  EXPECT_FALSE(marked(window->trackEditor));

  // The analyser closed, the track window stays: the tick draws that one.
  SendMessageA(window->analyser.hwnd, WM_CLOSE, 0, 0);
  pump();
  ASSERT_EQ(window->analyser.hwnd, nullptr);
  mark(window->trackEditor);
  ASSERT_TRUE(window->updateStatusLine());
  EXPECT_FALSE(marked(window->trackEditor));
}

}  // namespace mainanalyser

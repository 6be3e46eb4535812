// What the sound side's host asks of the main window, through the real
// host (qocMuiMain), main window, rack and playback controller: the mixer
// redrawn and opened, the meter pairs, whether the sound panel is busy and
// the tempo in force.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPlayback.h"
#include "qowMain.h"
#include "muiSlotItem.h"
#include "muiSlotMidi.h"
#include "suRack.h"

namespace mainsoundhost {

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

std::vector<std::string> g_boxes;
int answerBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDOK;
}

const COLORREF kMark = RGB(255, 0, 255);

class MainSoundHostTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_boxes.clear();
    boxBefore = qoMessageBoxInstall(&answerBox);
    ASSERT_TRUE(qoaMain::createGlobal());
    if (!qocMainSw::instance()) {
      madeSwitches = true;
      ASSERT_TRUE(qocMainSw::createGlobal());
    }
    if (!qocPlayback::instance()) {
      madePlayback = true;
      ASSERT_TRUE(qocPlayback::createGlobal());
    }
    qoMessageBox::open(str(qoaProductInfo::instance()->productName()).c_str());
    soundBefore = qocMuiMain::setInstance(&sound);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    // The slot bar pane shown, as its switch shows it.
    qocMainSw::instance()->setOn(2, true);
    window->syncPanesFromSwitches();
    window->layout();
    for (int round = 0; round < 5; ++round) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
  }
  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocMuiMain::setInstance(soundBefore);
    qoMessageBox::close();
    if (madePlayback) qocPlayback::destroyGlobal();
    if (madeSwitches) qocMainSw::destroyGlobal();
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(boxBefore);
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }
  // A pixel of the slot bar's last picture marked by hand: only a redraw
  // paints it over.
  void mark() { window->slotBar.offscreen.setPixel(1, 1, kMark); }
  bool marked() { return window->slotBar.offscreen.getPixel(1, 1) == kMark; }

  qocMuiMain sound;
  qocMuiMain* soundBefore = nullptr;
  std::unique_ptr<qowMain> window;
  qoMessageBoxFn boxBefore = nullptr;
  bool madeSwitches = false;
  bool madePlayback = false;
};

// The mixer's redraw and a meter pair repaint the slot bar; the pairs are
// kept per panel, and a third panel is refused.
TEST_F(MainSoundHostTest, TheMixerAndTheMeterPairsRedrawTheSlotBar) {
  ASSERT_TRUE(IsWindowVisible(window->slotBar.hwnd));
  mark();
  ASSERT_TRUE(marked());
  EXPECT_TRUE(sound.redrawMixer());
  EXPECT_FALSE(marked());

  mark();
  EXPECT_TRUE(sound.setMeterValue(3, 4));
  EXPECT_FALSE(marked());
  mark();
  EXPECT_TRUE(sound.setMeterValue2(-5, 6));
  EXPECT_FALSE(marked());
  EXPECT_EQ(window->meterPairs[0][0], 3);
  EXPECT_EQ(window->meterPairs[0][1], 4);
  EXPECT_EQ(window->meterPairs[1][0], -5);
  EXPECT_EQ(window->meterPairs[1][1], 6);
  EXPECT_FALSE(window->setMeterValue(3, 1, 1));
  EXPECT_FALSE(window->setMeterValue(0, 1, 1));
}

// Opening the mixer turns the sound editor's switch on and opens the
// current module's editor; with no current module the user is told to
// choose one and the switch goes off again.
TEST_F(MainSoundHostTest, OpeningTheMixerOpensTheCurrentModulesEditor) {
  qocMainSw* switches = qocMainSw::instance();
  suRack* rack = suRack::instance();
  rack->currentModuleSlot = nullptr;
  EXPECT_TRUE(sound.openMixer());
  EXPECT_EQ(g_boxes, std::vector<std::string>{"音源を選択してから操作を行ってください。"});
  EXPECT_FALSE(switches->isOn(10));

  g_boxes.clear();
  muiSlotMidi* slot = rack->addModule(new muiSlotMidi(1, qoStr("GS")));
  ASSERT_TRUE(rack->setCurrentModuleSlot(slot));
  EXPECT_TRUE(sound.openMixer());
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_TRUE(switches->isOn(10));
}

// The sound panel is busy while one of the slot bar's items holds the
// mouse, and not once it lets go.
TEST_F(MainSoundHostTest, TheSoundPanelIsBusyWhileAnItemHoldsTheMouse) {
  EXPECT_FALSE(sound.isSoundPanelBusy());
  ASSERT_GT(window->slotBar.placedItems.count(), 0);
  muiSlotItem* item = window->slotBar.placedItems.get(0);
  ASSERT_TRUE(item->captureMouse());
  EXPECT_TRUE(sound.isSoundPanelBusy());
  item->releaseMouse();
  EXPECT_FALSE(sound.isSoundPanelBusy());
}

// The tempo is the one in force where playback is, fermata and tempo
// correction included.
TEST_F(MainSoundHostTest, TheTempoIsTheOneInForce) {
  qocPlayOut& target = qocPlayback::instance()->midiTarget;
  const struct {
    double bpm, correction, fermata, shown;
  } cases[] = {{96.0, 1.0, 1.0, 96.0}, {120.0, 1.0, 0.5, 60.0}, {100.0, 1.1, 1.0, 110.0}};
  for (const auto& c : cases) {
    target.bpm = c.bpm;
    target.tempoCorrection = c.correction;
    target.fermata = c.fermata;
    target.recomputeTempo();
    EXPECT_DOUBLE_EQ(sound.currentTempoValue(), c.shown) << c.bpm;
  }
}

}  // namespace mainsoundhost

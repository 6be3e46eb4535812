// The mixer's AUX section through the real main window, as a new user
// meets it: a new score in the audio performance mode with the slot bar
// shown; the add item is double-clicked, the new entry's menu deletes it.
// Message boxes and menus are answered by script.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "../../sound/rack/muiSlotItemTestBar.h"
#include "muiSlotEffectBase.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qowMain.h"
#include "suFx.h"
#include "suRack.h"

namespace mainSlotBarFx {

std::vector<std::string> g_boxes;
int answerYes(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back(text);
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

class MainSlotBarFx : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_boxes.clear();
    boxBefore = qoMessageBoxInstall(answerYes);
    ASSERT_TRUE(qoaMain::createGlobal());
    qoMessageBox::open("qomva");
    ASSERT_TRUE(qocMainSw::createGlobal());
    soundBefore = qocMuiMain::setInstance(&sound);
    hostBefore = muiMain::install(&sound);
    rack = suRack::instance();
    ASSERT_NE(rack, nullptr);
    ASSERT_TRUE(rack->workstation.fxCatalog.build());
    // The audio performance mode: the mixer shows its audio sections.
    qoaSettings::instance()->clockMode = 2;
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    // The slot bar's switch on.
    qocMainSw::instance()->setOn(2, true);
    window->syncPanesFromSwitches();
    window->layout();
    muiSlotItemTest::pump();
  }
  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    muiMain::install(hostBefore);
    qocMuiMain::setInstance(soundBefore);
    qocMainSw::destroyGlobal();
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(boxBefore);
    qocScoreTestEnv::TearDown();
  }

  // A mouse message at the middle of the item, as the system sends it.
  void click(UINT message, muiSlotItem* item, WPARAM keys) {
    const int x = item->position.x + item->size.width / 2, y = item->position.y + item->size.height / 2;
    SendMessageA(window->slotBar.hwnd, message, keys, MAKELPARAM(x, y));
    muiSlotItemTest::pump();
  }
  bool placed(muiSlotItem* item) {
    for (int i = 0; i < window->slotBar.placedItems.count(); ++i)
      if (window->slotBar.placedItems.get(i) == item) return true;
    return false;
  }

  qoMessageBoxFn boxBefore = nullptr;
  qocMuiMain sound;
  qocMuiMain* soundBefore = nullptr;
  muiMain* hostBefore = nullptr;
  suRack* rack = nullptr;
  std::unique_ptr<qowMain> window;
};

TEST_F(MainSlotBarFx, DoubleClickingTheAuxAddItemAddsADelayThatItsMenuDeletes) {
  ASSERT_TRUE(rack->active);
  ASSERT_TRUE(IsWindowVisible(window->slotBar.hwnd));
  ASSERT_TRUE(placed(&rack->addAuxItem));
  qocScore* score = qocScore::instance();
  ASSERT_EQ(score->modified, 0);

  click(WM_LBUTTONDOWN, &rack->addAuxItem, MK_LBUTTON);
  click(WM_LBUTTONUP, &rack->addAuxItem, 0);
  click(WM_LBUTTONDBLCLK, &rack->addAuxItem, MK_LBUTTON);
  ASSERT_EQ(rack->auxEntries.count(), 1);
  muiSlotAux* entry = rack->auxEntries.get(0);
  EXPECT_EQ(entry->title(), "AUX FX 1");
  ASSERT_NE(entry->effect, nullptr);
  EXPECT_EQ(entry->effect->descriptor.longName, "Delay");
  EXPECT_EQ(rack->workstation.sendChain.get(1), entry->effect);
  EXPECT_TRUE(placed(entry));
  EXPECT_EQ(score->modified, 1);
  EXPECT_TRUE(g_boxes.empty());

  // Its menu, "削除", answered Yes.
  muiSlotItemTest::MenuAnswerer menus;
  muiSlotItemTest::menuPick = 538;
  click(WM_RBUTTONDOWN, entry, MK_RBUTTON);
  EXPECT_EQ(muiSlotItemTest::menusShown, 1);
  bool offered = false;
  for (const auto& e : muiSlotItemTest::shownMenu) offered = offered || (e.id == 538 && e.text == "削除");
  EXPECT_TRUE(offered);
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Delay を削除しますか？"});
  EXPECT_EQ(rack->auxEntries.count(), 0);
  EXPECT_EQ(rack->workstation.sendChain.get(1), nullptr);
  EXPECT_TRUE(placed(&rack->addAuxItem));
}

}  // namespace mainSlotBarFx

// The main window's slot bar: its pane takes the bar's height, the module
// commands of the menu reach the rack's modules through the bar, and a new
// user adds the installed "GS" module twice from the bar's add item.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../../midi/midiFakeOut.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiPortOutList.h"
#include "midiWinSelDev.h"
#include "muiSlotMidi.h"
#include "muiWinSelMidi.h"
#include "qoaSettings.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocScore.h"
#include "qocSplitFrame.h"
#include "qowMain.h"
#include "suModuleFolder.h"
#include "suRack.h"

namespace qowMainSlotBarTest {

HINSTANCE module() { return GetModuleHandleA(nullptr); }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A module slot that records its editor requests; with controls it has a
// system editor.
class EditorProbeSlot : public muiSlotMidi {
public:
  EditorProbeSlot(const char* label, int controls) : muiSlotMidi(1, label), controls(controls) {}
  bool openEditor() override {
    calls.push_back("openEditor");
    return false;  // the command is done whatever the editor answers
  }
  bool openSystemEditor() override {
    calls.push_back("openSystemEditor");
    return true;
  }
  int systemControlCount() const override { return controls; }
  std::vector<std::string> calls;
  int controls;
};

// The application's globals, the sound-source controller as the sound
// side's host, and one fake MIDI output device.
class SlotBarFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    ASSERT_TRUE(midiPortOutList::createGlobal());
    midiPortOutList::instance()->detect();
    before = qowMain::setInstance(nullptr);
  }
  void TearDown() override {
    qowMain::setInstance(before);
    suRack::destroyGlobal();
    midiPortOutList::destroyGlobal();
    qocMainSw::destroyGlobal();
    qocScore::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  midiFakeOut devices{1};
  qocMuiMain controller;
  qowMain* before = nullptr;
};

TEST_F(SlotBarFrameTest, ModuleCommandsOpenTheEditorsThroughTheBar) {
  suRack* rack = suRack::instance();
  EditorProbeSlot* a = new EditorProbeSlot("A", 0);
  EditorProbeSlot* b = new EditorProbeSlot("B", 3);
  rack->addModule(a);
  rack->addModule(b);
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  const struct {
    int command;
    bool answer;
    EditorProbeSlot* slot;
    const char* call;
  } cases[] = {
      {6000, true, a, "openEditor"},      {6001, true, b, "openEditor"},
      {6100, true, a, "openSystemEditor"}, {6101, true, b, "openSystemEditor"},
      {6002, false, nullptr, ""},         {6102, false, nullptr, ""},
  };
  for (const auto& c : cases) {
    a->calls.clear();
    b->calls.clear();
    EXPECT_EQ(window.onCommand(MAKEWPARAM(c.command, 0), 0), c.answer) << c.command;
    for (EditorProbeSlot* slot : {a, b})
      EXPECT_EQ(slot->calls, slot == c.slot ? std::vector<std::string>{c.call} : std::vector<std::string>{})
          << c.command;
  }
  // Only the module whose definition has system controls is offered.
  HMENU editors = window.systemEditorMenu.hmenu();
  ASSERT_EQ(GetMenuItemCount(editors), 1);
  EXPECT_EQ(GetMenuItemID(editors, 0), 6101u);
  window.destroyWindow();
}

// The slot pane (switch 2) takes the bar's height: none while the rack is
// inactive, one row once it is active.
TEST_F(SlotBarFrameTest, TheSlotPaneTakesTheBarsHeight) {
  qocMainSw::instance()->setOn(2, true);
  suRack* rack = suRack::instance();
  rack->setSectionModes(true, false);
  qowMain window;
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  window.syncPanesFromSwitches();
  ASSERT_TRUE(window.layout());
  EXPECT_EQ(window.panes.findById(3)->extent.height, 0);
  EXPECT_EQ(window.slotBar.placedItems.count(), 0);
  rack->activate();
  EXPECT_TRUE(window.refreshPanels());
  EXPECT_EQ(window.panes.findById(3)->extent.height, 25);
  EXPECT_TRUE(IsWindowVisible(window.slotBar.hwnd));
  RECT bar{};
  GetClientRect(window.slotBar.hwnd, &bar);
  EXPECT_EQ(bar.bottom, 25);
  EXPECT_EQ(window.slotBar.placedItems.count(), 2);  // "MIDI" and the add item
  EXPECT_EQ(rack->ownerWindow, &window.slotBar);
  window.destroyWindow();
}

// The person at the dialogs: in the module choice the row whose short name
// is "GS", then OK; the device dialog as it comes.
int chooserRuns = 0, deviceRuns = 0;
std::vector<int> portRows;
int answerDialogs(qoWinDialog* dialog) {
  if (muiWinSelMidi* d = dynamic_cast<muiWinSelMidi*>(dialog)) {
    ++chooserRuns;
    mdefSet* set = d->list.source;
    for (int i = 0; set && i < set->count(); ++i)
      if (set->at(i)->label == qoStr("GS")) d->choose(i);
    return muiWinSelMidi::kOkId;
  }
  if (midiWinSelDev* d = dynamic_cast<midiWinSelDev*>(dialog)) {
    ++deviceRuns;
    portRows.push_back(d->combos.count());
    return IDOK;
  }
  return IDCANCEL;
}

TEST_F(SlotBarFrameTest, ANewUserAddsTheGsModuleTwiceFromTheBar) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  suModuleFolder modules;
  modules.folder = qoStr(stage) + "\\system\\module";
  suModuleFolder* modulesBefore = suModuleFolder::install(&modules);
  qoWinDialogAnswerFn dialogsBefore = qoWinDialogAnswerInstall(&answerDialogs);
  // The sound side reaches the window through the real controller.
  qocMuiMain* controllerBefore = qocMuiMain::setInstance(&controller);
  chooserRuns = deviceRuns = 0;
  portRows.clear();

  qocMainSw::instance()->setOn(2, true);
  suRack* rack = suRack::instance();
  rack->setSectionModes(true, false);
  rack->activate();
  qowMain window;
  qowMain::setInstance(&window);
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  window.syncPanesFromSwitches();
  window.layout();
  pump();
  ASSERT_EQ(window.panes.findById(3)->extent.height, 25);

  for (int round = 1; round <= 2; ++round) {
    const muiSlotItem& add = rack->addMidiItem;
    const LPARAM where = MAKELPARAM(add.position.x + add.size.width / 2, add.position.y + add.size.height / 2);
    SendMessageA(window.slotBar.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    SendMessageA(window.slotBar.hwnd, WM_LBUTTONUP, 0, where);
    pump();
    ASSERT_EQ(rack->moduleCount(), round);
    EXPECT_EQ(chooserRuns, round);
    EXPECT_EQ(deviceRuns, round);
  }
  EXPECT_EQ(portRows, (std::vector<int>{1, 1}));
  const char* labels[] = {"GS", "GS '2"};
  for (int i = 0; i < 2; ++i) {
    muiSlotMidi* slot = rack->moduleSlotAt(i);
    EXPECT_EQ(slot->labelText(), qoStr(labels[i]));
    EXPECT_EQ(slot->moduleShortName(), qoStr("GS"));
    EXPECT_EQ(slot->portCount(), 1);
    EXPECT_EQ(slot->owner, &window.slotBar);
  }
  // The bar shows both slots between "MIDI" and the add item; the newest
  // is the current one.
  ASSERT_EQ(window.slotBar.moduleSlots.count(), 2);
  EXPECT_EQ(window.slotBar.placedItems.count(), 4);
  EXPECT_EQ(rack->currentModuleSlot, rack->moduleSlotAt(1));
  EXPECT_GT(rack->addMidiItem.position.x, rack->moduleSlotAt(1)->position.x);

  window.destroyWindow();
  qowMain::setInstance(nullptr);
  qocMuiMain::setInstance(controllerBefore);
  qoWinDialogAnswerInstall(dialogsBefore);
  suModuleFolder::install(modulesBefore);
}

}  // namespace qowMainSlotBarTest

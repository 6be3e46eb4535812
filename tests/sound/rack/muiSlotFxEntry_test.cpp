// The SND, AUX, MST and INS entries: their titles, their menus through the
// popup answerer on a real bar window, and the editor windows they open
// through a recording effect-window interface, for entries the real rack
// made over its workstation's sets and a player's inserts.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "../fx/suTestFx.h"
#include "muiEffectWindows.h"
#include "muiSlotEffectBase.h"
#include "muiSlotItemTestBar.h"
#include "suFxSet.h"
#include "suRack.h"
#include "suVqsInst.h"

namespace muiSlotFxEntryTest {

using namespace muiSlotItemTest;
typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;

// One request to the editor windows, every argument kept.
struct OpenCall {
  std::string group;
  qoWin* owner;
  suWs* workstation;
  const void* target;  // the set (AUX, MST) or the player (INS); none for SND
  int place;
  std::vector<int> values;  // AUX and MST only
  std::string title;
};

class RecordingWindows : public muiEffectWindows {
public:
  RecordingWindows() { before = install(this); }
  ~RecordingWindows() override { install(before); }
  bool openSnd(qoWin* owner, suWs* ws, int place, qoStr title) override {
    calls.push_back({"SND", owner, ws, nullptr, place, {}, title.text()});
    return true;
  }
  bool openAux(qoWin* owner, suWs* ws, suFxSet* set, int place, int a, int b, int c, int d,
               qoStr title) override {
    calls.push_back({"AUX", owner, ws, set, place, {a, b, c, d}, title.text()});
    return true;
  }
  bool openMst(qoWin* owner, suWs* ws, suFxSet* set, int place, int a, int b, int c, int d,
               qoStr title) override {
    calls.push_back({"MST", owner, ws, set, place, {a, b, c, d}, title.text()});
    return true;
  }
  bool openIns(qoWin* owner, suWs* ws, suVqsInst* instrument, int place, qoStr title) override {
    calls.push_back({"INS", owner, ws, instrument, place, {}, title.text()});
    return true;
  }
  bool forgetWindow(int, suFx*) override { return true; }
  bool closeAll(int) override { return true; }

  std::vector<OpenCall> calls;
  muiEffectWindows* before;
};

// The program-wide rack the entries take their workstation from.
struct GlobalRack {
  waveFakeDevice wave{0, 0};
  GlobalRack() { suRack::createGlobal(); }
  ~GlobalRack() { suRack::destroyGlobal(); }
  suRack& rack() { return *suRack::instance(); }
};

TEST(muiSlotFxEntry, TitlesNameTheGroupAndCountFromOne) {
  muiSlotSnd snd;
  muiSlotAux aux;
  muiSlotMst mst;
  muiSlotIns ins;
  const struct {
    muiSlotEffectBase* entry;
    int kind;
    int index;
    const char* title;
  } cases[] = {
      {&snd, 8, 0, "SND FX 1"},  {&aux, 9, 0, "AUX FX 1"},  {&mst, 10, 7, "MST FX 8"},
      {&ins, 11, 2, "INS FX 3"}, {&ins, 11, 11, "INS FX 12"},
  };
  for (const auto& c : cases) {
    c.entry->index = c.index;
    EXPECT_EQ(c.entry->kind, c.kind) << c.title;
    EXPECT_EQ(c.entry->title(), qoStr(c.title));
  }
  EXPECT_EQ(snd.context, 0);
  EXPECT_EQ(ins.context, nullptr);
}

// Right button on an entry shows its group's menu at the cursor; the
// chosen command reaches the bar. SND offers only its editor; the other
// groups the full menu from their base number.
TEST(muiSlotFxEntry, EachGroupShowsItsMenu) {
  BarWindow window;
  MenuAnswerer answerer;
  auto fullMenu = [](int b) {
    return std::vector<MenuEntry>{{b, "ｴﾃﾞｨﾀを開く", 7},     {0, "-", 0},
                                  {b + 2, "前に追加", 49},    {b + 3, "後に追加", 49},
                                  {b + 6, "削除", 12},        {0, "-", 0},
                                  {b + 4, "前に移動", 57},    {b + 5, "後に移動", 58},
                                  {0, "-", 0},                {b + 9, "ｴﾌｪｸﾄｾｯﾄのｸﾘｱ", 47},
                                  {0, "-", 0},                {663, "キャンセル", 0}};
  };
  muiSlotSnd snd;
  muiSlotAux aux;
  muiSlotMst mst;
  muiSlotIns ins;
  const struct {
    muiSlotEffectBase* entry;
    std::vector<MenuEntry> menu;
    int pick;
  } cases[] = {
      {&snd, {{528, "ｴﾃﾞｨﾀを開く", 7}, {0, "-", 0}, {663, "キャンセル", 0}}, 528},
      {&aux, fullMenu(532), 538},
      {&mst, fullMenu(542), 547},
      {&ins, fullMenu(552), 561},
  };
  for (const auto& c : cases) {
    const std::string what = c.entry->title().text();
    // No owner window: no menu.
    menusShown = 0;
    EXPECT_FALSE(c.entry->showMenu()) << what;
    EXPECT_EQ(menusShown, 0) << what;

    c.entry->owner = &window.bar;
    menuPick = c.pick;
    EXPECT_TRUE(c.entry->onMouseDown(4, 4, 2, 0)) << what;
    EXPECT_EQ(menusShown, 1) << what;
    EXPECT_EQ(shownMenu, c.menu) << what;
    EXPECT_EQ(window.arrived(), (Posts{{(WPARAM)c.pick, 0}})) << what;
    // The left button shows nothing.
    EXPECT_TRUE(c.entry->onMouseDown(4, 4, 1, 0)) << what;
    EXPECT_EQ(menusShown, 1) << what;
  }
}

// Entries made by the rack over its workstation's sets and a player's
// inserts open their group's editor with the bar as owner, the rack's
// workstation, their title, their place and the group's window values.
TEST(muiSlotFxEntry, DoubleClickOpensTheGroupsEditor) {
  GlobalRack global;
  suRack& rack = global.rack();
  suWs& ws = rack.workstation;
  BarWindow window;
  RecordingWindows windows;

  ws.setSendEffect(4, new suTestFx());
  ws.setSendEffect(8, new suTestFx());
  ws.setMasterEffect(2, new suTestFx());
  suVqsInst player;
  player.channel.effects.set(12, new suTestFx(1));
  rack.resetSndEntries(&ws.auxEffects);
  rack.showAuxSet(&ws.sendChain);
  rack.showMstSet(&ws.masterChain);
  rack.showPartInserts(&player);
  ASSERT_EQ(rack.sndEntries.count(), 3);
  ASSERT_EQ(rack.auxEntries.count(), 2);
  ASSERT_EQ(rack.mstEntries.count(), 1);
  ASSERT_EQ(rack.insEntries.count(), 1);

  const struct {
    muiSlotEffectBase* entry;
    OpenCall expected;
  } cases[] = {
      {rack.sndEntries.get(0), {"SND", &window.bar, &ws, nullptr, 3, {}, "SND FX 1"}},
      {rack.sndEntries.get(2), {"SND", &window.bar, &ws, nullptr, 2, {}, "SND FX 3"}},
      {rack.auxEntries.get(1), {"AUX", &window.bar, &ws, &ws.sendChain, 8, {0, 2, 0, 1}, "AUX FX 2"}},
      {rack.mstEntries.get(0), {"MST", &window.bar, &ws, &ws.masterChain, 2, {0, 2, 0, 0}, "MST FX 1"}},
      {rack.insEntries.get(0), {"INS", &window.bar, &ws, &player, 12, {}, "INS FX 1"}},
  };
  for (const auto& c : cases) {
    const OpenCall& e = c.expected;
    windows.calls.clear();
    c.entry->owner = &window.bar;
    EXPECT_TRUE(c.entry->onDoubleClick(4, 4, 1, 0)) << e.title;
    ASSERT_EQ(windows.calls.size(), 1u) << e.title;
    const OpenCall& got = windows.calls[0];
    EXPECT_EQ(got.group, e.group) << e.title;
    EXPECT_EQ(got.owner, e.owner) << e.title;
    EXPECT_EQ(got.workstation, e.workstation) << e.title;
    EXPECT_EQ(got.target, e.target) << e.title;
    EXPECT_EQ(got.place, e.place) << e.title;
    EXPECT_EQ(got.values, e.values) << e.title;
    EXPECT_EQ(got.title, e.title);
  }
  rack.showPartInserts(nullptr);
}

// An entry whose effect has left its set (taken out, the entries not yet
// rebuilt) opens its group's editor at place 0.
TEST(muiSlotFxEntry, AnEffectThatLeftItsSetOpensAtPlaceZero) {
  GlobalRack global;
  suRack& rack = global.rack();
  suWs& ws = rack.workstation;
  RecordingWindows windows;
  ws.setSendEffect(3, new suTestFx());
  ws.setMasterEffect(5, new suTestFx());
  rack.showAuxSet(&ws.sendChain);
  rack.showMstSet(&ws.masterChain);
  ASSERT_EQ(rack.auxEntries.count(), 1);
  ASSERT_EQ(rack.mstEntries.count(), 1);
  std::unique_ptr<suFx> auxUnit(ws.takeSendEffect(3));
  std::unique_ptr<suFx> mstUnit(ws.takeMasterEffect(5));
  ASSERT_EQ(rack.auxEntries.get(0)->effect, auxUnit.get());

  EXPECT_TRUE(rack.auxEntries.get(0)->openEditor());
  EXPECT_TRUE(rack.mstEntries.get(0)->openEditor());
  ASSERT_EQ(windows.calls.size(), 2u);
  EXPECT_EQ(windows.calls[0].group, "AUX");
  EXPECT_EQ(windows.calls[0].target, &ws.sendChain);
  EXPECT_EQ(windows.calls[0].place, 0);
  EXPECT_EQ(windows.calls[0].values, (std::vector<int>{0, 2, 0, 1}));
  EXPECT_EQ(windows.calls[1].group, "MST");
  EXPECT_EQ(windows.calls[1].place, 0);
  rack.clearAuxEntries();
  rack.clearMstEntries();
}

// With no editor windows installed nothing opens and the entries still
// answer true; the base itself opens nothing.
TEST(muiSlotFxEntry, NothingOpensWithoutEditorWindows) {
  ASSERT_EQ(muiEffectWindows::instance(), nullptr);
  suFxSet set;
  set.resize(9);
  suTestFx* unit = new suTestFx();
  set.set(1, unit);
  suVqsInst player;
  muiSlotSnd snd;
  muiSlotAux aux;
  muiSlotMst mst;
  muiSlotIns ins;
  aux.set = mst.set = &set;
  aux.effect = mst.effect = unit;
  ins.context = &player;
  ins.set = &player.channel.effects;
  muiSlotEffectBase* entries[] = {&snd, &aux, &mst, &ins};
  for (muiSlotEffectBase* entry : entries) {
    EXPECT_TRUE(entry->openEditor()) << entry->title().text();
    EXPECT_TRUE(entry->onDoubleClick(1, 1, 1, 0)) << entry->title().text();
  }
  muiSlotEffectBase bare(9);
  RecordingWindows windows;
  EXPECT_FALSE(bare.openEditor());
  EXPECT_TRUE(bare.onDoubleClick(1, 1, 1, 0));
  EXPECT_TRUE(windows.calls.empty());
}

}  // namespace muiSlotFxEntryTest

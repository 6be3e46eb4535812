// The sound windows' side of the workstation, installed in a real
// workstation and as the rack's effect-window interface: requests reach
// their sets, the parameter and list requests answer false without a
// workstation, and the object takes every window of its sets along when it
// goes.
#include "suGuiwWsWindows.h"

#include "../../../audio/waveFakeDevice.h"
#include "muiSlotEffectBase.h"
#include "suRack.h"

#include "../suEdWindowsFixture.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suGuiwAmbience.h"
#include "suGuiwFxSetEd.h"
#include "suGuiwMainParam.h"
#include "suVqsInst.h"

namespace suGuiwWsWindowsTest {
using namespace suEdTest;

class WsWindowsTest : public EditorFixture {
public:
  void SetUp() override {
    EditorFixture::SetUp();
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 256);
    sound.reset(new suGuiwWsWindows());
    ws.setWindows(sound.get());
    effectsBefore = muiEffectWindows::install(sound.get());
  }
  void TearDown() override {
    muiEffectWindows::install(effectsBefore);
    ws.setWindows(&windows);
    sound.reset();
    EditorFixture::TearDown();
  }
  suFx* unit(const char* longName, int channels) {
    suFx* made = createEffect(ws.fxCatalog.findByLongName(longName), channels, false, true);
    ws.attachObject(made);
    return made;
  }
  std::unique_ptr<suGuiwWsWindows> sound;
  muiEffectWindows* effectsBefore = nullptr;
};

TEST_F(WsWindowsTest, WorkstationRequestsReachTheEditorSet) {
  TestEditor* editor = dynamic_cast<TestEditor*>(ws.openEditor(&file));
  ASSERT_NE(editor, nullptr);
  EXPECT_NE(editor->hwnd, nullptr);
  EXPECT_EQ(sound->editors.findEditor(&file), editor);
  EXPECT_EQ(ws.findEditor(&file), editor);
  EXPECT_EQ(ws.openEditor(&file), editor);
  EXPECT_TRUE(ws.refreshWindows());

  // Without a workstation given the parameter and list requests open
  // nothing; the list's three operations it has no answer for stay false.
  suVqsInst player;
  EXPECT_FALSE(ws.openParamWindow(&player));
  EXPECT_FALSE(ws.paramWindowFor(&player));
  EXPECT_FALSE(ws.openInInstrumentList(&player));
  EXPECT_EQ(ws.instrumentListValue(), 0);
  EXPECT_FALSE(ws.instrumentListFlag());
  EXPECT_FALSE(ws.shareInstrumentValue(3));

  // The editor's window going takes it out of the set.
  SendMessageA(editor->hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  EXPECT_EQ(ws.findEditor(&file), nullptr);
}

// Each group of the rack opens in its own set; a unit leaving closes its
// editor; a group's closeAll closes that group only.
TEST_F(WsWindowsTest, TheRacksEffectRequestsReachTheirSets) {
  muiEffectWindows* rack = muiEffectWindows::instance();
  ASSERT_EQ(rack, sound.get());
  ws.sendChain.set(1, unit("Delay", 2));
  ws.masterChain.set(1, unit("Delay", 2));
  suVqsInst player;
  player.channel.effects.set(1, unit("Delay", 1));

  EXPECT_TRUE(rack->openAux(&main, &ws, &ws.sendChain, 1, 0, 2, 0, 1, "AUX 1"));
  EXPECT_FALSE(rack->openAux(&main, &ws, &ws.sendChain, 2, 0, 2, 0, 1, "AUX 2")) << "empty";
  EXPECT_TRUE(rack->openMst(&main, &ws, &ws.masterChain, 1, 0, 2, 0, 0, "MST 1"));
  EXPECT_TRUE(rack->openIns(&main, &ws, &player, 1, "INS 1"));
  EXPECT_TRUE(rack->openSnd(&main, &ws, 2, "SND 2"));
  EXPECT_EQ(sound->auxEditors.count(), 1);
  EXPECT_EQ(sound->masterEditors.count(), 1);
  EXPECT_EQ(sound->insertEditors.count(), 1);
  EXPECT_EQ(sound->sendEditors.count(), 1);

  suGuiwFxSetEd* aux = sound->auxEditors.findBySubject(ws.sendChain.get(1));
  ASSERT_NE(aux, nullptr);
  EXPECT_EQ(GetWindow(aux->hwnd, GW_OWNER), main.hwnd);
  EXPECT_EQ(aux->typeKey, 0);
  EXPECT_EQ(aux->channelMode, 2);
  EXPECT_FALSE(aux->offerNone);
  EXPECT_TRUE(aux->creationFlag);
  EXPECT_TRUE(rack->openAux(&main, &ws, &ws.sendChain, 1, 0, 2, 0, 1, "AUX 1"));
  EXPECT_EQ(sound->auxEditors.count(), 1) << "the same unit's editor is brought forward";

  // The master unit leaves: only its editor goes.
  EXPECT_TRUE(rack->forgetWindow(muiEffectWindows::kMst, ws.masterChain.get(1)));
  EXPECT_EQ(sound->masterEditors.count(), 0);
  EXPECT_EQ(sound->auxEditors.count(), 1);
  EXPECT_TRUE(rack->closeAll(muiEffectWindows::kIns));
  EXPECT_EQ(sound->insertEditors.count(), 0);
  EXPECT_EQ(sound->sendEditors.count(), 1);
  EXPECT_FALSE(rack->closeAll(7));
  EXPECT_FALSE(rack->forgetWindow(-1, nullptr));

  // What is still open goes with the object.
  HWND left = aux->hwnd;
  sound.reset();
  EXPECT_FALSE(IsWindow(left));
}

// The rack's own entries, double-clicked as the user does, open their
// group's editor over the rack's workstation once; a second double-click
// brings the same one forward.
TEST_F(WsWindowsTest, RackEntriesOpenTheirEditorsOnce) {
  waveFakeDevice wave{0, 0};
  ASSERT_TRUE(suRack::createGlobal());
  {
    suRack& rack = *suRack::instance();
    suWs& rackWs = rack.workstation;
    if (rackWs.fxCatalog.count() == 0) rackWs.startUp(0);
    suFx* delay = createEffect(rackWs.fxCatalog.findByLongName("Delay"), 2, false, true);
    ASSERT_TRUE(rackWs.setSendEffect(1, delay));
    rack.showAuxSet(&rackWs.sendChain);
    rack.resetSndEntries(&rackWs.auxEffects);
    ASSERT_EQ(rack.auxEntries.count(), 1);
    ASSERT_EQ(rack.sndEntries.count(), 3);

    muiSlotEffectBase* aux = rack.auxEntries.get(0);
    aux->owner = &main;
    EXPECT_TRUE(aux->onDoubleClick(4, 4, 1, 0));
    suGuiwFxSetEd* editor = sound->auxEditors.findBySubject(delay);
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->hwnd, nullptr);
    EXPECT_EQ(editor->workstation, &rackWs);
    EXPECT_EQ(editor->effectSet, &rackWs.sendChain);
    EXPECT_TRUE(aux->onDoubleClick(4, 4, 1, 0));
    EXPECT_EQ(sound->auxEditors.count(), 1);

    muiSlotEffectBase* reverb = rack.sndEntries.get(0);  // send place 3
    reverb->owner = &main;
    EXPECT_TRUE(reverb->onDoubleClick(4, 4, 1, 0));
    suGuiwFxSetEd* send = sound->sendEditors.findByOwner(3);
    ASSERT_NE(send, nullptr);
    EXPECT_NE(send->hwnd, nullptr);
    EXPECT_EQ(send->effectSet, &rackWs.auxEffects);

    // The editors go before the rack they work on.
    HWND windows[2] = {editor->hwnd, send->hwnd};
    for (int group = 0; group < 4; ++group) sound->closeAll(group);
    for (HWND window : windows) EXPECT_FALSE(IsWindow(window));
  }
  suRack::destroyGlobal();
}


// A part setting going away closes every window that names its player:
// the insert editors, the main-parameter window, the ambience editor and
// the instrument list open for it. Another player's windows stay.
TEST_F(WsWindowsTest, APlayerLeavingClosesAllItsWindows) {
  suVqsInst leaving;
  suVqsInst staying;
  leaving.channel.effects.set(1, unit("Delay", 1));
  muiEffectWindows* rack = muiEffectWindows::instance();
  ASSERT_TRUE(rack->openIns(&main, &ws, &leaving, 1, "INS 1"));
  suGuiwMainParam* params = sound->parameters.openParams(&main, &ws, &leaving, "A 01", true);
  suGuiwAmbience* room = sound->ambienceEditors.open(&main, &ws, &leaving, "A 01");
  ASSERT_NE(params, nullptr);
  ASSERT_NE(room, nullptr);
  suGuiwMainParam* otherParams = sound->parameters.openParams(&main, &ws, &staying, "A 02", true);
  ASSERT_NE(otherParams, nullptr);
  HWND paramsWindow = params->hwnd;
  HWND roomWindow = room->hwnd;
  // The instrument list tries its choices on the leaving player.
  sound->setWorkstation(&ws);
  ASSERT_TRUE(ws.openInInstrumentList(&leaving));
  ASSERT_TRUE(sound->instrumentList.isOpen());

  EXPECT_TRUE(rack->closeForPlayer(&leaving));
  EXPECT_EQ(sound->insertEditors.count(), 0);
  EXPECT_EQ(sound->parameters.findWindow(&leaving), nullptr);
  EXPECT_EQ(sound->ambienceEditors.findEditor(&leaving), nullptr);
  EXPECT_FALSE(IsWindow(paramsWindow));
  EXPECT_FALSE(IsWindow(roomWindow));
  EXPECT_FALSE(sound->instrumentList.isOpen());
  EXPECT_EQ(sound->parameters.findWindow(&staying), otherParams);
  EXPECT_TRUE(IsWindow(otherParams->hwnd));
}

}  // namespace suGuiwWsWindowsTest

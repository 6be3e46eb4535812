#pragma once
// The sound windows' side of the workstation: the window sets it owns, in
// the workstation's order (instrument editors, the main-parameter windows,
// the instrument list, the send editors, the AUX and MST
// editors, the insert editors, the ambience editors), destroyed in the
// reverse order. It answers the workstation's window interface
// (suWs::setWindows) and the rack's effect-window interface
// (muiEffectWindows::install); whoever installs it uninstalls it before it
// goes.
//
// The main-parameter windows and the instrument list work on the
// workstation given by setWorkstation; without one they open nothing.
// Interface thread only.

#include "muiEffectWindows.h"
#include "suGuiwInstList.h"
#include "suGuiwWinSetAmb.h"
#include "suGuiwWinSetEd.h"
#include "suGuiwWinSetFxPanel.h"
#include "suGuiwWinSetParam.h"
#include "suWsWindows.h"

class suGuiwWsWindows : public suWsWindows, public muiEffectWindows {
public:
  suGuiwWsWindows();
  suGuiwWsWindows(const suGuiwWsWindows&) = delete;
  suGuiwWsWindows& operator=(const suGuiwWsWindows&) = delete;
  ~suGuiwWsWindows() override;

  // ---- suWsWindows
  // The object is the channel's player (suVqsInst): its "AUDIO CH" window
  // with the title as its caption, instrument choice offered, opened under
  // the controller's main window. False without a workstation or player.
  bool openParamWindow(void* object, const char* title) override;
  // The player has a main-parameter window.
  bool paramWindowFor(void* object) override;
  // The instrument list opened for the player (object). False without a
  // workstation or player, or when the list refuses.
  bool openInInstrumentList(void* object) override;
  bool notifyInstrumentList() override;
  int instrumentListValue() override;
  // The instrument list has a window.
  bool instrumentListFlag() override;
  bool shareInstrumentValue(int value) override;
  // The instrument list holds its redraw (or rebuilds when released).
  bool holdInstrumentListRedraw(bool hold) override;
  // The instrument list lets go of the document (forgetInstrument). True.
  bool forgetInstrument(suInstFile* instrument) override;
  // The editors bring their controls up to date; the channel, effect and
  // ambience windows redraw. True.
  bool refresh() override;
  qoWin* openEditor(suWs* ws, suInstFile* instrument) override;
  qoWin* findEditor(suInstFile* instrument) override;
  qoWin* detachEditor(suInstFile* instrument) override;

  // ---- muiEffectWindows
  // SND through the send set, AUX and MST through their sets (a to d: type
  // key, channel mode, "no effect" offered, creation flag), INS through the
  // insert set. False when nothing opened.
  bool openSnd(qoWin* owner, suWs* workstation, int place, qoStr title) override;
  bool openAux(qoWin* owner, suWs* workstation, suFxSet* set, int place, int a, int b, int c, int d,
               qoStr title) override;
  bool openMst(qoWin* owner, suWs* workstation, suFxSet* set, int place, int a, int b, int c, int d,
               qoStr title) override;
  bool openIns(qoWin* owner, suWs* workstation, suVqsInst* instrument, int place, qoStr title) override;
  bool forgetWindow(int group, suFx* effect) override;
  bool closeAll(int group) override;
  // The player's INS editors, main-parameter window and ambience editor,
  // and the instrument list when open for it.
  bool closeForPlayer(suVqsInst* player) override;

  // ---- The workstation the parameter windows and the list work on (not
  // owned; null: none)
  bool setWorkstation(suWs* ws);
  suWs* workstation() const { return m_ws; }

  // The effect set of a group of muiEffectWindows; null for another number.
  suGuiwWinSetFxPanel* effectSet(int group);

  // In the workstation's order.
  suGuiwWinSetEd editors;
  suGuiwWinSetParam parameters;
  suGuiwInstList instrumentList;
  suGuiwWinSetFxB sendEditors;
  suGuiwWinSetFxPanel auxEditors;
  suGuiwWinSetFxPanel masterEditors;
  suGuiwWinSetFx insertEditors;
  suGuiwWinSetAmb ambienceEditors;

private:
  suWs* m_ws;
};

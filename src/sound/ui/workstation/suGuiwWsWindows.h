#pragma once
// The sound windows' side of the workstation: the window sets it owns, in
// the workstation's order (instrument editors, the main-parameter set's
// place, the instrument list's place, the send editors, the AUX and MST
// editors, the insert editors, the ambience editors), destroyed in the
// reverse order. It answers the workstation's window interface
// (suWs::setWindows) and the rack's effect-window interface
// (muiEffectWindows::install); whoever installs it uninstalls it before it
// goes.
//
// The main-parameter windows and the audio instrument list come later: the
// parameter requests answer false, and the list's requests answer false
// until a list is set. Interface thread only.

#include "muiEffectWindows.h"
#include "suGuiwWinSetAmb.h"
#include "suGuiwWinSetEd.h"
#include "suGuiwWinSetFxPanel.h"
#include "suWsWindows.h"

class suGuiwInstList;

class suGuiwWsWindows : public suWsWindows, public muiEffectWindows {
public:
  suGuiwWsWindows();
  suGuiwWsWindows(const suGuiwWsWindows&) = delete;
  suGuiwWsWindows& operator=(const suGuiwWsWindows&) = delete;
  ~suGuiwWsWindows() override;

  // ---- suWsWindows
  bool openParamWindow(void* object, const char* title) override;
  bool paramWindowFor(void* object) override;
  bool openInInstrumentList(void* object) override;
  bool notifyInstrumentList() override;
  int instrumentListValue() override;
  bool instrumentListFlag() override;
  bool shareInstrumentValue(int value) override;
  // The editors bring their controls up to date; the effect and ambience
  // editors redraw. True.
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
  bool closeForPlayer(suVqsInst* player) override;

  // ---- The audio instrument list (not owned; null: none)
  bool setInstrumentList(suGuiwInstList* list);
  suGuiwInstList* instrumentList() const { return m_list; }

  // The effect set of a group of muiEffectWindows; null for another number.
  suGuiwWinSetFxPanel* effectSet(int group);

  // In the workstation's order.
  suGuiwWinSetEd editors;
  suGuiwWinSetFxB sendEditors;
  suGuiwWinSetFxPanel auxEditors;
  suGuiwWinSetFxPanel masterEditors;
  suGuiwWinSetFx insertEditors;
  suGuiwWinSetAmb ambienceEditors;

private:
  suGuiwInstList* m_list;
};

#pragma once
// The effect editor windows of the SND, AUX, MST and INS groups, which live
// in the sound windows' library above the rack: that library installs its
// implementation at start-up. The mixer's effect entries and slot bar open,
// title, forget and close them through it; with none installed they do
// nothing. Interface thread only.

#include "qoInstalled.h"
#include "qoStr.h"

class qoWin;
class suFx;
class suFxSet;
class suVqsInst;
class suWs;

class muiEffectWindows : public qoInstalled<muiEffectWindows> {
public:
  enum group { kSnd = 0, kAux = 1, kMst = 2, kIns = 3 };

  virtual ~muiEffectWindows() = default;

  // Opens (or brings forward) the editor of send place `place`.
  virtual bool openSnd(qoWin* owner, suWs* workstation, int place, qoStr title) = 0;
  // The editor of the effect at `place` (0: the set no longer holds it) of
  // the AUX or MST set; a, b, c, d are the workstation's window values.
  virtual bool openAux(qoWin* owner, suWs* workstation, suFxSet* set, int place, int a, int b, int c,
                       int d, qoStr title) = 0;
  virtual bool openMst(qoWin* owner, suWs* workstation, suFxSet* set, int place, int a, int b, int c,
                       int d, qoStr title) = 0;
  // The editor of the instrument's insert at `place`.
  virtual bool openIns(qoWin* owner, suWs* workstation, suVqsInst* instrument, int place, qoStr title) = 0;
  // The group's window of that effect goes (the effect is leaving).
  virtual bool forgetWindow(int group, suFx* effect) = 0;
  // Every window of the group closes, last first.
  virtual bool closeAll(int group) = 0;
  // Every window of the player closes (its part setting is going away):
  // its INS editors, its main-parameter and ambience windows, and the
  // instrument list when open for it; by default there are none.
  virtual bool closeForPlayer(suVqsInst* player) {
    (void)player;
    return true;
  }
};

// The slot bar's effect side: the change notices of the effect editors and
// the SND, AUX, MST and INS commands. Units reach the workstation's live
// sets only through its put, take, clear and dispose operations; the
// compacting and shifting the bar does itself runs with the audio output
// stopped, since the render thread walks the same positions.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "muiEffectWindows.h"
#include "muiMain.h"
#include "muiSlotEffectBase.h"
#include "muiWinSlotBar.h"
#include "qoMessageBox.h"
#include "qoTrace.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suRack.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace {

const char* const kBarFxTag = "muiWinSlotBar";

// Stops the audio output for its lifetime (unless it was stopped already).
class barfxOutputPause {
public:
  // The rack must exist, since it is used here and again in the destructor without a check.
  // Whether the output was already stopped is kept and handed back on the way out, so a pause
  // taken while the output is stopped does not start it.
  explicit barfxOutputPause(suRack* rack) : m_rack(rack), m_wasStopped(rack->suspendAudioOut()) {}
  ~barfxOutputPause() { m_rack->resumeAudioOut(m_wasStopped); }
  barfxOutputPause(const barfxOutputPause&) = delete;
  barfxOutputPause& operator=(const barfxOutputPause&) = delete;

private:
  suRack* m_rack;
  bool m_wasStopped;
};

// The kind is compared before the cast, because the pressed item may be a label, a module slot or
// an add item. The callers ask for 8 (SND), 9 (AUX), 10 (MST) and 11 (INS); any other pressed item
// gives none, and the command then has no current entry.
muiSlotEffectBase* barfxPressedOfKind(suRack* rack, int kind) {
  muiSlotItem* item = rack ? rack->pressedItem : nullptr;
  return item && item->kind == kind ? static_cast<muiSlotEffectBase*>(item) : nullptr;
}

bool barfxOpenEditor(muiSlotEffectBase* entry) {
  return entry && entry->openEditor();
}

// The player whose inserts an INS entry shows (its context).
suVqsInst* barfxEntryPlayer(const muiSlotEffectBase* entry) {
  // Only kind 11 is a muiSlotIns and has a context to read; every other entry, and none, gives no
  // player.
  return entry && entry->kind == 11 ? static_cast<const muiSlotIns*>(entry)->context : nullptr;
}

// The sets are part of the document: every change the bar makes marks it
// modified, as the editors' notices do for theirs.
bool barfxMarkModified() {
  if (muiMain* host = muiMain::instance()) host->onRackChanged();
  return true;
}

enum barfxWhich { barfxAux, barfxMst, barfxIns };

// One effect section: its set in the workstation (or the player's
// inserts), the workstation's put/take/clear for it, the rack's entries
// and the values new units of the section take.
class barfxSection {
public:
  // Binds ws to the rack's workstation, so the rack must not be null; each command checks rack()
  // before it builds a section. The section lives on the stack for one command and owns nothing it
  // points to.
  barfxSection(muiWinSlotBar* bar, suRack* rack, barfxWhich which, suVqsInst* player)
      : bar(bar), rack(rack), which(which), player(player), ws(rack->workstation) {}

  // The set names need care: the AUX section works on sendChain, while the workstation's
  // auxEffects is the SND set and has no section here. Only INS can give none, when there is no
  // player.
  suFxSet* set() const {
    switch (which) {
      case barfxAux: return &ws.sendChain;
      case barfxMst: return &ws.masterChain;
      case barfxIns: return player ? &player->channel.effects : nullptr;
    }
    return nullptr;
  }
  int group() const {
    return which == barfxAux ? muiEffectWindows::kAux : which == barfxMst ? muiEffectWindows::kMst
                                                                          : muiEffectWindows::kIns;
  }
  // This number is only for the message box. Whether a set is full is decided by its nextFree
  // giving 0.
  int limit() const { return which == barfxIns ? 12 : 8; }
  // False (the unit still the caller's) when the workstation refuses the
  // position.
  bool put(int i, suFx* unit) {
    switch (which) {
      case barfxAux: return ws.setSendEffect(i, unit);
      case barfxMst: return ws.setMasterEffect(i, unit);
      case barfxIns: return ws.replaceParticipantInsert(player, i, unit);
    }
    return false;
  }
  // Hands the unit out of the set without deleting it. The caller must put it back somewhere, as
  // moving does, or pass it on for deletion.
  suFx* take(int i) {
    switch (which) {
      case barfxAux: return ws.takeSendEffect(i);
      case barfxMst: return ws.takeMasterEffect(i);
      case barfxIns: return ws.detachParticipantInsert(player, i);
    }
    return nullptr;
  }
  bool clearAll() {
    switch (which) {
      case barfxAux: return ws.clearSendChain();
      case barfxMst: return ws.clearMasterChain();
      case barfxIns: return ws.clearParticipantInserts(player);
    }
    return false;
  }
  bool show() {
    switch (which) {
      case barfxAux: return rack->showAuxSet(set());
      case barfxMst: return rack->showMstSet(set());
      case barfxIns: return rack->showInsSet(player);
    }
    return false;
  }
  bool press(const suFx* unit) {
    switch (which) {
      case barfxAux: return rack->pressAuxEntry(unit);
      case barfxMst: return rack->pressMstEntry(unit);
      case barfxIns: return rack->pressInsEntry(unit);
    }
    return false;
  }
  bool syncTitles() {
    switch (which) {
      case barfxAux: return rack->syncAuxTitles();
      case barfxMst: return rack->syncMstTitles();
      case barfxIns: return rack->syncInsTitles();
    }
    return false;
  }
  // Asks the bar afresh on each call, so the answer follows the rack's pressed item: before
  // press() it is the entry the command was given for, after it the entry of the unit just
  // pressed.
  muiSlotEffectBase* current() const {
    switch (which) {
      case barfxAux: return bar->currentAuxEntry();
      case barfxMst: return bar->currentMstEntry();
      case barfxIns: return bar->currentInsEntry();
    }
    return nullptr;
  }
  // 0 means that no entry of this section is pressed. Insert, move and delete give up on it before
  // they touch the set.
  int currentNumber() const {
    switch (which) {
      case barfxAux: return bar->currentAuxNumber();
      case barfxMst: return bar->currentMstNumber();
      case barfxIns: return bar->currentInsNumber();
    }
    return 0;
  }
  // AUX: a delay, stereo, wet only; MST: the 2-band equaliser, stereo;
  // INS: the 2-band equaliser, mono. Power on.
  suFx* makeUnit() const {
    const suFxDesc* entry = ws.fxCatalog.findByCatalogCode(which == barfxAux ? 7 : 4);
    suFx* unit = createEffect(entry, which == barfxIns ? 1 : 2, which == barfxAux, true);
    if (!unit) traceLog("E:%s:%d\n", kBarFxTag, 1);
    return unit;
  }
  bool forgetWindow(suFx* unit) {
    if (muiEffectWindows* windows = muiEffectWindows::instance()) windows->forgetWindow(group(), unit);
    return true;
  }
  // A unit that left the set for good: the audio side lets it go.
  bool dispose(suFx* unit) {
    // Accepts none, so the result of insertShift can be passed straight in. The editor window is
    // dropped before the unit is posted for deletion, as it must not outlive the unit it shows.
    if (!unit) return false;
    forgetWindow(unit);
    return ws.postDeleteEffect(unit);
  }

  muiWinSlotBar* bar;
  suRack* rack;
  barfxWhich which;
  suVqsInst* player;
  suWs& ws;
};

// Puts a new unit at the first free position, then presses its entry and opens its editor. The
// unit belongs to this function until put accepts it, hence the delete when the position is
// refused. The pause ends with the inner block, on the early returns too, so the output runs again
// before the editor opens.
bool barfxAdd(barfxSection& s) {
  suFxSet* set = s.set();
  if (!set) return false;
  // Compacting keeps the number of free positions: a full set is full
  // before it too, and the box shows with the output running.
  if (set->nextFree(0) == 0) return s.bar->showEffectLimit(s.limit());
  suFx* unit = nullptr;
  {
    barfxOutputPause pause(s.rack);
    set->compact();
    // Looked up only after compact(), which may have moved the free position found by the test
    // above.
    const int p = set->nextFree(0);
    unit = s.makeUnit();
    if (!unit) return false;
    if (!s.put(p, unit)) {
      delete unit;
      return false;
    }
  }
  barfxMarkModified();
  s.show();
  s.press(unit);
  s.syncTitles();
  s.bar->rearrangeItems();
  return barfxOpenEditor(s.current());
}

bool barfxInsert(barfxSection& s, int where) {
  suFxSet* set = s.set();
  const int n = s.currentNumber();
  if (!set || n == 0) return false;
  if (set->nextFree(0) == 0) return s.bar->showEffectLimit(s.limit());
  // The unit is remembered by pointer because compact() can renumber it; its position is looked up
  // again below with indexOf.
  suFx* at = set->get(n);
  if (!at) return false;
  suFx* unit = nullptr;
  {
    barfxOutputPause pause(s.rack);
    set->compact();
    const int p = set->indexOf(at);
    if (p == 0) return false;
    // With the pressed unit at position 2, where 0 gives the new unit position 2 and the old one
    // moves up to 3; where 1 leaves the old one at 2 and puts the new one at 3.
    const int position = p + (where ? 1 : 0);
    // A unit pushed off the last position (the set had its free place
    // before its first unit) leaves the set for good.
    s.dispose(set->insertShift(position));
    unit = s.makeUnit();
    if (!unit) return false;
    if (!s.put(position, unit)) {
      delete unit;
      return false;
    }
  }
  barfxMarkModified();
  s.show();
  s.press(unit);
  barfxOpenEditor(s.current());
  s.bar->rearrangeItems();
  return true;
}

bool barfxMove(barfxSection& s, int direction) {
  suFxSet* set = s.set();
  const int n = s.currentNumber();
  if (!set || n == 0) return false;
  // Empty positions are skipped: with units at 2 and 5 only, moving the unit at 2 to the right
  // swaps it with the one at 5. 0 means there is no neighbour on that side, and the command ends
  // without stopping the output.
  const int m = direction < 0 ? set->prevUsed(n) : set->nextUsed(n);
  if (m == 0) return false;
  suFx* moved = nullptr;
  {
    barfxOutputPause pause(s.rack);
    // Both units are taken out before either goes back, so neither put meets an occupied position.
    moved = s.take(n);
    suFx* other = s.take(m);
    s.put(m, moved);
    s.put(n, other);
  }
  barfxMarkModified();
  s.show();
  s.press(moved);
  s.bar->rearrangeItems();
  return true;
}

bool barfxDelete(barfxSection& s) {
  suFxSet* set = s.set();
  const int n = s.currentNumber();
  if (!set || n == 0) return false;
  suFx* removed = set->get(n);
  // A position without a unit needs no question; the units after it are still shifted down.
  if (removed) {
    muiSlotEffectBase* entry = s.current();
    qoStr name = entry ? entry->name() : removed->descriptor.shortName;
    qoMessageBox* box = qoMessageBox::instance();
    // Without a message box the answer counts as No. The editor window is dropped only after a
    // Yes, so a refusal leaves it open.
    if (!box || !box->confirmDelete(s.bar->hwnd, name)) return false;
    s.forgetWindow(removed);
  }
  {
    barfxOutputPause pause(s.rack);
    removed = s.take(n);
    // Closes the gap by moving each later unit down one. With n = 3 and count() = 9, position 4
    // goes to 3, 5 to 4 and so on until 8 goes to 7.
    for (int i = n; i < set->count() - 1; ++i) s.put(i, s.take(i + 1));
    if (removed) s.ws.postDeleteEffect(removed);
  }
  barfxMarkModified();
  s.show();
  // Presses the left neighbour, which the shift did not touch: after deleting position 3, the unit
  // at 2.
  s.press(set->get(n - 1));
  s.bar->rearrangeItems();
  return true;
}

// The question comes first, so a No changes nothing. The section's editor windows are closed
// before the units they show are cleared.
bool barfxClear(barfxSection& s) {
  if (!s.set() || !s.bar->confirmClearSet()) return false;
  if (muiEffectWindows* windows = muiEffectWindows::instance()) windows->closeAll(s.group());
  {
    barfxOutputPause pause(s.rack);
    s.clearAll();
  }
  barfxMarkModified();
  s.show();
  s.press(nullptr);
  s.bar->rearrangeItems();
  return true;
}

}  // namespace

// ---- Notices of the effect editors

bool muiWinSlotBar::onEffectSetChanged(effectSetNotice* notice) {
  // Takes the record over before any test, so it is freed on the early return as well.
  std::unique_ptr<effectSetNotice> record(notice);
  suRack* shown = rack();
  if (!record || !shown) return false;
  barfxMarkModified();
  suWs& ws = shown->workstation;
  // The set is recognised by its address. One that matches none of the three, such as a player's
  // inserts, only marks the document modified and arranges the items again.
  if (record->set == &ws.auxEffects) {
    shown->resetSndEntries(record->set);
  } else if (record->set == &ws.sendChain) {
    shown->showAuxSet(record->set);
  } else if (record->set == &ws.masterChain) {
    shown->showMstSet(record->set);
  }
  rearrangeItems();
  return true;
}

bool muiWinSlotBar::onEngineNotice(engineNotice* notice) {
  std::unique_ptr<engineNotice> record(notice);
  if (!record) return false;
  barfxMarkModified();
  // Any other code changes nothing in the row, so marking the document modified is enough.
  if (record->code == 1) rearrangeItems();
  return true;
}

// ---- Boxes

bool muiWinSlotBar::showEffectLimit(int count) {
  char text[96];
  // Always returns false after the box, so barfxAdd and barfxInsert can return its result as their
  // own failure.
  std::snprintf(text, sizeof text, "追加できるエフェクトは %d 個までです。", count);
  if (qoMessageBox* box = qoMessageBox::instance()) box->warning(hwnd, qoStr(text));
  return false;
}

bool muiWinSlotBar::confirmClearSet() {
  qoMessageBox* box = qoMessageBox::instance();
  return box && box->ask(hwnd, qoStr("エフェクトセットをクリアしますか？"));
}

bool muiWinSlotBar::confirmInitialiseSet() {
  qoMessageBox* box = qoMessageBox::instance();
  return box && box->ask(hwnd, qoStr("エフェクトセットを初期化しますか？"));
}

// ---- SND

muiSlotEffectBase* muiWinSlotBar::currentSndEntry() { return barfxPressedOfKind(rack(), 8); }

int muiWinSlotBar::currentSndNumber() {
  muiSlotEffectBase* entry = currentSndEntry();
  return entry ? entry->number() : 0;
}

bool muiWinSlotBar::openSndEntry() { return barfxOpenEditor(currentSndEntry()); }

// Needs no pressed entry, only a Yes. No SND entry stays pressed afterwards.
bool muiWinSlotBar::initialiseSndSet() {
  suRack* shown = rack();
  if (!shown || !confirmInitialiseSet()) return false;
  shown->resetSndEntries(&shown->workstation.auxEffects);
  shown->pressSndEntry(nullptr);
  rearrangeItems();
  return true;
}

// ---- AUX

muiSlotEffectBase* muiWinSlotBar::currentAuxEntry() { return barfxPressedOfKind(rack(), 9); }

int muiWinSlotBar::currentAuxNumber() {
  muiSlotEffectBase* entry = currentAuxEntry();
  return entry ? entry->number() : 0;
}

bool muiWinSlotBar::openAuxEntry() { return barfxOpenEditor(currentAuxEntry()); }

bool muiWinSlotBar::moveAuxEffect(int direction) {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxAux, nullptr);
  return barfxMove(s, direction);
}

bool muiWinSlotBar::addAuxEffect() {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxAux, nullptr);
  return barfxAdd(s);
}

bool muiWinSlotBar::insertAuxEffect(int where) {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxAux, nullptr);
  return barfxInsert(s, where);
}

bool muiWinSlotBar::deleteAuxEffect() {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxAux, nullptr);
  return barfxDelete(s);
}

// Works whichever item is pressed, unlike move, insert and delete, which need a current AUX entry.
bool muiWinSlotBar::clearAuxSet() {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxAux, nullptr);
  return barfxClear(s);
}

// ---- MST

muiSlotEffectBase* muiWinSlotBar::currentMstEntry() { return barfxPressedOfKind(rack(), 10); }

int muiWinSlotBar::currentMstNumber() {
  muiSlotEffectBase* entry = currentMstEntry();
  return entry ? entry->number() : 0;
}

bool muiWinSlotBar::openMstEntry() { return barfxOpenEditor(currentMstEntry()); }

bool muiWinSlotBar::moveMstEffect(int direction) {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxMst, nullptr);
  return barfxMove(s, direction);
}

bool muiWinSlotBar::addMstEffect() {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxMst, nullptr);
  return barfxAdd(s);
}

bool muiWinSlotBar::insertMstEffect(int where) {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxMst, nullptr);
  return barfxInsert(s, where);
}

bool muiWinSlotBar::deleteMstEffect() {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxMst, nullptr);
  return barfxDelete(s);
}

bool muiWinSlotBar::clearMstSet() {
  if (!rack()) return false;
  barfxSection s(this, rack(), barfxMst, nullptr);
  return barfxClear(s);
}

// ---- INS: the inserts of one built-in part's player

muiSlotEffectBase* muiWinSlotBar::currentInsEntry() { return barfxPressedOfKind(rack(), 11); }

suVqsInst* muiWinSlotBar::currentInsInstrument() { return barfxEntryPlayer(currentInsEntry()); }

int muiWinSlotBar::currentInsNumber() {
  muiSlotEffectBase* entry = currentInsEntry();
  return entry ? entry->number() : 0;
}

// An entry without a player has no inserts to edit, so its editor is not asked for.
bool muiWinSlotBar::openInsEntry() {
  if (!currentInsInstrument()) return false;
  return barfxOpenEditor(currentInsEntry());
}

// The player is read once, before the move, and kept in the section, so the later steps stay with
// the same part whatever happens to the pressed entry.
bool muiWinSlotBar::moveInsEffect(int direction) {
  suVqsInst* player = currentInsInstrument();
  if (!rack() || !player) return false;
  barfxSection s(this, rack(), barfxIns, player);
  return barfxMove(s, direction);
}

bool muiWinSlotBar::addInsEffect() {
  muiMain* host = muiMain::instance();
  // Taken from the main window's selected part, not from the pressed entry: a part without inserts
  // has no INS entry to press, yet must be able to get its first one.
  suVqsInst* player = host ? host->selectedPartSynthInstrument() : nullptr;
  if (!rack() || !player) return false;
  barfxSection s(this, rack(), barfxIns, player);
  return barfxAdd(s);
}

bool muiWinSlotBar::insertInsEffect(int where) {
  suVqsInst* player = currentInsInstrument();
  if (!rack() || !player) return false;
  barfxSection s(this, rack(), barfxIns, player);
  return barfxInsert(s, where);
}

bool muiWinSlotBar::deleteInsEffect() {
  suVqsInst* player = currentInsInstrument();
  if (!rack() || !player) return false;
  barfxSection s(this, rack(), barfxIns, player);
  return barfxDelete(s);
}

bool muiWinSlotBar::clearInsSet() {
  // The player comes from the pressed INS entry, so unlike the AUX and MST clears this one does
  // nothing, and asks nothing, when no such entry is pressed.
  suVqsInst* player = currentInsInstrument();
  if (!rack() || !player) return false;
  barfxSection s(this, rack(), barfxIns, player);
  return barfxClear(s);
}

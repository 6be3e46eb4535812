/*
 * Gives callers one front for the workstation's window sets and passes each request to the set
 * that handles it. Most calls are plain forwards that turn the set's pointer answer into true or
 * false. openParamWindow and openInInstrumentList use the workstation stored by setWorkstation, so
 * that must be called first; the other openers take the workstation as an argument. forgetWindow
 * and closeAll choose their effect set by group number through effectSet.
 */
#include "suGuiwWsWindows.h"

#include "qoTrace.h"
#include "suGuiwEd.h"
#include "suVqsInst.h"

namespace {
const char* const kWsWindowsTag = "suGuiwWsWindows";
}

suGuiwWsWindows::suGuiwWsWindows() : m_ws(nullptr) {}

suGuiwWsWindows::~suGuiwWsWindows() {}

// The object arrives untyped and is cast without a check, so callers must pass a suVqsInst pointer
// and nothing else.
bool suGuiwWsWindows::openParamWindow(void* object, const char* title) {
  if (!m_ws || !object) {
    traceLog("E:%s:%d\n", kWsWindowsTag, __LINE__);
    return false;
  }
  suVqsInst* player = static_cast<suVqsInst*>(object);
  // A null title becomes an empty string. The null parent makes the set open the window under the
  // controller's main window.
  return parameters.openParams(nullptr, m_ws, player, qoStr(title ? title : ""), true) != nullptr;
}

// True means the player has an entry in the set's open list; nothing is opened or brought forward.
bool suGuiwWsWindows::paramWindowFor(void* object) {
  return parameters.findWindow(static_cast<const suVqsInst*>(object)) != nullptr;
}

bool suGuiwWsWindows::openInInstrumentList(void* object) {
  if (!m_ws || !object) {
    traceLog("E:%s:%d\n", kWsWindowsTag, __LINE__);
    return false;
  }
  return instrumentList.openFor(m_ws, static_cast<suVqsInst*>(object));
}

// The list has no operation for these three.
bool suGuiwWsWindows::notifyInstrumentList() { return false; }

int suGuiwWsWindows::instrumentListValue() { return 0; }

bool suGuiwWsWindows::instrumentListFlag() { return instrumentList.isOpen(); }

bool suGuiwWsWindows::shareInstrumentValue(int) { return false; }

bool suGuiwWsWindows::holdInstrumentListRedraw(bool hold) { return instrumentList.setBusy(hold); }

bool suGuiwWsWindows::forgetInstrument(suInstFile* instrument) {
  return instrumentList.forgetInstrument(instrument);
}

// Instrument editors bring their panels up to date, while the parameter and effect windows are
// only redrawn. Nothing is opened or closed.
bool suGuiwWsWindows::refresh() {
  editors.resyncAll();
  parameters.redrawAll();
  sendEditors.redrawAll();
  auxEditors.redrawAll();
  masterEditors.redrawAll();
  insertEditors.redrawAll();
  ambienceEditors.redrawAll();
  return true;
}

qoWin* suGuiwWsWindows::openEditor(suWs* ws, suInstFile* instrument) {
  return editors.openEditor(ws, instrument);
}

qoWin* suGuiwWsWindows::findEditor(suInstFile* instrument) { return editors.findEditor(instrument); }

qoWin* suGuiwWsWindows::detachEditor(suInstFile* instrument) {
  return editors.detachEditor(instrument);
}

bool suGuiwWsWindows::openSnd(qoWin* owner, suWs* workstation, int place, qoStr title) {
  // The set takes the title before the place, the opposite of the order here.
  return sendEditors.openForOwner(owner, workstation, title, place) != nullptr;
}

bool suGuiwWsWindows::openAux(qoWin* owner, suWs* workstation, suFxSet* set, int place, int a, int b,
                              int c, int d, qoStr title) {
  // The integers c and d become flags, with any non-zero value counting as true: c = 2 and d = 0
  // give true and false.
  return auxEditors.openEntry(owner, workstation, title, set, place, a, b, c != 0, d != 0) != nullptr;
}

bool suGuiwWsWindows::openMst(qoWin* owner, suWs* workstation, suFxSet* set, int place, int a, int b,
                              int c, int d, qoStr title) {
  return masterEditors.openEntry(owner, workstation, title, set, place, a, b, c != 0, d != 0) != nullptr;
}

bool suGuiwWsWindows::openIns(qoWin* owner, suWs* workstation, suVqsInst* instrument, int place,
                              qoStr title) {
  return insertEditors.openOwnerEntry(owner, workstation, title, instrument, place) != nullptr;
}

// False reports an unknown group only. When the effect has no open editor the answer is still
// true, since nothing is left naming it.
bool suGuiwWsWindows::forgetWindow(int group, suFx* effect) {
  suGuiwWinSetFxPanel* set = effectSet(group);
  if (!set) {
    traceLog("E:%s:%d\n", kWsWindowsTag, __LINE__);
    return false;
  }
  set->closeBySubject(effect);
  return true;
}

bool suGuiwWsWindows::closeAll(int group) {
  suGuiwWinSetFxPanel* set = effectSet(group);
  if (!set) {
    traceLog("E:%s:%d\n", kWsWindowsTag, __LINE__);
    return false;
  }
  return set->closeAll();
}

// The answer comes from the insert editors alone, so it is false for a null player and true
// otherwise, whether or not any window was open.
bool suGuiwWsWindows::closeForPlayer(suVqsInst* player) {
  // Its part setting is going: no window may keep naming the player, the
  // main-parameter and ambience windows and the instrument list included.
  parameters.closeBySubject(player);
  ambienceEditors.closeBySubject(player);
  // A list trying instruments on it gives its choice back first (closing
  // is cancelling).
  if (player && instrumentList.isOpen() && instrumentList.player == player) instrumentList.closeWindow();
  return insertEditors.closeAllForOwner(player);
}

bool suGuiwWsWindows::setWorkstation(suWs* ws) {
  // Only the pointer is replaced: it is not owned here, and windows already open are not touched
  // or moved to the new workstation.
  m_ws = ws;
  return true;
}

// Only the four effect groups are listed. Parameter windows, ambience editors and instrument
// editors have no group number, so forgetWindow and closeAll cannot reach them. The answer points
// at a member of this object and must not be deleted.
suGuiwWinSetFxPanel* suGuiwWsWindows::effectSet(int group) {
  switch (group) {
    case kSnd: return &sendEditors;
    case kAux: return &auxEditors;
    case kMst: return &masterEditors;
    case kIns: return &insertEditors;
    default: return nullptr;
  }
}

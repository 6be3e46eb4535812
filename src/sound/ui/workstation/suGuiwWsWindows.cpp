#include "suGuiwWsWindows.h"

#include "qoTrace.h"
#include "suGuiwEd.h"

namespace {
const char* const kWsWindowsTag = "suGuiwWsWindows";
}

suGuiwWsWindows::suGuiwWsWindows() : m_list(nullptr) {}

suGuiwWsWindows::~suGuiwWsWindows() {}

// The main-parameter set needs the channel window, which is not here yet.
bool suGuiwWsWindows::openParamWindow(void*, const char*) { return false; }

bool suGuiwWsWindows::paramWindowFor(void*) { return false; }

// The list's own operations are wired in when the list window is set.
bool suGuiwWsWindows::openInInstrumentList(void*) { return false; }

bool suGuiwWsWindows::notifyInstrumentList() { return false; }

int suGuiwWsWindows::instrumentListValue() { return 0; }

bool suGuiwWsWindows::instrumentListFlag() { return false; }

bool suGuiwWsWindows::shareInstrumentValue(int) { return false; }

bool suGuiwWsWindows::refresh() {
  editors.resyncAll();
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
  return sendEditors.openForOwner(owner, workstation, title, place) != nullptr;
}

bool suGuiwWsWindows::openAux(qoWin* owner, suWs* workstation, suFxSet* set, int place, int a, int b,
                              int c, int d, qoStr title) {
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

bool suGuiwWsWindows::closeForPlayer(suVqsInst* player) { return insertEditors.closeAllForOwner(player); }

bool suGuiwWsWindows::setInstrumentList(suGuiwInstList* list) {
  m_list = list;
  return true;
}

suGuiwWinSetFxPanel* suGuiwWsWindows::effectSet(int group) {
  switch (group) {
    case kSnd: return &sendEditors;
    case kAux: return &auxEditors;
    case kMst: return &masterEditors;
    case kIns: return &insertEditors;
    default: return nullptr;
  }
}

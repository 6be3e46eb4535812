/*
 * Turns the detected wave devices of one direction into records the user can choose from. rebuild
 * drops the old records, runs detection and passes each device through add, then fills in the
 * names; find later matches a kind and device name against them. Record pointers handed out become
 * invalid at the next clear or rebuild.
 */
#include "muiAudioChoiceList.h"

#include <new>

#include "qoTrace.h"
#include "waveDevInList.h"
#include "waveDevOutList.h"

muiAudioChoiceList::muiAudioChoiceList(bool input) : input(input) {}

muiAudioChoiceList::~muiAudioChoiceList() {
  clear();
}

bool muiAudioChoiceList::clear() {
  for (int i = 0; i < records.count(); ++i) delete records.get(i);
  records.clear();
  return true;
}

bool muiAudioChoiceList::rebuild() {
  clear();
  waveDevOutList outs;
  waveDevInList ins;
  // Both lists are constructed, but only the one for this direction runs detect.
  waveDevList& devices = input ? static_cast<waveDevList&>(ins) : static_cast<waveDevList&>(outs);
  devices.detect();
  for (int i = 0; i < devices.entries.count(); ++i) {
    qoStr name = devices.entryAt(i)->name;
    muiSelOutInfo* record = add(muiSelOutInfo::kWave);
    // When a record cannot be added, the list keeps those made so far and rebuild still returns
    // true.
    if (!record) break;
    record->displayName = qoStr("WAVE - ") + name;
    record->deviceName = name;
  }
  return true;
}

muiSelOutInfo* muiAudioChoiceList::add(int kind) {
  muiSelOutInfo* record = input ? new (std::nothrow) muiSelInInfo() : new (std::nothrow) muiSelOutInfo();
  if (!record || !records.insert(records.count(), record)) {
    // Reached with null after a failed allocation, or with a record the list did not take and so
    // does not own.
    delete record;
    traceLog("E:%s:%d\n", "muiAudioChoiceList", 1);
    return nullptr;
  }
  record->kind = kind;
  return record;
}

muiSelOutInfo* muiAudioChoiceList::at(int index) const {
  if (index < 0 || index >= records.count()) return nullptr;
  return records.get(index);
}

muiSelOutInfo* muiAudioChoiceList::find(int kind, qoStr deviceName) const {
  for (int i = 0; i < records.count(); ++i) {
    muiSelOutInfo* record = records.get(i);
    if (record->kind == kind && record->deviceName == deviceName) return record;
  }
  return nullptr;
}

int muiAudioChoiceList::count() const { return records.count(); }

/*
 * Creates and owns a channel's per-note parameter sets and finds them again by position, segment
 * or name. Building replaces the whole list, so set pointers taken earlier are no longer valid.
 */
#include "midiNoteSetList.h"

#include <new>

#include "midiParamSet.h"
#include "qoTrace.h"

midiNoteSetList::midiNoteSetList() {}

midiNoteSetList::~midiNoteSetList() {
  clear();
}

bool midiNoteSetList::build(const qoPtrList<mdefSegment*>& segments, midiModule* module, int port, int channel) {
  clear();
  // Note n of segment s lands at index s * 128 + n: note 60 of the second segment is at 188. A
  // failed allocation reaches append as null, which ends the build; the sets made before it stay
  // in the list.
  for (int i = 0; i < segments.count(); ++i)
    for (int note = 0; note < 128; ++note)
      if (!append(new (std::nothrow) midiParamSetNote(segments.get(i), module, port, channel, note))) return false;
  return true;
}

bool midiNoteSetList::clear() {
  return ::deleteOwnedItems(sets);
}

bool midiNoteSetList::append(midiParamSetNote* set) {
  if (!set || !sets.insert(sets.count(), set)) {
    delete set;
    traceLog("E:%s:%d\n", "midiNoteSetList", 1);
    return false;
  }
  return true;
}

midiParamSetNote* midiNoteSetList::at(int index) const {
  if (index < 0 || index >= sets.count()) return nullptr;
  return sets.get(index);
}

midiParamSetNote* midiNoteSetList::find(const mdefSegment* segment, int note) const {
  if (!segment) return nullptr;
  for (int i = 0; i < sets.count(); ++i)
    if (sets.get(i)->entry == segment && sets.get(i)->note == note) return sets.get(i);
  return nullptr;
}

midiParamSetNote* midiNoteSetList::findByName(qoStr name, int note) const {
  for (int i = 0; i < sets.count(); ++i)
    if (sets.get(i)->note == note && sets.get(i)->name() == name) return sets.get(i);
  return nullptr;
}

int midiNoteSetList::count() const {
  return sets.count();
}

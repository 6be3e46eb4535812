/*
 * Keeps a borrowed list of note events in which the partner of a note can be looked up by serial
 * and taken out. Lookups scan from the front, and taking an event moves the last one into its
 * slot, so indexes are good only until the next takeBySerial.
 */
#include "qocPerfNoteMap.h"

#include "qocPerfEvent.h"

qocPerfNoteMap::qocPerfNoteMap() {
  // A block for 64 events up front; the count stays 0.
  if (events.setCount(64)) events.setCount(0);
}

qocPerfNoteMap::~qocPerfNoteMap() {
  events.clear();
}

int qocPerfNoteMap::count() const {
  return events.count();
}

bool qocPerfNoteMap::append(qocPerfEvent* event) {
  const int before = events.count();
  events.append(event);
  return events.count() == before + 1;
}

qocPerfEvent* qocPerfNoteMap::at(int index) const {
  if (index < 0 || index >= events.count()) return nullptr;
  return events.get(index);
}

int qocPerfNoteMap::indexOfSerial(int serial) const {
  for (int i = 0; i < events.count(); ++i) {
    const qocPerfEvent* event = events.get(i);
    if (!event) continue;
    if (event->kind == kindNoteOn) {
      // The serial belongs to the derived event types, so the kind selects which cast to try;
      // events of other kinds are passed over.
      const qocPerfEventNoteOn* on = dynamic_cast<const qocPerfEventNoteOn*>(event);
      if (on && on->serial == serial) return i;
    } else if (event->kind == kindNoteOff) {
      const qocPerfEventNoteOff* off = dynamic_cast<const qocPerfEventNoteOff*>(event);
      if (off && off->serial == serial) return i;
    }
  }
  return -1;
}

qocPerfEvent* qocPerfNoteMap::takeBySerial(int serial) {
  const int i = indexOfSerial(serial);
  if (i < 0) return nullptr;
  qocPerfEvent* found = events.get(i);
  // Filling the gap from the end avoids shifting the list: taking B from A, B, C, D leaves A, D,
  // C. If the found event is the last, it is written onto itself and then removed.
  const int lastIndex = events.count() - 1;
  *events.at(i) = events.get(lastIndex);
  events.removeAt(lastIndex);
  return found;
}

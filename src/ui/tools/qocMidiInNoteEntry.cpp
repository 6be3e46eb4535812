#include "qocMidiInNoteEntry.h"

#include "midiPortInList.h"
#include "qoaSettings.h"

qocMidiInNoteEntry::qocMidiInNoteEntry() : settings(nullptr), attached(false), m_target(nullptr) {}

qocMidiInNoteEntry::~qocMidiInNoteEntry() {
  detach();
}

bool qocMidiInNoteEntry::portListed() const {
  midiPortInList* ports = midiPortInList::instance();
  if (!settings || !ports || settings->midiInputDevice.length() == 0) return false;
  return ports->indexOf(settings->midiInputDevice) >= 0;
}

bool qocMidiInNoteEntry::attach() {
  if (attached || !portListed()) return false;
  attached = true;
  return true;
}

bool qocMidiInNoteEntry::detach() {
  if (!attached || !portListed()) return false;
  attached = false;
  return true;
}

bool qocMidiInNoteEntry::setTarget(qocPartSound* setting) {
  if (setting == m_target) return false;
  m_target = setting;
  return true;
}

bool qocMidiInNoteEntry::releaseTarget(const qocPartSound* setting) {
  if (!setting || setting != m_target) return false;
  return clearTarget();
}

bool qocMidiInNoteEntry::clearTarget() {
  m_target = nullptr;
  return true;
}

qocPartSound* qocMidiInNoteEntry::target() const {
  return m_target;
}

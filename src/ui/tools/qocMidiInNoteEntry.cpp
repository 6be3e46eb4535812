#include "qocMidiInNoteEntry.h"

#include "midiPortInList.h"
#include "qoaSettings.h"

qocMidiInNoteEntry::qocMidiInNoteEntry() : settings(nullptr), attached(false), m_target(nullptr) {}

qocMidiInNoteEntry::~qocMidiInNoteEntry() {
  detach();
}

bool qocMidiInNoteEntry::portListed(qoStr name) {
  midiPortInList* ports = midiPortInList::instance();
  if (!ports || name.length() == 0) return false;
  return ports->indexOf(name) >= 0;
}

bool qocMidiInNoteEntry::attach(qoStr deviceName) {
  if (attached || !portListed(deviceName)) return false;
  attached = true;
  portName = deviceName;
  return true;
}

bool qocMidiInNoteEntry::detach() {
  if (!attached || !portListed(portName)) return false;
  attached = false;
  portName = qoStr("");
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

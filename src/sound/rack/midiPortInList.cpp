/*
 * Takes a snapshot of the system's MIDI input device names and answers lookups by index or name
 * from it. Until detect has run, the list is empty and indexOf finds nothing. The shared object
 * exists only between createGlobal and destroyGlobal; outside that span instance returns null.
 */
#include "midiPortInList.h"

#include <new>

#include "qoTrace.h"
#include "suDeviceList.h"

static midiPortInList* g_portInList = nullptr;

midiPortInList::midiPortInList() {}

midiPortInList::~midiPortInList() {
  clear();
}

bool midiPortInList::clear() {
  m_ports.clear();
  return true;
}

bool midiPortInList::detect() {
  // Without this, a second detect would list the devices twice.
  clear();
  traceLogRaw("MIDI-IN：検出 ...\n");
  suDeviceList devices(suDeviceList::kMidiIn);
  devices.enumerate();
  for (int i = 0; i < devices.count(); ++i) {
    qoStr name;
    devices.entry(i, &name);
    traceLogRaw("[%d] %s\n", i, name.text());
    m_ports.append(name);
  }
  traceLogRaw("MIDI-IN：検出 ...OK\n");
  return true;
}

int midiPortInList::count() const {
  return m_ports.count();
}

qoStr midiPortInList::portAt(int index) const {
  if (index < 0 || index >= m_ports.count()) return qoStr("");
  return m_ports.get(index);
}

int midiPortInList::indexOf(qoStr name) const {
  for (int i = 0; i < m_ports.count(); ++i)
    if (m_ports.get(i) == name) return i;
  return -1;
}

midiPortInList* midiPortInList::instance() {
  return g_portInList;
}

bool midiPortInList::createGlobal() {
  destroyGlobal();
  g_portInList = new (std::nothrow) midiPortInList();
  return g_portInList != nullptr;
}

bool midiPortInList::destroyGlobal() {
  // Deleting null does nothing, so this may run before any createGlobal, or twice in a row.
  delete g_portInList;
  g_portInList = nullptr;
  return true;
}

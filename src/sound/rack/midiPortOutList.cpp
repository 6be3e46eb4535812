/*
 * Keeps the names of the MIDI outputs in two lists, one for the mapper and one for the devices,
 * and presents them as a single index range. count, portAt and indexOf work on that joined range,
 * while deviceCount leaves the mapper out. Before detect has run, both lists are empty.
 */
#include "midiPortOutList.h"

#include <new>

#include "qoTrace.h"
#include "suDeviceList.h"

static midiPortOutList* g_portOutList = nullptr;

midiPortOutList::midiPortOutList() {}

midiPortOutList::~midiPortOutList() {
  clear();
}

bool midiPortOutList::clear() {
  m_devices.clear();
  m_mappers.clear();
  return true;
}

bool midiPortOutList::detect() {
  clear();
  traceLogRaw("MIDI-OUT：検出 ...\n");
  suDeviceList devices(suDeviceList::kMidiOut);
  devices.enumerate();
  for (int i = 0; i < devices.count(); ++i) {
    qoStr name;
    devices.entry(i, &name);
    traceLogRaw("[%d] %s\n", i, name.text());
    m_devices.append(name);
  }
  traceLogRaw("MIDI-OUT：検出 ...OK\n");
  // Added even when no device was found. Appending it last does not affect the port order, because
  // portAt reads m_mappers first.
  m_mappers.append(qoStr("MIDI MAPPER"));
  return true;
}

int midiPortOutList::count() const {
  return m_mappers.count() + m_devices.count();
}

qoStr midiPortOutList::portAt(int index) const {
  if (index < 0 || index >= count()) return qoStr("");
  if (index < m_mappers.count()) return m_mappers.get(index);
  // With one mapper and two devices, port 2 reads device 2 - 1 = 1.
  return m_devices.get(index - m_mappers.count());
}

int midiPortOutList::indexOf(qoStr name) const {
  for (int i = 0; i < count(); ++i)
    if (portAt(i) == name) return i;
  return -1;
}

int midiPortOutList::deviceCount() const {
  return m_devices.count();
}

midiPortOutList* midiPortOutList::instance() {
  return g_portOutList;
}

bool midiPortOutList::createGlobal() {
  destroyGlobal();
  g_portOutList = new (std::nothrow) midiPortOutList();
  return g_portOutList != nullptr;
}

bool midiPortOutList::destroyGlobal() {
  delete g_portOutList;
  g_portOutList = nullptr;
  return true;
}

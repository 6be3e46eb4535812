/*
 * Builds the list of open MIDI input ports from what the system reports and finds ports in it by
 * name. detect creates a port for each device whose capabilities can be read, opens them all and
 * drops those that stay closed; the searches then run over what is left. The list owns its ports,
 * so pointers handed out end with clear or the next detect.
 */
#include "midiPortInList.h"

#include <new>

#include "midiDevIn.h"
#include "midiOutApi.h"
#include "qoTrace.h"

static midiPortInList* g_portInList = nullptr;

midiPortInList::midiPortInList() {}

midiPortInList::~midiPortInList() {
  clear();
}

bool midiPortInList::clear() {
  for (int i = 0; i < ports.count(); ++i) delete ports.get(i);
  ports.clear();
  return true;
}

bool midiPortInList::detect() {
  closeAll();
  clear();
  traceLogRaw("MIDI-IN：検出 ...\n");
  const midiOutApi& calls = midiOutCalls();
  UINT count = calls.inNumDevs();
  for (UINT i = 0; i < count; ++i) {
    MIDIINCAPSA caps = {};
    if (calls.inGetDevCaps(i, &caps, sizeof(caps)) != MMSYSERR_NOERROR) {
      traceLogRaw("[%d] error.\n", (int)i);
      continue;
    }
    // Ends the name inside its buffer even if all MAXPNAMELEN characters were filled, since it is
    // read as a zero-terminated string below.
    caps.szPname[MAXPNAMELEN - 1] = '\0';
    traceLogRaw("[%d] %s\n", (int)i, caps.szPname);
    // The port is given the system's index i, which differs from its list position once a device
    // before it was skipped.
    createPort((int)i, qoStr(caps.szPname));
  }
  traceLogRaw("MIDI-IN：検出 ...OK\n");
  for (int i = 0; i < ports.count(); ++i) ports.get(i)->open();
  // Runs backwards so that a removal does not disturb the positions still to be visited: with
  // ports 1 and 2 closed, 2 goes first and 1 is still at 1.
  for (int i = ports.count() - 1; i >= 0; --i) {
    midiDevIn* port = ports.get(i);
    if (port->isOpen) continue;
    ports.removeAt(i);
    delete port;
  }
  return true;
}

bool midiPortInList::closeAll() {
  for (int i = 0; i < ports.count(); ++i) {
    midiDevIn* port = ports.get(i);
    if (port->handle.load()) port->close();
  }
  return true;
}

midiDevIn* midiPortInList::createPort(int deviceIndex, qoStr driverName) {
  midiDevIn* port = new (std::nothrow) midiDevIn(deviceIndex, driverName);
  if (port) ports.append(port);
  return port;
}

midiDevIn* midiPortInList::portAt(int index) const {
  if (index < 0 || index >= ports.count()) return nullptr;
  return ports.get(index);
}

midiDevIn* midiPortInList::findPort(qoStr portName) const {
  int index = indexOf(portName);
  return index < 0 ? nullptr : ports.get(index);
}

int midiPortInList::indexOf(qoStr portName) const {
  for (int i = 0; i < ports.count(); ++i)
    if (ports.get(i)->name == portName) return i;
  return -1;
}

midiPortInList* midiPortInList::instance() {
  return g_portInList;
}

bool midiPortInList::createGlobal() {
  // Destroying first keeps a second call from leaking the earlier list.
  destroyGlobal();
  g_portInList = new (std::nothrow) midiPortInList();
  return g_portInList != nullptr;
}

bool midiPortInList::destroyGlobal() {
  delete g_portInList;
  g_portInList = nullptr;
  return true;
}

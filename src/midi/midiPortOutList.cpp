/*
 * Builds the list of MIDI output ports and answers searches by port name or device name. detect
 * creates the device ports and then the mapper port, opens the devices before the mapper, drops
 * the devices that stayed closed and only then fills allPorts. The name searches behind module
 * bindings read allPorts, while findDevicePort and findMapperPort read the two owning lists.
 * Closing and deleting run the other way round, mappers before devices, because a mapper works
 * through a device port.
 */
#include "midiPortOutList.h"

#include <new>

#include "midiDevOut.h"
#include "midiDevOutMapper.h"
#include "midiOutApi.h"
#include "qoTrace.h"

static midiPortOutList* g_portOutList = nullptr;

midiPortOutList::midiPortOutList() {}

midiPortOutList::~midiPortOutList() {
  clear();
}

bool midiPortOutList::clear() {
  // allPorts only borrows from the two lists below, so emptying it first leaves no entry pointing
  // to a deleted port.
  allPorts.clear();
  // The mapper borrows a device port's handle: it goes first.
  for (int i = 0; i < mapperPorts.count(); ++i) delete mapperPorts.get(i);
  mapperPorts.clear();
  for (int i = 0; i < devicePorts.count(); ++i) delete devicePorts.get(i);
  devicePorts.clear();
  return true;
}

bool midiPortOutList::detect() {
  closeAll();
  clear();
  traceLogRaw("MIDI-OUT：検出 ...\n");
  const midiOutApi& calls = midiOutCalls();
  UINT count = calls.numDevs();
  for (UINT i = 0; i < count; ++i) {
    MIDIOUTCAPSA caps = {};
    if (calls.getDevCaps(i, &caps, sizeof(caps)) != MMSYSERR_NOERROR) {
      traceLogRaw("[%d] error.\n", (int)i);
      continue;
    }
    caps.szPname[MAXPNAMELEN - 1] = '\0';
    traceLogRaw("[%d] %s\n", (int)i, caps.szPname);
    // A device whose capabilities could not be read gets no port but keeps its number: if device 0
    // fails, device 1 becomes the first entry and is still created with index 1.
    createDevicePort((int)i, qoStr(caps.szPname));
  }
  traceLogRaw("MIDI-OUT：検出 ...OK\n");
  createMapperPort(qoStr("MIDI MAPPER"));
  // allPorts is still empty at this point, so findPort finds nothing while the ports open;
  // findDevicePort already sees the new device ports.
  openAll();
  // Only devices that opened are usable; the mapper stays either way.
  for (int i = devicePorts.count() - 1; i >= 0; --i) {
    midiDevOut* port = devicePorts.get(i);
    if (port->isOpen) continue;
    // The loop runs downwards, so this removal leaves the positions still to be visited as they
    // were.
    devicePorts.removeAt(i);
    delete port;
  }
  // Filled from the remaining ports only: with devices 0, 1 and 2, where 1 did not open, the order
  // is mapper, device 0, device 2, so portAt(2) is device 2.
  allPorts.clear();
  for (int i = 0; i < mapperPorts.count(); ++i) allPorts.append(mapperPorts.get(i));
  for (int i = 0; i < devicePorts.count(); ++i) allPorts.append(devicePorts.get(i));
  return true;
}

bool midiPortOutList::openAll() {
  openDevicePorts();
  openMapperPorts();
  return true;
}

bool midiPortOutList::closeAll() {
  // The reverse of openAll: a borrowed handle must be given up before its owner closes it.
  closeMapperPorts();
  closeDevicePorts();
  return true;
}

qoStr midiPortOutList::deviceNameOf(qoStr portName) {
  midiDevOut* port = findPort(portName);
  return port ? port->deviceName : qoStr("OFF");
}

midiDevOut* midiPortOutList::portAt(int index) const {
  if (index < 0 || index >= allPorts.count()) return nullptr;
  return allPorts.get(index);
}

midiDevOut* midiPortOutList::findPort(qoStr portName) {
  int index = indexOf(portName);
  return index < 0 ? nullptr : allPorts.get(index);
}

int midiPortOutList::indexOf(qoStr portName) const {
  for (int i = 0; i < allPorts.count(); ++i)
    if (allPorts.get(i)->name == portName) return i;
  return -1;
}

midiDevOut* midiPortOutList::createDevicePort(int deviceIndex, qoStr driverName) {
  midiDevOut* port = new (std::nothrow) midiDevOut(deviceIndex, driverName);
  if (port) devicePorts.append(port);
  return port;
}

// Compares deviceName, where indexOf compares name, and does not search the mapper ports.
midiDevOut* midiPortOutList::findDevicePort(qoStr deviceName) const {
  for (int i = 0; i < devicePorts.count(); ++i)
    if (devicePorts.get(i)->deviceName == deviceName) return devicePorts.get(i);
  return nullptr;
}

bool midiPortOutList::openDevicePorts() {
  for (int i = 0; i < devicePorts.count(); ++i) devicePorts.get(i)->open();
  return true;
}

bool midiPortOutList::closeDevicePorts() {
  for (int i = 0; i < devicePorts.count(); ++i) {
    midiDevOut* port = devicePorts.get(i);
    if (port->handle.load()) port->close();
  }
  return true;
}

midiDevOutMapper* midiPortOutList::createMapperPort(qoStr portName) {
  // The mapper port is handed this list, which outlives it because clear deletes the mapper ports.
  midiDevOutMapper* port = new (std::nothrow) midiDevOutMapper(portName, this);
  if (port) mapperPorts.append(port);
  return port;
}

midiDevOutMapper* midiPortOutList::findMapperPort(qoStr portName) const {
  for (int i = 0; i < mapperPorts.count(); ++i)
    if (mapperPorts.get(i)->name == portName) return mapperPorts.get(i);
  return nullptr;
}

bool midiPortOutList::openMapperPorts() {
  for (int i = 0; i < mapperPorts.count(); ++i) mapperPorts.get(i)->open();
  return true;
}

bool midiPortOutList::closeMapperPorts() {
  // Called on each mapper port, without the handle test that closeDevicePorts makes.
  for (int i = 0; i < mapperPorts.count(); ++i) mapperPorts.get(i)->close();
  return true;
}

midiPortOutList* midiPortOutList::instance() {
  return g_portOutList;
}

bool midiPortOutList::createGlobal() {
  destroyGlobal();
  g_portOutList = new (std::nothrow) midiPortOutList();
  if (g_portOutList) midiPortLookup::install(g_portOutList);
  return g_portOutList != nullptr;
}

bool midiPortOutList::destroyGlobal() {
  // Withdrawn before the delete, so that module bindings are not sent to a destroyed list.
  midiPortLookup::uninstall(g_portOutList);
  delete g_portOutList;
  g_portOutList = nullptr;
  return true;
}

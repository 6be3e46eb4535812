/*
 * Plays through a device port it does not own: open() finds that port by device name on each open
 * and publishes its handle and m_via, which the inherited sends and flushLong follow until close()
 * clears them.
 */
#include "midiDevOutMapper.h"

#include "midiPortOutList.h"
#include "qoTrace.h"

midiDevOutMapper::midiDevOutMapper(qoStr portName, midiPortOutList* owner) : midiDevOut(-1, qoStr("")), list(owner) {
  kind = 2;
  name = portName;
  // The base constructor points m_via at the port itself; a closed mapper must lead nowhere.
  m_via = nullptr;
}

midiDevOutMapper::~midiDevOutMapper() {
  // Must run here: in the base destructor the call would reach midiDevOut::close, which resets and
  // closes the handle, here a borrowed one.
  close();
}

int midiDevOutMapper::open() {
  if (isOpen) return 0;
  traceLogRaw("MIDI-OUT-MAPPER：起動 ...\n");
  traceLogRaw("%s - ", name.text());
  if (deviceName.length() == 0) {
    traceLogRaw("no setup\n");
    lastStatus = 0;
    return 12;
  }
  traceLogRaw("%s\n", deviceName.text());
  midiDevOut* reference = list ? list->findDevicePort(deviceName) : nullptr;
  if (!reference) {
    traceLogRaw("not found\n");
    lastStatus = 0;
    return 12;
  }
  HMIDIOUT borrowed = reference->handle.load();
  lastStatus = reference->lastStatus;
  if (!borrowed) return 13;
  traceLogRaw("status:%d\n", lastStatus);
  if (lastStatus != 0) return 13;
  // The handle first: a send that finds the reference finds its handle.
  handle = borrowed;
  m_via = reference;
  isOpen = true;
  traceLogRaw("MIDI-OUT-MAPPER：起動 ...OK\n");
  return 0;
}

bool midiDevOutMapper::close() {
  if (!isOpen) return true;
  traceLogRaw("MIDI-OUT-MAPPER：開放 ...\n");
  traceLogRaw("%s - %s\n", name.text(), deviceName.text());
  // Sends stop finding the reference before the copied handle goes.
  m_via = nullptr;
  handle = nullptr;
  isOpen = false;
  lastStatus = 0;
  traceLogRaw("MIDI-OUT-MAPPER：開放 ...OK\n");
  return true;
}

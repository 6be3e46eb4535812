#pragma once
// The program's MIDI input ports, filled once at start-up by detect: one
// port per MIDI input device of the system, in device order. Ports are
// known by name only until the port objects exist; devices are asked
// through the device list's replaceable calls. One program-wide object
// (createGlobal, instance, destroyGlobal), made by the sound side's
// start-up. Interface thread only.

#include "qoStr.h"
#include "qoStrList.h"

class midiPortInList {
public:
  midiPortInList();
  midiPortInList(const midiPortInList&) = delete;
  midiPortInList& operator=(const midiPortInList&) = delete;
  virtual ~midiPortInList();

  // Forgets every port; true.
  virtual bool clear();
  // Rebuilds the list from the system's devices, with its trace lines;
  // true.
  virtual bool detect();
  virtual int count() const;
  // Empty outside the list.
  virtual qoStr portAt(int index) const;
  // Index of the first port of that name; -1 when none has it.
  virtual int indexOf(qoStr name) const;

  static midiPortInList* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

private:
  qoStrList m_ports;
};

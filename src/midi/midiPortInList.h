#pragma once
// The program's MIDI input ports, filled once at start-up by detect: one
// port per input device that opened, in device order, each open and
// recording until exit. Receivers find their port here by name (exact,
// case-sensitive; of two ports of one name the first). One program-wide
// object (createGlobal, instance, destroyGlobal). Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"

class midiDevIn;

class midiPortInList {
public:
  midiPortInList();
  midiPortInList(const midiPortInList&) = delete;
  midiPortInList& operator=(const midiPortInList&) = delete;
  // Clears (destroying the ports, which closes open ones).
  virtual ~midiPortInList();

  // Destroys every port and empties the list; true.
  virtual bool clear();
  // Closes and forgets what there was, then lists the system's input
  // devices (with their trace lines), opens each (which starts it) and
  // keeps those that opened. True.
  virtual bool detect();
  // Closes each port that holds a handle; true.
  virtual bool closeAll();
  // A new port for the device, appended.
  virtual midiDevIn* createPort(int deviceIndex, qoStr driverName);
  // None outside the list.
  virtual midiDevIn* portAt(int index) const;
  // The first port with that name; none when absent.
  virtual midiDevIn* findPort(qoStr portName) const;
  // Its index; -1 when absent.
  virtual int indexOf(qoStr portName) const;

  static midiPortInList* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<midiDevIn*> ports;  // owned, in device order
};

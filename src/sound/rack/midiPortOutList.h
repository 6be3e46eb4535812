#pragma once
// The program's MIDI output ports, filled once at start-up by detect: the
// virtual port "MIDI MAPPER" first, always there, then one port per MIDI
// output device of the system, in device order. Ports are known by name
// only until the port objects exist; devices are asked through the device
// list's replaceable calls. One program-wide object (createGlobal,
// instance, destroyGlobal), made by the sound side's start-up. Interface
// thread only.

#include "qoStr.h"
#include "qoStrList.h"

class midiPortOutList {
public:
  midiPortOutList();
  midiPortOutList(const midiPortOutList&) = delete;
  midiPortOutList& operator=(const midiPortOutList&) = delete;
  virtual ~midiPortOutList();

  // Forgets every port; true.
  virtual bool clear();
  // Rebuilds the lists from the system's devices, with its trace lines;
  // true.
  virtual bool detect();
  // The all-ports list: mapper first, then the device ports.
  virtual int count() const;
  // Empty outside the list.
  virtual qoStr portAt(int index) const;
  // Index of the first port of that name; -1 when none has it.
  virtual int indexOf(qoStr name) const;
  // Device ports only: the mapper is no device.
  virtual int deviceCount() const;

  static midiPortOutList* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

private:
  qoStrList m_devices;
  qoStrList m_mappers;
};

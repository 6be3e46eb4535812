#pragma once
// The program's MIDI output ports, filled once at start-up by detect: one
// device port per usable output device, in device order, and the virtual
// port "MIDI MAPPER". The all-ports list reads the mapper first, then the
// device ports; windows that list ports read the lists directly. Ports
// live until the list is destroyed, so the pointers bindings keep stay
// valid. Names compare exactly (case-sensitive); of two ports of one
// name the first is found. The program-wide list (createGlobal) is the
// ports' lookup for module bindings. Interface thread only.

#include "midiPortLookup.h"
#include "qoPtrList.h"
#include "qoStr.h"

class midiDevOut;
class midiDevOutMapper;

class midiPortOutList : public midiPortLookup {
public:
  midiPortOutList();
  midiPortOutList(const midiPortOutList&) = delete;
  midiPortOutList& operator=(const midiPortOutList&) = delete;
  // Clears (destroying the ports, which closes open ones).
  ~midiPortOutList() override;

  // Destroys every port, mapper ports first, and empties the lists; no
  // closing beyond what a port's destruction does. True.
  virtual bool clear();
  // Closes and forgets what there was, then lists the system's devices
  // (with their trace lines), adds "MIDI MAPPER", opens everything and
  // keeps only the device ports that opened. True.
  virtual bool detect();
  // Device ports, then the mapper ports (which need their reference); true.
  virtual bool openAll();
  // Mapper ports, then the device ports; true.
  virtual bool closeAll();
  // The device name of the port of that name: a device port's driver
  // name, the mapper's reference (empty when not set up); "OFF" when no
  // port has that name.
  virtual qoStr deviceNameOf(qoStr portName);
  // Of the all-ports list; none outside it.
  virtual midiDevOut* portAt(int index) const;
  // The first port of the all-ports list with that name; none when absent.
  midiDevOut* findPort(qoStr portName) override;
  // Its index in the all-ports list; -1 when absent.
  virtual int indexOf(qoStr portName) const;
  // A new device port (name and device name the driver's name), appended.
  virtual midiDevOut* createDevicePort(int deviceIndex, qoStr driverName);
  // The first device port with that device name; none when absent.
  virtual midiDevOut* findDevicePort(qoStr deviceName) const;
  // Open each device port in order, whatever the results; true.
  virtual bool openDevicePorts();
  // Close each device port that holds a handle; true.
  virtual bool closeDevicePorts();
  // A new mapper port of that name, no reference, appended.
  virtual midiDevOutMapper* createMapperPort(qoStr portName);
  virtual midiDevOutMapper* findMapperPort(qoStr portName) const;
  virtual bool openMapperPorts();
  virtual bool closeMapperPorts();

  // The program-wide list; none before createGlobal.
  static midiPortOutList* instance();
  // Replaces an earlier instance and installs the new one as the ports'
  // lookup; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<midiDevOut*> devicePorts;        // owned, in device order
  qoPtrList<midiDevOutMapper*> mapperPorts;  // owned
  qoPtrList<midiDevOut*> allPorts;           // the mappers, then the devices
};

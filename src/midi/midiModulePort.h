#pragma once
// The binding of one input of an external MIDI sound module to an output
// port, by the port's name: everything that plays on the module reaches
// the device through it. Binding only finds the port (midiPortLookup); it
// opens nothing. Sends run on the caller's thread, no lock.

#include <windows.h>

#include "qoStr.h"

class midiDevOut;
class midiModule;

class midiModulePort {
public:
  midiModulePort();
  midiModulePort(const midiModulePort&) = delete;
  midiModulePort& operator=(const midiModulePort&) = delete;
  // Resets first.
  virtual ~midiModulePort();

  // Unbinds and forgets the module; true.
  virtual bool reset();
  // Stores the module and the binding's index in its port list; true.
  virtual bool attach(midiModule* owner, int index);
  // Forgets the bound port (nothing is closed); true.
  virtual bool unbind();
  // The port of portName; true when one was found. The flag is ignored.
  virtual bool bind(bool flag = false);
  // Unbinds, stores the name, binds; the bind's answer.
  virtual bool setPortName(qoStr portNameValue);
  // The bound port is open; false when unbound.
  virtual bool isOpen() const;
  // The bound port's device name; "OFF" when unbound.
  virtual qoStr deviceName() const;
  // Through the bound port; false when unbound.
  virtual bool sendLong(const unsigned char* bytes, int length);
  virtual bool sendShort(const DWORD* message);

  midiModule* module;  // not owned
  int portIndex;
  qoStr portName;      // the output port to use; empty: none chosen
  midiDevOut* bound;   // not owned; none while unbound
};

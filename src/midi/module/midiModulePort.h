#pragma once
// The binding of one input of an external MIDI sound module to an output
// port, by the port's name, with the module's sixteen channel states for
// that input: everything that plays on the module reaches the device
// through it. Binding only finds the port (midiPortLookup); it opens
// nothing. A name no port has leaves the binding unbound but stays
// stored (and saved), so the binding finds its port on a machine that has
// it.
//
// Renaming and binding run on the interface thread while sends run on
// the caller's (the timer thread during playback): the bound port is one
// atomic, read once per send, and ports live until exit.

#include <windows.h>

#include <atomic>

#include "qoPtrList.h"
#include "qoStr.h"

class midiDevOut;
class midiModule;
class midiModuleChannel;
class midiPortState;

class midiModulePort {
public:
  midiModulePort();
  midiModulePort(const midiModulePort&) = delete;
  midiModulePort& operator=(const midiModulePort&) = delete;
  // Resets first.
  virtual ~midiModulePort();

  // Unbinds, destroys the channels and forgets the module; true.
  virtual bool reset();
  // Stores the module and the binding's index in its port list, then
  // sixteen new channels, channel n attached to (module, index, n); true.
  virtual bool attach(midiModule* owner, int index);
  // Every channel marked as changed loses its mark and has the module
  // refresh its views; true.
  virtual bool refreshMarked();
  // Destroys every channel, each channel's window first (a window never
  // outlives its channel); true.
  virtual bool clearChannels();
  // A new channel whose index is the current count, appended; none
  // (logged) when it cannot be made.
  virtual midiModuleChannel* createChannel();
  // None outside the list.
  virtual midiModuleChannel* channelAt(int index) const;
  // Forgets the bound port (nothing is closed); true.
  virtual bool unbind();
  // The port of portName; true when one was found. The flag is ignored.
  virtual bool bind(bool flag = false);
  // Unbinds, stores the name, binds; the bind's answer.
  virtual bool setPortName(qoStr portNameValue);
  // The bound port is open; false when unbound.
  virtual bool isOpen() const;
  // The bound port's device name (the mapper's reference device); "OFF"
  // when unbound.
  virtual qoStr deviceName() const;
  // Through the bound port; false when unbound.
  virtual bool sendLong(const unsigned char* bytes, int length);
  // The long messages sent through the bound port are played out and their
  // buffers freed (midiDevOut::flushLong); true when unbound.
  virtual bool flushLongMessages();
  virtual bool sendShort(const DWORD* message);
  // The record cleared, then the port name and one channel record per
  // channel; false (logged) when a record cannot be made.
  virtual bool save(midiPortState& record) const;
  // The port name (not bound: the caller binds) and the state of every
  // channel the record names; each such channel then sends its setup
  // again. Records of channels the binding does not have are skipped.
  // True.
  virtual bool load(const midiPortState& record);

  midiModule* module;  // not owned
  int portIndex;
  qoStr portName;      // the output port to use; empty: none chosen
  std::atomic<midiDevOut*> bound;  // not owned; none while unbound
  qoPtrList<midiModuleChannel*> channels;  // owned, MIDI channels 0-15
};

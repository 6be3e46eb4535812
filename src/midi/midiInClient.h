#pragma once
// The base of a MIDI input receiver. A receiver attaches itself to an
// input port (midiDevIn::attach) in connect and detaches in disconnect;
// the port hands it every message on winmm's callback thread, under the
// port's lock. The base handlers only count. A handler guards its own
// state and never waits for the interface thread (no SendMessage): that
// thread may be waiting for the port's lock to attach or detach.

#include <windows.h>

class midiLong;

class midiInClient {
public:
  // Not connected, both counts 0.
  midiInClient();
  midiInClient(const midiInClient&) = delete;
  midiInClient& operator=(const midiInClient&) = delete;
  virtual ~midiInClient();

  // Sets connected; true.
  virtual bool connect();
  // Clears connected; true.
  virtual bool disconnect();
  // The packed message: status in the low byte, then data 1 and data 2.
  // Valid only during the call. Counts it; true.
  virtual bool onShort(const DWORD* message);
  // The port's buffer: dwBytesRecorded bytes of data, valid only during
  // the call. Counts it; true.
  virtual bool onLong(midiLong* buffer);

  bool connected;
  int shortCount;
  int longCount;
};

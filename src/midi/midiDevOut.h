#pragma once
// One MIDI output port over a winmm output device (through midiOutCalls):
// opens the device with a function callback, sends short and long
// messages, resets and closes it. Sends run on the caller's thread (the
// playback timer thread while playing); the driver callback frees long
// buffers on winmm's thread. No lock: a long buffer belongs to the sender
// until midiOutLongMsg returns and to the callback afterwards.

#include <windows.h>
#include <mmsystem.h>

#include "qoStr.h"

class midiLong;

class midiDevOut {
public:
  // Kind 1 (a device port), closed.
  explicit midiDevOut(int deviceId = 0, qoStr deviceName = qoStr(""));
  midiDevOut(const midiDevOut&) = delete;
  midiDevOut& operator=(const midiDevOut&) = delete;
  // An open port is reset and closed first.
  virtual ~midiDevOut();

  // 0 open (or already open); 9 no device, 10 in use, 11 other failure.
  virtual int open();
  // Resets (every pending long buffer comes back) and closes; true.
  virtual bool close();
  // name, " - ", "OK" or "inactive".
  virtual qoStr statusText() const;
  // False for no bytes, length 0 or a refusal by the driver; true when
  // the message is on its way or the port is closed.
  virtual bool sendLong(const unsigned char* bytes, int length);
  // The packed form: status in the low byte, then data 1 and data 2.
  // Always true; a closed port swallows it.
  virtual bool sendShort(const DWORD* message);
  // A buffer the driver gave back: unprepared and deleted; false (kept)
  // when unpreparing fails.
  virtual bool longDone(midiLong* buffer);

  // Registered with the open call; acts on MOM_DONE of its own handle.
  static void CALLBACK driverCallback(HMIDIOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                      DWORD_PTR param2);

  int kind;  // 1 device port, 2 mapper port
  qoStr name;
  int deviceId;
  qoStr deviceName;
  HMIDIOUT handle;  // none while closed
  bool isOpen;
  int lastStatus;  // winmm's answer to the last open; 0 after close
};

#pragma once
// One MIDI output port over a winmm output device (through midiOutCalls):
// opens the device with a function callback, sends short and long
// messages, resets and closes it. Sends run on the caller's thread (the
// playback timer thread while playing). The driver callback, on winmm's
// thread, only puts a played long buffer on the port's list of buffers
// handed back: winmm allows no heap or multimedia call there. The port
// frees that list at its next long message, when it closes (between the
// reset and the close) and when it is destroyed. No lock: the handle, the
// list and the count of buffers out are atomics. The callback's instance
// is that list with its count, not the port: a port destroyed while its
// driver refuses every close leaves them behind for the callbacks still
// to come.

#include <windows.h>
#include <mmsystem.h>

#include <atomic>

#include "qoStr.h"

class midiLong;

class midiDevOut {
public:
  // Kind 1 (a device port), closed.
  explicit midiDevOut(int deviceId = 0, qoStr deviceName = qoStr(""));
  midiDevOut(const midiDevOut&) = delete;
  midiDevOut& operator=(const midiDevOut&) = delete;
  // An open port is reset and closed first; buffers handed back later are
  // freed too.
  virtual ~midiDevOut();

  // 0 open (or already open); 9 no device, 10 in use, 11 other failure.
  virtual int open();
  // Resets, waits for every long buffer out to come back (at most 5000 ms
  // of qoTimeMs), frees them and closes; true. A close the driver refuses
  // is tried again after another reset, at most three times in all; then
  // false (logged) with the port still open and its handle kept.
  // Interface thread.
  virtual bool close();
  // name, " - ", "OK" or "inactive".
  virtual qoStr statusText() const;
  // False for no bytes, length 0, a closed port or a refusal by the
  // driver; true when the message is on its way.
  virtual bool sendLong(const unsigned char* bytes, int length);
  // The packed form: status in the low byte, then data 1 and data 2.
  // False on a closed port and when the driver refuses it (logged).
  virtual bool sendShort(const DWORD* message);
  // A buffer the driver gave back: unprepared while the device is open,
  // then deleted; false (logged, the buffer left allocated, as the driver
  // may still use it) when unpreparing fails.
  virtual bool longDone(midiLong* buffer);

  // Frees every buffer on the list of those handed back (longDone each);
  // false when one could not be unprepared. Not on winmm's thread.
  bool freeHandedBack();
  // The long messages sent are played out: waits (yielding) until every
  // buffer given to the driver is back, at most 5000 ms of qoTimeMs, then
  // frees them. For the mapper, its reference port's. False (logged) when
  // some are still out or one could not be freed. Interface thread.
  virtual bool flushLong();
  // Buffers given to the driver and not back yet (the mapper's: its
  // reference port's).
  int longOut() const;

  // Registered with the open call, the port's returns as its instance;
  // takes MOM_DONE's buffer onto their list.
  static void CALLBACK driverCallback(HMIDIOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                      DWORD_PTR param2);

  int kind;  // 1 device port, 2 mapper port
  qoStr name;
  int deviceId;
  qoStr deviceName;
  // None while closed; the mapper's is a copy of its reference port's.
  std::atomic<HMIDIOUT> handle;
  bool isOpen;
  int lastStatus;  // winmm's answer to the last open; 0 after close

protected:
  // The port whose device a send reaches and whose callback hands its
  // buffers back: the port itself for a device port, the reference port
  // for an open mapper, none for a closed mapper. One atomic, so a send
  // never pairs one reference's handle with another's list.
  std::atomic<midiDevOut*> m_via;

private:
  // Waits (yielding) until every buffer out has come back or 5000 ms of
  // qoTimeMs have passed; false (logged) when some are still out.
  bool waitForBuffers();

  // All the driver's callback touches. The port's own, deleted with it
  // unless its device is still open then.
  struct Returns {
    std::atomic<midiLong*> handedBack{nullptr};  // linked through midiLong::next
    std::atomic<int> out{0};                     // given to the driver, not back yet
  };
  Returns* m_returns;
};

#pragma once
// One MIDI input port over a winmm input device (through midiOutCalls):
// opened and started by the input port list at start-up, it keeps one
// 256-byte buffer for system-exclusive data queued with the driver and
// hands every incoming message to its receivers in attach order. The
// driver callback and the receivers run on winmm's thread; opening,
// closing, starting, stopping, attaching and detaching on the interface
// thread. The receiver list is guarded by the port's lock; the flags that
// a stop and the callback share are atomics.

#include <windows.h>
#include <mmsystem.h>

#include <atomic>

#include "midiLong.h"
#include "qoLock.h"
#include "qoPtrList.h"
#include "qoStr.h"

class midiInClient;

class midiDevIn {
public:
  typedef void(CALLBACK* Callback)(HMIDIIN, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

  // Closed and stopped.
  explicit midiDevIn(int deviceId = 0, qoStr name = qoStr(""));
  midiDevIn(const midiDevIn&) = delete;
  midiDevIn& operator=(const midiDevIn&) = delete;

  // midiInPrepareHeader; false (logged) on failure.
  virtual bool prepareBuffer(midiLong* buffer);
  // midiInUnprepareHeader; false (logged) on failure.
  virtual bool unprepareBuffer(midiLong* buffer);
  // midiInAddBuffer unless a stop is resetting (true, nothing queued);
  // false (logged) on failure.
  virtual bool addBuffer(midiLong* buffer);
  // Closes an open port. Receivers are not the port's.
  virtual ~midiDevIn();

  // Appends the receiver (twice attached, it gets each message twice);
  // true.
  virtual bool attach(midiInClient* receiver);
  // Removes its first occurrence; true, also when absent.
  virtual bool detach(midiInClient* receiver);
  virtual int receiverCount();
  // Of the first occurrence; -1 when absent.
  virtual int indexOfReceiver(midiInClient* receiver);

  // 0 open and recording (or already open); 6 no device, 7 in use, 8 any
  // other failure, the buffer's allocation included (the device is closed
  // again then).
  virtual int open();
  // Stops, then frees the buffer once the driver has handed it back and
  // closes the device. A stop that did not finish resets and waits again;
  // a buffer that never comes back is left allocated (logged). True.
  virtual bool close();
  // Stops recording and waits for the driver to hand the buffer back,
  // asking every 5000 ms of qoTimeMs whether to go on waiting (No ends the
  // stop with true, the buffer still out). False, with nothing changed,
  // while receivers handle a long message, and when winmm refuses.
  virtual bool stop();
  // Queues the buffer and starts recording; false (logged) when winmm
  // refuses.
  virtual bool start();
  // Drops the message while stopped and for status F8h (timing clock) and
  // FEh (active sensing); hands every other one to the receivers. True.
  virtual bool onShort(const DWORD* message);
  // The buffer back from the driver: handed to the receivers and queued
  // again, or, during a stop, kept and the stop finished. True.
  virtual bool onLong(midiLong* buffer);
  // Each receiver's onShort, in attach order; true.
  virtual bool dispatchShort(const DWORD* message);
  // Each receiver's onLong, in attach order; true.
  virtual bool dispatchLong(midiLong* buffer);

  // Registered with the open call; acts on MIM_DATA and MIM_LONGDATA of
  // its own handle.
  static void CALLBACK driverCallback(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                      DWORD_PTR param2);

  int deviceId;
  qoStr name;                    // the driver's product name
  std::atomic<HMIDIIN> handle;   // none while closed
  Callback callback;             // what the open registered
  DWORD lastShort;               // the latest MIM_DATA, as receivers read it
  midiLong longBuffer;           // the one system-exclusive buffer
  bool isOpen;
  std::atomic<bool> stopped;     // recording is not running
  std::atomic<bool> resetting;   // from a stop's reset until the buffer is back
  std::atomic<bool> busy;        // receivers are handling a long message
  int longBufferSize;            // 256

private:
  enum { kBack, kRefused, kGivenUp };
  // Resets the device and waits for the buffer to come back (stopped set,
  // resetting cleared): kBack, or kRefused (logged) by winmm, or kGivenUp
  // by the user.
  int resetAndWait();
  // Waits while the flag is set, keeping the interface alive and yielding
  // between polls; asks whether to go on every 5000 ms of qoTimeMs. False
  // when the answer is No.
  bool waitWhile(const std::atomic<bool>& flag);

  qoPtrList<midiInClient*> m_receivers;  // not owned, in attach order
  qoLock m_lock;                         // guards m_receivers
};

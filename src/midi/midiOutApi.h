#pragma once
// The calls the MIDI ports make of winmm, output and input, in one
// replaceable table: the real functions by default, a test's fake device
// when installed. Any thread may call through it; install only while no
// port is open.

#include <windows.h>
#include <mmsystem.h>

struct midiOutApi {
  UINT (*numDevs)();
  MMRESULT (*getDevCaps)(UINT_PTR device, MIDIOUTCAPSA* caps, UINT size);
  // callback is a function taking (handle, message, instance, param1,
  // param2), called with MOM_DONE when a long message's buffer is back.
  MMRESULT (*open)(HMIDIOUT* handle, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
  MMRESULT (*shortMsg)(HMIDIOUT handle, DWORD message);
  MMRESULT (*prepareHeader)(HMIDIOUT handle, MIDIHDR* header, UINT size);
  MMRESULT (*longMsg)(HMIDIOUT handle, MIDIHDR* header, UINT size);
  MMRESULT (*unprepareHeader)(HMIDIOUT handle, MIDIHDR* header, UINT size);
  // Hands every pending long buffer back (MOM_DONE).
  MMRESULT (*reset)(HMIDIOUT handle);
  MMRESULT (*close)(HMIDIOUT handle);

  UINT (*inNumDevs)();
  MMRESULT (*inGetDevCaps)(UINT_PTR device, MIDIINCAPSA* caps, UINT size);
  // callback as for output, called with MIM_DATA (param1 the packed
  // message) and MIM_LONGDATA (param1 the returned header).
  MMRESULT (*inOpen)(HMIDIIN* handle, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
  MMRESULT (*inPrepareHeader)(HMIDIIN handle, MIDIHDR* header, UINT size);
  MMRESULT (*inUnprepareHeader)(HMIDIIN handle, MIDIHDR* header, UINT size);
  MMRESULT (*inAddBuffer)(HMIDIIN handle, MIDIHDR* header, UINT size);
  MMRESULT (*inStart)(HMIDIIN handle);
  MMRESULT (*inStop)(HMIDIIN handle);
  // Hands every queued buffer back (MIM_LONGDATA), at once or later.
  MMRESULT (*inReset)(HMIDIIN handle);
  MMRESULT (*inClose)(HMIDIIN handle);
};

// The table in use: winmm's unless a test installed its own.
const midiOutApi& midiOutCalls();

// Makes api the table (null: winmm); answers the one before (null for
// winmm), so a test can put it back.
const midiOutApi* midiOutApiInstall(const midiOutApi* api);

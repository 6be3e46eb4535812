/*
 * Routes the ports' MIDI calls either to winmm or to an installed table. The static functions
 * forward their arguments unchanged, kWinmm gathers them with the directly named winmm functions,
 * and midiOutCalls picks the table anew on each call.
 */
#include "midiOutApi.h"

static UINT realNumDevs() {
  return midiOutGetNumDevs();
}

static MMRESULT realGetDevCaps(UINT_PTR device, MIDIOUTCAPSA* caps, UINT size) {
  return midiOutGetDevCapsA(device, caps, size);
}

static MMRESULT realOpen(HMIDIOUT* handle, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
  return midiOutOpen(handle, device, callback, instance, flags);
}

static UINT realInNumDevs() {
  return midiInGetNumDevs();
}

static MMRESULT realInGetDevCaps(UINT_PTR device, MIDIINCAPSA* caps, UINT size) {
  return midiInGetDevCapsA(device, caps, size);
}

static MMRESULT realInOpen(HMIDIIN* handle, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
  return midiInOpen(handle, device, callback, instance, flags);
}

// Filled by position: the order must match the members of midiOutApi, the nine output calls first,
// then the ten input calls.
static const midiOutApi kWinmm = {
    realNumDevs,   realGetDevCaps,       realOpen,           midiOutShortMsg, midiOutPrepareHeader,
    midiOutLongMsg, midiOutUnprepareHeader, midiOutReset,    midiOutClose,    realInNumDevs,
    realInGetDevCaps, realInOpen,        midiInPrepareHeader, midiInUnprepareHeader, midiInAddBuffer,
    midiInStart,   midiInStop,           midiInReset,        midiInClose,
};

// Not owned; null stands for kWinmm, so an installed table must outlive its use.
static const midiOutApi* g_installed = nullptr;

const midiOutApi& midiOutCalls() {
  return g_installed ? *g_installed : kWinmm;
}

const midiOutApi* midiOutApiInstall(const midiOutApi* api) {
  const midiOutApi* before = g_installed;
  g_installed = api;
  return before;
}

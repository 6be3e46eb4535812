/*
 * Routes wave device calls through a table of function pointers, so that a test can swap the whole
 * set at once. waveCalls looks up the current table on each call, and a null installed pointer
 * selects the winmm one.
 */
#include "waveApi.h"

static UINT waveRealOutNumDevs() {
  return waveOutGetNumDevs();
}

static MMRESULT waveRealOutCaps(UINT_PTR device, WAVEOUTCAPSA* caps, UINT size) {
  return waveOutGetDevCapsA(device, caps, size);
}

static MMRESULT waveRealOutOpen(HWAVEOUT* handle, UINT device, const WAVEFORMATEX* format, DWORD_PTR callback,
                                DWORD_PTR instance, DWORD flags) {
  return waveOutOpen(handle, device, format, callback, instance, flags);
}

static UINT waveRealInNumDevs() {
  return waveInGetNumDevs();
}

static MMRESULT waveRealInCaps(UINT_PTR device, WAVEINCAPSA* caps, UINT size) {
  return waveInGetDevCapsA(device, caps, size);
}

static MMRESULT waveRealInOpen(HWAVEIN* handle, UINT device, const WAVEFORMATEX* format, DWORD_PTR callback,
                               DWORD_PTR instance, DWORD flags) {
  return waveInOpen(handle, device, format, callback, instance, flags);
}

// Filled by position, in the order waveApi declares its members. outReset and outClose share one
// type, so swapping them would still compile and call the wrong function.
static const waveApi kWaveWinmm = {
    waveRealOutNumDevs, waveRealOutCaps,   waveRealOutOpen, waveOutPrepareHeader,   waveOutWrite,
    waveOutReset,       waveOutUnprepareHeader, waveOutClose, waveRealInNumDevs,    waveRealInCaps,
    waveRealInOpen,     waveInPrepareHeader, waveInAddBuffer, waveInStart,          waveInReset,
    waveInUnprepareHeader, waveInClose,
};

// Not owned and read without a lock: an installed table must stay alive until another replaces it.
static const waveApi* g_waveInstalled = nullptr;

const waveApi& waveCalls() {
  return g_waveInstalled ? *g_waveInstalled : kWaveWinmm;
}

const waveApi* waveApiInstall(const waveApi* api) {
  const waveApi* before = g_waveInstalled;
  g_waveInstalled = api;
  return before;
}

#pragma once
// The calls the wave devices and their lists make of winmm, output and
// input, in one replaceable table: the real functions by default, a test's
// fake device when installed. Any thread may call through it; install only
// while no device is open.

#include <windows.h>
#include <mmsystem.h>

struct waveApi {
  UINT (*outNumDevs)();
  MMRESULT (*outGetDevCaps)(UINT_PTR device, WAVEOUTCAPSA* caps, UINT size);
  // callback is a function taking (handle, message, instance, param1,
  // param2): WOM_OPEN, WOM_CLOSE, and WOM_DONE with the header in param1.
  MMRESULT (*outOpen)(HWAVEOUT* handle, UINT device, const WAVEFORMATEX* format, DWORD_PTR callback,
                      DWORD_PTR instance, DWORD flags);
  MMRESULT (*outPrepareHeader)(HWAVEOUT handle, WAVEHDR* header, UINT size);
  MMRESULT (*outWrite)(HWAVEOUT handle, WAVEHDR* header, UINT size);
  // Hands every queued buffer back (WOM_DONE).
  MMRESULT (*outReset)(HWAVEOUT handle);
  MMRESULT (*outUnprepareHeader)(HWAVEOUT handle, WAVEHDR* header, UINT size);
  MMRESULT (*outClose)(HWAVEOUT handle);

  UINT (*inNumDevs)();
  MMRESULT (*inGetDevCaps)(UINT_PTR device, WAVEINCAPSA* caps, UINT size);
  // callback as for output, with WIM_OPEN, WIM_CLOSE and WIM_DATA.
  MMRESULT (*inOpen)(HWAVEIN* handle, UINT device, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);
  MMRESULT (*inPrepareHeader)(HWAVEIN handle, WAVEHDR* header, UINT size);
  MMRESULT (*inAddBuffer)(HWAVEIN handle, WAVEHDR* header, UINT size);
  MMRESULT (*inStart)(HWAVEIN handle);
  // Hands every queued buffer back (WIM_DATA), partly filled ones too.
  MMRESULT (*inReset)(HWAVEIN handle);
  MMRESULT (*inUnprepareHeader)(HWAVEIN handle, WAVEHDR* header, UINT size);
  MMRESULT (*inClose)(HWAVEIN handle);
};

// The table in use: winmm's unless a test installed its own.
const waveApi& waveCalls();

// Makes api the table (null: winmm); answers the one before (null for
// winmm), so a test can put it back.
const waveApi* waveApiInstall(const waveApi* api);

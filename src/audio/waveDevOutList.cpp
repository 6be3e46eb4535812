/*
 * Queries each wave-output device in id order and passes the result to the base class, which logs
 * it and keeps the stereo-capable ones.
 */
#include "waveDevOutList.h"

#include "waveApi.h"

bool waveDevOutList::accepts(const WAVEOUTCAPSA& caps) const {
  return offersStereo(caps.dwFormats);
}

bool waveDevOutList::detect() {
  beginDetect("WAVE-OUT");
  const waveApi& calls = waveCalls();
  UINT count = calls.outNumDevs();
  for (UINT i = 0; i < count; ++i) {
    WAVEOUTCAPSA caps = {};
    bool read = calls.outGetDevCaps(i, &caps, sizeof(caps)) == MMSYSERR_NOERROR;
    // Ends the name even if the field came back full.
    caps.szPname[MAXPNAMELEN - 1] = '\0';
    addDetected((int)i, read, read && accepts(caps), caps.szPname, caps.dwFormats);
  }
  return endDetect("WAVE-OUT");
}

/*
 * Queries each wave-input device in id order and passes the result to the base class, which logs
 * it and keeps the stereo-capable ones.
 */
#include "waveDevInList.h"

#include "waveApi.h"

bool waveDevInList::accepts(const WAVEINCAPSA& caps) const {
  return offersStereo(caps.dwFormats);
}

bool waveDevInList::detect() {
  beginDetect("WAVE-IN");
  const waveApi& calls = waveCalls();
  UINT count = calls.inNumDevs();
  for (UINT i = 0; i < count; ++i) {
    WAVEINCAPSA caps = {};
    bool read = calls.inGetDevCaps(i, &caps, sizeof(caps)) == MMSYSERR_NOERROR;
    // Ends the name even if the field came back full.
    caps.szPname[MAXPNAMELEN - 1] = '\0';
    addDetected((int)i, read, read && accepts(caps), caps.szPname, caps.dwFormats);
  }
  return endDetect("WAVE-IN");
}

#pragma once
// The wave-output devices the system can use (see waveDevList): one
// program-wide list, filled once when the sound side starts.

#include <windows.h>
#include <mmsystem.h>

#include "waveDevList.h"

class waveDevOutList : public waveDevList {
public:
  // Whether the device offers one of the stereo 8-bit or 16-bit formats.
  virtual bool accepts(const WAVEOUTCAPSA& caps) const;
  bool detect() override;
};

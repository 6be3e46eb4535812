#pragma once
// The wave-input devices the system can use (see waveDevList): one
// program-wide list, filled once when the sound side starts.

#include <windows.h>
#include <mmsystem.h>

#include "waveDevList.h"

class waveDevInList : public waveDevList {
public:
  // Whether the device offers one of the stereo 8-bit or 16-bit formats.
  virtual bool accepts(const WAVEINCAPSA& caps) const;
  bool detect() override;
};

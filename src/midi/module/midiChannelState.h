#pragma once
// The saved state of one channel of a module port: its channel index,
// the mode of its program, its extended-effect switch and the values of
// its channel parameter sets.

#include "midiParamRecordList.h"

class midiChannelState {
public:
  explicit midiChannelState(int channel = 0);
  midiChannelState(const midiChannelState&) = delete;
  midiChannelState& operator=(const midiChannelState&) = delete;
  virtual ~midiChannelState();

  int channel;
  int mode;                // 1 instrument, 2 drum; 0 when new
  unsigned char extendFx;  // 1: the channel's extended effects are on
  midiParamRecordList params;
};

#pragma once
// Non-registered parameter of a channel: as the registered one, with the
// parameter numbers in CC 98 (LSB) and CC 99 (MSB).

#include "midiCtrlMsgRpn.h"

class midiCtrlMsgNrpn : public midiCtrlMsgRpn {
public:
  // Reads the entry's option word for scaling as well.
  explicit midiCtrlMsgNrpn(const mdefOutForm* entry = nullptr);
};

#pragma once
// Pitch bend of a channel: E0h + channel, value LSB, value MSB (0..16383).

#include "midiCtrlMsg.h"

class mdefOutForm;

class midiCtrlMsgPitchBend : public midiCtrlMsg {
public:
  explicit midiCtrlMsgPitchBend(const mdefOutForm* entry = nullptr);

  bool clearMessage() override;
  // Channel 0..15, else false (the message left cleared).
  bool bindChannel(midiModule* owner, int port, int channel) override;
  // Scaled and clamped to minimum..maximum.
  bool setValue(int value) override;
  int messageLength() override;
  bool copyMessage(unsigned char* destination) override;
  bool send() override;

  int minimum;  // 0
  int maximum;  // 16383
  unsigned char bytes[3];
};

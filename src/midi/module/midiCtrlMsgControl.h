#pragma once
// Control change of a channel: B0h + channel, controller number, value
// (0..127).

#include "midiCtrlMsg.h"

class mdefOutForm;

class midiCtrlMsgControl : public midiCtrlMsg {
public:
  // The controller number from the entry's controller text, the scaling
  // from its option word.
  explicit midiCtrlMsgControl(const mdefOutForm* entry = nullptr);

  bool clearMessage() override;
  // Channel 0..15, else false (the message left cleared).
  bool bindChannel(midiModule* owner, int port, int channel) override;
  // Scaled and clamped to minimum..maximum.
  bool setValue(int value) override;
  int messageLength() override;
  bool copyMessage(unsigned char* destination) override;
  bool send() override;

  int controller;
  int minimum;  // 0
  int maximum;  // 127
  unsigned char bytes[3];
};

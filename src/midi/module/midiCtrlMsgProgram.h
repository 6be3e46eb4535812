#pragma once
// Program change of a channel: C0h + channel, program (0..127).

#include "midiCtrlMsg.h"

class mdefOutForm;

class midiCtrlMsgProgram : public midiCtrlMsg {
public:
  explicit midiCtrlMsgProgram(const mdefOutForm* entry = nullptr);

  bool clearMessage() override;
  // Channel 0..15, else false (the message left cleared).
  bool bindChannel(midiModule* owner, int port, int channel) override;
  // Scaled and clamped to minimum..maximum.
  bool setValue(int value) override;
  int messageLength() override;
  bool copyMessage(unsigned char* destination) override;
  bool send() override;

  int minimum;  // 0
  int maximum;  // 127
  unsigned char bytes[3];  // the third stays 0: two are sent
};

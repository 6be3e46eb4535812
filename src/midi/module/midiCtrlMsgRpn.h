#pragma once
// Registered parameter of a channel: four control changes in the order
// they go out: parameter LSB (CC 100), parameter MSB (CC 101), value LSB
// (CC 38), value MSB (CC 6). The value is 14-bit (range kind 1) or 7-bit
// in the MSB only (range kind 2). A parameter number text "drum" takes the
// note number the message is bound to.

#include "midiCtrlMsg.h"

class mdefOutForm;

class midiCtrlMsgRpn : public midiCtrlMsg {
public:
  explicit midiCtrlMsgRpn(const mdefOutForm* entry = nullptr);

  bool clearMessage() override;
  // Channel 0..15, else false (the message left cleared); the four
  // messages with the stored parameter numbers and zero values.
  bool bindChannel(midiModule* owner, int port, int channel) override;
  // As bindChannel, the note in place of a "drum" parameter number. A
  // channel outside 0..15 or a note outside 0..127 answers false before
  // anything changes.
  bool bindNote(midiModule* owner, int port, int channel, int note) override;
  // Scaled and clamped to minimum..maximum.
  bool setValue(int value) override;
  int messageLength() override;
  // The four messages as 12 consecutive bytes.
  bool copyMessage(unsigned char* destination) override;
  // The four messages in order; true once all four went out.
  bool send() override;

  int paramMsb;
  int paramLsb;
  int minimum;  // 0
  int maximum;  // 16383 for range kind 1, 127 for 2, else 0
  int rangeKind;
  unsigned char msbIsKey;
  unsigned char lsbIsKey;
  unsigned char cells[4][4];  // each a 3-byte control change

protected:
  // The parameter-number controllers: 100/101 here, 98/99 for NRPN.
  midiCtrlMsgRpn(const mdefOutForm* entry, int kindCode, int lsbController, int msbController);
  bool fill(int channel, int msb, int lsb);

  int m_lsbController;
  int m_msbController;
};

/*
 * Builds a parameter change as four control changes kept in cells. The constructor reads the
 * parameter number and range from the entry, a bind writes all four messages through fill, and
 * setValue then replaces just the two value bytes. A bind zeroes the values, so the value has to
 * be set after it and before send.
 */
#include "midiCtrlMsgRpn.h"

#include <cstring>

#include "mdefOutForm.h"
#include "midiValueText.h"

midiCtrlMsgRpn::midiCtrlMsgRpn(const mdefOutForm* entry) : midiCtrlMsgRpn(entry, kindRpn, 100, 101) {}

midiCtrlMsgRpn::midiCtrlMsgRpn(const mdefOutForm* entry, int kindCode, int lsbController,
                               int msbController)
    : paramMsb(0), paramLsb(0), minimum(0), maximum(0), rangeKind(0), msbIsKey(0), lsbIsKey(0),
      m_lsbController(lsbController), m_msbController(msbController) {
  kind = kindCode;
  std::memset(cells, 0, sizeof(cells));
  if (!entry) return;
  name = entry->name;
  paramMsb = parseValueText(entry->paramNumber[0]);
  paramLsb = parseValueText(entry->paramNumber[1]);
  // The flag makes bindNote put the note here; bindChannel still uses the parsed number.
  msbIsKey = entry->paramNumber[0] == "drum" ? 1 : 0;
  lsbIsKey = entry->paramNumber[1] == "drum" ? 1 : 0;
  rangeKind = entry->dataForm;
  // With any other range kind the limit is 0 and setValue leaves the cells alone.
  maximum = rangeKind == 1 ? 16383 : rangeKind == 2 ? 127 : 0;
}

bool midiCtrlMsgRpn::clearMessage() {
  std::memset(cells, 0, sizeof(cells));
  return true;
}

bool midiCtrlMsgRpn::fill(int channel, int msb, int lsb) {
  const unsigned char status = (unsigned char)(0xB0 + channel);
  const unsigned char layout[4][3] = {
      {status, (unsigned char)m_lsbController, (unsigned char)(lsb & 0x7F)},
      {status, (unsigned char)m_msbController, (unsigned char)(msb & 0x7F)},
      {status, 38, 0},
      {status, 6, 0},
  };
  for (int i = 0; i < 4; ++i) std::memcpy(cells[i], layout[i], 3);
  return true;
}

bool midiCtrlMsgRpn::bindChannel(midiModule* owner, int portIndex, int channel) {
  midiCtrlMsg::bindChannel(owner, portIndex, channel);
  if (channel < 0 || channel > 15) return false;
  return fill(channel, paramMsb, paramLsb);
}

bool midiCtrlMsgRpn::bindNote(midiModule* owner, int portIndex, int channel, int note) {
  if (channel < 0 || channel > 15 || note < 0 || note > 127) return false;
  midiCtrlMsg::bindChannel(owner, portIndex, channel);
  // With "drum" as the LSB text and note 36, CC 100 carries 36 and CC 101 the stored MSB.
  return fill(channel, msbIsKey ? note : paramMsb, lsbIsKey ? note : paramLsb);
}

bool midiCtrlMsgRpn::setValue(int value) {
  const int v = scaledClamped(value, minimum, maximum);
  if (rangeKind == 1) {
    // 1000 splits into LSB 104 and MSB 7, as 7 * 128 + 104 = 1000.
    cells[2][2] = (unsigned char)(v % 128);
    cells[3][2] = (unsigned char)(v / 128);
  } else if (rangeKind == 2) {
    cells[2][2] = 0;
    cells[3][2] = (unsigned char)v;
  }
  return true;
}

int midiCtrlMsgRpn::messageLength() {
  // Without a channel binding the four messages have no status bytes.
  return cells[0][0] ? 12 : 0;
}

bool midiCtrlMsgRpn::copyMessage(unsigned char* destination) {
  if (!cells[0][0]) return false;
  for (int i = 0; i < 4; ++i) std::memcpy(destination + 3 * i, cells[i], 3);
  return true;
}

bool midiCtrlMsgRpn::send() {
  if (!hasDevice() || !cells[0][0]) return false;
  // Data entry applies to the parameter last selected on the channel, so the number messages must
  // go before the value messages.
  for (int i = 0; i < 4; ++i) sendShortBytes(cells[i]);
  return true;
}

#include "midiCtrlMsgPitchBend.h"

#include <cstring>

#include "mdefOutForm.h"

midiCtrlMsgPitchBend::midiCtrlMsgPitchBend(const mdefOutForm* entry) : minimum(0), maximum(16383) {
  kind = kindPitchBend;
  if (entry) name = entry->name;
  std::memset(bytes, 0, sizeof(bytes));
}

bool midiCtrlMsgPitchBend::clearMessage() {
  std::memset(bytes, 0, sizeof(bytes));
  return true;
}

bool midiCtrlMsgPitchBend::bindChannel(midiModule* owner, int portIndex, int channel) {
  midiCtrlMsg::bindChannel(owner, portIndex, channel);
  if (channel < 0 || channel > 15) return false;
  bytes[0] = (unsigned char)(0xE0 + channel);
  return true;
}

bool midiCtrlMsgPitchBend::setValue(int value) {
  const int v = scaledClamped(value, minimum, maximum);
  bytes[1] = (unsigned char)(v % 128);
  bytes[2] = (unsigned char)(v / 128);
  return true;
}

int midiCtrlMsgPitchBend::messageLength() {
  // Only a channel binding writes the status byte; bound to the whole
  // module (or to a note) the message has none and is no message at all.
  return bytes[0] ? 3 : 0;
}

bool midiCtrlMsgPitchBend::copyMessage(unsigned char* destination) {
  if (!bytes[0]) return false;
  std::memcpy(destination, bytes, 3);
  return true;
}

bool midiCtrlMsgPitchBend::send() {
  return sendShortBytes(bytes);
}

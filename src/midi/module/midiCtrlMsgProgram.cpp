#include "midiCtrlMsgProgram.h"

#include <cstring>

#include "mdefOutForm.h"

midiCtrlMsgProgram::midiCtrlMsgProgram(const mdefOutForm* entry) : minimum(0), maximum(127) {
  kind = kindProgram;
  if (entry) name = entry->name;
  std::memset(bytes, 0, sizeof(bytes));
}

bool midiCtrlMsgProgram::clearMessage() {
  std::memset(bytes, 0, sizeof(bytes));
  return true;
}

bool midiCtrlMsgProgram::bindChannel(midiModule* owner, int portIndex, int channel) {
  midiCtrlMsg::bindChannel(owner, portIndex, channel);
  if (channel < 0 || channel > 15) return false;
  bytes[0] = (unsigned char)(0xC0 + channel);
  return true;
}

bool midiCtrlMsgProgram::setValue(int value) {
  bytes[1] = (unsigned char)scaledClamped(value, minimum, maximum);
  return true;
}

int midiCtrlMsgProgram::messageLength() {
  // Only a channel binding writes the status byte; bound to the whole
  // module (or to a note) the message has none and is no message at all.
  return bytes[0] ? 2 : 0;
}

bool midiCtrlMsgProgram::copyMessage(unsigned char* destination) {
  if (!bytes[0]) return false;
  std::memcpy(destination, bytes, 2);
  return true;
}

bool midiCtrlMsgProgram::send() {
  return sendShortBytes(bytes);
}

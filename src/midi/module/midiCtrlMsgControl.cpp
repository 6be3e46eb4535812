#include "midiCtrlMsgControl.h"

#include <cstring>

#include "mdefOutForm.h"
#include "midiValueText.h"

midiCtrlMsgControl::midiCtrlMsgControl(const mdefOutForm* entry)
    : controller(0), minimum(0), maximum(127) {
  kind = kindControl;
  if (entry) {
    name = entry->name;
    controller = parseValueText(entry->controller);
    scalingKind = scalingKindOf(entry->option);
  }
  std::memset(bytes, 0, sizeof(bytes));
}

bool midiCtrlMsgControl::clearMessage() {
  std::memset(bytes, 0, sizeof(bytes));
  return true;
}

bool midiCtrlMsgControl::bindChannel(midiModule* owner, int portIndex, int channel) {
  midiCtrlMsg::bindChannel(owner, portIndex, channel);
  if (channel < 0 || channel > 15) return false;
  bytes[0] = (unsigned char)(0xB0 + channel);
  // A data byte: a number above 127 would read as a status byte.
  bytes[1] = (unsigned char)(controller & 0x7F);
  return true;
}

bool midiCtrlMsgControl::setValue(int value) {
  bytes[2] = (unsigned char)scaledClamped(value, minimum, maximum);
  return true;
}

int midiCtrlMsgControl::messageLength() {
  // Only a channel binding writes the status byte; bound to the whole
  // module (or to a note) the message has none and is no message at all.
  return bytes[0] ? 3 : 0;
}

bool midiCtrlMsgControl::copyMessage(unsigned char* destination) {
  if (!bytes[0]) return false;
  std::memcpy(destination, bytes, 3);
  return true;
}

bool midiCtrlMsgControl::send() {
  return sendShortBytes(bytes);
}

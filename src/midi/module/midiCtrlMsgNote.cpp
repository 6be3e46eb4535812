/*
 * Prepares note messages for one channel and keeps the note meter in step with them. The meter's
 * counts are what allNotesOff later works through to release held notes.
 */
#include "midiCtrlMsgNote.h"

#include <cstring>

#include "midiNoteMeter.h"

static int clampTo(int v, int low, int high) {
  return v < low ? low : v > high ? high : v;
}

midiCtrlMsgNote::midiCtrlMsgNote() : channel(0), meter(nullptr) {
  kind = kindNote;
  std::memset(bytes, 0, sizeof(bytes));
}

bool midiCtrlMsgNote::clearMessage() {
  std::memset(bytes, 0, sizeof(bytes));
  return true;
}

bool midiCtrlMsgNote::bindChannel(midiModule* owner, int portIndex, int channelValue) {
  midiCtrlMsg::bindChannel(owner, portIndex, channelValue);
  if (channelValue < 0 || channelValue > 15) return false;
  channel = channelValue;
  return true;
}

int midiCtrlMsgNote::messageLength() {
  return 3;
}

bool midiCtrlMsgNote::send() {
  return sendShortBytes(bytes);
}

bool midiCtrlMsgNote::noteOn(int note, int velocity) {
  note = clampTo(note, 0, 127);
  // In MIDI a note on with velocity 0 acts as a note off, so the lowest velocity here is 1.
  velocity = clampTo(velocity, 1, 127);
  bytes[0] = (unsigned char)(0x90 + channel);
  bytes[1] = (unsigned char)note;
  bytes[2] = (unsigned char)velocity;
  // The meter counts at preparation, not at sending.
  if (meter) meter->noteOn(note, velocity);
  return true;
}

bool midiCtrlMsgNote::noteOff(int note, int velocity) {
  note = clampTo(note, 0, 127);
  velocity = clampTo(velocity, 0, 127);
  bytes[0] = (unsigned char)(0x80 + channel);
  bytes[1] = (unsigned char)note;
  bytes[2] = (unsigned char)velocity;
  if (meter) meter->noteOff(note);
  return true;
}

bool midiCtrlMsgNote::allNotesOff() {
  if (!meter) return false;
  if (meter->held <= 0) return true;
  // The bytes are written directly because noteOff would report to the meter while the loop is
  // reading its counts.
  bytes[0] = (unsigned char)(0x80 + channel);
  bytes[2] = 0;
  for (int key = 0; key < 128; ++key) {
    bytes[1] = (unsigned char)key;
    // A key counted twice gets two note offs.
    for (int n = meter->keys[key]; n > 0; --n) send();
  }
  return meter->reset();
}

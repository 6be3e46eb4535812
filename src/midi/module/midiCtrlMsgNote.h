#pragma once
// A note on or off of one channel, for the on-screen keyboards and the
// channel state. noteOn and noteOff only prepare the bytes (the caller
// sends) and tell the channel's note meter, which counts what is sounding
// so allNotesOff can end every note still held.

#include "midiCtrlMsg.h"

class midiNoteMeter;

class midiCtrlMsgNote : public midiCtrlMsg {
public:
  midiCtrlMsgNote();

  bool clearMessage() override;
  // Channel 0..15, else false (the message left cleared).
  bool bindChannel(midiModule* owner, int port, int channel) override;
  int messageLength() override;
  bool send() override;

  // 90h + channel; note clamped to 0..127, velocity to 1..127.
  virtual bool noteOn(int note, int velocity);
  // 80h + channel; both clamped to 0..127.
  virtual bool noteOff(int note, int velocity);
  // One note off (velocity 0) per count of every sounding key, then the
  // meter reset. False without a meter.
  virtual bool allNotesOff();

  int channel;
  unsigned char bytes[3];
  // The note meter of the channel state this message plays on (not
  // owned); the owner of that state sets it. None: nothing is counted.
  midiNoteMeter* meter;
};

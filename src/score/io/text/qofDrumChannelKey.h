#pragma once
// The note that one instrument key of a drum part plays on one channel of
// a port, as a 6.0 "drum.ch" preset gives it. Owned by the reader that
// made it.

class qofDrumChannelKey {
public:
  qofDrumChannelKey();
  qofDrumChannelKey(const qofDrumChannelKey&) = delete;
  qofDrumChannelKey& operator=(const qofDrumChannelKey&) = delete;
  virtual ~qofDrumChannelKey();

  int portKind;  // 0 none, 1 MIDI port, 2 audio port
  int port;      // 0
  int channel;   // 0
  int key;       // 0..63
  int note;      // 128: no note
};

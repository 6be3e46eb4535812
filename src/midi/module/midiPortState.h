#pragma once
// The saved state of one port binding of a module: its index, the name
// of the output port it uses and one record per channel.

#include "qoPtrList.h"
#include "qoStr.h"

class midiChannelState;

class midiPortState {
public:
  explicit midiPortState(int portIndex = 0);
  midiPortState(const midiPortState&) = delete;
  midiPortState& operator=(const midiPortState&) = delete;
  virtual ~midiPortState();

  // Destroys the channel records and empties the name; true.
  virtual bool clear();
  // A new channel record of that index appended; none (logged) when it
  // cannot be made.
  virtual midiChannelState* addChannel(int channel);

  int portIndex;
  qoStr portName;
  qoPtrList<midiChannelState*> channels;  // owned
};

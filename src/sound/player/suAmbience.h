#pragma once
// The room of a built-in instrument player: its sound is heard through the
// room and added to the player's dry signal. Here the room passes its input
// straight through at its own gain; its output points come with the
// instrument editors.

#include "waveDblBuf.h"

class suAmbience {
public:
  static const int channelCount = 2;

  // Own gain 1.0, send 0.0, dry 1.0; no blocks until setFormat.
  suAmbience();
  suAmbience(const suAmbience&) = delete;
  suAmbience& operator=(const suAmbience&) = delete;
  virtual ~suAmbience();

  // Input and output blocks of frames doubles each, zeroed; the channel
  // pointers refreshed. False (with an "E:" line) when frames is below 1 or
  // the blocks cannot be allocated; the channel sets are then empty.
  virtual bool setFormat(double rate, int frames);
  // Clears the output, then writes (level2 squared x level) x input into it
  // for the whole block. False, with the output silent, when there is no
  // block or that gain is 0 or below.
  virtual bool render(double level);

  // Channel sets as the workstation routes into and mixes from them: the
  // pointer arrays hold the blocks' data, the counts are 2 once formatted
  // (0 before).
  double* inputs[channelCount];
  int inputChannels;
  double* outputs[channelCount];
  int outputChannels;

  double level2;     // the room's own gain, used squared
  double sendLevel;  // share of the room sent to the ambience aux bus, used squared
  double dryLevel;   // share of the dry signal kept beside the room, used squared
  double inputPeak;  // written by the workstation as it routes the input
  double sampleRate;
  int blockFrames;

private:
  waveDblBuf m_inputL, m_inputR, m_outputL, m_outputR;
  bool refreshChannels();
};

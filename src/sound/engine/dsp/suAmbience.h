#pragma once
// The room of a built-in instrument player: its sound is heard through the
// room and added to the player's dry signal. It keeps the room model, its
// output points and a name, as the ambience record stores them; rendering
// still passes the input straight through at the room's own gain.

#include "qoPtrList.h"
#include "qoStr.h"
#include "suRoomItemList.h"
#include "suRoomParams.h"
#include "waveDblBuf.h"

class suOutputPoint;

class suAmbience {
public:
  static const int channelCount = 2;

  // Own gain 1.0, send 0.0, dry 1.0; the state of reset; no blocks until
  // setFormat.
  suAmbience();
  suAmbience(const suAmbience&) = delete;
  suAmbience& operator=(const suAmbience&) = delete;
  virtual ~suAmbience();

  // Levels 1.0, 1.0, 0.5, the room reset, no points, name "default", flag
  // clear. True.
  virtual bool reset();
  // Levels, sample rate, block size, the room, clones of the points and
  // the name. False when a point cannot be copied.
  virtual bool copyFrom(const suAmbience& other);
  // reset, then the points "L" at (-15, -2, 1) and "R" at (15, -2, 1).
  // False when a point cannot be kept.
  virtual bool resetToDefault();
  // prepare on every point with the room. True.
  virtual bool applyRoom();
  // The enabled points, in point order, into the enabled list. True.
  virtual bool collectEnabled();
  // After reading: the enabled list and every point's delays and gains
  // follow the stored settings. True.
  virtual bool update();
  virtual bool setLevel1(double x);  // 0 .. 1
  virtual bool setLevel2(double x);
  virtual bool setLevel3(double x);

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

  double level1;
  double level2;     // the room's own gain, used squared
  double level3;
  double sendLevel;  // share of the room sent to the ambience aux bus, used squared
  double dryLevel;   // share of the dry signal kept beside the room, used squared
  double inputPeak;  // written by the workstation as it routes the input
  double sampleRate;
  int blockFrames;

  suRoomItemList points;
  suRoomParams room;
  qoStr name;
  bool flag;
  // The enabled points (not owned), in point order; emptied before a read.
  qoPtrList<suOutputPoint*> enabledPoints;

private:
  waveDblBuf m_inputL, m_inputR, m_outputL, m_outputR;
  bool refreshChannels();
};

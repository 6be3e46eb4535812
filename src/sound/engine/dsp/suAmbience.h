#pragma once
// The room of a built-in instrument player: the player's signal is heard
// through the enabled output points, each adding its delayed, filtered and
// attenuated view of the input to the stereo output. Keeps the room model,
// its points and a name, as the ambience record stores them.
// Prepare: setFormat (rate in Hz, frames) allocates the blocks and every
// point's delay lines; off the render thread.
// Process: process (gain) once per block on the render thread; no
// allocation, no lock, no log.

#include "qoPtrList.h"
#include "qoStr.h"
#include "suRoomItemList.h"
#include "suRoomParams.h"
#include "waveDblBuf.h"

class suOutputPoint;

class suAmbience {
public:
  static const int channelCount = 2;

  // Send 0.0, dry 1.0; the state of reset; no blocks until setFormat.
  suAmbience();
  // reset, then copyFrom.
  suAmbience(const suAmbience& other);
  suAmbience& operator=(const suAmbience&) = delete;
  virtual ~suAmbience();

  // Levels 1.0, 1.0, 0.5, the room reset, no points, name "default", flag
  // clear. The format (rate, block size, blocks) stays. True.
  virtual bool reset();
  // Levels, sample rate, block size, the room, clones of the points and
  // the name; the blocks follow the copied block size and the enabled list
  // the copied points. False when a point or a block cannot be made.
  virtual bool copyFrom(const suAmbience& other);
  // A new copy; null without memory.
  virtual suAmbience* clone() const;
  // A new copy of the levels, room, name, flag and the points' settings,
  // without blocks, delay lines or filter state (the renderer may be
  // writing those meanwhile); null without memory.
  virtual suAmbience* cloneSettings() const;
  // Levels 1.0, 1.0, 0.5, the room reset, the points "L" at (-15, -2, 1)
  // and "R" at (15, -2, 1), name "default", flag clear. False when a point
  // cannot be kept.
  virtual bool resetToDefault();
  // prepare on every point with the room. True.
  virtual bool applyRoom();
  // The enabled points, in point order, into the enabled list. True.
  virtual bool collectEnabled();
  // After reading: the enabled list and every point's delays and gains
  // follow the stored settings; once formatted, every point's delay lines
  // too (setMaxDelay). False when a line cannot be made.
  virtual bool update();
  virtual bool setLevel1(double x);  // 0 .. 1
  virtual bool setLevel2(double x);
  virtual bool setLevel3(double x);
  // Metres the room view must show: the room's radius, or further when a
  // point lies beyond it (its distance from the centre plus 1 m).
  virtual double reach() const;
  // collectEnabled; input and output blocks of frames doubles each,
  // zeroed; the channel pointers refreshed; then setMaxDelay with the
  // room's longest delay. False (with an "E:" line) when frames is below 1
  // or the blocks cannot be allocated; the channel sets are then empty.
  virtual bool setFormat(double rate, int frames);
  // The room's longest delay; every point's delay lines hold that long at
  // the sample rate; then applyRoom. False when a line cannot be made.
  virtual bool setMaxDelay(double seconds);
  // The output through the enabled points at level2 squared x gain. False,
  // with the output silent, without an enabled point, without blocks or
  // when that gain is 0 or below.
  virtual bool process(double gain);


  suRoomItemList points;
  // The workstation's mix names level1 the dry level and level3 the send
  // level (to aux bus 3); the ambience editor calls them dry and reverb.
  // All three are used squared.
  double level1;     // the dry share kept beside the room
  double level2;     // the room's own gain
  double level3;     // the share of the room sent on to the reverb bus
  suRoomParams room;

private:
  waveDblBuf m_inputL, m_inputR, m_outputL, m_outputR;

public:
  // Channel sets as the workstation routes into and mixes from them: the
  // pointer arrays hold the blocks' data, the counts are 2 once formatted
  // (0 before).
  double* inputs[channelCount];
  int inputChannels;
  double* outputs[channelCount];
  int outputChannels;
  double sampleRate;
  int blockFrames;
  qoStr name;
  bool flag;
  // The enabled points (not owned), in point order; emptied before a read.
  qoPtrList<suOutputPoint*> enabledPoints;

  double inputPeak;  // written by the workstation as it routes the input

private:
  // The four blocks hold frames each (released for frames below 1), the
  // channel sets follow. False when a block cannot be allocated.
  bool fitBlocks(int frames);
  bool refreshChannels();
  bool blocksHold(int frames) const;
};

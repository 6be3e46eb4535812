#pragma once
// The performer of one part: the timeline builder makes one per part (the
// conductor part included) and keeps them in part order. It owns the
// part's sound channels, through which the output targets send every note
// and control of the part. The records a build fills in come with the
// builder; this holds what playback reads.

#include "qoPtrList.h"
#include "qocPartChannel.h"

class qocLoopClock;

class qocPartPerformer {
public:
  qocPartPerformer();
  qocPartPerformer(const qocPartPerformer&) = delete;
  qocPartPerformer& operator=(const qocPartPerformer&) = delete;
  virtual ~qocPartPerformer();

  int partIndex;      // 0 the conductor part
  int partIndexCopy;
  int kind;           // 1 conductor, 2 normal, 3 drum; 0 until set
  int transposition;  // semitones added to every computed key
  int octaveShift;    // the part's octave × 12
  // The variation notes on the main channel carry; written by the main
  // channel's bindToPart.
  int mainVariation;
  qocPartChannel mainChannel;
  // One channel per distinct destination among the enabled ones.
  qoPtrList<qocPartChannel*> moduleChannels;  // not owned
  // Every channel that receives the part's controls.
  qoPtrList<qocPartChannel*> channels;  // not owned
  // The loop the part's notes go into; set by the output targets.
  qocLoopClock* activeLoopClock;  // not owned
};

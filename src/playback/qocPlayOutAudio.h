#pragma once
// The audio output target: advanced one audio block at a time on the
// wave-output callback thread, just before the built-in sound source
// renders the block, without the controller's lock. Every message goes to
// the sound source with its sample frame, so it takes effect inside the
// block. The WAVE export drives a private one the same way.
//
// A block is walked inside blockLock and only while hold is clear, so a
// hold test and the walk after it are one step. Whoever repositions the
// walk, changes the lists or deletes what they point at first holds the
// target with holdBlocks (which waits out a block in progress) or does it
// inside blockLock; a flag set alone could be passed by a block that
// tested it just before.

#include "qoLock.h"
#include "qocPlayOut.h"

class qocPlayOutAudio : public qocPlayOut {
public:
  qocPlayOutAudio();

  // Also the workstation's master volume at the event's frame.
  bool onMasterFader(const qocPerfEventControl* event) override;
  // The channel sends the control at the event's frame.
  bool onPartControl(qocPartChannel* channel, const qocPerfEventControl* event) override;
  bool noteOnToChannel(qocPartChannel* channel, int frame, int voiceNumber, int key, int velocity,
                       int flags) override;
  bool noteOffToChannel(qocPartChannel* channel, int frame, int voiceNumber, int key, int velocity) override;
  bool noteOnToLoop(qocLoopClock* clock, qocPartChannel* channel, int frame, int key, int velocity,
                    int flags) override;
  bool noteOffToLoop(qocLoopClock* clock, qocPartChannel* channel, int frame, int key, int velocity) override;
  // Also blockCount 0; inside blockLock, so no block walks on from the old
  // position.
  bool reset() override;
  // Inside blockLock: a block in progress ends before the lists empty.
  // The lock is held for a hand-over only; the old lists are freed after
  // it is left.
  bool clearLists() override;
  // hold set, then a block in progress waited out: afterwards no block
  // walks the lists until hold is cleared. True.
  virtual bool holdBlocks();
  bool allControllersReset() override;
  // dispatchDue, then blockCount += 1; the caller has moved position past
  // the block. True.
  virtual bool advance();
  // One block of frames as the audio block callback runs it: when hold is
  // clear, answers position as the block's start, moves position on by
  // frames, advances and copies position into previousPosition; a held
  // target answers 0 and does not move. Wave-output thread; inside
  // blockLock.
  virtual double advanceBlock(int frames);

  int blockCount;
  // Taken by the block walk. The controller's lock, where both are taken,
  // comes first; the workstation's queue lock is taken inside it, one
  // message at a time, so the block callback calls advanceBlock before it
  // renders, not while rendering.
  qoLock blockLock;
};

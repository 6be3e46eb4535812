#pragma once

#include <atomic>
#include <cstdint>

#include "qoLock.h"
#include "qoPtrList.h"

class qoWin;
class suSource;
class suSampleVoice;

// The sources playing on top of the workstation's output. It owns them:
// the interface thread plays and stops them, the output thread mixes them
// at the end of every segment and deletes the stopped ones there. A window
// may still hold a source's pointer after the set deleted it (a clear, a
// stop answered late), so stop touches only a source the set still holds.
class suSampleVoiceSet {
public:
  suSampleVoiceSet();
  suSampleVoiceSet(const suSampleVoiceSet&) = delete;
  suSampleVoiceSet& operator=(const suSampleVoiceSet&) = delete;
  // Deletes every source.
  virtual ~suSampleVoiceSet();

  // A new voice of sample type code 1-10 (not added); none otherwise or
  // when memory runs out.
  virtual suSampleVoice* createVoice(int32_t typeCode);
  // Deletes every source, without notifications. True.
  virtual bool clear();
  // Takes the source and starts it with startNotify; answers it. None when
  // given none, or when the list cannot grow (the source is then deleted).
  virtual suSource* play(qoWin* window, int32_t command, suSource* source);
  // A source still held: finish (it posts its notification when still
  // playing) and mark it for deletion by the next render. A source the set
  // no longer holds is left alone. True.
  virtual bool stop(suSource* source);
  // Mixes every source into left and right and deletes the marked ones;
  // false (without the lock) when the set is empty.
  virtual bool render(double* left, double* right, int frames, double g);

  // The number of sources held.
  virtual int count() const;

private:
  qoPtrList<suSource*> sources;
  qoLock lock;
  // sources' count, readable by render without the lock.
  std::atomic<int> held;
};

#pragma once

#include <cstdint>

#include "waveOwnedList.h"

class waveSampleSet;

// The tempo marks of a wave (named G01, G02, ...), owned, kept in step with
// every edit of the wave's frames: the edits' operations shift, scale or
// drop the sets, and a set an edit drops goes to the edit's context, which
// deletes it when the edit is over.
class waveSampleSetList : public waveOwnedList<waveSampleSet> {
public:
  waveSampleSetList();
  // Deletes every set (through a context of its own).
  ~waveSampleSetList() override;

  // clear, then a copy of every set of other (without beat points); false
  // when a copy cannot be made (the copies made so far stay).
  virtual bool assign(waveOpContext& ctx, const waveSampleSetList& other);
  // The largest position; 0 for an empty list.
  virtual int32_t lastPosition() const;
  // The first set in list order at or before frame, or null.
  virtual waveSampleSet* findContaining(int32_t frame) const;
  virtual bool sortByPosition();
  // A new set at the position, appended (not named); null without memory.
  virtual waveSampleSet* createAt(int32_t position);
  // Chains the enabled sets in list order: each records the position of
  // the next enabled set; the last records -1 and no next. Sets that are
  // not enabled are left as they are.
  virtual bool linkEnabled();
  // Every set back to beat 0.
  virtual bool clearCounters();
  // After a rate change.
  virtual bool scalePositions(double factor);
  // The wave keeps frames start .. start + frames - 1: sets outside go to
  // the context, the others move by -start. frames < 1 keeps no frame: every
  // set goes.
  virtual bool cropTo(waveOpContext& ctx, int32_t start, int32_t frames);
  // Frames start .. start + frames - 1 are removed: the sets the first rule
  // drops go to the context and out of this list (so no set has two
  // owners), the sets behind the range move back. frames < 1 removes
  // nothing.
  virtual bool collectRemovedA(waveOpContext& ctx, int32_t start, int32_t frames);
  // The same with the second rule (only sets strictly inside go).
  virtual bool collectRemovedB(waveOpContext& ctx, int32_t start, int32_t frames);
  // frames were put before frame position: sets behind it move.
  virtual bool shiftForInsert(int32_t position, int32_t frames);

protected:
  void handOver(waveOpContext& ctx, waveSampleSet* item) override;
};

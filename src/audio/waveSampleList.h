#pragma once

#include <cstdint>

#include "waveOwnedList.h"

class waveBuffer;
class waveSample;

// The samples of a wave (named M01, M02, ...), owned, kept in step with
// every edit of the wave's frames: the edits' operations shift, clip, scale
// or drop the samples, and a sample an edit drops goes to the edit's
// context, which deletes it when the edit is over.
class waveSampleList : public waveOwnedList<waveSample> {
public:
  waveSampleList();
  // Deletes every sample (through a context of its own).
  ~waveSampleList() override;

  // clear, then a copy of every sample of other (without loop blocks);
  // false when a copy cannot be made (the copies made so far stay).
  virtual bool assign(waveOpContext& ctx, const waveSampleList& other);
  // The largest end frame (the start of a sample without end); 0 for an
  // empty list.
  virtual int32_t lastFrame() const;
  virtual bool sortByStart();
  // A new sample over frames start .. start + frames - 1 (one frame at
  // least), appended; null without memory.
  virtual waveSample* createRange(int32_t start, int32_t frames);
  // A new sample from start on, without end, appended; null without memory.
  virtual waveSample* createAt(int32_t start);
  // After a rate change.
  virtual bool scalePositions(double factor);
  // The wave keeps frames start .. start + frames - 1: samples wholly
  // outside go to the context, the others are clipped to the range and
  // moved by -start. frames < 1 keeps no frame: every sample goes.
  virtual bool cropTo(waveOpContext& ctx, int32_t start, int32_t frames);
  // Frames start .. start + frames - 1 are removed: the samples the first
  // removal rule drops go to the context and out of this list (so no
  // sample has two owners), the others follow the removal. frames < 1
  // removes nothing.
  virtual bool collectRemovedA(waveOpContext& ctx, int32_t start, int32_t frames);
  // The same with the second rule (a region exactly the range keeps its
  // start only; fewer samples go).
  virtual bool collectRemovedB(waveOpContext& ctx, int32_t start, int32_t frames);
  // frames were put before frame position: samples move or grow.
  virtual bool shiftForInsert(int32_t position, int32_t frames);
  // Loop starts that an edit left outside their region go to its middle.
  virtual bool centreLoopStarts();
  // Every sample builds its loop-ready block from the wave's frames.
  virtual bool prepareLoops(const waveBuffer& source);

protected:
  void handOver(waveOpContext& ctx, waveSample* item) override;
  // The sample's own text (its curve, root key or name).
  qoStr displayText(const waveSample& item) const override;
};

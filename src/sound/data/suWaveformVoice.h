#pragma once

#include <cstdint>
#include <memory>

#include "suBlockVoice.h"

class suSampleBlock;

// The layer a sample key node starts: reads the node's block of doubles
// with linear interpolation; the loop is the block's last loopLength
// frames. The data must outlive the voice: a node hands over its shared
// block in keep, which holds the samples until the voice is deleted.
class suWaveformVoice : public suBlockVoice {
public:
  suWaveformVoice();
  ~suWaveformVoice() override;

  // Data, frame count and loop: a loop longer than the block is limited to
  // the block (it would start before the data), a negative one is none; loop
  // start = frames - loop length. False (logged) for a negative count or
  // frames without data; nothing changes.
  virtual bool setData(const double* samples, int32_t frames, int32_t loop);

  // Before the samples the sources restore their state saved for the block,
  // so every layer sees the same modulation. Per sample: the LFO and the
  // ramps tick; the block ends (finished) where a one-shot block ends.
  bool render(double* block, int count) override;
  // The release curve from full level to silence over the release length;
  // finished past it. The LFO is left out; the main ramp keeps its level.
  bool renderRelease(double* block, int count) override;

  const double* data;
  std::shared_ptr<const suSampleBlock> keep;  // the block data lies in; may be none
  int32_t end;         // frames
  int32_t loopStart;
  int32_t loopLength;  // 0: no loop

private:
  // The frame to read for index i by the loop rule; -1 finishes the voice.
  int32_t wrapIndex(int32_t i) const;
  // One interpolated sample at the position; false when the block has ended.
  bool readAt(double& v);
};

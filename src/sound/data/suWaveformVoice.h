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
  // The samples go in runs: the LFO and the ramps fill a run of factors
  // (one call each); where the LFO leaves the pitch alone the data is read
  // without the per-sample checks up to where a loop wraps; the smoothing
  // filters the run.
  bool render(double* block, int count) override;
  // The release curve from full level to silence over the release length;
  // finished past it. The LFO is left out; the main ramp keeps its level.
  // The curve comes in runs from curveValueRun (within 1e-4 of the
  // formula), not a power per sample.
  bool renderRelease(double* block, int count) override;

  const double* data;
  std::shared_ptr<const suSampleBlock> keep;  // the block data lies in; may be none
  int32_t end;         // frames
  int32_t loopStart;
  int32_t loopLength;  // 0: no loop

private:
  // Samples in a run: the gains and readings of one live on the stack.
  static const int kRun = 64;
  // render above in runs of kRun samples.
  bool renderRuns(double* block, int count);
  // Up to n samples at the ratio times pitch[k] each (vibrato), as readRun.
  int readSteps(double* out, const double* pitch, int n);
  // Up to n interpolated samples from the position on at step (a positive
  // finite number) into out, advancing the position; answers how many were
  // read (fewer when a one-shot block ends, which finishes the voice).
  int readRun(double* out, int n, double step);
  // The frame to read for index i by the loop rule; -1 finishes the voice.
  int32_t wrapIndex(int32_t i) const;
  // One interpolated sample at the position; false when the block has ended.
  bool readAt(double& v);
};

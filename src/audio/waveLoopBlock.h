#pragma once

#include <cstdint>

#include "waveBuffer.h"

// The loop-ready copy of a sample's region: frames with the loop the
// preview voices wrap in, in frames of this block.
class waveLoopBlock : public waveBuffer {
public:
  waveLoopBlock();
  ~waveLoopBlock() override;

  void reset() override;
  // The base's assign, then the other block's loop when it is a loop block.
  bool assign(waveOpContext& ctx, const waveBuffer& source) override;
  bool freeData(waveOpContext& ctx) override;

  int32_t blockLoopStart;
  int32_t blockLoopLength;
};

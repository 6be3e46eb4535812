#pragma once
// The samples of a sampled key node, held shared: the node holds its block
// and every voice that reads the samples holds it too, so a node that is
// deleted while its voices sound (a main node baking again) leaves the
// samples to them; the last holder frees the block. Holders may let go on
// any thread. liveCount tells how many blocks exist, for leak checks.

#include <atomic>
#include <cstdint>

#include "waveDblBuf.h"

class suSampleBlock {
public:
  suSampleBlock();
  ~suSampleBlock();
  suSampleBlock(const suSampleBlock&) = delete;
  suSampleBlock& operator=(const suSampleBlock&) = delete;

  // Blocks alive in the process.
  static int32_t liveCount();

  waveDblBuf samples;

private:
  static std::atomic<int32_t> s_live;
};

/*
 * Keeps a loop's start and length beside the frames of a waveBuffer; each override runs the base
 * first, then updates the loop.
 */
#include "waveLoopBlock.h"

waveLoopBlock::waveLoopBlock() : blockLoopStart(0), blockLoopLength(0) {}

waveLoopBlock::~waveLoopBlock() {}

void waveLoopBlock::reset() {
  waveBuffer::reset();
  blockLoopStart = 0;
  blockLoopLength = 0;
}

bool waveLoopBlock::assign(waveOpContext& ctx, const waveBuffer& source) {
  if (!waveBuffer::assign(ctx, source)) return false;
  // A source that is no loop block makes the cast null, so there is no loop to copy.
  if (const waveLoopBlock* other = dynamic_cast<const waveLoopBlock*>(&source)) {
    blockLoopStart = other->blockLoopStart;
    blockLoopLength = other->blockLoopLength;
  }
  return true;
}

bool waveLoopBlock::freeData(waveOpContext& ctx) {
  const bool ok = waveBuffer::freeData(ctx);
  blockLoopStart = 0;
  blockLoopLength = 0;
  return ok;
}

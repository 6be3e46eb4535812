/*
 * Plays a block of doubles as a one-shot; the voice keeps block.data without copying, so the block
 * must outlive it.
 */
#include "suSampleVoiceFormats.h"

#include "waveDblBuf.h"

bool suSampleVoiceF64::setupFromBlock(int32_t tagValue, intptr_t tag2Value,
                                      const waveDblBuf& block, double rate, double outRate,
                                      double pitch, double gainValue) {
  return setupOneShot(nullptr, tagValue, tag2Value, block.data, 0, block.count, 0, rate, outRate,
                      pitch, gainValue);
}

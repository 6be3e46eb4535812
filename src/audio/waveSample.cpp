#include "waveSample.h"

#include <new>

#include "qoNumeric.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveEdit.h"
#include "waveOpContext.h"

waveSample::waveSample() {
  reset();
}

waveSample::~waveSample() {}

bool waveSample::reset() {
  name = "";
  startFrame = 0;
  endFrame = 0;
  loopStart = 0;
  hasEnd = 0;
  looped = 0;
  crossfadeLoop = 0;
  return resetSettings();
}

bool waveSample::resetSettings() {
  active = 1;
  locked = 0;
  keyInfo.reset();
  curve.reset();
  editorFlag = 0;
  timeSecondsValue = 0.05;
  return true;
}

bool waveSample::assign(const waveSample& other) {
  name = other.name;
  active = other.active;
  locked = other.locked;
  startFrame = other.startFrame;
  endFrame = other.endFrame;
  loopStart = other.loopStart;
  hasEnd = other.hasEnd;
  looped = other.looped;
  crossfadeLoop = other.crossfadeLoop;
  editorFlag = other.editorFlag;
  timeSecondsValue = other.timeSecondsValue;
  keyInfo.copyFrom(other.keyInfo);
  curve.copyFrom(other.curve);
  return true;
}

waveSample* waveSample::clone() const {
  waveSample* copy = new (std::nothrow) waveSample();
  if (copy) copy->assign(*this);
  return copy;
}

bool waveSample::copyFrom(const waveSample& other) {
  return assign(other);
}

bool waveSample::text(qoStr& out) const {
  if (curve.controller != 0)
    out = curve.describe();
  else if (keyInfo.hasRootKey)
    out = keyInfo.rootKeyName();
  else
    out = name;
  return true;
}

bool waveSample::setStart(int32_t frame) {
  if (hasEnd) {
    const int32_t limit = looped ? loopStart : endFrame;
    if (frame > limit) frame = limit;
  }
  startFrame = frame;
  return true;
}

bool waveSample::setEnd(int32_t frame) {
  const int32_t limit = looped ? loopStart : startFrame;
  endFrame = frame < limit ? limit : frame;
  return true;
}

bool waveSample::setLoopStart(int32_t frame) {
  // Without an end the region runs to the wave's last frame, which only
  // the wave knows; the stale end frame must not pull the loop before the
  // start.
  if (hasEnd && frame > endFrame) frame = endFrame;
  loopStart = frame < startFrame ? startFrame : frame;
  return true;
}

bool waveSample::scalePositions(double factor) {
  startFrame = trunc32(startFrame * factor);
  endFrame = trunc32(endFrame * factor);
  loopStart = trunc32(loopStart * factor);
  return true;
}

bool waveSample::cropTo(int32_t first, int32_t count) {
  // Nothing kept: nothing of the sample is left either.
  if (count < 1) return true;
  const int64_t last = static_cast<int64_t>(first) + count - 1;
  // A region without an end runs to the wave's last frame: it lies outside
  // only when it starts behind the kept frames.
  if ((hasEnd && endFrame < first) || startFrame > last) return true;
  if (hasEnd && endFrame > last) endFrame = static_cast<int32_t>(last);
  if (looped && (loopStart < first || loopStart > last)) looped = 0;
  if (startFrame < first) startFrame = first;
  if (hasEnd && startFrame >= endFrame) hasEnd = 0;
  startFrame -= first;
  endFrame -= first;
  loopStart -= first;
  return false;
}

bool waveSample::removeRangeA(int32_t first, int32_t count) {
  return removeRangeBy(first, count, false);
}

bool waveSample::removeRangeB(int32_t first, int32_t count) {
  return removeRangeBy(first, count, true);
}

bool waveSample::removeRangeBy(int32_t first, int32_t count, bool secondRule) {
  if (count < 1) return false;
  const int32_t last = first + count - 1;
  if (looped && last < loopStart) loopStart -= count;
  const int32_t s = startFrame;
  const int32_t e = endFrame;
  if (!hasEnd) {
    // Rule A also drops a start on the removal's first or last frame.
    const bool goes = secondRule ? first < s && s < last
                                 : (first < s && s <= last) || (first <= s && s < last);
    if (goes) return true;
  } else if (first == s && e == last) {
    // One frame at the start is left; rule B keeps only the start.
    endFrame = s;
    if (secondRule) hasEnd = 0;
    return false;
  } else if (secondRule ? first < s && e < last : first <= s && e <= last) {
    return true;
  } else if (s < first && last < e) {
    endFrame = e - count;
    return false;
  } else if (first <= s && s <= last && last < e) {
    // The frames behind the removal close up to its first frame: the end
    // moves down by the whole count, as in every other case.
    startFrame = first;
    endFrame = e - count;
    return false;
  } else if (s < first && first <= e && e <= last) {
    endFrame = first - 1;
    return false;
  }
  if (last < s) {
    startFrame = s - count;
    endFrame = e - count;
  }
  return false;
}

bool waveSample::shiftForInsert(int32_t position, int32_t count) {
  if (position < startFrame) startFrame += count;
  if (position < loopStart) loopStart += count;
  if (hasEnd) {
    // Inside the region or just behind it: the region grows.
    if (static_cast<int64_t>(position) <= static_cast<int64_t>(endFrame) + 1) endFrame += count;
  } else if (position == startFrame) {
    endFrame = position + count;
    hasEnd = 1;
  }
  return true;
}

bool waveSample::centreLoopStart() {
  if (loopStart >= startFrame && (!hasEnd || loopStart <= endFrame)) return false;
  // Without an end the middle is not known here: the loop starts with the
  // region.
  loopStart = hasEnd ? startFrame + (endFrame - startFrame + 1) / 2 : startFrame;
  return true;
}

bool waveSample::endRange(int32_t& first, int32_t& count) const {
  if (!hasEnd) return false;
  first = startFrame;
  count = endFrame - startFrame + 1;
  return true;
}

int32_t waveSample::lengthFrom(int32_t waveFrames) const {
  return hasEnd ? endFrame + 1 - startFrame : waveFrames - startFrame;
}

int32_t waveSample::start() const {
  return startFrame;
}

bool waveSample::prepareLoop(const waveBuffer& wave) {
  waveOpContext ctx;
  loopBlock.freeData(ctx);
  if (!looped) return false;
  const int32_t s = startFrame;
  const int32_t l = loopStart;
  const int32_t e = hasEnd ? endFrame : wave.frameCount - 1;
  int offset = 0;
  int length = 0;
  if (crossfadeLoop) {
    int half1 = 0;
    int half2 = 0;
    if (!pcmRangeSplitHalves(offset, length, half1, half2, s, l, e)) return false;
    if (!waveLoopCrossfade(loopBlock, wave, offset + length, s, l, half1, half2)) {
      loopBlock.freeData(ctx);
      return false;
    }
  } else {
    if (!pcmRangeOffsetCount(offset, length, s, l, e)) return false;
    waveBuffer frames;
    if (!wave.copyRangeTo(ctx, frames, s, offset + length) || !loopBlock.takeOver(ctx, frames)) {
      loopBlock.freeData(ctx);
      return false;
    }
  }
  loopBlock.blockLoopStart = offset;
  loopBlock.blockLoopLength = length;
  return true;
}

bool waveSample::isCrossfadeLoop() const {
  return crossfadeLoop != 0;
}

bool waveSample::hasPreparedLoop() const {
  return loopBlock.frameCount > 0;
}

bool waveSample::fixLoopStart() {
  if (!looped || (loopStart >= startFrame && (!hasEnd || loopStart <= endFrame))) return true;
  const int32_t middle = hasEnd ? startFrame + (endFrame - startFrame) / 2 : startFrame;
  loopStart = middle < startFrame ? startFrame : middle;
  return true;
}

bool waveSample::setTimeSeconds(double seconds) {
  // Written so that NaN falls to 0.
  timeSecondsValue = !(seconds >= 0.0) ? 0.0 : (seconds > 20.0 ? 20.0 : seconds);
  return true;
}

double waveSample::timeSeconds() const {
  return timeSecondsValue;
}

bool waveSample::setTimeMs(double ms) {
  return setTimeSeconds(ms / 1000.0);
}

double waveSample::timeMs() const {
  return timeSecondsValue * 1000.0;
}

uint8_t* waveSample::regionData(const waveBuffer& wave, int32_t& count) const {
  count = 0;
  uint8_t* first = wave.framePtr(startFrame);
  if (!first) return nullptr;
  // An end behind the wave's last frame (the wave was cut) reads only what
  // is there.
  const int32_t last = hasEnd && endFrame < wave.frameCount - 1 ? endFrame : wave.frameCount - 1;
  count = last >= startFrame ? last - startFrame + 1 : 0;
  return first;
}

uint8_t* waveSample::preparedLoopData(const waveBuffer&, int32_t& count, int32_t& loopFirst,
                                      int32_t& loopLength) const {
  count = loopBlock.frameCount;
  loopFirst = loopBlock.blockLoopStart;
  loopLength = loopBlock.blockLoopLength;
  return loopBlock.data;
}

uint8_t* waveSample::loopData(const waveBuffer& wave, int32_t& count, int32_t& loopFirst,
                              int32_t& loopLength) const {
  if (hasPreparedLoop()) return preparedLoopData(wave, count, loopFirst, loopLength);
  uint8_t* data = regionData(wave, count);
  loopFirst = 0;
  loopLength = count;
  return data;
}

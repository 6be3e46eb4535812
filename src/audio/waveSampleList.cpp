/*
 * Builds, copies, sorts and re-positions the samples of a wave while the wave's frames are edited.
 * The frame arithmetic of one sample lives in waveSample; the methods here walk the list, and
 * cropping and removal pass a small per-sample function with the range to handOverWhere. What
 * leaves the list goes through handOver into the waveOpContext of the running edit. New samples
 * come from createAt, which createRange builds on, or from clone in assign.
 */
#include "waveSampleList.h"

#include <new>

#include "qoTrace.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveSample.h"

waveSampleList::waveSampleList() : waveOwnedList<waveSample>('M') {}

// The list is emptied here and not left to the base: once the base destructor runs, a virtual call
// no longer reaches this class's handOver.
waveSampleList::~waveSampleList() {
  waveOpContext ctx;
  clear(ctx);
}

void waveSampleList::handOver(waveOpContext& ctx, waveSample* item) {
  ctx.keepSample(item);
}

qoStr waveSampleList::displayText(const waveSample& item) const {
  qoStr text;
  item.text(text);
  return text;
}

bool waveSampleList::assign(waveOpContext& ctx, const waveSampleList& other) {
  // Without this test, clear would empty the very list that is about to be copied.
  if (&other == this) return true;
  clear(ctx);
  for (int i = 0; i < other.count(); ++i) {
    waveSample* copy = other.at(i)->clone();
    if (!copy || !append(copy)) {
      traceLog("E:%s:%d\n", "waveSampleList", __LINE__);
      return false;
    }
  }
  return true;
}

// endFrame counts only when hasEnd is set; createAt leaves it at 0, so an open sample starting at
// 500 must answer 500, not 0.
static int32_t waveSampleListLast(const waveSample& sample) {
  return sample.hasEnd ? sample.endFrame : sample.startFrame;
}

int32_t waveSampleList::lastFrame() const {
  if (count() == 0) return 0;
  // Starting from the first sample instead of 0 keeps the result right when every frame is
  // negative.
  int32_t last = waveSampleListLast(*at(0));
  for (int i = 1; i < count(); ++i) {
    const int32_t frame = waveSampleListLast(*at(i));
    if (frame > last) last = frame;
  }
  return last;
}

// The comparison is strict, as a sort needs: of two samples with equal starts, neither is less.
static bool waveSampleListStartLess(const waveSample* a, const waveSample* b) {
  return a->startFrame < b->startFrame;
}

bool waveSampleList::sortByStart() {
  return sortWith(&waveSampleListStartLess);
}

waveSample* waveSampleList::createRange(int32_t start, int32_t frames) {
  // createAt has already appended the sample, so the end is filled in on an object the list holds.
  waveSample* sample = createAt(start);
  if (!sample) return nullptr;
  // A region ends at or after its start; past the 32-bit range it ends
  // there.
  int64_t end = static_cast<int64_t>(start) + (frames > 1 ? frames : 1) - 1;
  // Start 100 with 50 frames ends at 149, and with 0 frames at 100. Start 2147483640 with 100
  // frames gives 2147483739 in 64 bits and is held at 2147483647.
  if (end > INT32_MAX) end = INT32_MAX;
  sample->endFrame = static_cast<int32_t>(end);
  sample->hasEnd = 1;
  return sample;
}

waveSample* waveSampleList::createAt(int32_t start) {
  waveSample* sample = new (std::nothrow) waveSample();
  if (!sample) {
    traceLog("E:%s:%d\n", "waveSampleList", __LINE__);
    return nullptr;
  }
  sample->startFrame = start;
  sample->endFrame = 0;
  sample->hasEnd = 0;
  return append(sample);
}

bool waveSampleList::scalePositions(double factor) {
  for (int i = 0; i < count(); ++i) at(i)->scalePositions(factor);
  return true;
}

bool waveSampleList::cropTo(waveOpContext& ctx, int32_t start, int32_t frames) {
  if (frames < 1) return clear(ctx);
  return handOverWhere(
      ctx, [](waveSample& sample, int32_t a, int32_t b) { return sample.cropTo(a, b); }, start,
      frames, true);
}

bool waveSampleList::collectRemovedA(waveOpContext& ctx, int32_t start, int32_t frames) {
  if (frames < 1) return true;
  return handOverWhere(
      ctx, [](waveSample& sample, int32_t a, int32_t b) { return sample.removeRangeA(a, b); },
      start, frames, false);
}

bool waveSampleList::collectRemovedB(waveOpContext& ctx, int32_t start, int32_t frames) {
  if (frames < 1) return true;
  return handOverWhere(
      ctx, [](waveSample& sample, int32_t a, int32_t b) { return sample.removeRangeB(a, b); },
      start, frames, false);
}

bool waveSampleList::shiftForInsert(int32_t position, int32_t frames) {
  if (frames < 1) return true;
  for (int i = 0; i < count(); ++i) at(i)->shiftForInsert(position, frames);
  return true;
}

bool waveSampleList::centreLoopStarts() {
  for (int i = 0; i < count(); ++i) at(i)->centreLoopStart();
  return true;
}

bool waveSampleList::prepareLoops(const waveBuffer& source) {
  for (int i = 0; i < count(); ++i) at(i)->prepareLoop(source);
  return true;
}

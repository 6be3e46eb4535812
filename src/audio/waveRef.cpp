/*
 * Treats a block of frames owned elsewhere as a ring and copies, measures or changes ranges that
 * may run past its end. There are two ways to walk it. beginChunks and nextChunk keep their place
 * in cursor and remaining, while the bulk operations go through waveRefEachChunk, which keeps its
 * place in locals and leaves both fields alone. Index arithmetic goes through wrapWide in 64 bits,
 * so sums with the cursor cannot overflow. The Advance variants are the plain copy followed by a
 * cursor move.
 */
#include "waveRef.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pcmKernels.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveBuffer.h"

// Calls f(chunk, chunkFrames) for count frames of the ring from wrap(start),
// without touching the view's cursor or chunk walk, so an operation in the
// middle of a caller's walk leaves it as it was.
template <class F>
static void waveRefEachChunk(const waveRef& ring, int32_t start, int64_t count, F f) {
  if (ring.frames < 1 || count < 1) return;
  int32_t at = ring.wrap(start);
  for (int64_t done = 0; done < count;) {
    // Each piece stops at the ring's end or at the end of the range: with 10 frames, start 8 and
    // count 5, f gets frames 8-9 and then 0-2. A count above the ring's frames goes round again,
    // so callers that must touch a frame only once limit it with onePass.
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(ring.frames - at, count - done));
    f(ring.data + static_cast<size_t>(at) * ring.bytesPerFrame, n);
    done += n;
    // Going back to 0 exactly at the end keeps the next n at least 1, without which the loop would
    // not finish.
    at = at + n == ring.frames ? 0 : at + n;
  }
}

waveRef::waveRef() {
  reset();
}

waveRef::waveRef(const waveBuffer& buffer) {
  reset();
  setFromBuffer(buffer);
}

waveRef::waveRef(void* block, int32_t count, double rate, int32_t code) {
  reset();
  set(block, count, rate, code);
}

waveRef::~waveRef() {}

void waveRef::set(void* block, int32_t count, double rate, int32_t code) {
  // A null block and a count below 1 both become the same empty ring, keeping data null exactly
  // when frames is 0.
  const bool empty = !block || count < 1;
  data = empty ? nullptr : static_cast<uint8_t*>(block);
  frames = empty ? 0 : count;
  sampleRate = rate;
  typeCode = code;
  bytesPerFrame = sampleTypeFrameBytes(code);
  // A walk begun on the former block must not go on in the new one.
  remaining = 0;
  rewind();
}

void waveRef::setFromBuffer(const waveBuffer& buffer) {
  set(buffer.data, buffer.frameCount, buffer.sampleRate, buffer.typeCode);
}

bool waveRef::copyFrom(const waveRef& other) {
  if (&other == this) return true;
  data = other.data;
  frames = other.frames;
  sampleRate = other.sampleRate;
  typeCode = other.typeCode;
  bytesPerFrame = sampleTypeFrameBytes(typeCode);
  // wrap uses this view's frames, so frames has to be copied first.
  cursor = wrap(other.cursor);
  remaining = 0;
  return true;
}

bool waveRef::reset() {
  data = nullptr;
  frames = 0;
  sampleRate = 44100.0;
  typeCode = 0;
  bytesPerFrame = sampleTypeFrameBytes(0);
  cursor = 0;
  remaining = 0;
  return true;
}

uint8_t* waveRef::beginChunks(int32_t start, int32_t count, int32_t& chunkFrames) {
  cursor = wrap(start);
  // count is not limited to the ring; a longer walk delivers frames again from the start.
  remaining = count;
  return nextChunk(chunkFrames);
}

uint8_t* waveRef::beginChunksHere(int32_t count, int32_t& chunkFrames) {
  return beginChunks(cursor, count, chunkFrames);
}

uint8_t* waveRef::nextChunk(int32_t& chunkFrames) {
  chunkFrames = 0;
  if (frames < 1 || remaining < 1) {
    // A finished walk keeps answering null with length 0, so callers can loop until null.
    remaining = 0;
    return nullptr;
  }
  uint8_t* chunk = framePtr(cursor);
  const int32_t left = frames - cursor;
  // With 10 frames, cursor 8 and remaining 5, this gives 2 frames and leaves cursor 0 and
  // remaining 3; the next call gives 3 and leaves the cursor on 3.
  if (left < remaining) {
    chunkFrames = left;
    cursor = 0;
    remaining -= left;
  } else {
    // A chunk that ends on the last frame leaves the cursor on the first.
    chunkFrames = remaining;
    cursor = wrapWide(static_cast<int64_t>(cursor) + remaining);
    remaining = 0;
  }
  return chunk;
}

bool waveRef::seek(int32_t index) {
  cursor = wrap(index);
  return true;
}

uint8_t* waveRef::framePtr(int32_t index) const {
  if (index < 0 || index >= frames) return nullptr;
  return data + static_cast<size_t>(index) * bytesPerFrame;
}

bool waveRef::rewind() {
  cursor = 0;
  return true;
}

bool waveRef::advance(int32_t n) {
  cursor = wrapWide(static_cast<int64_t>(cursor) + n);
  return true;
}

int32_t waveRef::wrapWide(int64_t index) const {
  if (frames <= 0) return 0;
  // The remainder takes the sign of index: in a ring of 10, -3 gives -3 and then 7.
  const int64_t r = index % frames;
  return static_cast<int32_t>(r < 0 ? r + frames : r);
}

int32_t waveRef::wrap(int32_t index) const {
  return wrapWide(index);
}

int32_t waveRef::cursorPos() const {
  return cursor;
}

int32_t waveRef::wrapFromCursor(int32_t offset) const {
  return wrapWide(static_cast<int64_t>(cursor) + offset);
}

int32_t waveRef::distanceFromCursor(int32_t index) const {
  const int32_t i = wrap(index);
  // An index behind the cursor is reached by going round: with 10 frames, cursor 8 and index 2 the
  // distance is 4.
  return i < cursor ? i - cursor + frames : i - cursor;
}

void waveRef::writeAdvance(const void* source, int32_t count) {
  write(source, count);
  advance(count);
}

void waveRef::readAdvance(void* destination, int32_t count) {
  read(destination, count);
  advance(count);
}

void waveRef::readStereoAdvance(double* left, double* right, int32_t count) {
  readStereo(left, right, count);
  advance(count);
}

bool waveRef::write(const void* source, int32_t count) {
  // Comes before the null test, so a null source with nothing to copy is accepted.
  if (count < 1 || frames < 1) return true;
  if (!source) {
    traceLog("E:%s:%d\n", "waveRef", __LINE__);
    return false;
  }
  // memmove: the source may be frames of this very ring.
  const uint8_t* from = static_cast<const uint8_t*>(source);
  // A count above the ring overwrites its own first frames: 12 frames written from cursor 0 into a
  // ring of 10 leave source frames 10 and 11 in places 0 and 1.
  waveRefEachChunk(*this, cursor, count, [&](uint8_t* chunk, int32_t n) {
    const size_t bytes = static_cast<size_t>(n) * bytesPerFrame;
    std::memmove(chunk, from, bytes);
    from += bytes;
  });
  return true;
}

bool waveRef::read(void* destination, int32_t count) const {
  if (count < 1 || frames < 1) return true;
  if (!destination) {
    traceLog("E:%s:%d\n", "waveRef", __LINE__);
    return false;
  }
  uint8_t* to = static_cast<uint8_t*>(destination);
  // A count above the ring's frames reads the same frames again, so destination must have space
  // for the full count.
  waveRefEachChunk(*this, cursor, count, [&](uint8_t* chunk, int32_t n) {
    const size_t bytes = static_cast<size_t>(n) * bytesPerFrame;
    std::memmove(to, chunk, bytes);
    to += bytes;
  });
  return true;
}

bool waveRef::readStereo(double* left, double* right, int32_t count) const {
  if (count < 1 || frames < 1) return true;
  if (!left || !right) {
    traceLog("E:%s:%d\n", "waveRef", __LINE__);
    return false;
  }
  waveRefEachChunk(*this, cursor, count, [&](uint8_t* chunk, int32_t n) {
    pcmToDoubleBlocks(chunk, left, right, n, typeCode);
    left += n;
    right += n;
  });
  return true;
}

bool waveRef::isMono() const {
  // Code 0, the state after reset, is not mono either, so the operations that ask here leave such
  // a view alone.
  return typeCode >= 1 && typeCode <= 5;
}

int32_t waveRef::onePass(int32_t count) const {
  // Without the limit, a gain of 0.5 over 25 frames of a ring of 10 would be applied two or three
  // times per frame. A negative count passes through and waveRefEachChunk ignores it.
  return std::min(count, frames);
}

void waveRef::minMaxBetween(double& largest, double& smallest, int32_t a, int32_t b,
                            int32_t points) const {
  // Kept at 0 for an empty ring, since std::clamp requires its upper bound not to lie below the
  // lower.
  const int32_t last = std::max(frames - 1, 0);
  a = std::clamp(a, 0, last);
  b = std::clamp(b, 0, last);
  // Both ends are included: a 7 and b 3 give start 3 and count 5.
  minMax(largest, smallest, std::min(a, b), std::abs(b - a) + 1, points);
}

bool waveRef::minMax(double& largest, double& smallest, int32_t start, int32_t count,
                     int32_t points) const {
  // Set before the mono test, so other formats answer 0.0 for both. Starting from 0.0 also means
  // that a range of positive samples only still has 0.0 as its smallest.
  largest = 0.0;
  smallest = 0.0;
  if (!isMono()) return true;
  waveRefEachChunk(*this, start, onePass(count), [&](uint8_t* chunk, int32_t n) {
    double hi = 0.0, lo = 0.0;
    pcmMinMax(hi, lo, chunk, n, points, typeCode);
    largest = std::max(largest, hi);
    smallest = std::min(smallest, lo);
  });
  return true;
}

bool waveRef::fill(int32_t start, int32_t count, double value) {
  if (!isMono()) return true;
  const pcmFillFn kernel = pcmFillFor(typeCode);
  waveRefEachChunk(*this, start, onePass(count),
                   [&](uint8_t* chunk, int32_t n) { kernel(chunk, n, value); });
  return true;
}

bool waveRef::scale(int32_t start, int32_t count, double gain) {
  if (!isMono()) return true;
  waveRefEachChunk(*this, start, onePass(count),
                   [&](uint8_t* chunk, int32_t n) { pcmApplyGain(chunk, n, typeCode, gain); });
  return true;
}

double waveRef::peak(int32_t start, int32_t count) const {
  if (!isMono()) return 0.0;
  const pcmPeakFn kernel = pcmPeakFor(typeCode);
  double p = 0.0;
  waveRefEachChunk(*this, start, onePass(count),
                   [&](uint8_t* chunk, int32_t n) { p = std::max(p, kernel(chunk, n)); });
  return p;
}

bool waveRef::normalize(int32_t start, int32_t count, double target) {
  if (count < 1) return true;
  const double p = peak(start, count);
  // A peak of 0.25 and a target of 1.0 give a gain of 4.0. A peak of 0.0 must not reach the
  // division; stereo also ends in that branch, where fill leaves it unchanged.
  return p > 0.0 ? scale(start, count, target / p) : fill(start, count, 0.0);
}

bool waveRef::extract(void* owner, waveRefReceiveFn receive, int32_t start,
                      int32_t count) const {
  if (!receive) {
    traceLog("E:%s:%d\n", "waveRef", __LINE__);
    return false;
  }
  // An empty ring also answers with null, even for a positive count.
  if (count < 1 || frames < 1) return receive(owner, nullptr);
  waveBuffer copy(count, sampleRate, typeCode);
  // A frame count other than the one asked for means the buffer was not had, and copying would run
  // outside it.
  if (copy.frameCount != count) {
    traceLog("E:%s:%d\n", "waveRef", __LINE__);
    return false;
  }
  uint8_t* to = copy.data;
  // count is not limited to one pass: 25 frames from a ring of 10 repeat its content.
  waveRefEachChunk(*this, start, count, [&](uint8_t* chunk, int32_t n) {
    const size_t bytes = static_cast<size_t>(n) * bytesPerFrame;
    std::memcpy(to, chunk, bytes);
    to += bytes;
  });
  return receive(owner, &copy);
}

bool waveRef::removeRange(int32_t position, int32_t count) {
  if (frames < 1 || count < 1) return true;
  const int32_t p = wrap(position);
  // The data ends at the cursor, so the frames from the cursor forward to p are the ones kept
  // before the removed range. With 10 frames, cursor 8, position 3 and count 2, before is 5, n is
  // 2 and tail is 3.
  const int32_t before = distanceFromCursor(p);
  // Only the frames between position and the cursor hold data to remove.
  const int32_t n = std::min(count, frames - before);
  const int32_t tail = frames - n - before;
  // Forward, chunk by chunk of both ranges: the source runs n frames ahead,
  // so no frame is overwritten before it is read.
  int32_t from = wrapWide(static_cast<int64_t>(p) + n);
  int32_t to = p;
  for (int32_t left = tail; left > 0;) {
    // The step ends where either range meets the ring's end, so both pointers stay contiguous. The
    // ranges can overlap, hence memmove: in the example frames 5-7 move to 3-5.
    const int32_t step = std::min({left, frames - from, frames - to});
    std::memmove(framePtr(to), framePtr(from), static_cast<size_t>(step) * bytesPerFrame);
    from = wrapWide(static_cast<int64_t>(from) + step);
    to = wrapWide(static_cast<int64_t>(to) + step);
    left -= step;
  }
  // The example silences frames 6 and 7. The cursor stays on 8, so a caller that wants to write
  // directly after the kept data has to move it back by n.
  return fill(wrapWide(static_cast<int64_t>(p) + tail), n, 0.0);
}

/*
 * Turns audio frames into spectrum levels for drawing. Frames arrive as a stream through addTyped,
 * which analyses each block as it fills, or analyseAt takes the one block that ends at a given
 * frame. Both write mono values into fft.re, which is also where the transform works, so a partial
 * stream block does not survive analyseAt. analyse fills the view that is not current and then
 * swaps it in through the atomic pointer; with only two views, one writer at a time is assumed.
 */
#include "waveSpectrum.h"

#include <cmath>
#include <cstdint>

#include "pcmKernels.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveRef.h"

static bool spectrumKnownCode(int code) {
  return code >= 1 && code <= 10;
}

// The starting values agree with the setters' formulas: 100 to the power 0 gives inputGain 1.0 and
// levelScale -1.0.
waveSpectrum::waveSpectrum()
    : enabled(true),
      inputLevel(0.0),
      sensitivity(0.0),
      levelBase(100.0),
      order(12),
      current(&viewA),
      inputGain(1.0),
      levelScale(-1.0),
      writePos(nullptr),
      filled(0) {
  // Gives writePos its first valid target; until here it is null.
  applyOrder(order);
}

waveSpectrum::~waveSpectrum() {}

waveSpectrumView* waveSpectrum::otherView() {
  return current.load(std::memory_order_relaxed) == &viewA ? &viewB : &viewA;
}

// Expects fft.re to hold a full block, and overwrites it.
bool waveSpectrum::analyse() {
  const int n = fft.size;
  if (n < 1) return false;
  // The input is real, and the previous transform left its results in the imaginary part.
  for (int i = 0; i < n; ++i) fft.im[i] = 0.0;
  fft.applyHannWindow();
  fft.transform(false, true);
  waveSpectrumView* v = otherView();
  const double* re = fft.re.get();
  const double* im = fft.im.get();
  double* level = v->levels.get();
  for (int k = 0; k < v->count && k < n; ++k) {
    const double m = std::sqrt(re[k] * re[k] + im[k] * im[k]);
    // levelScale is negative, so levels run from 0 towards 1: at -1.0 a magnitude of 0 gives 0, 1
    // gives 0.9 and 2 gives 0.99. At -0.01 a magnitude of 0.01 already gives 0.9.
    level[k] = 1.0 - std::pow(10.0, m / levelScale);
  }
  // Published only now: the drawing reads nothing of this view before.
  current.store(v, std::memory_order_release);
  return true;
}

// first is the buffer index that belongs to block[0], and may be negative. With first -3, total
// 100 and count 8, entries 0 to 2 become zero and 3 to 7 are converted; with first 96, entries 0
// to 3 are converted and the rest become zero.
bool waveSpectrum::fillBlock(double* block, const void* data, int code, int count, int first,
                             int total) const {
  if (!spectrumKnownCode(code)) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  if (count < 1) return true;
  // Indexes lo .. hi - 1 of the block lie inside the buffer.
  int64_t lo = -static_cast<int64_t>(first);
  int64_t hi = static_cast<int64_t>(total) - first;
  if (lo < 0) lo = 0;
  if (lo > count) lo = count;
  if (hi > count) hi = count;
  // A block wholly outside the buffer ends with hi equal to lo, so data is not read and the two
  // zero loops cover everything.
  if (hi < lo) hi = lo;
  for (int64_t j = 0; j < lo; ++j) block[j] = 0.0;
  if (hi > lo) {
    const uint8_t* from =
        static_cast<const uint8_t*>(data) + lo * sampleTypeFrameBytes(code);
    pcmToMonoBlock(from, block + lo, static_cast<int>(hi - lo), code);
    for (int64_t j = lo; j < hi; ++j) block[j] *= inputGain;
  }
  for (int64_t j = hi; j < count; ++j) block[j] = 0.0;
  return true;
}

bool waveSpectrum::applyOrder(int n) {
  bool ok = fft.setOrder(n);
  // The call stands before "&& ok" so that the views are resized even after an earlier failure.
  ok = viewA.setOrder(n) && ok;
  ok = viewB.setOrder(n) && ok;
  // Resizing may move fft.re, and writePos points into it.
  restartInput();
  return ok;
}

bool waveSpectrum::releaseViews() {
  viewA.release();
  viewB.release();
  return true;
}

bool waveSpectrum::clear() {
  for (int i = 0; i < fft.size; ++i) fft.im[i] = 0.0;
  waveSpectrumView* v = otherView();
  v->clear();
  current.store(v, std::memory_order_release);
  return restartInput();
}

bool waveSpectrum::copyFrom(const waveSpectrum& other) {
  if (&other == this) return true;
  enabled = other.enabled;
  inputLevel = other.inputLevel;
  sensitivity = other.sensitivity;
  levelBase = other.levelBase;
  order = other.order;
  bool ok = fft.copyOrder(other.fft);
  ok = viewA.copyFrom(other.viewA) && ok;
  ok = viewB.copyFrom(other.viewB) && ok;
  inputGain = other.inputGain;
  levelScale = other.levelScale;
  current.store(&viewA, std::memory_order_release);
  // A partly filled block is not copied; writePos has to point into this object's own fft, not the
  // other's.
  restartInput();
  return ok;
}

bool waveSpectrum::setOrder(int n) {
  if (n < waveFft::kMinOrder || n > waveFft::kMaxOrder) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  order = n;
  return applyOrder(n);
}

bool waveSpectrum::setSampleRate(double rate) {
  // The negated comparison also refuses NaN.
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  // Levels worked out at the old rate are taken off display before the views change their rate.
  clear();
  viewA.setSampleRate(rate);
  viewB.setSampleRate(rate);
  return true;
}

bool waveSpectrum::setInputLevel(double x) {
  // NaN would pass both limits below, since its comparisons are false.
  if (std::isnan(x)) return false;
  if (x < -1.0) x = -1.0;
  if (x > 1.0) x = 1.0;
  inputLevel = x;
  // With base 100, x = 0.5 gives a gain of 10 and x = -1 gives 0.01.
  inputGain = std::pow(levelBase, x);
  return true;
}

bool waveSpectrum::setSensitivity(double y) {
  if (std::isnan(y)) return false;
  if (y < 0.0) y = 0.0;
  if (y > 1.0) y = 1.0;
  sensitivity = y;
  // With base 100, y = 0.5 gives -0.1 and y = 1 gives -0.01; a smaller size lifts weak magnitudes.
  levelScale = -std::pow(levelBase, -y);
  return true;
}

bool waveSpectrum::restartInput() {
  writePos = fft.re.get();
  filled = 0;
  return true;
}

bool waveSpectrum::addBuffer(const waveBuffer& buffer) {
  return addTyped(buffer.data, buffer.typeCode, buffer.frameCount);
}

// True means at least one block was analysed; false is also the normal answer while a block is
// still filling. With a size of 4096 and 3000 frames waiting, 2000 more complete the block with
// 1096, and 904 start the next.
bool waveSpectrum::addTyped(const void* data, int code, int n) {
  if (!spectrumKnownCode(code)) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  const int size = fft.size;
  if (size < 1 || n < 1 || !data) return false;
  const uint8_t* from = static_cast<const uint8_t*>(data);
  const int frameBytes = sampleTypeFrameBytes(code);
  bool analysed = false;
  // Converted a run at a time with the kernel of the code; the block is
  // analysed as soon as it is full, so the next frame starts a new one.
  while (n > 0) {
    int take = size - filled;
    if (take > n) take = n;
    pcmToMonoBlock(from, writePos, take, code);
    if (inputGain != 1.0)
      for (int i = 0; i < take; ++i) writePos[i] *= inputGain;
    writePos += take;
    filled += take;
    from += static_cast<size_t>(take) * frameBytes;
    n -= take;
    if (filled >= size) {
      restartInput();
      // analyse stands first so that a later full block is not skipped once analysed is true.
      analysed = analyse() || analysed;
    }
  }
  return analysed;
}

bool waveSpectrum::analyseAt(const waveBuffer& buffer, int end) {
  const int size = fft.size;
  if (size < 1) return false;
  const int total = buffer.data ? buffer.frameCount : 0;
  // An empty buffer needs no valid code: it is analysed as silence.
  if (total > 0 && !spectrumKnownCode(buffer.typeCode)) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  // The block is about to be overwritten, so a stream's partial block
  // could not be continued anyway.
  restartInput();
  double* block = fft.re.get();
  // The block covers frames end - size to end - 1. With size 4096 and end 1000 it starts at -3096:
  // 3096 zeros, then frames 0 to 999.
  const int64_t start = static_cast<int64_t>(end) - size;
  if (total < 1 || start >= total || end <= 0) {
    for (int i = 0; i < size; ++i) block[i] = 0.0;
  } else {
    // Here -size < start < total, so the index fits; the ring hands the
    // frames in wrapping chunks and fillBlock zeroes the indexes that
    // wrapped from outside the buffer.
    waveRef ring(buffer);
    int32_t chunk = 0;
    int32_t index = static_cast<int32_t>(start);
    int filledTo = 0;
    for (uint8_t* p = ring.beginChunks(index, size, chunk); p && filledTo < size;
         p = ring.nextChunk(chunk)) {
      fillBlock(block + filledTo, p, buffer.typeCode, chunk, index, total);
      filledTo += chunk;
      // index runs on without wrapping, which lets fillBlock tell wrapped frames from real ones.
      index += chunk;
    }
    // Clears what an early end of the chunks left over from the previous transform.
    for (int i = filledTo; i < size; ++i) block[i] = 0.0;
  }
  const bool analysed = analyse();
  restartInput();
  return analysed;
}

#include "waveBuffer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "pcmKernels.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveAudioFormat.h"
#include "waveBufferFiles.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"
#include "waveSample.h"

// Bytes of frames frames of bpf bytes each, or -1 when that does not fit
// the 32-bit size field.
static int64_t waveBufferBytesOf(int32_t frames, int32_t bpf) {
  const int64_t bytes = static_cast<int64_t>(frames) * bpf;
  return bytes > INT32_MAX ? -1 : bytes;
}

waveBuffer::waveBuffer() {
  reset();
}

waveBuffer::waveBuffer(const waveBuffer& other) {
  reset();
  waveOpContext ctx;
  waveBuffer::assign(ctx, other);
}

waveBuffer::waveBuffer(int32_t frames, double rate, int32_t code) {
  reset();
  waveBuffer::setFormat(rate, code);
  waveOpContext ctx;
  waveBuffer::resizeTo(ctx, frames);
}

waveBuffer::~waveBuffer() {
  delete[] data;
}

uint8_t* waveBuffer::newBlock(int32_t bytes) {
  uint8_t* p = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)];
  if (!p) traceLog("E:%s:%d\n", "waveBuffer", __LINE__);
  return p;
}

void waveBuffer::reset() {
  data = nullptr;
  frameCount = 0;
  byteSize = 0;
  bytesPerFrame = 0;
  sampleRate = 44100.0;
  typeCode = 0;
}

bool waveBuffer::takeOver(waveOpContext& ctx, waveBuffer& other) {
  if (&other == this) return true;
  freeData(ctx);
  moveFramesFrom(other);
  return true;
}

void waveBuffer::moveFramesFrom(waveBuffer& other) {
  data = other.data;
  frameCount = other.frameCount;
  byteSize = other.byteSize;
  bytesPerFrame = other.bytesPerFrame;
  sampleRate = other.sampleRate;
  typeCode = other.typeCode;
  other.reset();
}

bool waveBuffer::copyRange(waveOpContext& ctx, const waveBuffer& source, int32_t start,
                           int32_t count) {
  // Clip start .. start + count to the source's frames in 64 bits, so no
  // sum of the caller's values can wrap.
  int64_t first = start;
  int64_t end = first + count;
  if (first < 0) first = 0;
  if (end > source.frameCount) end = source.frameCount;
  const int32_t bpf = sampleTypeFrameBytes(source.typeCode);
  // A format set without a resize can leave fewer frames in the block than
  // frameCount says; only what the block holds is read.
  if (bpf > 0 && end > source.byteSize / bpf) end = source.byteSize / bpf;
  const int32_t n = end > first ? static_cast<int32_t>(end - first) : 0;
  if (n < 1 || bpf < 1 || !source.data) {
    const double rate = source.sampleRate;
    const int32_t code = source.typeCode;
    freeData(ctx);
    return setFormat(rate, code);
  }
  const int64_t bytes = waveBufferBytesOf(n, bpf);
  if (bytes < 0) {
    traceLog("E:%s:%d\n", "waveBuffer", __LINE__);
    return false;
  }
  // The new block is filled before anything of this buffer changes: the
  // source may be this buffer, and a failure must leave it whole.
  uint8_t* block = newBlock(static_cast<int32_t>(bytes));
  if (!block) return false;
  std::memcpy(block, source.data + first * bpf, static_cast<size_t>(bytes));
  const double rate = source.sampleRate;
  const int32_t code = source.typeCode;
  delete[] data;
  data = block;
  frameCount = n;
  byteSize = static_cast<int32_t>(bytes);
  setFormat(rate, code);
  return true;
}

bool waveBuffer::assign(waveOpContext& ctx, const waveBuffer& source) {
  if (&source == this) return true;
  return copyRange(ctx, source, 0, source.frameCount);
}

bool waveBuffer::replaceData(waveOpContext& ctx, const waveBuffer& source) {
  return waveBuffer::assign(ctx, source);
}

waveBuffer* waveBuffer::clone() const {
  return waveCloneWith<waveBuffer>("waveBuffer", [this](waveBuffer& copy, waveOpContext& ctx) { return copy.assign(ctx, *this); });
}

bool waveBuffer::resize(waveOpContext& ctx, int32_t frames, bool keep, bool zeroFill) {
  if (typeCode == 0) return false;
  if (frames < 1) return freeData(ctx);
  const int64_t bytes = waveBufferBytesOf(frames, bytesPerFrame);
  if (bytes < 1) {
    traceLog("E:%s:%d\n", "waveBuffer", __LINE__);
    return false;
  }
  if (bytes == byteSize && data) {
    frameCount = frames;
    return true;
  }
  uint8_t* block = newBlock(static_cast<int32_t>(bytes));
  if (!block) return false;
  // After a format change the old block may hold a different frame size,
  // so the kept part is bounded by the old block's bytes too.
  const int32_t kept = frameCount < frames ? frameCount : frames;
  const int32_t grown = frames > frameCount ? frames - frameCount : 0;
  if (keep && kept > 0 && data) {
    int64_t keptBytes = static_cast<int64_t>(kept) * bytesPerFrame;
    if (keptBytes > byteSize) keptBytes = byteSize;
    std::memcpy(block, data, static_cast<size_t>(keptBytes));
  }
  delete[] data;
  data = block;
  frameCount = frames;
  byteSize = static_cast<int32_t>(bytes);
  if (grown > 0 && zeroFill) {
    pcmFillSilence(data + static_cast<int64_t>(kept) * bytesPerFrame, grown, typeCode);
  }
  return true;
}

bool waveBuffer::resizeTo(waveOpContext& ctx, int32_t frames) {
  return resize(ctx, frames, false, false);
}

bool waveBuffer::freeData(waveOpContext&) {
  delete[] data;
  data = nullptr;
  frameCount = 0;
  byteSize = 0;
  return true;
}

bool waveBuffer::setFormatFrom(const waveAudioFormat& format) {
  return setFormat(format.sampleRate, format.typeCode);
}

bool waveBuffer::writeFormatTo(waveAudioFormat& format) const {
  format.reset();
  format.sampleRate = sampleRate;
  format.typeCode = typeCode;
  return true;
}

bool waveBuffer::setFormat(double rate, int32_t code) {
  sampleRate = rate;
  typeCode = code;
  bytesPerFrame = sampleTypeFrameBytes(code);
  return true;
}

bool waveBuffer::assignFormat(const waveBuffer& other) {
  return setFormat(other.sampleRate, other.typeCode);
}

int32_t waveBuffer::bits() const {
  return sampleTypeBits(typeCode);
}

int32_t waveBuffer::channels() const {
  return sampleTypeChannels(typeCode);
}

bool waveBuffer::clear() {
  if (byteSize < 1) return false;
  // Bounded by the block, which after a format change may hold fewer
  // frames of the new size than frameCount says.
  int32_t n = bytesPerFrame > 0 ? byteSize / bytesPerFrame : 0;
  if (n > frameCount) n = frameCount;
  return pcmFillSilence(data, n, typeCode);
}

int32_t waveBuffer::byteSizeCapped() const {
  return pcmBytesFor(frameCount, typeCode);
}

int32_t waveBuffer::bytesFor(int32_t frames) const {
  return frames < 0 ? 0 : pcmBytesFor(frames, typeCode);
}

bool waveBuffer::isWhole(int32_t start, int32_t count) const {
  return start == 0 && count == frameCount;
}

bool waveBuffer::resizeSeconds(waveOpContext& ctx, double seconds) {
  const double frames = std::trunc(seconds * sampleRate + 0.5);
  // A value no frame count can hold is refused rather than converted.
  if (!(frames >= INT32_MIN && frames <= INT32_MAX)) {
    traceLog("E:%s:%d\n", "waveBuffer", __LINE__);
    return false;
  }
  if (!resizeTo(ctx, static_cast<int32_t>(frames))) return false;
  return clear();
}

uint8_t* waveBuffer::framePtr(int32_t index) const {
  if (index < 0 || index >= frameCount || !data) return nullptr;
  const int64_t offset = static_cast<int64_t>(index) * bytesPerFrame;
  if (offset + bytesPerFrame > byteSize) return nullptr;
  return data + offset;
}

bool waveBuffer::copyRangeTo(waveOpContext& ctx, waveBuffer& destination, int32_t start,
                             int32_t count) const {
  if (start < 0 || count < 0 || static_cast<int64_t>(start) + count > frameCount) return false;
  // copyRange builds the new block before letting go of anything, so it
  // serves a destination that is this buffer as well as a failed allocation.
  return destination.copyRange(ctx, *this, start, count);
}

bool waveBuffer::writeAt(const waveBuffer& source, int32_t start, int32_t count) {
  if (start < 0 || count < 0 || static_cast<int64_t>(start) + count > frameCount) return false;
  const int64_t bytes = static_cast<int64_t>(count) * bytesPerFrame;
  if (bytes > source.byteSize || static_cast<int64_t>(start) * bytesPerFrame + bytes > byteSize) {
    return false;
  }
  if (bytes > 0) {
    std::memmove(data + static_cast<int64_t>(start) * bytesPerFrame, source.data,
                 static_cast<size_t>(bytes));
  }
  return true;
}

double waveBuffer::readSample(int32_t index) const {
  const uint8_t* p = framePtr(index);
  return p ? pcmReadSample(p, typeCode) : 0.0;
}

bool waveBuffer::writeSample(int32_t index, double value) {
  uint8_t* p = framePtr(index);
  return p ? pcmWriteSample(p, value, typeCode) : false;
}

bool waveBuffer::fillRenderRequest(waveRenderReq& request) const {
  request.data = data;
  request.typeCode = typeCode;
  request.frameCount = frameCount;
  request.shortfall = 0;
  if (request.useRange) {
    if (request.rangeStart < 0 || request.rangeCount < 0 ||
        static_cast<int64_t>(request.rangeStart) + request.rangeCount > frameCount)
      return false;
    request.start = request.rangeStart;
    request.frameCount = request.rangeCount;
    return true;
  }
  const waveSample* sample = request.sample;
  if (!sample) return true;
  request.sampleStart = sample->start();
  if (sample->hasPreparedLoop()) {
    const waveLoopBlock& block = sample->loopBlock;
    request.loop = true;
    request.crossfade = sample->isCrossfadeLoop();
    // The block's own layout: a wave converted since the block was made
    // has another code, and its frames must not be read with it.
    request.data = block.data;
    request.typeCode = block.typeCode;
    request.frameCount = block.frameCount;
    request.loopStart = block.blockLoopStart;
    request.loopLength = block.blockLoopLength;
    return request.data != nullptr;
  }
  // The region, held to this buffer: a sample whose end lies past the last
  // frame (the wave was cut) plays what is there.
  request.data = framePtr(sample->startFrame);
  const int32_t last = sample->hasEnd ? std::min(sample->endFrame, frameCount - 1) : frameCount - 1;
  request.frameCount = request.data ? std::max(0, last - sample->startFrame + 1) : 0;
  return request.data != nullptr;
}

bool waveBuffer::exportWave(HWND__* owner, qoStr path, int32_t start, int32_t count) const {
  if (count <= 0) return false;
  const int code = sampleTypeIsInteger(typeCode) ? waveSaveRange(path, *this, start, count)
                                                 : waveSaveRange16(path, *this, start, count);
  if (code == 0) return true;
  traceLog("E:%s:%d\n", "waveBuffer", __LINE__);
  qoMessageBox spare;
  qoMessageBox* boxes = qoMessageBox::instance();
  return (boxes ? boxes : &spare)->createFailed(owner, path);
}

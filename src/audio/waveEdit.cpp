#include "waveEdit.h"

#include <cmath>

#include "pcmKernels.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveAudioFormat.h"
#include "waveBuffer.h"
#include "waveBufferFiles.h"
#include "waveConvert.h"
#include "waveImportRequest.h"
#include "waveLevels.h"
#include "waveOpContext.h"

// True when frames 0 .. end - 1 lie in the buffer's block, which after a
// format change without a resize may hold fewer frames than frameCount.
static bool waveEditHolds(const waveBuffer& buffer, int64_t end) {
  if (end > buffer.frameCount) return false;
  if (end < 1) return true;
  return buffer.data && end * sampleTypeFrameBytes(buffer.typeCode) <= buffer.byteSize;
}

// The buffer's block holds all its frames (not so after a format change
// without a resize, an edit then would move the wrong bytes).
static bool waveEditWhole(const waveBuffer& buffer) {
  return waveEditHolds(buffer, buffer.frameCount);
}

// other's frames in buffer's rate and code: other itself when the formats
// agree and other is not buffer, else a copy or a conversion held in
// scratch. null when they cannot be had.
static const waveBuffer* waveEditSourceFor(waveOpContext& ctx, const waveBuffer& buffer,
                                           const waveBuffer& other, waveBuffer& scratch) {
  if (waveSameFormat(buffer, other)) {
    if (&other != &buffer) return &other;
    // A buffer added to itself: its block is replaced while it is read.
    return other.copyRangeTo(ctx, scratch, 0, other.frameCount) ? &scratch : nullptr;
  }
  if (!waveConvertRange(ctx, scratch, other, 0, other.frameCount, buffer.sampleRate,
                        buffer.typeCode))
    return nullptr;
  // A conversion that could not reach the buffer's format (no common
  // layout) leaves the scratch as it was: nothing to add.
  return waveSameFormat(buffer, scratch) && scratch.frameCount > 0 ? &scratch : nullptr;
}

bool waveCropRange(waveOpContext& ctx, waveBuffer& buffer, int32_t start, int32_t count) {
  if (count < 1) return buffer.freeData(ctx);
  if (start < 0 || start >= buffer.frameCount || !waveEditWhole(buffer)) return false;
  if (count > buffer.frameCount - start) count = buffer.frameCount - start;
  waveBuffer kept;
  if (!buffer.copyRangeTo(ctx, kept, start, count)) return false;
  return buffer.replaceData(ctx, kept);
}

bool waveRemoveRange(waveOpContext& ctx, waveBuffer& buffer, int32_t start, int32_t count) {
  if (count < 1) return true;
  // A start beyond the end would grow the buffer with undefined frames.
  if (start < 0 || start >= buffer.frameCount || !waveEditWhole(buffer)) return false;
  const int64_t tailStart = static_cast<int64_t>(start) + count;
  waveBuffer tail;
  int32_t tailFrames = 0;
  if (tailStart < buffer.frameCount) {
    tailFrames = buffer.frameCount - static_cast<int32_t>(tailStart);
    if (!buffer.copyRangeTo(ctx, tail, static_cast<int32_t>(tailStart), tailFrames)) return false;
  }
  if (!buffer.resize(ctx, start + tailFrames, true, false)) return false;
  return buffer.writeAt(tail, start, tailFrames);
}

int32_t waveAppend(waveOpContext& ctx, waveBuffer& buffer, const waveBuffer& other) {
  if (other.frameCount < 1 || !waveEditWhole(buffer) || !waveEditWhole(other)) return 0;
  waveBuffer scratch;
  const waveBuffer* source = waveEditSourceFor(ctx, buffer, other, scratch);
  if (!source) return 0;
  const int32_t old = buffer.frameCount;
  const int32_t n = source->frameCount;
  if (static_cast<int64_t>(old) + n > INT32_MAX) {
    traceLog("E:%s:%d\n", "waveEdit", __LINE__);
    return 0;
  }
  if (!buffer.resize(ctx, old + n, true, false)) return 0;
  return buffer.writeAt(*source, old, n) ? n : 0;
}

int32_t waveInsert(waveOpContext& ctx, waveBuffer& buffer, int32_t position,
                   const waveBuffer& other) {
  if (other.frameCount < 1 || position < 0 || !waveEditWhole(buffer) || !waveEditWhole(other))
    return 0;
  if (position >= buffer.frameCount) return waveAppend(ctx, buffer, other);
  waveBuffer scratch;
  const waveBuffer* source = waveEditSourceFor(ctx, buffer, other, scratch);
  if (!source) return 0;
  const int32_t n = source->frameCount;
  const int32_t tailFrames = buffer.frameCount - position;
  if (static_cast<int64_t>(buffer.frameCount) + n > INT32_MAX) {
    traceLog("E:%s:%d\n", "waveEdit", __LINE__);
    return 0;
  }
  waveBuffer tail;
  if (!buffer.copyRangeTo(ctx, tail, position, tailFrames)) return 0;
  if (!buffer.resize(ctx, position + n + tailFrames, true, false)) return 0;
  if (!buffer.writeAt(*source, position, n)) return 0;
  return buffer.writeAt(tail, position + n, tailFrames) ? n : 0;
}

// 0 <= start <= middle <= end, with the frames up to end in the block.
static bool waveEditShapeRange(const waveBuffer& buffer, int32_t start, int32_t middle,
                               int32_t end) {
  return start >= 0 && start <= middle && middle <= end && waveEditHolds(buffer, end);
}

bool waveFadeIn(waveBuffer& buffer, int32_t start, int32_t fadeStart, int32_t end,
                double curvature) {
  pcmFadeInFn fade = pcmFadeInFor(buffer.typeCode);
  if (!fade || !waveEditShapeRange(buffer, start, fadeStart, end)) return false;
  if (end > start) fade(buffer.data, start, fadeStart, end, curvature);
  return true;
}

bool waveFadeOut(waveBuffer& buffer, int32_t start, int32_t fadeEnd, int32_t end,
                 double curvature) {
  pcmFadeOutFn fade = pcmFadeOutFor(buffer.typeCode);
  if (!fade || !waveEditShapeRange(buffer, start, fadeEnd, end)) return false;
  if (end > start) fade(buffer.data, start, fadeEnd, end, curvature);
  return true;
}

bool waveLoopCrossfade(waveBuffer& destination, const waveBuffer& source, int32_t frames,
                       int32_t start, int32_t loopStart, int32_t half1, int32_t half2) {
  pcmLoopCrossfadeFn crossfade = pcmLoopCrossfadeFor(source.typeCode);
  if (!crossfade) return false;
  // The kernel reads source frames start .. loopStart + half1 + half2 - 1
  // and writes loopStart - start + 2 x half1 + half2 frames.
  const int64_t loopEnd = static_cast<int64_t>(loopStart) + half1 + half2;
  const int64_t written = loopEnd - start + half1;
  if (start < 0 || loopStart < start || half1 < 0 || half2 < 0 || written < 1 ||
      written > frames || !waveEditHolds(source, loopEnd))
    return false;
  // The destination is rebuilt from scratch: when it is the source, read
  // a copy.
  waveBuffer copy;
  const waveBuffer* from = &source;
  if (&destination == &source) {
    waveOpContext copyCtx;
    if (!copy.assign(copyCtx, source)) return false;
    from = &copy;
  }
  const double oldRate = destination.sampleRate;
  const int32_t oldCode = destination.typeCode;
  destination.setFormat(from->sampleRate, from->typeCode);
  waveOpContext ctx;
  if (!destination.resizeTo(ctx, frames) || !destination.data) {
    destination.setFormat(oldRate, oldCode);
    return false;
  }
  crossfade(destination.data, from->data, start, loopStart, half1, half2);
  if (frames > written) {
    pcmFillSilence(destination.data + written * destination.bytesPerFrame,
                   frames - static_cast<int32_t>(written), destination.typeCode);
  }
  return true;
}

bool waveImportFile(waveOpContext& ctx, waveBuffer& destination, waveImportRequest& request,
                    double rate, int32_t code, bool convert, waveFileLoader load) {
  if (request.external != 1) return false;
  waveBuffer loaded;
  request.number = (load ? load : waveLoadFile)(request.path, loaded);
  if (request.number != 0) return true;
  if (request.normalize) waveNormalize(loaded, 1.0);
  // A level that is no number (a damaged record) would turn every sample
  // into full scale; it leaves the data as it is.
  const double gain = std::pow(20.0, request.level);
  waveApplyGainAll(loaded, std::isfinite(gain) ? gain : 1.0);
  // With no known layout to convert to, the file's own format is kept.
  if (convert && sampleTypeFrameBytes(code) > 0 &&
      waveFormatDiffers(loaded.sampleRate, rate, loaded.typeCode, code)) {
    if (waveConvertRange(ctx, destination, loaded, 0, loaded.frameCount, rate, code)) return true;
    traceLog("E:%s:%d\n", "waveEdit", __LINE__);
    return false;
  }
  return destination.takeOver(ctx, loaded);
}

bool waveImportFileAs(waveOpContext& ctx, waveBuffer& destination, waveImportRequest& request,
                      const waveAudioFormat& format) {
  return waveImportFile(ctx, destination, request, format.sampleRate, format.typeCode,
                        format.fixedFormat);
}

bool waveImportFileKeep(waveOpContext& ctx, waveBuffer& destination, waveImportRequest& request,
                        bool convert, waveFileLoader load) {
  return waveImportFile(ctx, destination, request, destination.sampleRate, destination.typeCode,
                        convert, load);
}

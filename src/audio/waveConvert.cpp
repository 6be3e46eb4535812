#include "waveConvert.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "pcmKernels.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveDblBuf.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"
#include "waveVoiceFormats.h"

// One voice per type code for the whole run; every conversion sets its
// voice up afresh, so none carries anything from one use to the next.
static waveVoiceU8 waveConvertVoiceU8;
static waveVoiceS16 waveConvertVoiceS16;
static waveVoiceS24 waveConvertVoiceS24;
static waveVoiceF32 waveConvertVoiceF32;
static waveVoiceF64 waveConvertVoiceF64;
static waveVoiceU8x2 waveConvertVoiceU8x2;
static waveVoiceS16x2 waveConvertVoiceS16x2;
static waveVoiceS24x2 waveConvertVoiceS24x2;
static waveVoiceF32x2 waveConvertVoiceF32x2;
static waveVoiceF64x2 waveConvertVoiceF64x2;

static waveVoice* const waveConvertVoices[10] = {
    &waveConvertVoiceU8,   &waveConvertVoiceS16,   &waveConvertVoiceS24,   &waveConvertVoiceF32,
    &waveConvertVoiceF64,  &waveConvertVoiceU8x2,  &waveConvertVoiceS16x2, &waveConvertVoiceS24x2,
    &waveConvertVoiceF32x2, &waveConvertVoiceF64x2};

// A rate that sizes a chunk: at least one frame a second, and finite so
// the frame counts it gives fit their integers.
static bool waveConvertRateUsable(double rate) {
  return rate >= 1.0 && std::isfinite(rate);
}

// Frames of one chunk: about one second at rate, never more than the
// frames to produce (so a very high rate does not ask for a huge scratch).
static int32_t waveConvertChunkFrames(double rate, int32_t frames) {
  const double second = std::trunc(rate);
  return second < static_cast<double>(frames) ? static_cast<int32_t>(second) : frames;
}

waveVoice* waveVoiceForType(int32_t code) {
  return code >= 1 && code <= 10 ? waveConvertVoices[code - 1] : nullptr;
}

int32_t sampleTypeCommonChannels(int32_t codeA, int32_t codeB) {
  const int32_t a = sampleTypeChannels(codeA);
  const int32_t b = sampleTypeChannels(codeB);
  if (a == 0 || b == 0) return 0;
  return std::min(a, b);
}

// Same rate: each chunk goes through doubles once, one kernel call each way.
static void waveConvertSameRate(uint8_t* out, int32_t outCode, const uint8_t* in, int32_t inCode,
                                int32_t frames, int32_t channels, waveDblBuf& left,
                                waveDblBuf& right) {
  const int32_t outBytes = sampleTypeFrameBytes(outCode);
  const int32_t inBytes = sampleTypeFrameBytes(inCode);
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(left.count, frames - done);
    const uint8_t* from = in + static_cast<int64_t>(done) * inBytes;
    uint8_t* to = out + static_cast<int64_t>(done) * outBytes;
    if (channels == 1) {
      pcmToMonoBlock(from, left.data, n, inCode);
      pcmFromMonoBlock(to, left.data, n, outCode);
    } else {
      pcmToDoubleBlocks(from, left.data, right.data, n, inCode);
      pcmFromDoubleBlocks(to, left.data, right.data, n, outCode);
    }
    done += n;
  }
}

// Another rate: the voice, already playing, gives the values chunk by chunk.
static void waveConvertThroughVoice(uint8_t* out, int32_t outCode, waveVoice& voice,
                                    int32_t frames, int32_t channels, waveDblBuf& left,
                                    waveDblBuf& right) {
  const int32_t outBytes = sampleTypeFrameBytes(outCode);
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(left.count, frames - done);
    uint8_t* to = out + static_cast<int64_t>(done) * outBytes;
    if (channels == 1) {
      for (int32_t i = 0; i < n; ++i) left.data[i] = voice.readMono();
      pcmFromMonoBlock(to, left.data, n, outCode);
    } else {
      for (int32_t i = 0; i < n; ++i) voice.readStereo(&left.data[i], &right.data[i]);
      pcmFromDoubleBlocks(to, left.data, right.data, n, outCode);
    }
    done += n;
  }
}

bool waveConvertRange(waveOpContext& ctx, waveBuffer& destination, const waveBuffer& source,
                      int32_t start, int32_t count, double rate, int32_t code) {
  const int32_t channels = sampleTypeCommonChannels(code, source.typeCode);
  if (channels == 0) return true;
  // A rate below one frame a second would give empty chunks and never end.
  const bool sameRate = rate == source.sampleRate;
  if (!waveConvertRateUsable(rate) || (!sameRate && !waveConvertRateUsable(source.sampleRate))) {
    traceLog("E:%s:%d\n", "waveConvert", __LINE__);
    return false;
  }
  if (count >= 1) {
    // The block, not only frameCount, must hold the range: a format set
    // without a resize leaves them apart.
    const int64_t end = static_cast<int64_t>(start) + count;
    if (start < 0 || end > source.frameCount || !source.data ||
        end * sampleTypeFrameBytes(source.typeCode) > source.byteSize) {
      traceLog("E:%s:%d\n", "waveConvert", __LINE__);
      return false;
    }
    if (&destination == &source) {
      // The destination is rebuilt from its own frames: convert a copy.
      waveBuffer copy;
      if (!copy.copyRange(ctx, source, start, count)) return false;
      return waveConvertRange(ctx, destination, copy, 0, count, rate, code);
    }
  }

  int64_t frames = count < 1 ? 0 : count;
  if (!sameRate && frames > 0) {
    const double n = std::trunc(static_cast<double>(count) * rate / source.sampleRate + 0.5);
    if (!(n <= static_cast<double>(INT32_MAX))) {
      traceLog("E:%s:%d\n", "waveConvert", __LINE__);
      return false;
    }
    frames = static_cast<int64_t>(n);
  }
  if (frames > 0 && frames * sampleTypeFrameBytes(code) > INT32_MAX) {
    traceLog("E:%s:%d\n", "waveConvert", __LINE__);
    return false;
  }

  // The scratch comes first, so running out of memory changes nothing.
  waveDblBuf left;
  waveDblBuf right;
  if (frames > 0) {
    const int32_t chunk = waveConvertChunkFrames(rate, static_cast<int32_t>(frames));
    if (!left.allocate(chunk) || (channels == 2 && !right.allocate(chunk))) return false;
  }

  const double oldRate = destination.sampleRate;
  const int32_t oldCode = destination.typeCode;
  destination.setFormat(rate, code);
  if (frames < 1) return destination.resizeTo(ctx, 0);
  if (!destination.resizeTo(ctx, static_cast<int32_t>(frames))) {
    destination.setFormat(oldRate, oldCode);
    return false;
  }

  const uint8_t* from =
      source.data + static_cast<int64_t>(start) * sampleTypeFrameBytes(source.typeCode);
  if (sameRate) {
    waveConvertSameRate(destination.data, code, from, source.typeCode, count, channels, left, right);
    return true;
  }
  waveVoice* voice = waveVoiceForType(source.typeCode);
  if (!voice) return false;
  // The whole range is the loop, so the last values lean towards its first
  // frame. The voice plays exactly the frames the destination holds.
  voice->setup(from, 0, count, source.sampleRate, rate, 1.0);
  voice->playFrames(0.0, static_cast<int32_t>(frames));
  waveConvertThroughVoice(destination.data, code, *voice, static_cast<int32_t>(frames), channels,
                          left, right);
  voice->stop();
  return true;
}

bool waveConvertFormat(waveOpContext& ctx, waveBuffer& buffer, double rate, int32_t code) {
  return waveConvertRange(ctx, buffer, buffer, 0, buffer.frameCount, rate, code);
}

bool waveConvertFrom(waveOpContext& ctx, waveBuffer& destination, const waveBuffer& source) {
  return waveConvertRange(ctx, destination, source, 0, source.frameCount, destination.sampleRate,
                          destination.typeCode);
}

// trunc(frames x ratio + 0.5), or -1 when no frame count holds it.
static int64_t waveConvertScaled(int32_t frames, double ratio) {
  const double n = std::trunc(static_cast<double>(frames) * ratio + 0.5);
  return n <= static_cast<double>(INT32_MAX) ? static_cast<int64_t>(n) : -1;
}

bool waveResample(waveDblBuf& block, const void* data, int32_t lead, int32_t loop, double rate,
                  int32_t code, double ratio) {
  waveVoice* voice = waveVoiceForType(code);
  if (!voice || !waveConvertRateUsable(rate) || !(ratio >= 0.0) || !std::isfinite(ratio) ||
      lead < 0 || loop < 0) {
    traceLog("E:%s:%d\n", "waveConvert", __LINE__);
    return false;
  }
  const int64_t leadOut = waveConvertScaled(lead, ratio);
  const int64_t loopOut = waveConvertScaled(loop, ratio);
  if (leadOut < 0 || loopOut < 0 || leadOut + loopOut > INT32_MAX) {
    traceLog("E:%s:%d\n", "waveConvert", __LINE__);
    return false;
  }
  const int32_t total = static_cast<int32_t>(leadOut + loopOut);
  if (total < 1) return true;
  if (!data) {
    traceLog("E:%s:%d\n", "waveConvert", __LINE__);
    return false;
  }
  // Data lying in the block itself (a render read again) must outlive the
  // block's new array: render beside it, then take the values over.
  const double* bytes = static_cast<const double*>(data);
  const bool inBlock = block.data && bytes >= block.data && bytes < block.data + block.count;
  waveDblBuf aside;
  waveDblBuf& out = inBlock ? aside : block;
  if (!out.allocate(total)) return false;
  // The voice plays exactly the values the block holds: its own count,
  // trunc((lead + loop) x ratio + 0.5), can be one short of the sum of the
  // two rounded parts.
  voice->setup(data, lead, loop, rate, ratio * rate, 1.0);
  voice->playFrames(0.0, total);
  for (int32_t i = 0; i < total; ++i) out.data[i] = voice->readMono();
  voice->stop();
  return inBlock ? block.assign(aside) : true;
}

bool waveResampleWhole(waveDblBuf& block, const void* data, int32_t frames, double rate,
                       int32_t code, double ratio) {
  return waveResample(block, data, 0, frames, rate, code, ratio);
}

// The request could not be rendered: a silent block of its frame count, no
// loop, and the shortfall the caller tells the user about; false.
static bool waveRenderSilence(waveDblBuf& block, waveRenderReq& result,
                              const waveRenderReq& request, int32_t shortfall) {
  const int32_t frames = request.frameCount;
  result.copyFrom(request);
  result.shortfall = shortfall;
  if (!block.allocate(frames)) block.release();
  block.zero();
  result.data = reinterpret_cast<const uint8_t*>(block.data);
  result.typeCode = 5;
  result.start = 0;
  result.frameCount = block.count;
  result.loop = false;
  result.crossfade = false;
  result.loopFit = 0;
  result.loopStart = 0;
  result.loopLength = 0;
  return false;
}

// waveResample for a request; a render of no values leaves an empty block
// rather than whatever the block held before.
static bool waveRenderPlain(waveDblBuf& block, const void* data, int32_t lead, int32_t loop,
                            double rate, int32_t code, double x) {
  if (!waveResample(block, data, lead, loop, rate, code, x)) return false;
  if (waveConvertScaled(lead, x) + waveConvertScaled(loop, x) < 1) block.release();
  return true;
}

bool waveRenderRequest(waveDblBuf& block, waveRenderReq& result, const waveRenderReq& request) {
  // result may be the request itself: everything read comes from this copy.
  waveRenderReq req;
  req.copyFrom(request);
  const int32_t frameBytes = sampleTypeFrameBytes(req.typeCode);
  const bool loopInside = req.loopStart >= 0 && req.loopLength >= 0 &&
                          static_cast<int64_t>(req.loopStart) + req.loopLength <= req.frameCount;
  if (frameBytes == 0 || !req.data || req.frameCount < 0 || req.start < 0 ||
      !(req.pitchRatio > 0.0) || !std::isfinite(req.pitchRatio) ||
      !waveConvertRateUsable(req.sampleRate) || (req.loop && !loopInside)) {
    traceLog("E:%s:%d\n", "waveConvert", __LINE__);
    return waveRenderSilence(block, result, req, 0);
  }
  const double x = 1.0 / req.pitchRatio;

  if (!req.loop) {
    // The voices read a range's frames from start; so does the render.
    const uint8_t* from = req.data + static_cast<int64_t>(req.start) * frameBytes;
    if (!waveRenderPlain(block, from, 0, req.frameCount, req.sampleRate, req.typeCode, x)) {
      return waveRenderSilence(block, result, req, 0);
    }
    result.copyFrom(req);
    result.typeCode = 5;
    result.data = reinterpret_cast<const uint8_t*>(block.data);
    result.start = 0;
    result.frameCount = block.count;
    result.loopStart = 0;
    result.loopLength = 0;
    result.shortfall = 0;
    return true;
  }

  const int64_t loopStartOut = waveConvertScaled(req.loopStart, x);
  int64_t loopOut = waveConvertScaled(req.loopLength, x);
  if (!req.crossfade) {
    if (!waveRenderPlain(block, req.data, req.loopStart, req.loopLength, req.sampleRate,
                         req.typeCode, x)) {
      return waveRenderSilence(block, result, req, 0);
    }
    result.copyFrom(req);
    result.typeCode = 5;
    result.data = reinterpret_cast<const uint8_t*>(block.data);
    result.start = 0;
    result.frameCount = block.count;
    result.loopStart = static_cast<int32_t>(loopStartOut);
    result.loopLength = static_cast<int32_t>(loopOut);
    result.shortfall = 0;
    return true;
  }

  waveDblBuf scratch;
  if (!waveResample(scratch, req.data, req.loopStart, req.loopLength, req.sampleRate, req.typeCode,
                    x)) {
    return waveRenderSilence(block, result, req, 0);
  }
  // The loop must last the minimum seconds once rendered; what it lacks
  // is told in frames of the source.
  const int64_t minimum = static_cast<int64_t>(std::trunc(req.minLoopSeconds * req.sampleRate));
  if (req.loopFit != 0) {
    const int64_t missing = minimum - loopOut;
    if (missing > 0) {
      const int32_t shortfall = static_cast<int32_t>(
          std::min(std::trunc(static_cast<double>(missing) / x + 0.5), static_cast<double>(INT32_MAX)));
      return waveRenderSilence(block, result, req, shortfall);
    }
    // Whole minimum lengths only, so loops of one size line up.
    if (minimum > 0) loopOut -= (loopOut + 4 * minimum) % minimum;
  }
  int offset = 0;
  int length = 0;
  int half1 = 0;
  int half2 = 0;
  const int64_t last = loopStartOut + loopOut - 1;
  if (last > INT32_MAX ||
      !pcmRangeSplitHalves(offset, length, half1, half2, 0, static_cast<int>(loopStartOut),
                           static_cast<int>(last))) {
    return waveRenderSilence(block, result, req, 0);
  }
  // offset is the loop start moved by half1; the block ends with the loop.
  const int64_t frames = static_cast<int64_t>(offset) + length;
  if (frames > INT32_MAX || !block.allocate(static_cast<int32_t>(frames))) {
    return waveRenderSilence(block, result, req, 0);
  }
  pcmLoopCrossfadeFor(5)(block.data, scratch.data, 0, static_cast<int>(loopStartOut), half1, half2);
  result.copyFrom(req);
  result.typeCode = 5;
  result.data = reinterpret_cast<const uint8_t*>(block.data);
  result.start = 0;
  result.frameCount = static_cast<int32_t>(frames);
  result.loopStart = offset;
  result.loopLength = length;
  result.shortfall = 0;
  return true;
}

/*
 * Measures and changes sample levels over a range of frames, with the per-sample work done by pcm
 * kernels chosen by the buffer's type code. The range functions reach those kernels through
 * waveLevelsClip, which shortens their own copy of count to the frames the block holds.
 * Normalizing chains them: wavePeak measures, then waveApplyGain scales or waveFill writes
 * silence, each clipping the same range again.
 */
#include "waveLevels.h"

#include "pcmKernels.h"
#include "waveAudioFormat.h"
#include "waveBuffer.h"

// count held to the frames from start to the end; false when start lies
// outside the buffer. The end is also the block's: a format set without a
// resize can leave fewer frames in it than frameCount says.
static bool waveLevelsClip(const waveBuffer& buffer, int32_t start, int32_t& count) {
  int32_t frames = buffer.frameCount;
  // Whole frames that fit in the block: 2000 bytes at 4 per frame hold 500, even if frameCount
  // says 1000. Without data or a frame size this is 0, so nothing is divided by zero and every
  // start is refused.
  const int32_t held = buffer.data && buffer.bytesPerFrame > 0
                           ? buffer.byteSize / buffer.bytesPerFrame : 0;
  if (frames > held) frames = held;
  if (start < 0 || start >= frames) return false;
  // Subtracting can't overflow, as start + count could. With 500 frames, start 400 and count 200,
  // count becomes 100.
  if (count > frames - start) count = frames - start;
  return true;
}

bool waveSameFormat(const waveBuffer& a, const waveBuffer& b) {
  return a.sampleRate == b.sampleRate && a.typeCode == b.typeCode;
}

bool waveFormatDiffers(double rateA, double rateB, int32_t codeA, int32_t codeB) {
  return rateA != rateB || codeA != codeB;
}

bool waveFormatDiffers(const waveBuffer& buffer, const waveAudioFormat& format) {
  return waveFormatDiffers(buffer.sampleRate, format.sampleRate, buffer.typeCode,
                           format.typeCode);
}

bool waveFill(waveBuffer& buffer, int32_t start, int32_t count, double value) {
  if (count <= 0) return true;
  if (!waveLevelsClip(buffer, start, count)) return false;
  if (pcmFillFn fill = pcmFillFor(buffer.typeCode)) fill(buffer.framePtr(start), count, value);
  return true;
}

bool waveApplyGain(waveBuffer& buffer, int32_t start, int32_t count, double gain) {
  if (count <= 0) return true;
  if (!waveLevelsClip(buffer, start, count)) return false;
  return pcmApplyGain(buffer.framePtr(start), count, buffer.typeCode, gain);
}

bool waveApplyGainAll(waveBuffer& buffer, double gain) {
  return waveApplyGain(buffer, 0, buffer.frameCount, gain);
}

double wavePeak(const waveBuffer& buffer, int32_t start, int32_t count) {
  if (count < 1) return 1.0;
  if (!waveLevelsClip(buffer, start, count)) return 0.0;
  pcmPeakFn peak = pcmPeakFor(buffer.typeCode);
  return peak ? peak(buffer.framePtr(start), count) : 0.0;
}

bool waveNormalizeRange(waveBuffer& buffer, int32_t start, int32_t count, double target) {
  if (count <= 0) return false;
  const double peak = wavePeak(buffer, start, count);
  // A peak of 0.25 and a target of 1.0 give gain 4.0. A start outside also measures 0.0 and ends
  // in waveFill, which answers false.
  if (peak > 0.0) return waveApplyGain(buffer, start, count, target / peak);
  return waveFill(buffer, start, count, 0.0);
}

bool waveNormalize(waveBuffer& buffer, double target) {
  return waveNormalizeRange(buffer, 0, buffer.frameCount, target);
}

int32_t waveFindAbove(const waveBuffer& buffer, double level, int32_t start, int32_t count) {
  if (count <= 0 || !waveLevelsClip(buffer, start, count)) return -1;
  pcmFindAboveFn find = pcmFindAboveFor(buffer.typeCode);
  if (!find) return -1;
  const int index = find(buffer.framePtr(start), count, level);
  // The kernel counts from the range's first frame: start 100 and index 7 answer 107.
  return index < 0 ? -1 : start + index;
}

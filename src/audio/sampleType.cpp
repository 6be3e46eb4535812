/*
 * Does the arithmetic on sample type codes and on the frame counts, byte counts and index ranges
 * derived from them. Sizes all go through sampleTypeFrameBytes, so an unknown code yields 0 there
 * and in the functions built on it.
 */
#include "sampleType.h"

int sampleTypeCode(int channels, int bits) {
  int mono = 0;
  switch (bits) {
    case 8: mono = 1; break;
    case 16: mono = 2; break;
    case 24: mono = 3; break;
    case 32: mono = 4; break;
    case 64: mono = 5; break;
    default: return 0;
  }
  if (channels == 1) return mono;
  if (channels == 2) return mono + 5;
  return 0;
}

bool sampleTypeIsInteger(int code) {
  return (code >= 1 && code <= 3) || (code >= 6 && code <= 8);
}

int sampleTypeBits(int code) {
  static const int bits[] = {8, 16, 24, 32, 64};
  if (code < 1 || code > 10) return 0;
  // The remainder folds stereo onto mono: code 8 gives 7 % 5 = 2, hence 24 bits.
  return bits[(code - 1) % 5];
}

int sampleTypeChannels(int code) {
  if (code >= 1 && code <= 5) return 1;
  if (code >= 6 && code <= 10) return 2;
  return 0;
}

int sampleTypeFrameBytes(int code) {
  return sampleTypeBits(code) / 8 * sampleTypeChannels(code);
}

int sampleTypeMono(int code) {
  // An unknown code comes back unchanged.
  return code >= 6 && code <= 10 ? code - 5 : code;
}

int sampleTypeWithChannels(int code, int channels) {
  const int mono = sampleTypeMono(code);
  if (channels == 2 && mono >= 1 && mono <= 5) return mono + 5;
  return mono;
}

int pcmBytesFor(int frames, int code) {
  // Multiplied as double because the product can exceed int; larger results are capped.
  const double bytes = static_cast<double>(frames) * sampleTypeFrameBytes(code);
  if (bytes >= 134217727.0) return 134217727;
  return static_cast<int>(bytes);
}

int pcmFramesFor(int bytes, int code) {
  const int frameBytes = sampleTypeFrameBytes(code);
  return frameBytes > 0 ? bytes / frameBytes : 0;
}

double sampleTypeMegabytes(double seconds, double rate, int code) {
  return seconds * rate * sampleTypeFrameBytes(code) / 1000000.0;
}

int pcmFramesForMegabytes(double megabytes, int code) {
  const int frameBytes = sampleTypeFrameBytes(code);
  if (frameBytes <= 0) return 0;
  const double frames = megabytes * 1000000.0 / frameBytes;
  // A count beyond int is no count a buffer could hold.
  if (!(frames < 2147483647.0)) return frames > 0 ? 2147483647 : 0;
  if (frames <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(frames);
}

bool pcmRangeOffsetCount(int& offset, int& count, int base, int first, int last) {
  // Both ends are inclusive: base 100, first 110, last 119 give offset 10 and count 10. On failure
  // the outputs stay untouched.
  if (first < base || last < first) return false;
  count = last - first + 1;
  offset = first - base;
  if (offset < 0) offset = 0;
  return true;
}

bool pcmRangeSplitHalves(int& offset, int& count, int& half1, int& half2, int base,
                         int first, int last) {
  if (!pcmRangeOffsetCount(offset, count, base, first, last)) return false;
  // An odd frame goes to half2: base 0, first 10, last 14 give halves 2 and 3 and offset 12, the
  // loop start LoopCrossfadeK computes as o.
  half1 = count / 2;
  half2 = count - half1;
  offset += half1;
  return true;
}

/*
 * Decodes raw sample bytes and turns them into interpolated values scaled by the setup gain. The
 * small read structs decode one sample at a byte address; the mono and stereo templates find that
 * address for a frame index and apply weight, factor and, when filterOn is set, the low-pass. A
 * read starts with beginRead, which supplies the indices or ends it early, and finishes with
 * endRead, which advances the position. The templates keep the caller's pointer without copying
 * the frames, so the data must outlive playback.
 */
#pragma once

#include <cstdint>
#include <cstring>

#include "waveVoice.h"

// The ten voices, one per sample type code 1-10. Each folds the integer
// divisor of its format into its factors at setup, so a read only multiplies.
// Sample i of an integer format is its integer value (8-bit less 128, 24-bit
// in the top three bytes of a 32-bit integer); a frame index of -1 reads 0.

struct waveVoiceReadU8 {
  static const int bytes = 1;
  static double divisor() { return 127.0; }
  // Byte 128 is silence and 255 gives 127, which the divisor turns into 1.0; byte 0 gives -128 and
  // ends slightly below -1.0.
  static double at(const unsigned char* p) { return (double)((int)p[0] - 128); }
};

struct waveVoiceReadS16 {
  static const int bytes = 2;
  static double divisor() { return 32767.0; }
  // Built low byte first, so the address needs no alignment. The cast to int16_t brings in the
  // sign: bytes 0x00, 0x80 give -32768.
  static double at(const unsigned char* p) { return (double)(int16_t)(uint16_t)(p[0] | (p[1] << 8)); }
};

struct waveVoiceReadS24 {
  static const int bytes = 3;
  // The full 32-bit maximum, because at() leaves the sample in the upper three bytes; the largest
  // sample, 0x7FFFFF00, comes out just below 1.0.
  static double divisor() { return 2147483647.0; }
  static double at(const unsigned char* p) {
    return (double)(int32_t)(((uint32_t)p[0] << 8) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 24));
  }
};

struct waveVoiceReadF32 {
  static const int bytes = 4;
  static double divisor() { return 1.0; }
  static double at(const unsigned char* p) {
    float v;
    // Copied rather than read through a float pointer, since the byte address may not be aligned
    // for a float.
    std::memcpy(&v, p, sizeof v);
    return (double)v;
  }
};

struct waveVoiceReadF64 {
  static const int bytes = 8;
  static double divisor() { return 1.0; }
  static double at(const unsigned char* p) {
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
};

// One channel: the mono read interpolates, the stereo read gives that value
// on both sides.
template <class Read>
class waveVoiceMonoOf : public waveVoice {
public:
  waveVoiceMonoOf() : data(nullptr), mixFactor(0.0) {}

  bool reset() override {
    waveVoice::reset();
    data = nullptr;
    return true;
  }

  bool setup(const void* frames, int32_t loopStartFrame, int32_t loopFrames, double inputRate,
             double outputRate, double setupGainValue) override {
    stop();
    data = static_cast<const unsigned char*>(frames);
    // Gain and divisor become one factor: at gain 1.0 a 16-bit sample of 16384 comes out as about
    // 0.5.
    mixFactor = setupGainValue / Read::divisor();
    return waveVoice::setup(frames, loopStartFrame, loopFrames, inputRate, outputRate, setupGainValue);
  }

  double readMono() override {
    int32_t first = 0;
    int32_t second = 0;
    double weight = 0.0;
    if (!beginRead(&first, &second, &weight)) return 0.0;
    // Samples 1000 and 2000 with weight 0.25 blend to 1250 before the factor.
    double out = (sample(first) * (1.0 - weight) + sample(second) * weight) * mixFactor;
    if (filterOn) out = leftFilter.processSample(out);
    endRead();
    return out;
  }

  bool readStereo(double* left, double* right) override {
    double v = readMono();
    *left = v;
    *right = v;
    return true;
  }

  // Borrowed from the caller of setup and never freed here.
  const unsigned char* data;
  double mixFactor;

private:
  // The index is widened before the multiplication, so the byte offset is not computed in 32-bit
  // signed arithmetic.
  double sample(int32_t i) const { return i < 0 ? 0.0 : Read::at(data + (size_t)i * Read::bytes); }
};

// Two interleaved channels: the mono read gives their mean, the stereo read
// interpolates and filters each side on its own.
template <class Read>
class waveVoiceStereoOf : public waveVoice {
public:
  waveVoiceStereoOf() : leftData(nullptr), rightData(nullptr), mixFactor(0.0), channelFactor(0.0) {}

  bool reset() override {
    waveVoice::reset();
    leftData = nullptr;
    rightData = nullptr;
    return true;
  }

  bool setup(const void* frames, int32_t loopStartFrame, int32_t loopFrames, double inputRate,
             double outputRate, double setupGainValue) override {
    stop();
    leftData = static_cast<const unsigned char*>(frames);
    // The right channel's first sample follows the left one's; a null pointer is kept null instead
    // of being offset.
    rightData = leftData ? leftData + Read::bytes : nullptr;
    channelFactor = setupGainValue / Read::divisor();
    // Half the channel factor, because readMono adds both sides before scaling; the sum times 0.5
    // is the mean.
    mixFactor = 0.5 * channelFactor;
    return waveVoice::setup(frames, loopStartFrame, loopFrames, inputRate, outputRate, setupGainValue);
  }

  double readMono() override {
    int32_t first = 0;
    int32_t second = 0;
    double weight = 0.0;
    if (!beginRead(&first, &second, &weight)) return 0.0;
    double a = sample(leftData, first) + sample(rightData, first);
    double b = sample(leftData, second) + sample(rightData, second);
    double out = (a * (1.0 - weight) + b * weight) * mixFactor;
    if (filterOn) out = leftFilter.processSample(out);
    endRead();
    return out;
  }

  // Each side runs through its own filter, as a filter carries state from sample to sample.
  // readMono puts the mean through leftFilter, so switching between the two reads during one
  // playback mixes their histories.
  bool readStereo(double* left, double* right) override {
    int32_t first = 0;
    int32_t second = 0;
    double weight = 0.0;
    if (!beginRead(&first, &second, &weight)) {
      *left = 0.0;
      *right = 0.0;
      return true;
    }
    double l = (sample(leftData, first) * (1.0 - weight) + sample(leftData, second) * weight) * channelFactor;
    double r = (sample(rightData, first) * (1.0 - weight) + sample(rightData, second) * weight) * channelFactor;
    if (filterOn) {
      l = leftFilter.processSample(l);
      r = rightFilter.processSample(r);
    }
    endRead();
    *left = l;
    *right = r;
    return true;
  }

  const unsigned char* leftData;
  const unsigned char* rightData;  // one sample after leftData
  double mixFactor;
  double channelFactor;

private:
  static double sample(const unsigned char* channel, int32_t i) {
    // A frame spans two samples: for 16-bit data, frame 10 starts 40 bytes after the channel's
    // pointer.
    return i < 0 ? 0.0 : Read::at(channel + (size_t)i * 2 * Read::bytes);
  }
};

class waveVoiceU8 : public waveVoiceMonoOf<waveVoiceReadU8> {};
class waveVoiceS16 : public waveVoiceMonoOf<waveVoiceReadS16> {};
class waveVoiceS24 : public waveVoiceMonoOf<waveVoiceReadS24> {};
class waveVoiceF32 : public waveVoiceMonoOf<waveVoiceReadF32> {};
class waveVoiceF64 : public waveVoiceMonoOf<waveVoiceReadF64> {};
class waveVoiceU8x2 : public waveVoiceStereoOf<waveVoiceReadU8> {};
class waveVoiceS16x2 : public waveVoiceStereoOf<waveVoiceReadS16> {};
class waveVoiceS24x2 : public waveVoiceStereoOf<waveVoiceReadS24> {};
class waveVoiceF32x2 : public waveVoiceStereoOf<waveVoiceReadF32> {};
class waveVoiceF64x2 : public waveVoiceStereoOf<waveVoiceReadF64> {};

/*
 * Supplies the sample reading that suSampleVoice leaves open, with one template for mono and one
 * for interleaved stereo data. The Read parameter gives the byte width, the decoding and the
 * divisor. A read gets two frame indices and a weight from beginRead, blends the samples, applies
 * the block's gain and then advances the position by the block's step.
 */
#pragma once

#include <cstdint>

#include "suSampleVoice.h"
#include "waveVoiceFormats.h"

class waveDblBuf;

// The ten sample voices, one per sample type code 1-10, reading samples
// with the resampling voices' per-format readers (divisors 127, 32767 and
// 2147483647). Stereo data is interleaved: the right sample of a frame
// follows its left one.
template <class Read>
class suSampleVoiceMonoOf : public suSampleVoice {
public:
  // beginRead does not test this pointer, so a setup must come before playing.
  suSampleVoiceMonoOf() : data(nullptr) {}

  bool setData(const void* frames) override {
    data = static_cast<const unsigned char*>(frames);
    return true;
  }
  bool clearData() override {
    data = nullptr;
    return true;
  }
  double readMono() override {
    int64_t i = 0;
    int64_t j = 0;
    double f = 0.0;
    // At the end the position stays where it is.
    if (!beginRead(&i, &j, &f)) return 0.0;
    // Position 10.25 takes 0.75 of frame 10 and 0.25 of frame 11.
    double out = (sample(i) * (1.0 - f) + sample(j) * f) * m_blockGain;
    // Advanced after the read, so the first output is startFrame itself.
    position += m_blockStep;
    return out;
  }

  const unsigned char* data;

private:
  // data counts bytes: with 2-byte samples, frame 5 starts at byte 10.
  double sample(int64_t i) const { return Read::at(data + i * Read::bytes) / Read::divisor(); }
};

template <class Read>
class suSampleVoiceStereoOf : public suSampleVoice {
public:
  // Mode 2 makes the base's render call readStereo.
  suSampleVoiceStereoOf() : dataLeft(nullptr), dataRight(nullptr) { channelMode = 2; }

  bool setData(const void* frames) override {
    dataLeft = static_cast<const unsigned char*>(frames);
    // Tested so that null data leaves both pointers null.
    dataRight = dataLeft ? dataLeft + Read::bytes : nullptr;
    return true;
  }
  bool clearData() override {
    dataLeft = nullptr;
    dataRight = nullptr;
    return true;
  }
  double readMono() override {
    int64_t i = 0;
    int64_t j = 0;
    double f = 0.0;
    if (!beginRead(&i, &j, &f)) return 0.0;
    double a = sample(dataLeft, i) + sample(dataRight, i);
    double b = sample(dataLeft, j) + sample(dataRight, j);
    // The 0.5 turns the sum of the sides into their mean: 0.5 and 0.3 give 0.4.
    double out = (a * (1.0 - f) + b * f) * m_blockGain * 0.5;
    position += m_blockStep;
    return out;
  }
  bool readStereo(double* left, double* right) override {
    *left = 0.0;
    *right = 0.0;
    int64_t i = 0;
    int64_t j = 0;
    double f = 0.0;
    if (!beginRead(&i, &j, &f)) return true;
    *left = (sample(dataLeft, i) * (1.0 - f) + sample(dataLeft, j) * f) * m_blockGain;
    *right = (sample(dataRight, i) * (1.0 - f) + sample(dataRight, j) * f) * m_blockGain;
    // One step for both sides, which share the indices and weight.
    position += m_blockStep;
    return true;
  }

  const unsigned char* dataLeft;
  const unsigned char* dataRight;

private:
  static double sample(const unsigned char* base, int64_t i) {
    // A frame spans two samples: with 2-byte samples, frame 3 has its left sample at byte 12 and
    // its right at 14.
    return Read::at(base + i * 2 * Read::bytes) / Read::divisor();
  }
};

class suSampleVoiceU8 : public suSampleVoiceMonoOf<waveVoiceReadU8> {};
class suSampleVoiceS16 : public suSampleVoiceMonoOf<waveVoiceReadS16> {};
class suSampleVoiceS24 : public suSampleVoiceMonoOf<waveVoiceReadS24> {};
class suSampleVoiceF32 : public suSampleVoiceMonoOf<waveVoiceReadF32> {};
class suSampleVoiceF64 : public suSampleVoiceMonoOf<waveVoiceReadF64> {
public:
  // A one-shot of the whole block with no target, start 0 and offset 0.
  virtual bool setupFromBlock(int32_t tagValue, intptr_t tag2Value, const waveDblBuf& block,
                              double rate, double outRate, double pitch, double gainValue);
};
class suSampleVoiceU8x2 : public suSampleVoiceStereoOf<waveVoiceReadU8> {};
class suSampleVoiceS16x2 : public suSampleVoiceStereoOf<waveVoiceReadS16> {};
class suSampleVoiceS24x2 : public suSampleVoiceStereoOf<waveVoiceReadS24> {};
class suSampleVoiceF32x2 : public suSampleVoiceStereoOf<waveVoiceReadF32> {};
class suSampleVoiceF64x2 : public suSampleVoiceStereoOf<waveVoiceReadF64> {};

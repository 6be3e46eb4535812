/*
 * Keeps the settings of a PCM stream and derives a type code, buffer durations and the platform's
 * record from them. The code depends on channels and bits, so setDefaults and assign end in
 * updateTypeCode; after a direct write to those fields, call it again. Frame counts do not affect
 * it.
 */
#include "waveFormat.h"

#include <cstring>

#include "sampleType.h"

waveFormat::waveFormat() {
  setDefaults();
}

waveFormat::~waveFormat() {}

bool waveFormat::setDefaults() {
  bufferCount = 3;
  channels = 2;
  sampleRate = 44100;
  bitsPerSample = 16;
  framesPerBuffer = 2048;
  return updateTypeCode();
}

bool waveFormat::assign(const waveFormat& other) {
  bufferCount = other.bufferCount;
  channels = other.channels;
  sampleRate = other.sampleRate;
  bitsPerSample = other.bitsPerSample;
  framesPerBuffer = other.framesPerBuffer;
  return updateTypeCode();
}

bool waveFormat::setFrames(int n) {
  framesPerBuffer = n < 0 ? 256 : n;
  return true;
}

bool waveFormat::setFramesForDuration(double seconds) {
  framesPerBuffer = framesForDuration(seconds);
  return true;
}

int waveFormat::framesForDuration(double seconds) const {
  double rate = (double)sampleRate;
  if (seconds < 256.0 / rate) return 256;
  for (int n = 256; n < 65536; n *= 2) {
    double lo = n / rate;
    double hi = 2.0 * n / rate;
    // Each pass covers durations from n up to 2n frames. At 44100 Hz, 0.06 s is 2646 frames,
    // between 2048 and 4096 but nearer the lower, so 2048.
    if (lo <= seconds && seconds < hi) return seconds - lo < hi - seconds ? n : 2 * n;
  }
  return 2048;
}

double waveFormat::bufferMs() const {
  return framesPerBuffer * 1000.0 / sampleRate;
}

bool waveFormat::updateTypeCode() {
  typeCode = sampleTypeCode(channels, bitsPerSample);
  return true;
}

bool waveFormat::isSupported(uint32_t formatFlags) const {
  if (channels != 2) return false;
  // The order matters: the index picks the rate's four flag bits, so 22050 Hz in 16-bit stereo
  // tests 0x8 << 4 = 0x80.
  static const int kRates[] = {11025, 22050, 44100, 48000, 96000};
  for (int i = 0; i < 5; ++i) {
    if (sampleRate != kRates[i]) continue;
    // Stereo 8-bit is 0x2 << 4i, stereo 16-bit 0x8 << 4i.
    if (bitsPerSample == 8) return (formatFlags & (0x2u << (4 * i))) != 0;
    if (bitsPerSample == 16) return (formatFlags & (0x8u << (4 * i))) != 0;
    return false;
  }
  return false;
}

void waveFormat::toPlatform(WAVEFORMATEX* out) const {
  std::memset(out, 0, sizeof(*out));
  out->wFormatTag = WAVE_FORMAT_PCM;
  out->nChannels = (WORD)channels;
  out->nSamplesPerSec = (DWORD)sampleRate;
  out->wBitsPerSample = (WORD)bitsPerSample;
  out->nBlockAlign = (WORD)(bitsPerSample / 8 * channels);
  // Needs nBlockAlign set first: 16-bit stereo gives 4 bytes a frame, hence 176400 a second at
  // 44100 Hz.
  out->nAvgBytesPerSec = out->nBlockAlign * out->nSamplesPerSec;
}

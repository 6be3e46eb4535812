/*
 * Keeps a wave's format record and answers size questions from it. Byte and frame counts are
 * worked out from typeCode at each call, so changing the code needs no other field updated.
 */
#include "waveAudioFormat.h"

#include <new>

#include "sampleType.h"

waveAudioFormat::waveAudioFormat() {
  reset();
}

waveAudioFormat::~waveAudioFormat() {}

bool waveAudioFormat::reset() {
  sampleRate = 44100.0;
  typeCode = 2;
  fixedFormat = false;
  importRequest.reset();
  return true;
}

bool waveAudioFormat::copyFrom(const waveAudioFormat& other) {
  sampleRate = other.sampleRate;
  typeCode = other.typeCode;
  fixedFormat = other.fixedFormat;
  importRequest.copyFrom(other.importRequest);
  return true;
}

waveAudioFormat* waveAudioFormat::clone() const {
  // The nothrow form turns a failed allocation into a null result, which the caller must check.
  waveAudioFormat* copy = new (std::nothrow) waveAudioFormat();
  if (copy) copy->copyFrom(*this);
  return copy;
}

// After reset, code 2 is 16-bit mono, so a frame takes 2 bytes.
int32_t waveAudioFormat::bytesPerFrame() const {
  return sampleTypeFrameBytes(typeCode);
}

int32_t waveAudioFormat::bytesFor(int32_t frames) const {
  return pcmBytesFor(frames, typeCode);
}

int32_t waveAudioFormat::framesFor(int32_t bytes) const {
  return pcmFramesFor(bytes, typeCode);
}

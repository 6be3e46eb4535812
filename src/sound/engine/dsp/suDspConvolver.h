#pragma once

#include <cstdint>

#include "waveDblBuf.h"
#include "waveFft.h"

// Fast convolution of a signal with an impulse response of L samples: each
// block of B input samples is padded to N = 2B, transformed, multiplied by
// the response's spectrum and transformed back; the upper half is carried
// to the next block and added there. N is the smallest power of two with
// N / 2 >= L, so the result is the exact linear convolution.
// Prepare: setImpulse (the response; no rate, the response is in samples).
// Reset: setImpulse again clears the carried tail; mix and side gain are kept.
// Process: doubles, blocks of exactly blockLength() samples, in place allowed, no allocation, no lock.
// Parameters: mix -1 .. +1 (wet = (v + 1) / 2, dry = 1 - wet); side gain 0 .. 1.
class suDspConvolver {
public:
  // Idle: dry 0.0, wet 0.5, side gain 0.2.
  suDspConvolver();
  virtual ~suDspConvolver();
  suDspConvolver(const suDspConvolver&) = delete;
  suDspConvolver& operator=(const suDspConvolver&) = delete;

  // Idle again: sizes 0, the carried tail freed. True.
  virtual bool release();
  // Releases, then prepares for the response. False (logged, left idle) for
  // an empty response or one too long for the transform's largest order.
  virtual bool setImpulse(const waveDblBuf& response);
  // B; 0 while idle.
  virtual int32_t blockLength() const;
  // n itself when a multiple of B, else the next multiple; n while idle,
  // for n below 1 and where the next multiple lies beyond the int32 range.
  virtual int32_t roundUpToBlock(int32_t n) const;
  virtual bool setMix(double v);
  virtual bool setSideGain(double v);
  // out[i] = in[i] x dry + (response * in)[i] x wet. False (logged), with count zeros
  // written, while idle or when count is not B.
  virtual bool process(double* out, const double* in, int32_t count);
  // As process on in[i] + side[i] x sideGain; out may be in or side.
  virtual bool process2(double* out, const double* in, const double* side, int32_t count);

  waveFft responseFft;  // the response's spectrum
  waveFft blockFft;     // each block's transform
  int32_t fftSize;      // N
  int32_t fftBytes;     // N x 8
  int32_t blockSize;    // B = N / 2
  int32_t blockBytes;   // B x 8
  waveDblBuf overlap;   // B samples carried into the next block
  bool ready;
  double dry;       // 0.0
  double wet;       // 0.5
  double sideGain;  // 0.2
  // Cached after setImpulse: the arrays of both transforms.
  double* responseRe;
  double* responseIm;
  double* blockRe;
  double* blockIm;

private:
  // The transform and overlap-add of one block already in blockRe; x[i] is
  // the dry input of sample i.
  template <class Input>
  bool convolveBlock(double* out, int32_t count, Input x);
};

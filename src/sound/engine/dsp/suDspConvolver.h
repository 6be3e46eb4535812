#pragma once

#include <cstdint>

#include "waveDblBuf.h"
#include "waveFft.h"

// Uniformly partitioned convolution of a signal with an impulse response of
// any length. The response is cut into K partitions of P samples, each
// transformed once at N = 2P; the input is gathered in partitions of the
// same size, and every complete one's spectrum (of the frame [previous
// partition, this partition]) enters a frequency-domain delay line. The
// output of a partition is the last half of the inverse transform of
// sum over k of frame(j - k) x response(k) (overlap-save), so it is the
// exact linear convolution.
//
// Calls may bring any number of samples: the partition being filled is
// transformed with what it holds so far (the rest zero), and its samples
// come out at once, with no latency. So a block that is no multiple of P
// costs at most one transform pair more per call. The next partition's sum
// over the earlier frames is formed while this one fills, in step with the
// samples gathered, so no call pays for the whole delay line at once.
//
// Prepare: setImpulse (the response in samples, and the block length the
// caller will mostly use, from which P is chosen); everything the
// processing needs is allocated there.
// Reset: setImpulse again clears the delay line; mix and side gain are kept.
// Process: doubles, any count, in place allowed; no allocation, no lock, no
// log. Without a response the wet part is silence and the dry part passes.
// Parameters: mix -1 .. +1 (wet = (v + 1) / 2, dry = 1 - wet); side gain 0 .. 1.
class suDspConvolver {
public:
  // Partition sizes setImpulse chooses among (2^5 .. 2^15 samples).
  static const int kMinPartitionOrder = 5;
  static const int kMaxPartitionOrder = 15;
  // Longest response taken: 2^24 samples (over six minutes at 44.1 kHz).
  static const int32_t kMaxResponse = 1 << 24;

  // Idle: dry 0.0, wet 0.5, side gain 0.2.
  suDspConvolver();
  virtual ~suDspConvolver();
  suDspConvolver(const suDspConvolver&) = delete;
  suDspConvolver& operator=(const suDspConvolver&) = delete;

  // Idle again: sizes 0, the spectra and the delay line freed. True.
  virtual bool release();
  // Releases, then prepares for the response (trailing zeros dropped) with
  // the partition size choosePartition gives for blockHint. False (logged,
  // left idle) for an empty response, one longer than kMaxResponse, or
  // when memory runs out.
  virtual bool setImpulse(const waveDblBuf& response, int32_t blockHint);
  // The partition size of the least estimated work per sample for a
  // response of length samples fed in calls of block samples (below 1: 1024).
  static int32_t choosePartition(int32_t length, int32_t block);
  // P; 0 while idle.
  virtual int32_t partitionLength() const;
  // K; 0 while idle.
  virtual int32_t partitionCount() const;
  virtual bool setMix(double v);
  virtual bool setSideGain(double v);
  // out[i] = in[i] x dry + (response * in)[i] x wet. True; false only for a
  // negative count (nothing written).
  virtual bool process(double* out, const double* in, int32_t count);
  // As process with the convolution taken of in[i] + side[i] x sideGain;
  // the dry part is in alone. out may be in or side.
  virtual bool process2(double* out, const double* in, const double* side, int32_t count);

  waveFft fft;             // order log2(N): the response's and every frame's transform
  int32_t partition;       // P
  int32_t fftSize;         // N = 2P
  int32_t partitions;      // K
  int32_t bins;            // P + 1: the half spectrum a real signal needs
  waveDblBuf responseRe;   // K x bins: partition k at k x bins, scaled by 1 / N
  waveDblBuf responseIm;
  waveDblBuf delayRe;      // K - 1 (at least 1) x bins: the spectra of the latest frames
  waveDblBuf delayIm;
  waveDblBuf pastRe;       // bins: the earlier partitions' share of the current one
  waveDblBuf pastIm;
  waveDblBuf nextRe;       // bins: the same for the next partition, as far as formed
  waveDblBuf nextIm;
  int32_t nextTerms;       // response partitions 2, 3, ... already in next
  waveDblBuf frame;        // N: the previous partition's input, then the current one's
  int32_t filled;          // samples of the current partition gathered
  int32_t newest;          // delay line slot of the latest complete frame
  bool ready;
  double dry;       // 0.0
  double wet;       // 0.5
  double sideGain;  // 0.2

private:
  // Convolves count samples of x (x(i) the signal to convolve at sample i)
  // and mixes own[i] x dry into out.
  template <class Input>
  bool convolve(double* out, const double* own, int32_t count, Input x);
  // The frame in fft.re/im transformed; its product with partition 0 added
  // to the past, brought back to samples in fft.re (as N x the conjugate's
  // transform, which the 1 / N in the spectra cancels).
  void convolveFrame(bool complete);
  // Adds to next the response partitions 2 .. K - 1 (with the frames they
  // meet) up to the share of them that gathered samples of P stand for.
  void formNext(int32_t gathered);
  // A complete partition: the frame shifts by P, and the next partition's
  // past is next plus the newest frame times response partition 1.
  void advancePartition();
};

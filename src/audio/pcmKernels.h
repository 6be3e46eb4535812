#pragma once
// Kernels over raw interleaved PCM frames named by a sample type code
// (sampleType.h). Each examines the code once per call and runs a loop
// written for that layout. Integer samples convert with the scales 127
// (8-bit, offset 128), 32767 and 2147483647 (24-bit, as the top three bytes
// of a 32-bit value), truncating toward zero. Writers saturate at the
// format's limits, so an overdriven block stays at full scale instead of
// wrapping into noise; NaN writes silence. Stereo frames read as one value
// give the mean of the channels; one value written into a stereo frame goes
// into both. The kernels never allocate and never check ranges.

double pcmReadSample(const void* frame, int code);  // 0.0 for an unknown code
// True also for an unknown code (nothing written).
bool pcmWriteSample(void* frame, double value, int code);

bool pcmFromMonoBlock(void* dst, const double* src, int n, int code);
// Mono codes get the mean of left and right.
bool pcmFromDoubleBlocks(void* dst, const double* left, const double* right, int n,
                         int code);
bool pcmToMonoBlock(const void* src, double* dst, int n, int code);
// Mono codes give the same value in both blocks.
bool pcmToDoubleBlocks(const void* src, double* left, double* right, int n, int code);

// Multiplies n frames by gain. Integer results are kept to -1..+1; floats
// are not limited. True when n <= 0 and for an unknown code.
bool pcmApplyGain(void* frames, int n, int code, double gain);
// Largest and smallest sample (both from 0.0) over frames 0, stride,
// 2*stride, ... below n, with stride = n / points, at least 1.
bool pcmMinMax(double& maximum, double& minimum, const void* frames, int n, int points,
               int code);
// Silence (0x80 bytes for 8-bit codes, zero bytes otherwise); always true.
bool pcmFillSilence(void* frames, int n, int code);

// Families with one kernel per code, handed to the buffer operations that
// dispatch on their buffer's code. Each lookup answers nullptr for an
// unknown code.
typedef void (*pcmFillFn)(void* frames, int n, double value);
typedef double (*pcmPeakFn)(const void* frames, int n);  // 0.0 when n <= 0
// Index of the first frame with a sample above level or below -level; -1.
typedef int (*pcmFindAboveFn)(const void* frames, int n, double level);
// Writes loopStart - start + loopLength + half1 frames into dst: source
// frames start.. unchanged up to loopStart + half1, then the loop (half2
// frames fading from source loopStart + half1 + i towards loopStart + i,
// then half1 frames fading from loopStart + half2 + j towards loopStart + j),
// so the loop of dst starts at loopStart - start + half1 and wraps without
// a step. Reads only source frames start .. loopStart + loopLength - 1.
typedef void (*pcmLoopCrossfadeFn)(void* dst, const void* src, int start, int loopStart,
                                   int half1, int half2);
// Frames start..fadeStart-1 become silence, fadeStart..end-1 rise with
// curveUnit(0, 1, -curvature, i / n).
typedef void (*pcmFadeInFn)(void* data, int start, int fadeStart, int end,
                            double curvature);
// Frames start..fadeEnd-1 fall with curveUnit(1, 0, -curvature, i / n),
// fadeEnd..end-1 become silence.
typedef void (*pcmFadeOutFn)(void* data, int start, int fadeEnd, int end,
                             double curvature);

pcmFillFn pcmFillFor(int code);
pcmPeakFn pcmPeakFor(int code);
pcmFindAboveFn pcmFindAboveFor(int code);
pcmLoopCrossfadeFn pcmLoopCrossfadeFor(int code);
pcmFadeInFn pcmFadeInFor(int code);
pcmFadeOutFn pcmFadeOutFor(int code);

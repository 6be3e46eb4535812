#pragma once

#include <cstdint>

class waveDblBuf;

// Index arithmetic, mix gains and the pass-through shared by the ring-buffer
// processors (delay lines, delay, flanger, chorus, reverb). Plain functions:
// no state, no allocation, safe on the render thread.

// Ring length for rate x seconds: trunc(rate x seconds), at least one sample
// (so no ring is ever empty and no index is taken modulo 0). False when the
// rate is not a positive finite number or the length exceeds the int32 range.
bool suDspRingLength(int32_t* length, double sampleRate, double seconds);

// Releases ring, then allocates it to suDspRingLength samples and zeroes
// it. False (logged with tag and line) when the length is refused or memory
// runs out; the ring is then empty.
bool suDspRingAllocate(waveDblBuf* ring, double sampleRate, double seconds, const char* tag, int line);

// Delay in samples: trunc(seconds x rate), at least 1 (NaN and negative
// times too), at most 2^53 so the value stays exact.
int64_t suDspDelaySamples(double seconds, double sampleRate);

// v modulo length, always 0 .. length - 1 (length >= 1). Equals the ring
// arithmetic (1000 x length + v) mod length wherever that stays non-negative,
// and keeps wrapping where it would not.
int32_t suDspWrap(int64_t v, int32_t length);

// The read index delay samples behind writeIndex on a ring of length.
int32_t suDspReadIndex(int32_t writeIndex, int64_t delay, int32_t length);

// Linear read at position p: i = p truncated toward zero, j = i wrapped,
// k = the slot after j, f = p - i (negative when p is);
// data[j] x (1 - f) + data[k] x f. A position that is not finite reads 0.
double suDspFracTap(const double* data, int32_t length, double p);

// Mix control: v limited to -1 .. +1 (NaN to -1), wet = (v + 1) / 2,
// dry = 1 - wet.
void suDspMixGains(double v, double* dry, double* wet);

// v limited to lo .. hi; NaN gives lo.
double suDspClamp(double v, double lo, double hi);

// The answer of process on a unit that is not prepared: the input copied to
// the output unchanged (in place allowed), an error line logged with tag and
// false.
bool suDspPassThrough(double* out, const double* in, int count, const char* tag, int line);

/*
 * Converts, measures, scales, fades and crossfades PCM samples in ten layouts: five encodings,
 * each in mono and stereo. The Enc structs know the bytes of one sample; the loops are templates
 * that take the encoding and the channel count at compile time. An Op struct carries one call's
 * arguments and results through pcmDispatch, which runs it at once, whereas the K templates hold a
 * static run that pcmKernelFor hands out as a plain pointer to call later. No state survives a
 * call, so buffer sizes and frame ranges rest with the caller.
 */
#include "pcmKernels.h"

#include <cstdint>
#include <cstring>

#include "qoCurve.h"

namespace {

typedef unsigned char byte;

// trunc(p) kept to lo..hi; NaN gives 0 (silence).
inline int64_t pcmSaturate(double p, int64_t lo, int64_t hi) {
  // The range test comes before the cast because converting an out-of-range double to an integer
  // is undefined. 127.6 with hi 127 fails this test and gives 127; NaN fails all three comparisons
  // and reaches the last return.
  if (p >= static_cast<double>(lo) && p <= static_cast<double>(hi))
    return static_cast<int64_t>(p);
  if (p > 0.0) return hi;
  if (p < 0.0) return lo;
  return 0;
}

// One encoding each: get/put convert a sample to and from its normalised
// value; raw/putRaw reach the stored number the crossfade mixes; mean is
// the value of a stereo frame and putMean writes the mean of two values.
struct Enc8 {
  static const int kBytes = 1;
  static const bool kFloat = false;
  static double raw(const byte* p) { return static_cast<double>(p[0]) - 128.0; }
  static void putRaw(byte* p, double r) {
    // Saturates in the signed range first and adds the offset afterwards, so the sum always fits
    // 0..255: -200 becomes -128 and is stored as 0.
    p[0] = static_cast<byte>(pcmSaturate(r, -128, 127) + 128);
  }
  // With the scale 127, 1.0 is stored as 255 and -1.0 as 1; byte 0 reads back as -128 / 127,
  // slightly below -1.0.
  static double get(const byte* p) { return raw(p) / 127.0; }
  static void put(byte* p, double x) { putRaw(p, x * 127.0); }
  static double mean(const byte* l, const byte* r) { return raw(l) / 254.0 + raw(r) / 254.0; }
  // 63.5 is half of 127, so averaging and scaling are one step and only the mean saturates: 1.5
  // and -0.5 give 63.5, truncated to 63 and stored as 191.
  static void putMean(byte* p, double l, double r) { putRaw(p, (l + r) * 63.5); }
};

// Samples move through memcpy because a position in a byte buffer need not be aligned for int16_t.
// The constants 65534 and 16383.5 are twice and half of 32767, which builds the mean into the
// scale.
struct Enc16 {
  static const int kBytes = 2;
  static const bool kFloat = false;
  static double raw(const byte* p) {
    int16_t s;
    std::memcpy(&s, p, 2);
    return s;
  }
  static void putRaw(byte* p, double r) {
    const int16_t s = static_cast<int16_t>(pcmSaturate(r, -32768, 32767));
    std::memcpy(p, &s, 2);
  }
  static double get(const byte* p) { return raw(p) / 32767.0; }
  static void put(byte* p, double x) { putRaw(p, x * 32767.0); }
  static double mean(const byte* l, const byte* r) {
    return raw(l) / 65534.0 + raw(r) / 65534.0;
  }
  static void putMean(byte* p, double l, double r) { putRaw(p, (l + r) * 16383.5); }
};

// 24 bits are the top three bytes of a 32-bit value; its low byte is dropped.
struct Enc24 {
  static const int kBytes = 3;
  static const bool kFloat = false;
  static double raw(const byte* p) {
    // Assembled unsigned so that shifting into bit 31 is well defined; the cast to int32_t then
    // restores the sign. Bytes 00 00 80 give 0x80000000, read as -2147483648.
    const uint32_t u = (static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                       (static_cast<uint32_t>(p[2]) << 24);
    return static_cast<int32_t>(u);
  }
  static void putRaw(byte* p, double r) {
    // Saturating first keeps the narrowing to int32_t in range, and the unsigned copy has the same
    // bits for the shifts. 1.0 becomes 0x7FFFFFFF and is stored as FF FF 7F.
    const uint32_t w = static_cast<uint32_t>(
        static_cast<int32_t>(pcmSaturate(r, -2147483647LL - 1, 2147483647LL)));
    p[0] = static_cast<byte>(w >> 8);
    p[1] = static_cast<byte>(w >> 16);
    p[2] = static_cast<byte>(w >> 24);
  }
  static double get(const byte* p) { return raw(p) / 2147483647.0; }
  static void put(byte* p, double x) { putRaw(p, x * 2147483647.0); }
  static double mean(const byte* l, const byte* r) {
    return raw(l) / 4294967294.0 + raw(r) / 4294967294.0;
  }
  static void putMean(byte* p, double l, double r) { putRaw(p, (l + r) * 1073741823.5); }
};

// Float samples are stored normalised, so raw and get are the same number. put sets no limit: a
// value beyond 1.0 keeps its size and NaN stays NaN.
struct EncF32 {
  static const int kBytes = 4;
  static const bool kFloat = true;
  static double get(const byte* p) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
  }
  static void put(byte* p, double x) {
    const float f = static_cast<float>(x);
    std::memcpy(p, &f, 4);
  }
  static double raw(const byte* p) { return get(p); }
  static void putRaw(byte* p, double r) { put(p, r); }
  static double mean(const byte* l, const byte* r) { return (get(l) + get(r)) * 0.5; }
  static void putMean(byte* p, double l, double r) { put(p, (l + r) * 0.5); }
};

struct EncF64 {
  static const int kBytes = 8;
  static const bool kFloat = true;
  static double get(const byte* p) {
    double d;
    std::memcpy(&d, p, 8);
    return d;
  }
  static void put(byte* p, double x) { std::memcpy(p, &x, 8); }
  static double raw(const byte* p) { return get(p); }
  static void putRaw(byte* p, double r) { put(p, r); }
  static double mean(const byte* l, const byte* r) { return (get(l) + get(r)) * 0.5; }
  static void putMean(byte* p, double l, double r) { put(p, (l + r) * 0.5); }
};

// Calls f.template run<Encoding, channels>() for the code; false when the
// code is unknown (the caller answers what its operation gives then).
template <class F>
bool pcmDispatch(int code, F& f) {
  // Codes 1 to 5 are mono and 6 to 10 the same encodings in stereo, the order sampleType.cpp
  // relies on when it adds or subtracts 5. pcmKernelFor must keep the same table. For an unknown
  // code f stays as the caller filled it.
  switch (code) {
    case 1: f.template run<Enc8, 1>(); return true;
    case 2: f.template run<Enc16, 1>(); return true;
    case 3: f.template run<Enc24, 1>(); return true;
    case 4: f.template run<EncF32, 1>(); return true;
    case 5: f.template run<EncF64, 1>(); return true;
    case 6: f.template run<Enc8, 2>(); return true;
    case 7: f.template run<Enc16, 2>(); return true;
    case 8: f.template run<Enc24, 2>(); return true;
    case 9: f.template run<EncF32, 2>(); return true;
    case 10: f.template run<EncF64, 2>(); return true;
    default: return false;
  }
}

// The kernel of a family for a code, picked the same way.
template <template <class, int> class K, class Fn>
Fn pcmKernelFor(int code) {
  // Nothing runs here, only an address is taken. The run of K must have exactly the signature Fn
  // names, or the return does not compile.
  switch (code) {
    case 1: return &K<Enc8, 1>::run;
    case 2: return &K<Enc16, 1>::run;
    case 3: return &K<Enc24, 1>::run;
    case 4: return &K<EncF32, 1>::run;
    case 5: return &K<EncF64, 1>::run;
    case 6: return &K<Enc8, 2>::run;
    case 7: return &K<Enc16, 2>::run;
    case 8: return &K<Enc24, 2>::run;
    case 9: return &K<EncF32, 2>::run;
    case 10: return &K<EncF64, 2>::run;
    default: return nullptr;
  }
}

template <class E, int C>
double pcmFrameValue(const byte* p) {
  return C == 1 ? E::get(p) : E::mean(p, p + E::kBytes);
}

struct ReadSampleOp {
  const byte* p;
  double value;
  template <class E, int C> void run() { value = pcmFrameValue<E, C>(p); }
};

struct WriteSampleOp {
  byte* p;
  double value;
  template <class E, int C> void run() {
    E::put(p, value);
    if (C == 2) E::put(p + E::kBytes, value);
  }
};

struct FromMonoOp {
  byte* dst;
  const double* src;
  int n;
  template <class E, int C> void run() {
    // A mono 64-bit block already has the layout of src, so its bytes are copied whole. The test n
    // > 0 matters because a negative n cast to size_t would become a huge length.
    if (C == 1 && sizeof(double) == E::kBytes && E::kFloat) {
      if (n > 0) std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(double));
      return;
    }
    byte* p = dst;
    for (int i = 0; i < n; ++i) {
      E::put(p, src[i]);
      p += E::kBytes;
      if (C == 2) {
        E::put(p, src[i]);
        p += E::kBytes;
      }
    }
  }
};

struct FromDoublesOp {
  byte* dst;
  const double* left;
  const double* right;
  int n;
  template <class E, int C> void run() {
    byte* p = dst;
    for (int i = 0; i < n; ++i) {
      if (C == 1) {
        E::putMean(p, left[i], right[i]);
        p += E::kBytes;
      } else {
        E::put(p, left[i]);
        E::put(p + E::kBytes, right[i]);
        p += 2 * E::kBytes;
      }
    }
  }
};

struct ToMonoOp {
  const byte* src;
  double* dst;
  int n;
  template <class E, int C> void run() {
    if (C == 1 && sizeof(double) == E::kBytes && E::kFloat) {
      if (n > 0) std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(double));
      return;
    }
    const byte* p = src;
    for (int i = 0; i < n; ++i, p += C * E::kBytes) dst[i] = pcmFrameValue<E, C>(p);
  }
};

struct ToDoublesOp {
  const byte* src;
  double* left;
  double* right;
  int n;
  template <class E, int C> void run() {
    const byte* p = src;
    for (int i = 0; i < n; ++i) {
      if (C == 1) {
        left[i] = right[i] = E::get(p);
        p += E::kBytes;
      } else {
        left[i] = E::get(p);
        right[i] = E::get(p + E::kBytes);
        p += 2 * E::kBytes;
      }
    }
  }
};

// samples counts single samples, not frames, so one loop serves mono and stereo and C goes unused.
struct GainOp {
  byte* p;
  int samples;
  double gain;
  template <class E, int C> void run() {
    byte* q = p;
    for (int i = 0; i < samples; ++i, q += E::kBytes) {
      double v = E::get(q) * gain;
      if (!E::kFloat) {
        // Limiting the normalised value also moves the lowest integer: at gain 1.0 a 16-bit -32768
        // reads as just below -1.0, is set to -1.0 and is written back as -32767.
        if (v > 1.0) v = 1.0;
        else if (!(v >= -1.0)) v = -1.0;
      }
      E::put(q, v);
    }
  }
};

// The extremes are inputs as well as results: pcmMinMax starts both at 0.0, so a block wholly
// above zero still reports a minimum of 0.0.
struct MinMaxOp {
  const byte* p;
  int n;
  int stride;
  double maximum;
  double minimum;
  template <class E, int C> void run() {
    for (int f = 0; f < n; f += stride) {
      const byte* q = p + static_cast<size_t>(f) * C * E::kBytes;
      for (int c = 0; c < C; ++c, q += E::kBytes) {
        const double v = E::get(q);
        if (v > maximum) maximum = v;
        if (v < minimum) minimum = v;
      }
    }
  }
};

template <class E, int C>
struct FillK {
  static void run(void* frames, int n, double value) {
    // Sixteen bytes hold the largest frame, two 64-bit samples. The value is encoded once and then
    // copied as bytes, which spares a conversion per frame.
    byte one[2 * 8];
    for (int c = 0; c < C; ++c) E::put(one + c * E::kBytes, value);
    byte* p = static_cast<byte*>(frames);
    for (int i = 0; i < n; ++i, p += C * E::kBytes) std::memcpy(p, one, C * E::kBytes);
  }
};

template <class E, int C>
struct PeakK {
  static double run(const void* frames, int n) {
    // Starting both extremes at 0.0 keeps the peak from being negative, and NaN samples fail both
    // comparisons. An 8-bit byte 0 gives 128 / 127, so the peak can pass 1.0.
    double lo = 0.0, hi = 0.0;
    const byte* p = static_cast<const byte*>(frames);
    for (int i = 0; i < n * C; ++i, p += E::kBytes) {
      const double v = E::get(p);
      if (v > hi) hi = v;
      if (v < lo) lo = v;
    }
    return hi > -lo ? hi : -lo;
  }
};

template <class E, int C>
struct FindAboveK {
  static int run(const void* frames, int n, double level) {
    const byte* p = static_cast<const byte*>(frames);
    // p runs on through both loops, so i stays a frame index while either channel can end the
    // search. A sample equal to level is no hit.
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < C; ++c, p += E::kBytes) {
        const double v = E::get(p);
        if (v > level || v < -level) return i;
      }
    return -1;
  }
};

// dst frame = wa * a + wb * b on the stored numbers, both channels alike.
template <class E, int C>
inline void pcmMixFrame(byte* dst, const byte* a, double wa, const byte* b, double wb) {
  for (int c = 0; c < C; ++c)
    E::putRaw(dst + c * E::kBytes, wa * E::raw(a + c * E::kBytes) + wb * E::raw(b + c * E::kBytes));
}

template <class E, int C>
struct LoopCrossfadeK {
  static void run(void* dstData, const void* srcData, int start, int loopStart, int half1,
                  int half2) {
    const int fb = C * E::kBytes;
    byte* dst = static_cast<byte*>(dstData);
    const byte* src = static_cast<const byte*>(srcData);
    // o is the frame of dst where the loop begins. With start 0, loopStart 10, half1 2 and half2 3
    // it is 12: source frames 0..11 are copied, then dst 12..14 mix source 12..14 with 10..12, and
    // dst 15..16 mix source 10..11 with 13..14. dst must not overlap the source, which is still
    // read after dst has been written.
    const int o = loopStart - start + half1;
    if (o > 0) std::memcpy(dst, src + static_cast<size_t>(start) * fb, static_cast<size_t>(o) * fb);
    for (int i = 0; i < half2; ++i) {
      const double t = static_cast<double>(i) / half2;
      pcmMixFrame<E, C>(dst + static_cast<size_t>(o + i) * fb,
                        src + static_cast<size_t>(loopStart + half1 + i) * fb, 1.0 - t,
                        src + static_cast<size_t>(loopStart + i) * fb, t);
    }
    // Begins wholly on source loopStart + half2, the frame the first stretch was approaching, and
    // moves towards source loopStart + half1, the frame found at o. That is what closes the wrap.
    // A half of 0 skips its loop, so neither division meets zero.
    for (int j = 0; j < half1; ++j) {
      const double t = static_cast<double>(j) / half1;
      pcmMixFrame<E, C>(dst + static_cast<size_t>(o + half2 + j) * fb,
                        src + static_cast<size_t>(loopStart + j) * fb, t,
                        src + static_cast<size_t>(loopStart + half2 + j) * fb, 1.0 - t);
    }
  }
};

template <class E, int C>
inline void pcmSilence(byte* p, int n) {
  // Byte 0x80 is the zero of offset 8-bit samples. Both callers test that n is positive, since
  // memset would take a negative one as a huge length.
  const int fill = !E::kFloat && E::kBytes == 1 ? 0x80 : 0;
  std::memset(p, fill, static_cast<size_t>(n) * C * E::kBytes);
}

template <class E, int C>
inline void pcmScaleFrame(byte* p, double factor) {
  for (int c = 0; c < C; ++c, p += E::kBytes) E::put(p, E::get(p) * factor);
}

template <class E, int C>
struct FadeInK {
  static void run(void* data, int start, int fadeStart, int end, double curvature) {
    const int fb = C * E::kBytes;
    byte* base = static_cast<byte*>(data);
    if (fadeStart > start) pcmSilence<E, C>(base + static_cast<size_t>(start) * fb, fadeStart - start);
    // The position i / n starts at 0 and stops short of 1: with fadeStart 10 and end 14 the frames
    // get 0, 0.25, 0.5 and 0.75. An empty fade has n <= 0 and never divides.
    const int n = end - fadeStart;
    for (int i = 0; i < n; ++i)
      pcmScaleFrame<E, C>(base + static_cast<size_t>(fadeStart + i) * fb,
                          curveUnit(0.0, 1.0, -curvature, static_cast<double>(i) / n));
  }
};

template <class E, int C>
struct FadeOutK {
  static void run(void* data, int start, int fadeEnd, int end, double curvature) {
    const int fb = C * E::kBytes;
    byte* base = static_cast<byte*>(data);
    // Only the frames before fadeEnd are scaled; the rest are overwritten with silence, so their
    // old content does not matter.
    const int n = fadeEnd - start;
    for (int i = 0; i < n; ++i)
      pcmScaleFrame<E, C>(base + static_cast<size_t>(start + i) * fb,
                          curveUnit(1.0, 0.0, -curvature, static_cast<double>(i) / n));
    if (end > fadeEnd) pcmSilence<E, C>(base + static_cast<size_t>(fadeEnd) * fb, end - fadeEnd);
  }
};

}  // namespace

double pcmReadSample(const void* frame, int code) {
  ReadSampleOp op{static_cast<const byte*>(frame), 0.0};
  return pcmDispatch(code, op) ? op.value : 0.0;
}

bool pcmWriteSample(void* frame, double value, int code) {
  WriteSampleOp op{static_cast<byte*>(frame), value};
  // The dispatch result is dropped on purpose of the contract: an unknown code writes nothing and
  // still answers true.
  pcmDispatch(code, op);
  return true;
}

bool pcmFromMonoBlock(void* dst, const double* src, int n, int code) {
  FromMonoOp op{static_cast<byte*>(dst), src, n};
  return pcmDispatch(code, op);
}

bool pcmFromDoubleBlocks(void* dst, const double* left, const double* right, int n,
                         int code) {
  FromDoublesOp op{static_cast<byte*>(dst), left, right, n};
  return pcmDispatch(code, op);
}

bool pcmToMonoBlock(const void* src, double* dst, int n, int code) {
  ToMonoOp op{static_cast<const byte*>(src), dst, n};
  return pcmDispatch(code, op);
}

bool pcmToDoubleBlocks(const void* src, double* left, double* right, int n, int code) {
  ToDoublesOp op{static_cast<const byte*>(src), left, right, n};
  return pcmDispatch(code, op);
}

bool pcmApplyGain(void* frames, int n, int code, double gain) {
  if (n <= 0) return true;
  // GainOp counts samples, so 100 stereo frames become 200.
  const int channels = code >= 6 && code <= 10 ? 2 : 1;
  GainOp op{static_cast<byte*>(frames), n * channels, gain};
  pcmDispatch(code, op);
  return true;
}

bool pcmMinMax(double& maximum, double& minimum, const void* frames, int n, int points,
               int code) {
  if (code < 1 || code > 10) return false;
  maximum = 0.0;
  minimum = 0.0;
  if (n <= 0) return true;
  // The division rounds down, so more than points frames may be examined: n 1000 and points 300
  // give stride 3 and 334 frames. Without a positive points the stride is n and only frame 0 is
  // read.
  int stride = points > 0 ? n / points : n;
  if (stride < 1) stride = 1;
  MinMaxOp op{static_cast<const byte*>(frames), n, stride, 0.0, 0.0};
  pcmDispatch(code, op);
  maximum = op.maximum;
  minimum = op.minimum;
  return true;
}

bool pcmFillSilence(void* frames, int n, int code) {
  // Bytes per frame indexed by code, with slot 0 as filler; they must agree with kBytes times the
  // channel count of each encoding.
  static const int frameBytes[] = {0, 1, 2, 3, 4, 8, 2, 4, 6, 8, 16};
  if (n <= 0 || code < 1 || code > 10) return true;
  const int fill = code == 1 || code == 6 ? 0x80 : 0;
  std::memset(frames, fill, static_cast<size_t>(n) * frameBytes[code]);
  return true;
}

pcmFillFn pcmFillFor(int code) { return pcmKernelFor<FillK, pcmFillFn>(code); }
pcmPeakFn pcmPeakFor(int code) { return pcmKernelFor<PeakK, pcmPeakFn>(code); }
pcmFindAboveFn pcmFindAboveFor(int code) {
  return pcmKernelFor<FindAboveK, pcmFindAboveFn>(code);
}
pcmLoopCrossfadeFn pcmLoopCrossfadeFor(int code) {
  return pcmKernelFor<LoopCrossfadeK, pcmLoopCrossfadeFn>(code);
}
pcmFadeInFn pcmFadeInFor(int code) { return pcmKernelFor<FadeInK, pcmFadeInFn>(code); }
pcmFadeOutFn pcmFadeOutFor(int code) { return pcmKernelFor<FadeOutK, pcmFadeOutFn>(code); }

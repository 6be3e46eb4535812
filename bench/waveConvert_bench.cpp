// One minute of 16-bit stereo converted by waveConvertRange to another rate
// (44100 -> 48000, 22050 -> 44100) and to other layouts at the same rate
// (stereo <-> mono, 16 <-> 24 bits and float), beside a naive reference
// that reads, interpolates, filters and writes one sample per call. Each is
// printed as a ratio to real time (seconds taken / 60 s) and the reference
// against the conversion. Both must give the same frames within one step of
// the destination, or the timing is worthless and the program fails.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "pcmKernels.h"
#include "sampleType.h"
#include "suLowPass.h"
#include "waveBuffer.h"
#include "waveConvert.h"
#include "waveOpContext.h"

static const int kSeconds = 60;
static const int kRuns = 3;

static double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A tone with a slow sweep of level on each side, within full scale.
static void fillTone(waveBuffer& b, double rate, int code) {
  waveOpContext ctx;
  const int frames = static_cast<int>(rate) * kSeconds;
  b.setFormat(rate, code);
  b.resizeTo(ctx, frames);
  std::vector<double> left(frames), right(frames);
  for (int i = 0; i < frames; ++i) {
    const double level = 0.9 * (0.5 + 0.5 * std::sin(i * 0.0001));
    left[i] = level * std::sin(i * 0.0627);
    right[i] = level * std::cos(i * 0.0411);
  }
  pcmFromDoubleBlocks(b.data, left.data(), right.data(), frames, code);
}

// The same conversion, a sample at a time: each source sample read on its
// own, each output position computed afresh, linear interpolation with the
// loop back to frame 0, a low-pass per side when reading slower than the
// source, and each sample written on its own.
static void naiveConvert(waveBuffer& out, const waveBuffer& in, double rate, int code) {
  waveOpContext ctx;
  const int inChannels = sampleTypeChannels(in.typeCode);
  const int outChannels = sampleTypeChannels(code);
  const int inMono = sampleTypeMono(in.typeCode);
  const int outMono = sampleTypeMono(code);
  const int inBytes = sampleTypeBits(in.typeCode) / 8;
  const int outBytes = sampleTypeBits(code) / 8;
  const int frames = in.frameCount;
  const double step = in.sampleRate / rate;
  const int n = static_cast<int>(std::trunc(frames / step + 0.5));
  out.setFormat(rate, code);
  out.resizeTo(ctx, n);
  suLowPass filters[2];
  for (suLowPass& f : filters) {
    f.setCutoff(rate, in.sampleRate * step);
    f.updateCoefficients();
  }
  auto sample = [&](int frame, int side) {
    const unsigned char* p = in.data + static_cast<size_t>(frame) * inChannels * inBytes;
    return pcmReadSample(p + (inChannels == 2 ? side : 0) * inBytes, inMono);
  };
  for (int j = 0; j < n; ++j) {
    const double p = j * step;
    const int i = static_cast<int>(p);
    const double f = p - i;
    const int next = i + 1 < frames ? i + 1 : 0;
    double v[2];
    for (int side = 0; side < 2; ++side) {
      v[side] = sample(i % frames, side) * (1.0 - f) + sample(next % frames, side) * f;
    }
    if (outChannels == 1) v[0] = v[1] = (v[0] + v[1]) * 0.5;
    unsigned char* o = out.data + static_cast<size_t>(j) * outChannels * outBytes;
    for (int side = 0; side < outChannels; ++side) {
      const double s = step < 1.0 ? filters[side].processSample(v[side]) : v[side];
      pcmWriteSample(o + side * outBytes, s, outMono);
    }
  }
}

static void withConvert(waveBuffer& out, const waveBuffer& in, double rate, int code) {
  waveOpContext ctx;
  waveConvertRange(ctx, out, in, 0, in.frameCount, rate, code);
}

static double best(void (*convert)(waveBuffer&, const waveBuffer&, double, int), waveBuffer& out,
                   const waveBuffer& in, double rate, int code) {
  double fastest = 0;
  for (int run = 0; run < kRuns; ++run) {
    const double t0 = now();
    convert(out, in, rate, code);
    const double took = now() - t0;
    if (run == 0 || took < fastest) fastest = took;
  }
  return fastest;
}

// Largest difference between the two results in steps of the destination
// (a float destination counts steps of 2^-24).
static double stepsApart(const waveBuffer& a, const waveBuffer& b) {
  if (a.frameCount != b.frameCount || a.typeCode != b.typeCode) return 1e9;
  std::vector<double> al(a.frameCount), ar(a.frameCount), bl(b.frameCount), br(b.frameCount);
  pcmToDoubleBlocks(a.data, al.data(), ar.data(), a.frameCount, a.typeCode);
  pcmToDoubleBlocks(b.data, bl.data(), br.data(), b.frameCount, b.typeCode);
  const int bits = sampleTypeBits(a.typeCode);
  const double unit = bits == 8 ? 1.0 / 127 : bits == 16 ? 1.0 / 32767
                    : bits == 24 ? 256.0 / 2147483647 : 1.0 / 16777216;
  double worst = 0;
  for (int i = 0; i < a.frameCount; ++i) {
    worst = std::fmax(worst, std::fabs(al[i] - bl[i]) / unit);
    worst = std::fmax(worst, std::fabs(ar[i] - br[i]) / unit);
  }
  return worst;
}

int main() {
  struct Case {
    const char* name;
    double fromRate;
    int fromCode;
    double toRate;
    int toCode;
  } cases[] = {
      {"44100 -> 48000, 16-bit stereo", 44100, 7, 48000, 7},
      {"22050 -> 44100, 16-bit stereo", 22050, 7, 44100, 7},
      {"stereo -> mono, 16-bit", 44100, 7, 44100, 2},
      {"mono -> stereo, 16-bit", 44100, 2, 44100, 7},
      {"16 -> 24-bit, stereo", 44100, 7, 44100, 8},
      {"24 -> 16-bit, stereo", 44100, 8, 44100, 7},
      {"16-bit -> float, stereo", 44100, 7, 44100, 9},
      {"float -> 16-bit, stereo", 44100, 9, 44100, 7},
  };
  printf("%d s of audio, best of %d; ratio = seconds taken / %d s\n", kSeconds, kRuns, kSeconds);
  printf("%-32s %12s %12s %16s\n", "conversion", "convert", "naive", "naive/convert");
  bool agree = true;
  for (const Case& c : cases) {
    waveBuffer in;
    fillTone(in, c.fromRate, c.fromCode);
    waveBuffer fast;
    waveBuffer slow;
    const double tFast = best(withConvert, fast, in, c.toRate, c.toCode);
    const double tSlow = best(naiveConvert, slow, in, c.toRate, c.toCode);
    const double apart = stepsApart(fast, slow);
    printf("%-32s %12.5f %12.5f %16.2f%s\n", c.name, tFast / kSeconds, tSlow / kSeconds,
           tSlow / tFast, apart <= 1.0 ? "" : "  DIFFERENT");
    if (apart > 1.0) agree = false;
  }
  return agree ? 0 : 1;
}

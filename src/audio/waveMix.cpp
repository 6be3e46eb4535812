/*
 * Mixes blocks of doubles, one per channel, by overwriting a destination, scaling it in place or
 * adding to a left and right pair. The adding kernels let several sources build up one sum, so the
 * pair must hold valid values before the first of them runs. mixAdd goes through mixAddScaled,
 * while mixPanInto has its own loop because it takes a gain and a peak for each side. The callers'
 * blocks are the only state.
 */
#include "waveMix.h"

#include <cmath>

bool mixDownToMono(double* destination, const double* const* set,
                   int channels, int n) {
  if (channels <= 0) {
    for (int i = 0; i < n; ++i) destination[i] = 0.0;
    return true;
  }
  const double* first = set[0];
  // A mono set is read twice, so (0.6 + 0.6) * 0.5 gives 0.6 back and the loop needs no mono
  // branch.
  const double* second = channels > 1 ? set[1] : set[0];
  for (int i = 0; i < n; ++i) destination[i] = (first[i] + second[i]) * 0.5;
  return true;
}

double mixRouteChannels(double* const* destination, int destinationChannels,
                        const double* const* source, int sourceChannels,
                        double gain, int n) {
  double peak = 0.0;
  if (destinationChannels == sourceChannels) {
    for (int c = 0; c < destinationChannels; ++c) {
      double* d = destination[c];
      const double* s = source[c];
      for (int i = 0; i < n; ++i) {
        const double v = gain * s[i];
        d[i] = v;
        if (std::fabs(v) > peak) peak = std::fabs(v);
      }
    }
    return peak;
  }
  if (sourceChannels > 2) sourceChannels = 2;
  // Extra channels are silenced before the count is cut to 2, so the pairing below still sees a
  // stereo target: mono into 6 zeroes channels 2 to 5, then fills 0 and 1.
  if (destinationChannels > 2) {
    for (int c = 2; c < destinationChannels; ++c) {
      for (int i = 0; i < n; ++i) destination[c][i] = 0.0;
    }
    destinationChannels = 2;
  }
  if (destinationChannels == 1 && sourceChannels == 2) {
    double* d = destination[0];
    const double* s0 = source[0];
    const double* s1 = source[1];
    for (int i = 0; i < n; ++i) {
      // The half keeps two equal channels at their own level: 0.8 and 0.8 at gain 1 give 0.8, not
      // 1.6.
      const double v = gain * 0.5 * (s0[i] + s1[i]);
      d[i] = v;
      if (std::fabs(v) > peak) peak = std::fabs(v);
    }
  } else if (destinationChannels == 2 && sourceChannels == 1) {
    double* l = destination[0];
    double* r = destination[1];
    const double* s = source[0];
    for (int i = 0; i < n; ++i) {
      const double v = gain * s[i];
      l[i] = v;
      r[i] = v;
      if (std::fabs(v) > peak) peak = std::fabs(v);
    }
  }
  return peak;
}

double mixScaleBlocks(double* const* set, int channels, double gain, int n) {
  double peak = 0.0;
  for (int c = 0; c < channels; ++c) {
    double* b = set[c];
    for (int i = 0; i < n; ++i) {
      const double v = b[i] * gain;
      b[i] = v;
      if (std::fabs(v) > peak) peak = std::fabs(v);
    }
  }
  return peak;
}

bool mixPanInto(double* left, double* right, const double* const* source,
                int sourceChannels, double leftGain, double rightGain,
                double* leftPeak, double* rightPeak, int offset, int n) {
  double lp = 0.0;
  double rp = 0.0;
  // Without a channel source[0] is not read, and both peaks are still reported as 0.0.
  if (sourceChannels > 0) {
    const double* s0 = source[0] + offset;
    const double* s1 = (sourceChannels > 1 ? source[1] : source[0]) + offset;
    double* l = left + offset;
    double* r = right + offset;
    for (int i = 0; i < n; ++i) {
      const double a = leftGain * s0[i];
      const double b = rightGain * s1[i];
      l[i] += a;
      r[i] += b;
      // The peak comes from the added part, not from the sum in l, so it meters this source alone
      // whatever earlier sources left there.
      if (std::fabs(a) > lp) lp = std::fabs(a);
      if (std::fabs(b) > rp) rp = std::fabs(b);
    }
  }
  if (leftPeak) *leftPeak = lp;
  if (rightPeak) *rightPeak = rp;
  return true;
}

bool mixAddScaled(double* left, double* right, const double* const* source,
                  int sourceChannels, double gain, int offset, int n) {
  if (sourceChannels <= 0) return true;
  const double* s0 = source[0] + offset;
  const double* s1 = (sourceChannels > 1 ? source[1] : source[0]) + offset;
  double* l = left + offset;
  double* r = right + offset;
  for (int i = 0; i < n; ++i) {
    l[i] += gain * s0[i];
    r[i] += gain * s1[i];
  }
  return true;
}

bool mixAdd(double* left, double* right, const double* const* source,
            int sourceChannels, int offset, int n) {
  return mixAddScaled(left, right, source, sourceChannels, 1.0, offset, n);
}

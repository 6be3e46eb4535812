#pragma once
// Roundings the sound data applies to frequencies and times in more than
// one place; kept together so that every place rounds alike.

#include <cmath>
#include <cstdint>

// hz rounded to the nearest 0.5 Hz (a half step up): a looped partial then
// closes its 2-second loop on a whole number of cycles.
inline double suHalfHz(double hz) { return std::floor(2.0 * hz + 0.5) / 2.0; }

// Seconds as whole milliseconds, cut towards zero. Written so that NaN, which
// fails every comparison, and anything not positive give 0; beyond the
// int32 range (where the conversion would be undefined) INT32_MAX.
inline int32_t suWholeMs(double seconds) {
  const double ms = std::trunc(seconds * 1000.0);
  if (!(ms > 0.0)) return 0;
  if (ms >= double(INT32_MAX)) return INT32_MAX;
  return int32_t(ms);
}

/*
 * Runs one channel of a feedback delay: process reads the ring, writes the input plus the scaled
 * old sample back, and mixes both into the output. The setters call beginGlide before they change
 * a value, so the first change after a block captures what that block used. The next block with
 * samples uses up that snapshot, ramping from it to the current fields. init, release, clear and a
 * successful copyFrom from another object drop it.
 */
#include "suDspDelay.h"

#include "suDspRing.h"
#include "suFloatGuard.h"

suDspDelay::suDspDelay()
    : feedback(0.0),
      dry(0.0),
      wet(0.0),
      m_primed(false),
      m_gliding(false),
      m_fromRead(0),
      m_fromFeedback(0.0),
      m_fromDry(0.0),
      m_fromWet(0.0) {}

suDspDelay::~suDspDelay() {}

bool suDspDelay::copyFrom(const suDspDelay& other) {
  if (&other == this) return true;
  // The line goes first because it can fail; the gains and flags then still hold their old values.
  if (!line.copyFrom(other.line)) return false;
  feedback = other.feedback;
  dry = other.dry;
  wet = other.wet;
  m_primed = m_gliding = false;
  return true;
}

bool suDspDelay::init(double rate, double maxSeconds) {
  m_primed = m_gliding = false;
  return line.init(rate, maxSeconds);
}

bool suDspDelay::release() {
  m_primed = m_gliding = false;
  return line.release();
}

bool suDspDelay::clear() {
  // A silent ring has nothing to glide from.
  m_primed = m_gliding = false;
  return line.clear();
}

void suDspDelay::beginGlide() {
  // A pending snapshot must stay: setMix and then setDelay between two blocks both glide from the
  // state of the last block.
  if (!m_primed || m_gliding) return;
  m_gliding = true;
  m_fromRead = line.readIndex;
  m_fromFeedback = feedback;
  m_fromDry = dry;
  m_fromWet = wet;
}

bool suDspDelay::process(double* out, const double* in, int count) {
  const int32_t n = line.length;
  if (n < 1) return suDspPassThrough(out, in, count, "suDspDelay", __LINE__);
  double* r = line.data;
  int32_t readAt = line.readIndex;
  int32_t writeAt = line.writeIndex;
  m_primed = true;
  if (m_gliding && count > 0) {
    // A moved read position would jump to other samples of the ring (a
    // click): the old tap fades out while the new one fades in.
    m_gliding = false;
    int32_t oldAt = m_fromRead;
    // An old index outside the ring falls back to the new one, so both taps read the same sample
    // and only the gains ramp.
    if (oldAt < 0 || oldAt >= n) oldAt = readAt;
    const double step = 1.0 / count;
    for (int i = 0; i < count; ++i) {
      // With count 4, t runs 0.25, 0.5, 0.75, 1, so the block ends on the new values; a block of
      // one sample takes them at once.
      const double t = (i + 1) * step;
      const double x = in[i];
      const double v = r[oldAt] + (r[readAt] - r[oldAt]) * t;
      const double fb = m_fromFeedback + (feedback - m_fromFeedback) * t;
      r[writeAt] = suFloatClean(v * fb + x);
      if (++oldAt >= n) oldAt = 0;
      if (++readAt >= n) readAt = 0;
      if (++writeAt >= n) writeAt = 0;
      out[i] = x * (m_fromDry + (dry - m_fromDry) * t) + v * (m_fromWet + (wet - m_fromWet) * t);
    }
    line.readIndex = readAt;
    line.writeIndex = writeAt;
    return true;
  }
  for (int i = 0; i < count; ++i) {
    const double x = in[i];
    // The read comes before the write: when both indexes are equal, the slot still holds the
    // sample from one full ring ago.
    const double v = r[readAt];
    r[writeAt] = suFloatClean(v * feedback + x);
    if (++readAt >= n) readAt = 0;
    if (++writeAt >= n) writeAt = 0;
    out[i] = x * dry + v * wet;
  }
  line.readIndex = readAt;
  line.writeIndex = writeAt;
  return true;
}

bool suDspDelay::setMix(double v) {
  beginGlide();
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspDelay::setDelay(double seconds) {
  beginGlide();
  return line.setDelay(seconds);
}

bool suDspDelay::setFeedback(double v) {
  beginGlide();
  feedback = suDspClamp(v, 0.0, 1.0);
  return true;
}

#include "suPartial.h"

#include <cmath>
#include <new>

#include "qoRandom.h"
#include "qoTrace.h"
#include "suPartialDesc.h"
#include "suRounding.h"
#include "suSettingRef.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suTremoloShape.h"
#include "suVibratoList.h"
#include "suVibratoShape.h"

namespace {
const double kPi = 3.14159265358979323846;

int clampCurve(int n) { return n < -100 ? -100 : (n > 100 ? 100 : n); }
}  // namespace

suPartial::suPartial()
    : id(0),
      enabled(1),
      auxFlag(0),
      freq(440.0),
      amp(0.5),
      width(100.0),
      kind(2),
      auxValue(1),
      curve1(0),
      curve2(0),
      auxFlag2(0),
      rate(44100.0),
      bits(16),
      channels(2),
      scale(1.0),
      phase(0.0),
      increment(0.0),
      m_ampModRef(nullptr),
      m_pitchModRef(nullptr) {}

suPartial::~suPartial() {}

bool suPartial::setFormat(double r, int32_t b, int32_t c, double s) {
  rate = r;
  bits = b;
  channels = c;
  scale = s;
  updateIncrement();
  return reset();
}

bool suPartial::scaleFrequency(double factor) {
  freq *= factor;
  return true;
}

bool suPartial::copyFrom(const suPartial& other) {
  if (&other == this) return true;
  deleteAmpModulator();
  deletePitchModulator();
  id = other.id;
  enabled = other.enabled;
  freq = other.freq;
  amp = other.amp;
  width = other.width;
  label = other.label;
  auxFlag = other.auxFlag;
  kind = other.kind;
  auxValue = other.auxValue;
  curve1 = other.curve1;
  curve2 = other.curve2;
  auxFlag2 = other.auxFlag2;
  bool ok = randomiser.copyFrom(other.randomiser);
  // Fresh clones: the copy may outlive the tone the other refers into.
  const char* owner = "suPartial";
  ok = suCloneRef<suToneTremolo>(other.m_ampModRef, m_ownedAmp, m_ampModRef, owner) && ok;
  ok = suCloneRef<suToneVibrato>(other.m_pitchModRef, m_ownedPitch, m_pitchModRef, owner) && ok;
  rate = other.rate;
  bits = other.bits;
  channels = other.channels;
  scale = other.scale;
  phase = other.phase;
  increment = other.increment;
  return ok;
}

suPartial* suPartial::clone() const {
  suPartial* copy = new (std::nothrow) suPartial();
  if (!copy) {
    traceLog("E:%s:%d\n", "suPartial", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suPartial::remapReferences(const suPartial& source, const suTremoloList* dstTremolos,
                                const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                                const suVibratoList* srcVibratos) {
  // Looked up before anything is released: source may be this partial.
  suToneTremolo* amp = suRemapRef(source.m_ampModRef, dstTremolos, srcTremolos);
  suToneVibrato* pitch = suRemapRef(source.m_pitchModRef, dstVibratos, srcVibratos);
  setAmpModRef(amp);
  setPitchModRef(pitch);
  return true;
}

bool suPartial::reset() {
  if (m_ampModulator) m_ampModulator->resetPhase();
  if (m_pitchModulator) m_pitchModulator->start();
  phase = 0.0;
  return true;
}

bool suPartial::restart() { return reset(); }

bool suPartial::randomizePhase() {
  const double frames = std::trunc(rate);
  if (!(frames >= 1.0) || frames > 2147483647.0) return true;
  const int n = qoRandom::shared().next() % int(frames);
  phase += double(n) * increment;
  return true;
}

// Frames per stretch of the steady sine: each starts from the exact sine
// and cosine of its first phase and turns them by the offsets' table.
static const int kPartialStretch = 256;

bool suPartial::render(double* out, int count) {
  if (count <= 0) return true;
  if (!out) {
    traceLog("E:%s:%d\n", "suPartial", __LINE__);
    return false;
  }
  suTremoloShape* trem = m_ampModulator.get();
  suVibratoShape* vib = m_pitchModulator.get();
  // The phase of frame i is start + i x increment rather than a running
  // sum, whose rounding would drift over a 2-second loop and leave a step
  // where the loop joins.
  const double start = phase;
  if (vib) {
    for (int i = 0; i < count; ++i) {
      const double d = vib->tick();
      double s = std::sin(start + double(i) * increment + d) * amp;
      if (trem) s *= trem->tick();
      out[i] += s;
    }
  } else {
    // Without vibrato the phase x_i = start + i x increment is a straight
    // line, so the sine of frame i + j comes from the exact sine and cosine
    // of an anchor x_i and a table of the offsets d_j = j x increment:
    // sin(x_i + d_j) = sin x_i cos d_j + cos x_i sin d_j, two calls per
    // stretch rather than one per frame. The phase each frame would have
    // had, x_(i+j), differs from x_i + d_j by its own rounding e; the first
    // term of the series in e puts it back, so every frame is the sine of
    // its own rounded phase within a few units in the last place.
    const int width = count < kPartialStretch ? count : kPartialStretch;
    double offsets[kPartialStretch];
    double sines[kPartialStretch];
    double cosines[kPartialStretch];
    for (int j = 0; j < width; ++j) {
      offsets[j] = double(j) * increment;
      sines[j] = std::sin(offsets[j]);
      cosines[j] = std::cos(offsets[j]);
    }
    const double level = amp;
    for (int i = 0; i < count; i += width) {
      const int n = count - i < width ? count - i : width;
      const double x = start + double(i) * increment;
      const double sx = std::sin(x);
      const double cx = std::cos(x);
      double* o = out + i;
      double v[kPartialStretch];
      for (int j = 0; j < n; ++j) {
        const double e = (start + double(i + j) * increment - x) - offsets[j];
        const double sj = sines[j];
        const double cj = cosines[j];
        v[j] = (sx * cj + cx * sj + e * (cx * cj - sx * sj)) * level;
      }
      if (trem)
        for (int j = 0; j < n; ++j) v[j] *= trem->tick();
      for (int j = 0; j < n; ++j) o[j] += v[j];
    }
  }
  phase = start + double(count) * increment;
  return true;
}

bool suPartial::deleteAmpModulator() {
  m_ampModulator.reset();
  return true;
}

bool suPartial::createAmpModulator(double r, double s) {
  deleteAmpModulator();
  m_ampModulator = makeAmpModulator(r, s);
  return true;
}

std::unique_ptr<suTremoloShape> suPartial::makeAmpModulator(double r, double s) const {
  if (!m_ampModRef) return nullptr;
  return m_ampModRef->makeGenerator(r, s);
}

bool suPartial::deletePitchModulator() {
  m_pitchModulator.reset();
  return true;
}

bool suPartial::createPitchModulator(double r, double baseHz, double s) {
  deletePitchModulator();
  m_pitchModulator = makePitchModulator(r * s, r, baseHz, 1.0, 1.0);
  return true;
}

std::unique_ptr<suVibratoShape> suPartial::makePitchModulator(double a, double b, double c,
                                                              double d, double e) const {
  if (!m_pitchModRef) return nullptr;
  return m_pitchModRef->makeGenerator(a, b, c, d, e);
}

bool suPartial::setKind(int32_t k) {
  kind = k;
  amp = 1.0;
  return true;
}

suToneTremolo* suPartial::ampModRef() const { return m_ampModRef; }

suToneVibrato* suPartial::pitchModRef() const { return m_pitchModRef; }

double suPartial::decayCurve(double t, double T) const {
  if (T == 0.0) return t;
  return 1.0 - std::pow(10.0, t * amp / T);
}

double suPartial::level() const { return amp; }

double suPartial::frequency() const { return freq; }

double suPartial::relativeFrequency(double x) const { return x == 0.0 ? 0.0 : freq / x; }

double suPartial::noiseWidth() const { return width; }

bool suPartial::isOutOfRange() const {
  // Written so that NaN, which fails every comparison, counts as outside.
  return !(freq >= kMinHz && freq <= kMaxHz);
}

bool suPartial::setAmpModRef(suToneTremolo* setting) {
  suStoreRef(setting, m_ownedAmp, m_ampModRef);
  return true;
}

bool suPartial::setPitchModRef(suToneVibrato* setting) {
  suStoreRef(setting, m_ownedPitch, m_pitchModRef);
  return true;
}

bool suPartial::setLevelForCurve(double v, double T, double c) {
  if (v >= 1.0) return setLevel(1.0);
  // decayCurve(c, T) = 1 - 10^(c x level / T) solved for the level. A
  // weight c of 0 cannot be divided by: full level. A curve value T of 0
  // gives level 0, as the graphs read a height back on a flat curve (+ 0.0
  // so that it is never shown as -0).
  if (c == 0.0) return setLevel(1.0);
  return setLevel(std::log10(1.0 - v) * T / c + 0.0);
}

bool suPartial::setLevel(double x) {
  amp = x >= 0.0 ? (x > 1.0 ? 1.0 : x) : 0.0;
  return true;
}

bool suPartial::setFrequency(double hz) {
  freq = hz;
  return true;
}

bool suPartial::setFrequencyScaled(double a, double b) { return setFrequency(a * b); }

bool suPartial::setNoiseWidth(double hz) {
  width = hz > kMaxHz ? kMaxHz : (hz >= kMinHz ? hz : kMinHz);
  return true;
}

bool suPartial::setCurve2(int n) {
  curve2 = int8_t(clampCurve(n));
  return true;
}

bool suPartial::setCurve1(int n) {
  curve1 = int8_t(clampCurve(n));
  return true;
}

bool suPartial::updateIncrement() {
  if (!(rate > 0.0)) {
    // A zero rate would divide by zero and poison every later phase.
    traceLog("E:%s:%d\n", "suPartial", __LINE__);
    increment = 0.0;
    return true;
  }
  const double f = suHalfHz(scale * freq);
  increment = kPi / (0.5 * rate / f);
  return true;
}

suPartialDesc* suPartial::describe(double base) const {
  suPartialDesc* desc = new (std::nothrow) suPartialDesc();
  if (!desc) {
    traceLog("E:%s:%d\n", "suPartial", __LINE__);
    return nullptr;
  }
  desc->enabled = enabled;
  desc->frequency = base;
  desc->factor = relativeFrequency(base);
  desc->level = amp;
  desc->noiseWidth = width;
  desc->label = label;
  desc->filterKind = kind;
  return desc;
}

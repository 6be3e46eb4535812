// The rendering side of the wave generators: how each kind fills its source
// buffer, the partial builders of the disc generator, the single-cycle
// table of the basic waveform and the preview polyline. The classes and
// their other operations live in the kinds' own files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

#include "qoDraw.h"
#include "qoRandom.h"
#include "qoTrace.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suFilterBank.h"
#include "suLoopReader.h"
#include "suNoiseGen.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialList.h"
#include "suPcmGen.h"
#include "suRounding.h"
#include "suPartialGen.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloShape.h"
#include "suVibratoShape.h"
#include "suWaveItem.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Frames of a looped render: trunc(n + 0.5), or 0 (logged) when the count
// is no number a block can hold, so a damaged rate renders nothing rather
// than asking for an impossible block.
int32_t renderFramesFrom(double n) {
  const double frames = std::trunc(n * 1.0 + 0.5);
  if (!(frames >= 0.0) || frames > static_cast<double>(std::numeric_limits<int32_t>::max())) {
    traceLog("E:%s:%d\n", "suWaveGenRender", __LINE__);
    return 0;
  }
  return static_cast<int32_t>(frames);
}

// n frames of zeros in the source, reallocated only when the count differs.
bool zeroSource(suGenSource& source, int32_t n) {
  if (source.count != n && !source.allocate(n) && n > 0) {
    traceLog("E:%s:%d\n", "suWaveGenRender", __LINE__);
    return false;
  }
  source.zero();
  return true;
}

// The preview polyline over m frames of data (count of them held): from
// (2, mid) through (i + 2, mid - trunc(half x v)) for i = 0 .. width - 5.
// Widths up to 5 draw nothing: the index scale divides by width - 5.
bool drawFramesPreview(qoDraw* view, int width, int height, uint32_t colour, const double* data,
                       int32_t count, int64_t m) {
  if (width < 1) return false;
  if (m <= 0 || width <= 5) return true;
  if (!view) {
    traceLog("E:%s:%d\n", "suWaveGenRender", __LINE__);
    return false;
  }
  const int half = (height - 4) / 2;
  const int mid = half + 2;
  const int64_t span = width - 5;
  // A sample far beyond the nominal range would overflow the coordinate;
  // the drawing is clipped long before this limit.
  const double limit = 1 << 20;
  int x0 = 2;
  int y0 = mid;
  for (int i = 0; i <= width - 5; ++i) {
    const int64_t index = m * i / span;
    double v = 0.0;
    if (data && index >= 0 && index < m && index < count) v = data[index];
    double dy = std::trunc(half * v);
    if (!(dy == dy)) dy = 0.0;
    dy = std::max(-limit, std::min(limit, dy));
    const int x1 = i + 2;
    const int y1 = mid - static_cast<int>(dy);
    view->line(x0, y0, x1, y1, colour);
    x0 = x1;
    y0 = y1;
  }
  return true;
}

// A new partial at hz with level appended (numbered) to partials.
bool appendPartial(suPartialList& partials, double hz, double level) {
  suPartial* p = new (std::nothrow) suPartial();
  if (!p) {
    traceLog("E:%s:%d\n", "suWaveGenRender", __LINE__);
    return false;
  }
  p->setFrequency(hz);
  p->setLevel(level);
  return partials.insertNumbered(partials.count(), p) != nullptr;
}

// Empties groups and answers the one new group the disc's partials go to;
// null (logged) when it cannot be made.
suPartialGroup* onlyNewGroup(suPartialGroupList& groups) {
  groups.clear();
  suPartialGroup* group = groups.newGroup();
  if (!group) traceLog("E:%s:%d\n", "suDiscGen", __LINE__);
  return group;
}

}  // namespace

// ---- Base

bool suWaveGen::drawPreview(qoDraw* view, int width, int height, uint32_t colour) {
  return drawFramesPreview(view, width, height, colour, source.data, source.count, source.count);
}

bool suWaveGen::render(double speed) {
  (void)speed;
  return setDirty(0);
}

bool suWaveGen::renderFromWave(const suWaveItem* wave, const waveSample* mark, double speed) {
  if (wave) speed = speed * baseFrequency / wave->markPitch(mark, baseFrequency) * pitchRatio();
  // The source refuses a speed that a damaged key pitch made infinite and
  // resets itself; the generator is rendered either way.
  const bool built = source.buildFromWave(wave, mark, speed);
  setDirty(0);
  return built;
}

// ---- Spectrum

double suPartialGen::renderFrameCount() const {
  return source.loopSeconds > 0 ? 2.0 * source.sampleRate : source.sampleRate;
}

bool suPartialGen::render(double speed) {
  (void)speed;
  source.loopMode = 1;
  if (!zeroSource(source, renderFramesFrom(renderFrameCount()))) return false;
  const double rate = source.sampleRate;
  for (int g = 0; g < groups.count(); ++g) {
    suPartialGroup* group = groups.at(g);
    if (!group || !group->enabled) continue;
    group->generate(baseFrequency);
    // The expansion leaves out every partial outside 0.5 .. 20000 Hz (and
    // any frequency that is no number).
    suPartialList partials;
    partials.expandPartials(group->partials);
    partials.expandBandSet(group->bands);
    if (partials.count() == 0) continue;
    partials.createAmpModulators(rate, 1.0);
    partials.createPitchModulators(rate, baseFrequency, 1.0);
    partials.setFormatAll(rate, 16, 2, 1.0);
    partials.resetAll();
    if (randomPhase) partials.randomizePhaseAll();
    partials.renderAll(source.data, source.count);
  }
  return setDirty(0);
}

bool suPartialGen::drawPreview(qoDraw* view, int width, int height, uint32_t colour) {
  if (width < 1) return false;
  if (!source.data || source.count < 1) return true;
  // One period; frames past what the source holds read as 0.
  const double period = std::trunc(source.sampleRate / baseFrequency);
  const int64_t m = period >= 1.0 && period <= std::numeric_limits<int32_t>::max()
                        ? static_cast<int64_t>(period)
                        : 0;
  return drawFramesPreview(view, width, height, colour, source.data, source.count, m);
}

// ---- Disc

bool suDiscGen::render(double speed) {
  buildMembranePartials();
  return suPartialGen::render(speed);
}

bool suDiscGen::buildMembranePartials() {
  static const double kModes[12] = {1.0,   1.594, 2.136, 2.296, 2.653, 2.918,
                                    3.156, 3.501, 3.6,   3.652, 4.06,  4.154};
  suPartialGroup* group = onlyNewGroup(groups);
  if (!group) return false;
  // The panel stores what is typed, 0 for an empty field. A membrane
  // without mass, size or tension has no modes: no peaks (a zero tension
  // would give twelve at 0 Hz, a negative diameter peaks below 0 Hz).
  if (!(density > 0.0) || !(tension > 0.0) || !(diameter > 0.0)) return true;
  // Diameter in inches, radius in metres; 2.405 is the first zero of J0.
  const double radius = 0.0254 * diameter / 2.0;
  const double f01 = 2.405 / (2.0 * kPi * radius) * std::sqrt(tension / density);
  if (!std::isfinite(f01)) {
    // A density or diameter so small that the frequency overflows: an
    // empty group renders silence instead of partials at no frequency.
    traceLog("E:%s:%d\n", "suDiscGen", __LINE__);
    return true;
  }
  double level = 1.0;
  for (int i = 0; i < 12; ++i) {
    if (!appendPartial(group->partials, f01 * kModes[i], level)) return false;
    level *= 0.9;
  }
  return true;
}

bool suDiscGen::buildTablePartials() {
  static const double kHz[23] = {227, 284, 403, 445, 513, 555, 619, 299, 331, 507, 616, 674,
                                 582, 859, 182, 278, 403, 442, 512, 556, 619, 330, 314};
  suPartialGroup* group = onlyNewGroup(groups);
  if (!group) return false;
  for (double hz : kHz)
    if (!appendPartial(group->partials, hz, 0.5)) return false;
  return true;
}

bool suDiscGen::buildPrimePartials() {
  suPartialGroup* group = onlyNewGroup(groups);
  if (!group) return false;
  if (!appendPartial(group->partials, 440.0, 0.5)) return false;
  if (!appendPartial(group->partials, 880.0, 0.5)) return false;
  double level = 0.5;
  for (int i = 3; i <= 8000; i += 2) {
    const int root = static_cast<int>(std::sqrt(static_cast<double>(i)));
    bool composite = false;
    for (int j = 3; j <= root && !composite; j += 2) composite = i % j == 0;
    if (composite) continue;
    const double hz = 440.0 * i;
    if (hz >= 20000.0) break;
    if (!appendPartial(group->partials, hz, level)) return false;
    level *= 0.8;
  }
  return true;
}

bool suDiscGen::buildPowerPartials() {
  suPartialGroup* group = onlyNewGroup(groups);
  if (!group) return false;
  double level = 0.5;
  for (int i = 1; i <= 20; ++i) {
    if (!appendPartial(group->partials, 20.6 * std::pow(static_cast<double>(i), density), level))
      return false;
    level *= 0.8;
  }
  return true;
}

// ---- Basic waveform

double suBasicWaveGen::renderFrameCount() const {
  return source.loopSeconds > 0 ? 2.0 * source.sampleRate : source.sampleRate;
}

bool suBasicWaveGen::buildTable() {
  // A stored length below 1 (or no number) leaves no table: the generator
  // renders silence.
  const int32_t L = tableLength >= 1.0 && tableLength <= std::numeric_limits<int32_t>::max()
                        ? static_cast<int32_t>(tableLength)
                        : 0;
  if (L < 1) return table.release();
  if (table.count != L) {
    if (!table.allocate(L)) {
      traceLog("E:%s:%d\n", "suBasicWaveGen", __LINE__);
      return false;
    }
    // A waveform this table does not know writes nothing; a fresh table
    // must not hold whatever the memory held.
    table.zero();
  }
  double* t = table.data;
  const int64_t d = static_cast<int64_t>(L) * (shape + 100) / 200;
  const int64_t q = static_cast<int64_t>(L) * (shape + 100) / 400;
  switch (waveform) {
    case kSine: {
      double phase = 0.0;
      const double step = kPi / (tableLength / 2.0);
      for (int32_t i = 0; i < L; ++i) {
        t[i] = std::sin(phase);
        phase += step;
      }
      break;
    }
    case kSquare:
      for (int32_t i = 0; i < L; ++i) t[i] = i < d ? 1.0 : -1.0;
      break;
    case kSaw:
      for (int32_t i = 0; i < L; ++i)
        t[i] = i < d ? static_cast<double>(i) / d
                     : static_cast<double>(i - d) / static_cast<double>(L - d) - 1.0;
      break;
    case kTriangle:
      // The falling part ends at L - q; where q is 0 it runs to the end,
      // so the last part (which divides by q) is never reached.
      for (int32_t i = 0; i < L; ++i) {
        if (i < q)
          t[i] = static_cast<double>(i) / q;
        else if (i < L - q)
          t[i] = 1.0 - 2.0 * static_cast<double>(i - q) / static_cast<double>(L - 2 * q);
        else
          t[i] = static_cast<double>(i - (L - q)) / q - 1.0;
      }
      break;
    case kPulse: {
      const int32_t eighth = L / 8;
      for (int32_t i = 0; i < L; ++i) t[i] = i < eighth ? 1.0 : (i < 2 * eighth ? -1.0 : 0.0);
      break;
    }
    default:
      break;
  }
  return true;
}

double suBasicWaveGen::tableValue(double x) const {
  const int32_t L = table.count;
  if (L < 1 || !table.data) return 0.0;
  const double p = std::fmod(1000.0 * L + x, static_cast<double>(L));
  if (!(p >= 0.0 && p < L)) return 0.0;
  const int32_t i = static_cast<int32_t>(p);
  // The fraction of the wrapped position: the same as x's own fraction for
  // every position the render reaches (x >= 0), and still between the two
  // entries read for a position below 0.
  const double g = p - i;
  return table.data[i % L] * (1.0 - g) + table.data[(i + 1) % L] * g;
}

bool suBasicWaveGen::render(double speed) {
  (void)speed;
  buildTable();
  source.loopMode = 1;
  const double rate = source.sampleRate;
  double amp = 0.01;
  const double decay = series.percent / 100.0;
  const double nyquist = (rate - 1.0) / 2.0;
  if (!zeroSource(source, renderFramesFrom(renderFrameCount()))) return false;
  const int32_t L = table.count;
  if (L < 1 || source.count < 1) return setDirty(0);

  std::unique_ptr<suTremoloShape> ampMod;
  std::unique_ptr<suVibratoShape> pitchMod;
  if (series.kind != 0) {
    if (ampModRef2) ampMod = ampModRef2->makeGenerator(rate, 1.0);
    if (pitchModRef2) pitchMod = pitchModRef2->makeGenerator(rate, rate, 440.0, 1.0, 1.0);
  }
  const int harmonics = series.kind != 0 ? series.count : 1;
  double* out = source.data;
  const int32_t n = source.count;
  for (int h = 0; h < harmonics; ++h) {
    const double f = suHalfHz(series.value(baseFrequency, h));
    if (!(f <= nyquist)) break;
    const double step = tableLength / rate * f;
    double phase = 0.0;
    if (h != 0 && series.enabled) phase = (qoRandom::shared().next() % L) * step;
    if (pitchMod) pitchMod->setup(pitchModRef2, rate, tableLength, baseFrequency, 1.0,
                                  f / baseFrequency);
    if (ampMod) ampMod->start(ampModRef2, rate, 1.0);
    for (int32_t i = 0; i < n; ++i) {
      double o = 0.0;
      if (pitchMod) {
        pitchMod->tick();
        o = pitchMod->centreOffset;
      }
      double v = tableValue(phase + o) * amp;
      if (ampMod) v *= ampMod->tick();
      out[i] += v;
      phase += step;
    }
    amp *= decay;
  }
  return setDirty(0);
}

bool suBasicWaveGen::drawPreview(qoDraw* view, int width, int height, uint32_t colour) {
  const double m = std::trunc(tableLength);
  return drawFramesPreview(view, width, height, colour, table.data, table.count,
                           m >= 1.0 && m <= std::numeric_limits<int32_t>::max()
                               ? static_cast<int64_t>(m)
                               : 0);
}

// ---- PCM

bool suPcmGen::render(double speed) { return renderFromWave(referenceWave(), region(), speed); }

// ---- Noise

bool suNoiseGen::render(double speed) {
  suWaveItem* wave = effectiveWave();
  waveSample* mark = effectiveRegion();
  double x = speed;
  // Only a wave that follows the note is resampled to the base frequency;
  // the generator's transpose and fine tune do not apply here.
  if (wave && wave->flag) x = baseFrequency / wave->markPitch(mark, baseFrequency) * x;

  suGenSource looped;
  looped.copySettings(source);
  looped.buildFromWave(wave, mark, x);

  const double rate = source.sampleRate;
  groups.generateBands(baseFrequency);
  suFilterBank bank;
  bank.setupFromBands(&groups, rate, baseFrequency, 1.0);
  if (suPartial* lower = enabledFilterNode1())
    bank.addFromSpec(false, lower, rate, baseFrequency, 1.0);
  if (suPartial* upper = enabledFilterNode2())
    bank.addFromSpec(false, upper, rate, baseFrequency, 1.0);
  const bool settle = bank.prepare();
  suLoopReader reader;
  reader.setupRaw(looped, rate, 1.0);

  source.loopStart = looped.loopStart;
  source.loopLength = looped.loopLength;
  int64_t pre = looped.loopStart;
  if (settle) {
    const double settleFrames = std::trunc(2.0 * rate);
    if (settleFrames >= 0.0 && settleFrames <= std::numeric_limits<int32_t>::max())
      pre = std::max(pre, static_cast<int64_t>(looped.loopStart) +
                              static_cast<int64_t>(settleFrames));
  }
  const int64_t loop = looped.loopLength;
  const int64_t frames = keepAttack ? pre + loop : loop;
  if (frames > std::numeric_limits<int32_t>::max()) {
    traceLog("E:%s:%d\n", "suNoiseGen", __LINE__);
    resetSource();
    return false;
  }
  if (!keepAttack) {
    source.loopStart = 0;
    for (int64_t i = 0; i < pre; ++i) {
      reader.next();
      bank.process(reader.value(), 1.0);
    }
  } else {
    source.loopStart = static_cast<int32_t>(pre);
  }
  if (source.count != frames && !source.allocate(static_cast<int32_t>(frames)) && frames > 0) {
    traceLog("E:%s:%d\n", "suNoiseGen", __LINE__);
    resetSource();
    return false;
  }
  for (int32_t i = 0; i < source.count; ++i) {
    reader.next();
    source.data[i] = bank.process(reader.value(), 1.0);
  }
  source.loopMode = 3;
  source.loopShortfall = looped.loopShortfall;
  return setDirty(0);
}

/*
 * Reads a block of samples at a fractional position and blends the two neighbouring samples
 * linearly. A setup method picks samples and rates, setBase derives the step per output sample,
 * and rewind decides whether there is anything to play; sample then advances the position. Once
 * finished is set, sample answers 0.0 until a rewind, setup or copy changes it. The samples and
 * modulator shapes are only pointed to, so their owners must keep them alive and step the shapes.
 */
#include "suFrameOscillator.h"

#include <cmath>

#include "qoTrace.h"
#include "suTremoloBank.h"
#include "suTremoloShape.h"
#include "suVibratoBank.h"
#include "suVibratoShape.h"
#include "suWaveGen.h"

namespace {

// Past this a read position no longer fits an index; a frame read that
// far (13 hours at 44.1 kHz) ends.
const double kFrameOscMaxPosition = 2147483646.0;

}  // namespace

suFrameOscillator::suFrameOscillator()
    : sourceRate(44100.0), frequency(440.0), baseFrequency(440.0), data(nullptr), length(0),
      loopMode(0), loopStart(0), outputRate(44100.0), duration(2.0), phase(0.0), increment(1.0),
      pitchFactor(1.0), finished(true), tremolo(nullptr), vibrato(nullptr), readPos(0.0), index(0),
      s0(0.0), s1(0.0), fraction(0.0), complement(1.0), output(0.0) {
  // resetDefault has the last word over the initialisers: duration, for one, ends at 0.0 and not
  // 2.0.
  resetDefault();
}

suFrameOscillator::~suFrameOscillator() {}

// The work values of the last sample are not copied, since sample writes them anew before it reads
// them.
bool suFrameOscillator::copyFrom(const suFrameOscillator* other) {
  if (!other) return resetDefault();
  if (other == this) return true;
  sourceRate = other->sourceRate;
  baseFrequency = other->baseFrequency;
  frequency = other->frequency;
  data = other->data;
  length = other->length;
  loopMode = other->loopMode;
  loopStart = other->loopStart;
  outputRate = other->outputRate;
  duration = other->duration;
  phase = other->phase;
  increment = other->increment;
  pitchFactor = other->pitchFactor;
  finished = other->finished;
  tremolo = other->tremolo;
  vibrato = other->vibrato;
  return filters.copyFrom(other->filters);
}

bool suFrameOscillator::setupFromFrame(const suWaveGen* frame, double rate, double base,
                                       double scale, suTremoloBank* tremolos,
                                       suVibratoBank* vibratos) {
  filters.clear();
  // Fallbacks: a frame without a readable source plays nothing.
  sourceRate = rate;
  frequency = base;
  data = nullptr;
  length = 0;
  loopMode = 0;
  loopStart = 0;
  duration = 2.0;
  tremolo = nullptr;
  vibrato = nullptr;
  if (frame) {
    const suGenSource& src = frame->source;
    sourceRate = src.sampleRate;
    frequency = scale * frame->baseFrequency;
    duration = frame->scaledLength;
    tremolo = tremolos ? tremolos->findPlain(frame->ampModRef) : nullptr;
    vibrato = vibratos ? vibratos->findPlain(frame->pitchModRef) : nullptr;
    const int32_t count = src.data ? src.count : 0;
    const int32_t mode = src.loopMode;
    // A rate that is no positive number would stand the reading still.
    bool readable = count > 0 && src.sampleRate > 0.0 && std::isfinite(src.sampleRate);
    // Comparing with count - loopLength avoids a sum that could overflow. Example: with 1000
    // samples and a loop of 200, loopStart may be at most 800, so the last index read is 999.
    if (mode == 3) {
      // A stored loop is trusted by nobody: it must lie inside the samples.
      readable = readable && src.loopLength > 0 && src.loopStart >= 0 &&
                 src.loopStart <= count - src.loopLength;
    }
    if (readable) {
      data = src.data;
      length = mode == 3 ? src.loopLength : count;
      // An unknown mode plays once.
      loopMode = (mode >= 0 && mode <= 3) ? (uint8_t)mode : 0;
      loopStart = mode == 3 ? src.loopStart : 0;
    } else if (src.data && src.count > 0) {
      // An empty source stays out of the log; only samples that are present but cannot be played
      // are reported.
      traceLog("E:%s:%d\n", "suFrameOscillator", __LINE__);
    }
  }
  // Must be set before setBase, which computes the increment from it.
  outputRate = rate;
  setBase(base);
  return rewind();
}

bool suFrameOscillator::setupRaw(const double* samples, int32_t count, double rate, double hz,
                                 double rateOut, double base) {
  filters.clear();
  sourceRate = rate;
  frequency = hz;
  data = count > 0 ? samples : nullptr;
  // A null pointer or a count of 0 or below ends as length 0, and rewind then marks the oscillator
  // finished.
  length = data ? count : 0;
  loopMode = 0;
  loopStart = 0;
  outputRate = rateOut;
  duration = rateOut > 0.0 ? length / rateOut : 0.0;
  tremolo = nullptr;
  vibrato = nullptr;
  setBase(base);
  return rewind();
}

bool suFrameOscillator::resetDefault() {
  filters.clear();
  outputRate = 44100.0;
  sourceRate = 44100.0;
  frequency = 440.0;
  data = nullptr;
  length = 0;
  loopMode = 0;
  loopStart = 0;
  duration = 0.0;
  pitchFactor = 1.0;
  tremolo = nullptr;
  vibrato = nullptr;
  setBase(440.0);
  return rewind();
}

bool suFrameOscillator::setBase(double hz) {
  baseFrequency = hz;
  return updateIncrement();
}

// Has to be called again whenever a frequency, a rate or pitchFactor is written directly. Example:
// frequency 440, base 220, factor 1.0 and rates 22050 to 44100 give 2 x 0.5 = 1.0. With an
// increment of 0 the same position is read again and again.
bool suFrameOscillator::updateIncrement() {
  increment = 0.0;
  if (baseFrequency > 0.0 && outputRate > 0.0) {
    const double x = frequency / baseFrequency * pitchFactor * (sourceRate / outputRate);
    // A stored rate or frequency that is no number stands the reading still.
    if (std::isfinite(x)) increment = x;
  }
  return true;
}

bool suFrameOscillator::rewind() {
  filters.resetAll();
  phase = 0.0;
  pitchFactor = 1.0;
  finished = length == 0 || !data;
  return true;
}

// Expects an index of 0 or above. Mode 1 with length 100 turns 250 into 50. Mode 3 with loopStart
// 1000 and length 200 leaves 999 alone and turns 1250 into 1000 + 250 % 200 = 1050. Otherwise,
// with length 100, index 100 gives -1.
int32_t suFrameOscillator::wrap(int32_t i) const {
  if (loopMode == 1) return i >= length ? i % length : i;
  if (loopMode == 3) return i >= loopStart ? loopStart + (i - loopStart) % length : i;
  return i >= length ? -1 : i;
}

double suFrameOscillator::sample(double p) {
  if (finished) return 0.0;
  output = 0.0;
  if (data) {
    double pos = phase;
    // The offset moves only this read, not phase, so the vibrato cannot make the position drift.
    if (vibrato) pos += p * vibrato->centreOffset;
    if (!(pos >= 0.0)) pos = 0.0;  // before the start, or no number
    // The limit is one below the largest int32, so both the cast and i0 + 1 fit.
    if (pos > kFrameOscMaxPosition) {
      finished = true;
      return 0.0;
    }
    readPos = pos;
    const int32_t i0 = wrap((int32_t)pos);
    // The neighbour is wrapped as well, so a loop blends its last sample into its first. A
    // one-shot frame has no neighbour for its last sample and ends there: with length 100,
    // position 98.5 still plays and 99.0 does not.
    const int32_t i1 = i0 < 0 ? -1 : wrap(i0 + 1);
    if (i0 < 0 || i1 < 0) {
      finished = true;
      return 0.0;
    }
    index = i0;
    s0 = data[i0];
    s1 = data[i1];
    fraction = std::fmod(pos, 1.0);
    complement = 1.0 - fraction;
    // Example: position 12.25 gives data[12] x 0.75 + data[13] x 0.25.
    output = s0 * complement + s1 * fraction;
    phase += increment;
  }
  if (tremolo) output *= tremolo->output;
  // The filters follow the tremolo, so their history holds the already scaled signal.
  if (filters.active) output = filters.process(output, p);
  return output;
}

/*
 * Produces a vibrato whose depth wanders: tick multiplies a steady sine by an amplitude that moves
 * in a straight line towards a random target. setup derives the step, segment length and largest
 * deviation, then calls start, which draws the first amplitude and opens the first segment. From
 * then on tick counts samples and calls newSegment at each segment's end.
 */
#include "suVibratoRandom.h"

#include <cmath>
#include <new>

#include "qoRandom.h"
#include "suShapeRate.h"
#include "suToneVibrato.h"

static const double kVibratoRandomPi = 3.14159265358979323846;

suVibratoRandom::suVibratoRandom()
    : rate(1.0), segmentLength(22050.0), maxDeviation(0.0), previous(0.0), target(0.0),
      amplitude(0.0), slope(0.0), counter(0.0), segmentEnd(0.0) {}

suVibratoShape* suVibratoRandom::clone() const {
  return new (std::nothrow) suVibratoRandom(*this);
}

bool suVibratoRandom::copyFrom(const suVibratoShape& other) {
  suVibratoShape::copyFrom(other);
  const suVibratoRandom* r = dynamic_cast<const suVibratoRandom*>(&other);
  // A shape of another class has passed on the base values by now; the segment state here stays as
  // it was.
  if (!r) return true;
  rate = r->rate;
  segmentLength = r->segmentLength;
  maxDeviation = r->maxDeviation;
  previous = r->previous;
  target = r->target;
  amplitude = r->amplitude;
  slope = r->slope;
  counter = r->counter;
  segmentEnd = r->segmentEnd;
  return true;
}

bool suVibratoRandom::setup(const suToneVibrato* s, double fs, double scale, double pitchHz,
                            double speed, double) {
  if (!storeSetup(s, fs, scale, pitchHz, speed)) return false;
  const double twoPi = 2.0 * kVibratoRandomPi;
  rate = suShapeRate(s->rate, fs);
  // At least 0.5 Hz and at most fs / 2: segments of one sample or more and
  // no division by 0.
  segmentLength = fs * 0.5 / rate;
  phaseStep = twoPi * rate / fs;
  // At 44100 Hz, rate 5 and depth 100 this gives about 13.9 samples, and segmentLength is 4410,
  // half a cycle of the sine.
  maxDeviation = fs * 0.05946 * s->depth / 600.0 / (twoPi * rate);
  return start();
}

bool suVibratoRandom::start() {
  previous = 0.0;
  phase = 3.0 * kVibratoRandomPi;
  // This first draw becomes the starting amplitude; newSegment then moves it to previous and draws
  // the point to glide to.
  target = (qoRandom::shared().next() % 10000) * maxDeviation / 10000.0;
  amplitude = target;
  counter = 0.0;
  segmentEnd = 0.0;
  return newSegment();
}

bool suVibratoRandom::newSegment() {
  // Adding to the old end keeps fractions: a length of 1.5 ends segments at 1.5, 3 and 4.5. The
  // amplitude is left alone, so the output does not jump at the joint.
  segmentEnd += segmentLength;
  previous = target;
  target = (qoRandom::shared().next() % 10000) * maxDeviation / 10000.0;
  slope = (target - previous) / segmentLength;
  return true;
}

double suVibratoRandom::tick() {
  const double out = std::sin(phase) * amplitude;
  phase += phaseStep;
  amplitude += slope;
  counter += 1.0;
  if (counter >= segmentEnd) newSegment();
  return out;
}

double suVibratoRandom::pitchRatio(double) {
  return 1.0;
}

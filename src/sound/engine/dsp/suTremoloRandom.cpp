/*
 * Moves a straight line between random offsets and answers centre plus offset for each sample.
 * setup fixes the segment length and the levels, resetPhase puts the line at the top and asks
 * nextSegment for the first target, and tick asks again at each segment end. resetPhase has to
 * follow setup, which leaves the running line alone. The start phase and the random-phase flag
 * play no part here.
 */
#include "suTremoloRandom.h"

#include <cmath>
#include <new>

#include "qoRandom.h"
#include "suToneTremolo.h"

suTremoloRandom::suTremoloRandom()
    : suTremoloShape(1.0), segmentLength(22050.0), segmentsPerCycle(4), minLevel(1.0),
      halfSwing(0.0), centre(1.0), sign(1.0), current(0.0), segmentIndex(-1), time(0.0),
      segmentEnd(0.0), firstValue(0.0), target(0.0), slope(0.0) {}

suTremoloShape* suTremoloRandom::clone() const {
  return new (std::nothrow) suTremoloRandom(*this);
}

bool suTremoloRandom::copyFrom(const suTremoloShape& other) {
  suTremoloShape::copyFrom(other);
  const suTremoloRandom* r = dynamic_cast<const suTremoloRandom*>(&other);
  if (!r) return true;
  segmentLength = r->segmentLength;
  segmentsPerCycle = r->segmentsPerCycle;
  minLevel = r->minLevel;
  halfSwing = r->halfSwing;
  centre = r->centre;
  sign = r->sign;
  current = r->current;
  segmentIndex = r->segmentIndex;
  time = r->time;
  segmentEnd = r->segmentEnd;
  firstValue = r->firstValue;
  target = r->target;
  slope = r->slope;
  return true;
}

bool suTremoloRandom::setup(const suToneTremolo* s, double fs, double speed) {
  if (!suTremoloShape::setup(s, fs, speed)) return false;
  // The rate is at least 0.5 Hz and at most fs / 2: segments are at least
  // one sample long and a cycle has at least two of them.
  segmentLength = fs * 0.5 / rate;
  // At 6 Hz and 44100 Hz a segment lasts 3675 samples and a cycle has 24 of them, two seconds in
  // all.
  segmentsPerCycle = int(std::trunc(4.0 * rate));
  minLevel = 1.0 - depth;
  halfSwing = depth / 2.0;
  centre = minLevel + halfSwing;
  sign = 1.0;
  return true;
}

bool suTremoloRandom::resetPhase() {
  sign = 1.0;
  // centre + halfSwing is 1.0, so the first tick answers full level; nextSegment then flips the
  // sign to -1 and aims below the centre.
  current = halfSwing;
  segmentIndex = -1;
  time = 0.0;
  segmentEnd = 0.0;
  firstValue = current;
  nextSegment();
  return true;
}

void suTremoloRandom::nextSegment() {
  sign = -sign;
  segmentIndex = segmentIndex + 1 >= segmentsPerCycle ? 0 : segmentIndex + 1;
  if (segmentIndex == segmentsPerCycle - 1)
    target = firstValue;
  else
    target = (qoRandom::shared().next() % 10000) * (sign * halfSwing) / 10000.0;
  // The slope starts from where the line really is, so a fractional segment length causes no jump
  // in level.
  slope = (target - current) / segmentLength;
  // The sum keeps the fraction: at 8 Hz and 44100 Hz the ends 2756.25 and 5512.5 are reached at
  // samples 2757 and 5513.
  segmentEnd += segmentLength;
}

double suTremoloRandom::tick() {
  output = centre + current;
  current += slope;
  time += 1.0;
  if (time >= segmentEnd) nextSegment();
  return output;
}

/*
 * Copies slur records and turns a slur into velocity changes. shapeNotes asks envelopeAt for the
 * change at each note's start and adds it to that note. The notes are shared with other owners, so
 * a copied record shapes the same note objects as its source.
 */
#include "qocPerfSlurRecord.h"

#include <new>

#include "qoCurve.h"
#include "qoTrace.h"
#include "qocPerfNote.h"

static const char* const kSlurRecordTag = "qocPerfSlurRecord";

qocPerfSpan::qocPerfSpan() : spanKind(0), position(0), passFilter(0) {}

qocPerfSpan::~qocPerfSpan() {}

bool qocPerfSpan::copyFrom(const qocPerfSpan& other) {
  spanKind = other.spanKind;
  position = other.position;
  passFilter = other.passFilter;
  return true;
}

qocPerfSlurRecord::qocPerfSlurRecord()
    : performerIndex(0), startTick(0), endTick(0), startFraction(0.0), endFraction(0.0),
      segmentIndex(0), last(0), attackOn(0), releaseOn(0) {}

qocPerfSlurRecord::~qocPerfSlurRecord() {
  notes.clear();
}

qocPerfSlurRecord* qocPerfSlurRecord::clone() const {
  qocPerfSlurRecord* copy = new (std::nothrow) qocPerfSlurRecord();
  if (!copy) {
    traceLog("E:%s:%d\n", kSlurRecordTag, 33);
    return nullptr;
  }
  if (!copy->copyFrom(*this)) {
    delete copy;
    traceLog("E:%s:%d\n", kSlurRecordTag, 38);
    return nullptr;
  }
  return copy;
}

bool qocPerfSlurRecord::copyFrom(const qocPerfSlurRecord& other) {
  if (&other == this) return true;
  qocPerfSpan::copyFrom(other);
  performerIndex = other.performerIndex;
  startTick = other.startTick;
  endTick = other.endTick;
  startFraction = other.startFraction;
  endFraction = other.endFraction;
  segmentIndex = other.segmentIndex;
  last = other.last;
  attackOn = other.attackOn;
  releaseOn = other.releaseOn;
  attackShape.copyFrom(other.attackShape);
  releaseShape.copyFrom(other.releaseShape);
  notes.assign(other.notes);
  // Unequal counts show that the list could not grow; clone then deletes the partial copy.
  return notes.count() == other.notes.count();
}

bool qocPerfSlurRecord::shapeNotes() {
  for (int i = 0; i < notes.count(); ++i) {
    qocPerfNote* note = notes.get(i);
    if (!note) continue;
    // This adds to the current velocity without a clamp, so a second call shapes the notes twice.
    note->velocity = (short)(note->velocity + envelopeAt(note->start));
  }
  return true;
}

int qocPerfSlurRecord::envelopeAt(int tick) const {
  const int s = startTick;
  const int e = endTick;
  int t = tick < s ? s : tick;
  if (t > e) t = e;
  // The shaping lengths count 256 per whole note, which is 384 ticks.
  int a = attackShape.get(1) * 384 / 256;
  int r = releaseShape.get(1) * 384 / 256;
  // With 96 ticks between the ends and lengths 64 and 32, a is 96 and r is 48. The excess of 48
  // takes 24 from each, leaving 72 and 24, which just fill the slur.
  if (e - s < a + r) {
    const int m = (a + r - (e - s)) / 2;
    a -= m;
    r -= m;
  }
  if (a < 1) a = 1;
  if (r < 1) r = 1;
  // t is already held within the slur, so a note before the start gets the full starting amount.
  if (t < s + a) {
    if (!attackOn) return 0;
    return (int)curveStep(attackShape.get(2), 0.0, attackShape.get(5), -127.0, 127.0, a, t - s);
  }
  if (t <= e - r) return 0;
  if (!releaseOn) return 0;
  return (int)curveStep(0.0, releaseShape.get(2), releaseShape.get(5), -127.0, 127.0, r, t - (e - r));
}

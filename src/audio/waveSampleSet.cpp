#include "waveSampleSet.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "qoNumeric.h"
#include "qoTrace.h"
#include "waveBeatPoint.h"
#include "waveBuffer.h"

waveSampleSet::waveSampleSet() {
  reset();
}

waveSampleSet::~waveSampleSet() {
  clearPoints();
}

bool waveSampleSet::reset() {
  clearPoints();
  name = "";
  position = 0;
  return resetSettings();
}

bool waveSampleSet::resetSettings() {
  clearPoints();
  enabled = 1;
  editorFlag = 0;
  locked = 0;
  beatUnit = 4;
  tempo = 120.0;
  endTempo = 120.0;
  tempoChange = 0;
  keptValue = 0.0;
  keptByte = 4;
  beatIndex = 0;
  nextPosition = 0;
  hasNext = 0;
  return true;
}

bool waveSampleSet::assign(const waveSampleSet& other) {
  clearPoints();
  name = other.name;
  enabled = other.enabled;
  editorFlag = other.editorFlag;
  locked = other.locked;
  position = other.position;
  beatUnit = other.beatUnit;
  tempo = other.tempo;
  endTempo = other.endTempo;
  tempoChange = other.tempoChange;
  keptValue = other.keptValue;
  keptByte = other.keptByte;
  beatIndex = other.beatIndex;
  return true;
}

waveSampleSet* waveSampleSet::clone() const {
  waveSampleSet* copy = new (std::nothrow) waveSampleSet();
  if (!copy) {
    traceLog("E:%s:%d\n", "waveSampleSet", __LINE__);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

bool waveSampleSet::setPosition(int32_t frame) {
  position = frame;
  return true;
}

bool waveSampleSet::isGradual() const {
  return hasNext && tempoChange;
}

double waveSampleSet::limitedTempo(double bpm) {
  if (!(bpm >= 1.0)) return 1.0;
  if (bpm > 800.0) return 800.0;
  return bpm;
}

bool waveSampleSet::setTempo(double bpm) {
  tempo = limitedTempo(bpm);
  return true;
}

bool waveSampleSet::setEndTempo(double bpm) {
  endTempo = limitedTempo(bpm);
  return true;
}

bool waveSampleSet::scalePositions(double factor) {
  position = trunc32(position * factor);
  return true;
}

// Frame arithmetic is done in 64 bits so that ranges near the ends of the
// 32-bit range cannot overflow.
bool waveSampleSet::cropTo(int32_t first, int32_t count) {
  const long long last = (long long)first + count - 1;
  if (position < first || position > last) return true;
  position -= first;
  return false;
}

bool waveSampleSet::removeRangeA(int32_t first, int32_t count) {
  const long long last = (long long)first + count - 1;
  if ((first < position && position <= last) || (first <= position && position < last)) {
    return true;
  }
  if (last < position) position = clampTo((long long)position - count, INT32_MIN, INT32_MAX);
  return false;
}

bool waveSampleSet::removeRangeB(int32_t first, int32_t count) {
  const long long last = (long long)first + count - 1;
  if (first < position && position < last) return true;
  if (last < position) position = clampTo((long long)position - count, INT32_MIN, INT32_MAX);
  return false;
}

bool waveSampleSet::shiftForInsert(int32_t at, int32_t count) {
  if (at < position) position = clampTo((long long)position + count, INT32_MIN, INT32_MAX);
  return true;
}

bool waveSampleSet::clearPoints() {
  return ::deleteOwnedItems(beatPoints);
}

waveBeatPoint* waveSampleSet::addPoint(waveBeatPoint* point) {
  if (!point) return nullptr;
  const int before = beatPoints.count();
  beatPoints.append(point);
  if (beatPoints.count() != before + 1) {
    // The caller handed the point over; keeping nothing must not leak it.
    traceLog("E:%s:%d\n", "waveSampleSet", __LINE__);
    delete point;
    return nullptr;
  }
  return point;
}

waveBeatPoint* waveSampleSet::findPointNear(int32_t frame, int32_t tolerance) const {
  for (int i = 0; i < beatPoints.count(); ++i) {
    waveBeatPoint* p = beatPoints.get(i);
    if ((long long)p->frame - tolerance <= frame && frame <= (long long)p->frame + tolerance) {
      return p;
    }
  }
  return nullptr;
}

int waveSampleSet::indexOfPointAt(int32_t frame) const {
  for (int i = 0; i < beatPoints.count(); ++i) {
    if (beatPoints.get(i)->frame == frame) return i;
  }
  return -1;
}

waveBeatPoint* waveSampleSet::pointAt(int index) const {
  if (index < 0 || index >= beatPoints.count()) return nullptr;
  return beatPoints.get(index);
}

waveBeatPoint* waveSampleSet::pointForBeat(int32_t beat) const {
  for (int i = 0; i < beatPoints.count(); ++i) {
    waveBeatPoint* p = beatPoints.get(i);
    if (p->beat == beat) return p;
  }
  return nullptr;
}

int32_t waveSampleSet::currentPointPosition() const {
  const waveBeatPoint* p = pointForBeat(beatIndex);
  return p ? p->frame : -1;
}

bool waveSampleSet::selectBeat(int32_t beat) {
  if (!pointForBeat(beat)) return false;
  beatIndex = beat;
  return true;
}

int32_t waveSampleSet::currentBeatFrame(double rate) const {
  return beatFrame(rate, beatIndex);
}

int32_t waveSampleSet::beatFrame(double rate, int32_t n) const {
  if (n < 0) return -1;
  // Tempos read from files bypass the setters: held to the same limits, no
  // zero or NaN reaches the ratio or the beat length.
  const double t0 = limitedTempo(tempo);
  const double t1 = tempoChange ? limitedTempo(endTempo) : t0;
  const double r = t0 / t1;
  const double beat = noteTypeScaled(rate, beatUnit, t0);
  // A rate that gives beats no length puts every beat on the grid's start.
  if (!(beat > 0.0)) return position;
  // The change runs over the distance to the next set less one beat at the
  // faster tempo; after it (or with no next set) every beat lasts beat x r.
  const double span = (double(nextPosition) - double(position)) -
                      noteTypeScaled(rate, beatUnit, std::max(t0, t1));
  const double room = double(INT32_MAX) - double(position);
  double acc = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    // acc never falls below 0, so acc < span means span > 0.
    if (acc < span) {
      acc += beat * std::pow(r, acc / span);
    } else {
      acc += beat * r;
    }
    // Beats only move forward: once past the 32-bit range none comes back.
    if (acc >= room) return INT32_MAX;
  }
  return trunc32(double(position) + std::trunc(acc));
}

int32_t waveSampleSet::positionOf() const {
  return position;
}

int32_t waveSampleSet::offsetOf(int32_t frame) const {
  return clampTo((long long)frame - position, INT32_MIN, INT32_MAX);
}

uint8_t* waveSampleSet::dataAtCurrentBeat(const waveBuffer& wave, int32_t& count) const {
  int32_t a = currentBeatFrame(wave.sampleRate);
  if (a < 0) a = position;
  uint8_t* data = wave.framePtr(a);
  // A beat beyond the wave's end has no frames to offer, not a negative count.
  count = data ? wave.frameCount - a : 0;
  return data;
}

/*
 * Holds formants in an owning list and turns their start times into two layouts. Adding, removing,
 * sorting or rescaling times does not redo a layout, so layoutTimes or layoutScaled has to be
 * called afterwards. Both take neighbours in list order, so times that are out of order need sort
 * first. scaledOffset reads the lengths that layoutScaled stored. Tremolo, vibrato and pitch
 * changes are handed to the formants one by one and leave both layouts alone.
 */
#include "suFormantList.h"

#include <cmath>

#include "qoTrace.h"
#include "suToneLayerSet.h"

suFormantList::suFormantList() : byte1(0), byte2(0), m_items("suFormantList") {}

suFormantList::~suFormantList() { m_items.deleteAll(); }

bool suFormantList::clear() { return m_items.deleteAll(); }

// The two bytes are taken over even when the copy of the formants then answers false.
bool suFormantList::copyFrom(const suFormantList& other) {
  byte1 = other.byte1;
  byte2 = other.byte2;
  return m_items.copyFrom(other.m_items);
}

bool suFormantList::clearAll() {
  clear();
  return true;
}

// layoutTimes runs last so that it measures the formants as their refresh left them.
bool suFormantList::refreshAll() {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->refresh();
  return layoutTimes();
}

suToneLayerSet* suFormantList::append(suToneLayerSet* formant) {
  return insertAt(m_items.count(), formant);
}

suToneLayerSet* suFormantList::insertAt(int index, suToneLayerSet* formant) {
  return m_items.insertAt(index, formant);
}

suToneLayerSet* suFormantList::at(int index) const { return m_items.at(index); }

int suFormantList::indexOf(const suToneLayerSet* formant) const { return m_items.indexOf(formant); }

// An absent formant gives index -1, which removeAt refuses.
bool suFormantList::remove(suToneLayerSet* formant) { return removeAt(indexOf(formant)); }

bool suFormantList::removeAt(int index) { return m_items.deleteAt(index); }

bool suFormantList::isLast(const suToneLayerSet* formant) const {
  // Without the count test an empty list would answer true for a null formant, because at(-1) is
  // null too.
  return m_items.count() > 0 && m_items.at(m_items.count() - 1) == formant;
}

bool suFormantList::collectEnabled(qoPtrList<suToneLayerSet*>& target) const {
  target.clear();
  for (int i = 0; i < m_items.count(); ++i) {
    suToneLayerSet* f = m_items.at(i);
    if (!f->enabled) continue;
    const int before = target.count();
    // An unchanged count is the sign that target could not grow. It then still holds the formants
    // collected before this one.
    if (target.append(f).count() == before) {
      traceLog("E:%s:%d\n", "suFormantList", __LINE__);
      return false;
    }
  }
  return true;
}

bool suFormantList::anyEnabled() const {
  for (int i = 0; i < m_items.count(); ++i)
    if (m_items.at(i)->enabled) return true;
  return false;
}

bool suFormantList::scaleStartTimes(double x) {
  for (int i = 0; i < m_items.count(); ++i) {
    suToneLayerSet* f = m_items.at(i);
    // Beyond the int32 range, or for NaN, the conversion would be undefined.
    const double ms = std::trunc(f->timeMs * x);
    // Only NaN differs from itself.
    if (ms != ms) {
      f->timeMs = 0;
    } else if (ms >= double(INT32_MAX)) {
      // Example: 1500 ms x 2000000 = 3000000000, above 2147483647, so the time is held at
      // 2147483647.
      f->timeMs = INT32_MAX;
    } else if (ms <= double(INT32_MIN)) {
      f->timeMs = INT32_MIN;
    } else {
      // Example: 1001 ms x 0.5 = 500.5 becomes 500, and -1001 ms becomes -500, both cut towards
      // zero.
      f->timeMs = int32_t(ms);
    }
  }
  return true;
}

bool suFormantList::sort() {
  // Insertion sort: stable, and compares the times themselves, since their
  // difference can overflow.
  for (int i = 1; i < m_items.count(); ++i) {
    // The strict comparison stops at an equal time, which is what keeps equal formants in order.
    // Example: 300, 100, 200 becomes 100, 300, 200 and then 100, 200, 300.
    for (int j = i; j > 0 && m_items.at(j)->timeMs < m_items.at(j - 1)->timeMs; --j) {
      suToneLayerSet* lower = m_items.at(j - 1);
      // The inner swapAt puts lower at j and hands back the later formant for j - 1. Both stay
      // owned by the list; nothing is deleted.
      m_items.swapAt(j - 1, m_items.swapAt(j, lower));
    }
  }
  return true;
}

bool suFormantList::layoutTimes() {
  const int n = m_items.count();
  for (int i = 0; i < n; ++i) {
    suToneLayerSet* f = m_items.at(i);
    if (i == 0) {
      f->ownStart = 0.0;
    } else {
      f->ownStart = f->time();
      // The length is measured from the previous formant's time(), not from its ownStart, which
      // matters for the first. Example: times 0.1, 0.5, 0.9 give starts 0, 0.5, 0.9 and lengths
      // 0.4, 0.4, 0.2.
      m_items.at(i - 1)->ownLength = f->ownStart - m_items.at(i - 1)->time();
    }
  }
  if (n > 0) m_items.at(n - 1)->ownLength = 0.2;
  return true;
}

bool suFormantList::layoutScaled(double x) {
  qoPtrList<suToneLayerSet*> on;
  // If the enabled formants cannot be collected, the scaled values stay as they were.
  if (!collectEnabled(on)) return true;
  const int n = on.count();
  for (int i = 0; i < n; ++i) {
    suToneLayerSet* f = on.get(i);
    if (i == 0) {
      f->scaledStartTime = 0.0;
    } else {
      f->scaledStartTime = f->time() * x;
      suToneLayerSet* prev = on.get(i - 1);
      // Here the length runs from the previous scaled start, so the first one counts from 0.
      // Example: times 0.1, 0.5, 0.9 with x = 2 give starts 0, 1.0, 1.8 and lengths 1.0, 0.8, 0.
      prev->scaledLength = f->scaledStartTime - prev->scaledStartTime;
    }
  }
  if (n > 0) on.get(n - 1)->scaledLength = 0.0;
  return true;
}

// n counts positions in the full list, not among the enabled formants; zero or a negative n gives
// 0.0.
double suFormantList::scaledOffset(int n) const {
  if (n > m_items.count()) n = m_items.count();
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += m_items.at(i)->scaledLength;
  return sum;
}

double suFormantList::maxScaledStart() const {
  qoPtrList<suToneLayerSet*> on;
  collectEnabled(on);
  if (on.count() == 0) return 0.0;
  // Starting from a real value instead of 0.0 keeps the answer right even if every start were
  // negative.
  double best = on.get(0)->scaledStart();
  for (int i = 1; i < on.count(); ++i) {
    const double s = on.get(i)->scaledStart();
    if (s > best) best = s;
  }
  return best;
}

bool suFormantList::usesAmpMod(const suToneTremolo* setting) const {
  for (int i = 0; i < m_items.count(); ++i)
    if (m_items.at(i)->usesAmpMod(setting)) return true;
  return false;
}

bool suFormantList::dropAmpMod(const suToneTremolo* setting) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->dropAmpMod(setting);
  return true;
}

bool suFormantList::usesPitchMod(const suToneVibrato* setting) const {
  for (int i = 0; i < m_items.count(); ++i)
    if (m_items.at(i)->usesPitchMod(setting)) return true;
  return false;
}

bool suFormantList::dropPitchMod(const suToneVibrato* setting) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->dropPitchMod(setting);
  return true;
}

bool suFormantList::setFrequencies(double hz) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->setFrequency(hz);
  return true;
}

bool suFormantList::scalePitch(double factor) {
  for (int i = 0; i < m_items.count(); ++i) m_items.at(i)->scalePitch(factor);
  return true;
}

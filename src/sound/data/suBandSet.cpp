#include "suBandSet.h"

#include <cmath>
#include <new>
#include <vector>

#include "qoCurve.h"
#include "qoTrace.h"
#include "suBandItem.h"
#include "suEnvCursor.h"
#include "suModRefs.h"
#include "suPartial.h"
#include "suPartialRandomiser.h"

namespace {
// More partials than this cannot be heard apart and would only exhaust
// memory: a generation that would exceed it makes none.
const int kMaxGenerated = 65536;

// The envelope between two neighbouring items at x (lo <= x < hi).
double bandSegmentLevel(const suBandItem& lo, const suBandItem& hi, double x) {
  double u = (x - lo.frequency) / (hi.frequency - lo.frequency);
  return curveValue(lo.level, hi.level, hi.curve / -100.0, 0.0, 1.0, u);
}

// Sort order: ascending frequency in 0.01 Hz steps, louder first within
// one step.
bool bandItemBefore(const suBandItem& a, const suBandItem& b) {
  double df = std::trunc((a.frequency - b.frequency) * 100.0);
  if (df != 0.0) return df < 0.0;
  return std::trunc((b.level - a.level) * 100.0) < 0.0;
}
// A band item as the envelope cursor reads it: frequency as position,
// level as value.
class suBandEnvPoint : public suEnvCursorPoint {
public:
  explicit suBandEnvPoint(const suBandItem* item) : m_item(item) {}
  double envPosition() const override { return m_item->frequency; }
  int32_t envCurvature() const override { return m_item->curve; }
  double envValue(double) const override { return m_item->level; }

private:
  const suBandItem* m_item;
};

// The items of a band set as a breakpoint list; valid while the items are.
class suBandEnvSource : public suEnvCursorSource {
public:
  // False when the points cannot be held.
  bool build(const suOwnedList<suBandItem>& items) {
    try {
      m_points.reserve(static_cast<size_t>(items.count()));
      for (int i = 0; i < items.count(); ++i) m_points.emplace_back(items.at(i));
    } catch (const std::bad_alloc&) {
      m_points.clear();
      return false;
    }
    return true;
  }
  int32_t envPointCount() const override { return static_cast<int32_t>(m_points.size()); }
  const suEnvCursorPoint* envPointAt(int32_t index) const override {
    if (index < 0 || index >= envPointCount()) return nullptr;
    return &m_points[static_cast<size_t>(index)];
  }

private:
  std::vector<suBandEnvPoint> m_points;
};
}  // namespace

suBandSet::suBandSet()
    : generateOn(1),
      ownFundamental(0),
      stretchBase(1.0),
      stretchExponent(1.0),
      m_items("suBandSet"),
      m_master(new suPartial()),
      m_fundamental(440.0),
      m_currentIsA(true),
      m_listA("suBandSet"),
      m_listB("suBandSet") {
  m_master->randomiser.noteFreqSpread = 200.0;
  m_master->randomiser.curve = 0.8;
}

suBandSet::~suBandSet() {
  m_items.deleteAll();
  m_listA.deleteAll();
  m_listB.deleteAll();
  delete m_master;
}

double suBandSet::mapFrequency(double f) const {
  if (stretchBase == 0.0) return 0.0;
  return (f - m_fundamental) * std::pow(stretchBase, stretchExponent) + m_fundamental;
}

bool suBandSet::copyFrom(const suBandSet& other) {
  // Clearing first would leave nothing to copy.
  if (&other == this) return true;
  clear();
  generateOn = other.generateOn;
  m_fundamental = other.m_fundamental;
  ownFundamental = other.ownFundamental;
  stretchBase = other.stretchBase;
  stretchExponent = other.stretchExponent;
  bool ok = m_master->copyFrom(*other.m_master);
  ok = m_listA.copyFrom(other.m_listA) && ok;
  ok = m_listB.copyFrom(other.m_listB) && ok;
  // The copy shows the partials the source shows.
  m_currentIsA = other.m_currentIsA;
  for (int i = 0; i < other.m_items.count(); ++i) {
    suBandItem* copy = other.m_items.at(i)->clone();
    if (!copy || !m_items.append(copy)) {
      traceLog("E:%s:%d\n", "suBandSet", __LINE__);
      ok = false;
    }
  }
  return ok;
}

bool suBandSet::clear() {
  m_items.deleteAll();
  back().deleteAll();
  m_currentIsA = !m_currentIsA;
  back().deleteAll();
  return true;
}

bool suBandSet::generate(double f) {
  suOwnedList<suPartial>& out = back();
  out.deleteAll();
  int before = current().count();
  if (m_items.count() == 0 || !generateOn) {
    m_currentIsA = !m_currentIsA;
    return false;
  }
  if (ownFundamental) f = m_master->frequency();
  m_fundamental = f;
  double first = m_items.at(0)->frequency;
  double last = m_items.at(m_items.count() - 1)->frequency;
  double stretch = std::pow(stretchBase, stretchExponent);
  // The steps rise only with a positive fundamental and stretch; otherwise
  // they would never reach the first item.
  if (!(f > 0.0) || !std::isfinite(f) || !(stretch > 0.0) || !std::isfinite(stretch) || stretchBase == 0.0 ||
      !std::isfinite(first) || !std::isfinite(last)) {
    traceLog("E:%s:%d\n", "suBandSet", __LINE__);
    m_currentIsA = !m_currentIsA;
    return false;
  }
  // The first step whose mapped frequency reaches the first item, found
  // directly: a small fundamental would take too many single steps.
  double k = 1.0;
  double need = (first - f) / stretch + f;
  // Steps this fine could not be counted one by one.
  if (need / f > 1e12) {
    traceLog("E:%s:%d\n", "suBandSet", __LINE__);
    m_currentIsA = !m_currentIsA;
    return false;
  }
  if (need > f) k = std::ceil(need / f);
  // Rounding may leave the estimate one step off either way.
  while (k > 1.0 && mapFrequency((k - 1.0) * f) >= first) k -= 1.0;
  while (mapFrequency(k * f) < first) k += 1.0;
  double span = (last - mapFrequency(k * f)) / (stretch * f);
  if (span >= kMaxGenerated) {
    traceLog("E:%s:%d\n", "suBandSet", __LINE__);
    m_currentIsA = !m_currentIsA;
    return false;
  }
  for (;; k += 1.0) {
    double hz = mapFrequency(k * f);
    if (!(hz <= last)) break;
    suPartial* p = m_master->clone();
    if (!p) {
      traceLog("E:%s:%d\n", "suBandSet", __LINE__);
      break;
    }
    p->setFrequency(hz);
    if (!out.append(p)) break;
  }
  m_currentIsA = !m_currentIsA;
  if (current().count() != before) {
    m_master->randomiser.fillCopyTable(current().count());
    m_master->randomiser.fillNoteTable(current().count());
  }
  return evaluate();
}

bool suBandSet::evaluate() {
  suOwnedList<suPartial>& list = current();
  if (list.count() == 0) return false;
  suBandEnvSource source;
  if (!source.build(m_items)) {
    traceLog("E:%s:%d\n", "suBandSet", __LINE__);
    return false;
  }
  // The cursor walks forward with rising frequencies; a lower one starts
  // the walk again from the first item.
  suEnvCursor cursor(&source);
  double previous = 0.0;
  for (int i = 0; i < list.count(); ++i) {
    suPartial* p = list.at(i);
    const double x = p->frequency();
    if (i > 0 && x < previous) cursor.rewind();
    previous = x;
    p->setLevel(cursor.valueAt(x, 1.0));
  }
  return true;
}

double suBandSet::levelAt(double x) const {
  int n = m_items.count();
  if (n == 0) return 1.0;
  const suBandItem& first = *m_items.at(0);
  const suBandItem& last = *m_items.at(n - 1);
  if (x < first.frequency) return first.level;
  if (x >= last.frequency) return last.level;
  for (int i = 0; i + 1 < n; ++i) {
    const suBandItem& lo = *m_items.at(i);
    const suBandItem& hi = *m_items.at(i + 1);
    if (lo.frequency <= x && x < hi.frequency) return bandSegmentLevel(lo, hi, x);
  }
  // Items out of order: walking on from the end gives the last level.
  return last.level;
}

suBandItem* suBandSet::append(suBandItem* item) { return m_items.append(item); }

suBandItem* suBandSet::insertAt(int index, suBandItem* item) { return m_items.insertAt(index, item); }

suBandItem* suBandSet::at(int index) const { return m_items.at(index); }

bool suBandSet::remove(suBandItem* item) { return m_items.deleteItem(item); }

bool suBandSet::removeAt(int index) { return m_items.deleteAt(index); }

bool suBandSet::removeAll(const qoPtrList<suBandItem*>& items) {
  for (int i = 0; i < items.count(); ++i) m_items.deleteItem(items.get(i));
  return true;
}

bool suBandSet::removeAtFrequency(double f) {
  for (int i = m_items.count() - 1; i >= 0; --i) {
    if (m_items.at(i)->frequency == f) m_items.deleteAt(i);
  }
  return true;
}

int suBandSet::indexOf(const suBandItem* item) const { return m_items.indexOf(item); }

int suBandSet::count() const { return m_items.count(); }

bool suBandSet::sort() {
  // Insertion sort: stable, and safe with an order that is not transitive
  // (frequencies a step apart chain through items within one step).
  for (int i = 1; i < m_items.count(); ++i) {
    for (int j = i; j > 0 && bandItemBefore(*m_items.at(j), *m_items.at(j - 1)); --j) {
      suBandItem* lower = m_items.at(j - 1);
      m_items.swapAt(j - 1, m_items.swapAt(j, lower));
    }
  }
  return true;
}

bool suBandSet::setFundamental(double f) {
  if (!ownFundamental) m_master->setFrequency(f);
  return true;
}

bool suBandSet::refillCopyTable(const suPartialRandomiser* target) {
  if (target != &m_master->randomiser) return false;
  return m_master->randomiser.fillCopyTable(partialCount());
}

bool suBandSet::refillNoteTable(const suPartialRandomiser* target) {
  if (target != &m_master->randomiser) return false;
  return m_master->randomiser.fillNoteTable(partialCount());
}

bool suBandSet::remapReferences(const suBandSet& source, const suTremoloList* destTremolos,
                                const suTremoloList* sourceTremolos, const suVibratoList* destVibratos,
                                const suVibratoList* sourceVibratos) {
  m_master->remapReferences(*source.m_master, destTremolos, sourceTremolos, destVibratos, sourceVibratos);
  generate(m_fundamental);
  return true;
}

bool suBandSet::applyToItems(const qoPtrList<suBandItem*>& items, double a, double b) {
  for (int i = 0; i < items.count(); ++i) {
    suBandItem* item = items.get(i);
    if (item) item->setFrequency(a * b);
  }
  return true;
}

bool suBandSet::dropAmpMod(const suToneTremolo* item) {
  if (item && m_master->ampModRef() == item) m_master->setAmpModRef(nullptr);
  return true;
}

bool suBandSet::usesAmpMod(const suToneTremolo* item) const {
  return item && m_master->ampModRef() == item;
}

bool suBandSet::collectAmpMods(qoPtrList<suToneTremolo*>& used) const {
  return suCollectModRef(*m_master, m_master->ampModRef(), used);
}

bool suBandSet::dropPitchMod(const suToneVibrato* item) {
  if (item && m_master->pitchModRef() == item) m_master->setPitchModRef(nullptr);
  return true;
}

bool suBandSet::usesPitchMod(const suToneVibrato* item) const {
  return item && m_master->pitchModRef() == item;
}

bool suBandSet::collectPitchMods(qoPtrList<suToneVibrato*>& used) const {
  return suCollectModRef(*m_master, m_master->pitchModRef(), used);
}

bool suBandSet::midpoint(double* f, double* level, int index) const {
  const suBandItem* lo = m_items.at(index - 1);
  const suBandItem* hi = m_items.at(index);
  if (!lo || !hi || !f || !level) return false;
  *f = (lo->frequency + hi->frequency) / 2.0;
  // Two items at one frequency have no segment between them.
  *level = lo->frequency == hi->frequency ? hi->level : bandSegmentLevel(*lo, *hi, *f);
  return true;
}

double suBandSet::slope(const suBandItem* item) const {
  const suBandItem* before = m_items.at(m_items.indexOf(item) - 1);
  if (!item || !before || before->level >= item->level) return 1.0;
  return -1.0;
}

bool suBandSet::scaleFrequencies(double a, double b) {
  if (b == 0.0) {
    traceLog("E:%s:%d\n", "suBandSet", __LINE__);
    return false;
  }
  for (int i = 0; i < m_items.count(); ++i) {
    suBandItem* item = m_items.at(i);
    item->setFrequency(item->frequency / b * a);
  }
  return true;
}

bool suBandSet::multiplyFrequencies(double x) {
  for (int i = 0; i < m_items.count(); ++i) {
    suBandItem* item = m_items.at(i);
    item->setFrequency(item->frequency * x);
  }
  return true;
}

bool suBandSet::addToFrequencies(double x) {
  for (int i = 0; i < m_items.count(); ++i) {
    suBandItem* item = m_items.at(i);
    item->setFrequency(item->frequency + x);
  }
  return true;
}

int suBandSet::partialCount() const { return current().count(); }

suPartial* suBandSet::partialAt(int index) const { return current().at(index); }

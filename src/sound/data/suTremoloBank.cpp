/*
 * Builds and advances the tremolo shapes for a set of generators, one shape per distinct setting.
 * m_all owns the shapes; plain and tracking only point at those filed by create, so a shape must
 * leave them whenever it is deleted. The load methods empty the bank, gather the settings, create
 * the shapes and rewind their phases. After that, step advances the filed shapes, while
 * setPitchAll changes the speed of everything in m_all.
 */
#include "suTremoloBank.h"

#include <memory>

#include "qoTrace.h"
#include "suGenSequence.h"
#include "suToneLayerSet.h"
#include "suToneTremolo.h"
#include "suWaveGen.h"

namespace {

// Appends item; false (logged) when the list cannot grow.
bool tremoloBankPush(qoPtrList<suTremoloShape*>& list, suTremoloShape* item) {
  const int before = list.count();
  // A failed append is recognised only by the count not having grown.
  if (list.append(item).count() != before + 1) {
    traceLog("E:%s:%d\n", "suTremoloBank", __LINE__);
    return false;
  }
  return true;
}

suTremoloShape* tremoloBankFind(const qoPtrList<suTremoloShape*>& list, const suToneTremolo* id) {
  // Without this test a null id would match a shape whose setting is null.
  if (!id) return nullptr;
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i)->setting == id) return list.get(i);
  return nullptr;
}

void tremoloBankForget(qoPtrList<suTremoloShape*>& list, const suTremoloShape* mod) {
  // Walks backwards so that a removal does not shift entries still to be looked at.
  for (int i = list.count() - 1; i >= 0; --i)
    if (list.get(i) == mod) list.removeAt(i);
}

}  // namespace

suTremoloBank::suTremoloBank() : m_all("suTremoloBank") {}

suTremoloBank::~suTremoloBank() { clear(); }

bool suTremoloBank::clear() {
  // The two filing lists are emptied first so that they do not hold pointers to deleted shapes.
  plain.clear();
  tracking.clear();
  m_all.deleteAll();
  return true;
}

bool suTremoloBank::resetAll() {
  for (int i = 0; i < m_all.count(); ++i) m_all.at(i)->resetPhase();
  return true;
}

// Adds the shape to m_all alone; it is not filed in plain or tracking, so step does not tick it.
suTremoloShape* suTremoloBank::insertAt(int index, suTremoloShape* mod) {
  return m_all.insertAt(index, mod);
}

suTremoloShape* suTremoloBank::create(bool trackingFlag, suToneTremolo* setting, double rate,
                                      double scale) {
  if (!setting) return nullptr;
  std::unique_ptr<suTremoloShape> made = setting->makeGenerator(rate, scale);
  if (!made) return nullptr;
  suTremoloShape* mod = made.release();
  if (!tremoloBankPush(trackingFlag ? tracking : plain, mod)) {
    // Nothing owns the shape yet at this point, so it has to be deleted by hand.
    delete mod;
    return nullptr;
  }
  if (!append(mod)) {
    // append deleted it; the filing list must not keep it.
    tremoloBankForget(trackingFlag ? tracking : plain, mod);
    return nullptr;
  }
  return mod;
}

suTremoloShape* suTremoloBank::append(suTremoloShape* mod) { return insertAt(m_all.count(), mod); }

suTremoloShape* suTremoloBank::at(int index) const { return m_all.at(index); }

suTremoloShape* suTremoloBank::find(const suToneTremolo* id) const {
  if (!id) return nullptr;
  for (int i = 0; i < m_all.count(); ++i)
    if (m_all.at(i)->setting == id) return m_all.at(i);
  return nullptr;
}

suTremoloShape* suTremoloBank::findPlain(const suToneTremolo* id) const {
  return tremoloBankFind(plain, id);
}

suTremoloShape* suTremoloBank::findTracking(const suToneTremolo* id) const {
  return tremoloBankFind(tracking, id);
}

int suTremoloBank::indexOf(const suTremoloShape* mod) const { return m_all.indexOf(mod); }

bool suTremoloBank::deleteAt(int index) {
  suTremoloShape* mod = m_all.at(index);
  if (!mod) return false;
  // Both lists are searched because the shape does not record where it was filed.
  tremoloBankForget(plain, mod);
  tremoloBankForget(tracking, mod);
  return m_all.deleteAt(index);
}

// A shape that is not in the bank gives index -1, which deleteAt answers with false.
bool suTremoloBank::deleteMod(suTremoloShape* mod) { return deleteAt(indexOf(mod)); }

// Every shape made here is filed as plain, and the result is true even when some settings made
// none.
bool suTremoloBank::createEach(const qoPtrList<suToneTremolo*>& settings, double rate,
                               double scale) {
  for (int i = 0; i < settings.count(); ++i) {
    suToneTremolo* setting = settings.get(i);
    // Frames sharing a setting share its shape, as they share its phase. A
    // setting that makes no shape leaves its frames without tremolo.
    if (!find(setting)) create(false, setting, rate, scale);
  }
  return true;
}

bool suTremoloBank::loadFromFrames(const qoPtrList<suWaveGen*>& frames, double rate,
                                   double scale) {
  clear();
  qoPtrList<suToneTremolo*> settings;
  bool ok = true;
  for (int i = 0; i < frames.count(); ++i) {
    const suWaveGen* frame = frames.get(i);
    // A failing frame marks the result but does not stop the load, so false can still leave a
    // usable, partly filled bank.
    if (frame && !frame->collectAmpMods(settings)) ok = false;
  }
  if (!createEach(settings, rate, scale)) ok = false;
  resetAll();
  if (!ok) traceLog("E:%s:%d\n", "suTremoloBank", __LINE__);
  return ok;
}

bool suTremoloBank::loadFromFrame(const suWaveGen* frame, double rate, double scale) {
  qoPtrList<suWaveGen*> one;
  // A null frame leaves the list empty, so the call just empties the bank. The cast only satisfies
  // the list's element type; loadFromFrames reads the frame through a const pointer.
  if (frame) one.append(const_cast<suWaveGen*>(frame));
  return loadFromFrames(one, rate, scale);
}

bool suTremoloBank::loadFromFramesAlt(const qoPtrList<suToneLayerSet*>& frames, double rate,
                                      double scale) {
  clear();
  qoPtrList<suToneTremolo*> settings;
  for (int i = 0; i < frames.count(); ++i) {
    const suToneLayerSet* frame = frames.get(i);
    if (!frame || !frame->enabled || !frame->ampModRef()) continue;
    bool held = false;
    // Keeps the settings distinct: three enabled frames using settings A, B, A add only A and B.
    for (int k = 0; k < settings.count(); ++k) held = held || settings.get(k) == frame->ampModRef();
    if (!held) settings.append(frame->ampModRef());
  }
  const bool ok = createEach(settings, rate, scale);
  resetAll();
  return ok;
}

bool suTremoloBank::step(double p) {
  for (int i = 0; i < plain.count(); ++i) plain.get(i)->tick();
  for (int i = 0; i < tracking.count(); ++i) {
    suTremoloShape* mod = tracking.get(i);
    // The speed is set before the tick so that this very step already uses p; plain shapes ignore
    // p here.
    mod->setSpeed(p);
    mod->tick();
  }
  return true;
}

// Reaches plain shapes too, unlike step. The return value is 1.0 whatever p is.
double suTremoloBank::setPitchAll(double p) {
  for (int i = 0; i < m_all.count(); ++i) m_all.at(i)->setSpeed(p);
  return 1.0;
}

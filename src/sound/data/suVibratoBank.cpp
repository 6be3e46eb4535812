/*
 * Builds and runs the vibrato shapes of a voice. Loading empties the bank, gathers the settings
 * the frames refer to, makes one shape per setting and starts them all; step then ticks them.
 * m_all owns the shapes, while plain and tracking hold bare pointers to the same objects. A shape
 * therefore has to leave those two lists whenever it is deleted from m_all.
 */
#include "suVibratoBank.h"

#include <memory>

#include "qoTrace.h"
#include "suGenSequence.h"
#include "suToneLayerSet.h"
#include "suToneVibrato.h"
#include "suWaveGen.h"

namespace {

// Appends item; false (logged) when the list cannot grow.
bool vibratoBankPush(qoPtrList<suVibratoShape*>& list, suVibratoShape* item) {
  const int before = list.count();
  // The count is compared because append answers the list itself, which does not tell whether the
  // item went in.
  if (list.append(item).count() != before + 1) {
    traceLog("E:%s:%d\n", "suVibratoBank", __LINE__);
    return false;
  }
  return true;
}

suVibratoShape* vibratoBankFind(const qoPtrList<suVibratoShape*>& list, const suToneVibrato* id) {
  if (!id) return nullptr;
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i)->setting == id) return list.get(i);
  return nullptr;
}

void vibratoBankForget(qoPtrList<suVibratoShape*>& list, const suVibratoShape* mod) {
  // Runs backwards so that a removal does not shift entries still to be visited.
  for (int i = list.count() - 1; i >= 0; --i)
    if (list.get(i) == mod) list.removeAt(i);
}

}  // namespace

suVibratoBank::suVibratoBank() : m_all("suVibratoBank") {}

suVibratoBank::~suVibratoBank() { clear(); }

bool suVibratoBank::clear() {
  // The borrowed pointers go first, so neither list refers to a deleted shape.
  plain.clear();
  tracking.clear();
  m_all.deleteAll();
  return true;
}

bool suVibratoBank::resetAll() {
  for (int i = 0; i < m_all.count(); ++i) m_all.at(i)->start();
  return true;
}

suVibratoShape* suVibratoBank::insertAt(int index, suVibratoShape* mod) {
  return m_all.insertAt(index, mod);
}

suVibratoShape* suVibratoBank::create(bool trackingFlag, suToneVibrato* setting, double a,
                                      double b, double c, double d, double e) {
  if (!setting) return nullptr;
  std::unique_ptr<suVibratoShape> made = setting->makeGenerator(a, b, c, d, e);
  if (!made) return nullptr;
  suVibratoShape* mod = made.release();
  // Filed before it is owned: if this step fails, m_all does not know the shape yet and it must be
  // deleted here. If the later append fails, the shape is already gone and only the filing has to
  // be undone.
  if (!vibratoBankPush(trackingFlag ? tracking : plain, mod)) {
    delete mod;
    return nullptr;
  }
  if (!append(mod)) {
    // append deleted it; the filing list must not keep it.
    vibratoBankForget(trackingFlag ? tracking : plain, mod);
    return nullptr;
  }
  return mod;
}

suVibratoShape* suVibratoBank::append(suVibratoShape* mod) { return insertAt(m_all.count(), mod); }

suVibratoShape* suVibratoBank::at(int index) const { return m_all.at(index); }

suVibratoShape* suVibratoBank::find(const suToneVibrato* id) const {
  if (!id) return nullptr;
  for (int i = 0; i < m_all.count(); ++i)
    if (m_all.at(i)->setting == id) return m_all.at(i);
  return nullptr;
}

suVibratoShape* suVibratoBank::findPlain(const suToneVibrato* id) const {
  return vibratoBankFind(plain, id);
}

suVibratoShape* suVibratoBank::findTracking(const suToneVibrato* id) const {
  return vibratoBankFind(tracking, id);
}

int suVibratoBank::indexOf(const suVibratoShape* mod) const { return m_all.indexOf(mod); }

bool suVibratoBank::deleteAt(int index) {
  // The pointer is fetched before anything is removed, because the two filing lists are searched
  // by address and not by index. An index of -1, as deleteMod passes for an unknown shape, stops
  // at the next line.
  suVibratoShape* mod = m_all.at(index);
  if (!mod) return false;
  vibratoBankForget(plain, mod);
  vibratoBankForget(tracking, mod);
  return m_all.deleteAt(index);
}

bool suVibratoBank::deleteMod(suVibratoShape* mod) { return deleteAt(indexOf(mod)); }

bool suVibratoBank::createEach(const qoPtrList<suToneVibrato*>& settings, double a, double b,
                               double c, double d, double e) {
  for (int i = 0; i < settings.count(); ++i) {
    suToneVibrato* setting = settings.get(i);
    // Frames sharing a setting share its shape, as they share its phase. A
    // setting that makes no shape leaves its frames without vibrato.
    if (!find(setting)) create(false, setting, a, b, c, d, e);
  }
  return true;
}

bool suVibratoBank::loadFromFrames(const qoPtrList<suWaveGen*>& frames, double a, double b,
                                   double c, double d, double e) {
  clear();
  qoPtrList<suToneVibrato*> settings;
  bool ok = true;
  for (int i = 0; i < frames.count(); ++i) {
    const suWaveGen* frame = frames.get(i);
    // One frame's failure does not end the loop: the settings gathered are still turned into
    // shapes, and only the answer becomes false.
    if (frame && !frame->collectPitchMods(settings)) ok = false;
  }
  if (!createEach(settings, a, b, c, d, e)) ok = false;
  resetAll();
  if (!ok) traceLog("E:%s:%d\n", "suVibratoBank", __LINE__);
  return ok;
}

bool suVibratoBank::loadFromFrame(const suWaveGen* frame, double a, double b, double c, double d,
                                  double e) {
  qoPtrList<suWaveGen*> one;
  // The cast only satisfies the list's element type; loadFromFrames reads the frame through a
  // const pointer. Without a frame the list stays empty and the bank ends up cleared.
  if (frame) one.append(const_cast<suWaveGen*>(frame));
  return loadFromFrames(one, a, b, c, d, e);
}

bool suVibratoBank::loadFromFramesAlt(const qoPtrList<suToneLayerSet*>& frames, double a,
                                      double b, double c, double d, double e) {
  clear();
  qoPtrList<suToneVibrato*> settings;
  for (int i = 0; i < frames.count(); ++i) {
    const suToneLayerSet* frame = frames.get(i);
    if (!frame || !frame->enabled || !frame->pitchModRef()) continue;
    bool held = false;
    // Compares addresses, so two settings with equal values still count as two.
    for (int k = 0; k < settings.count(); ++k) held = held || settings.get(k) == frame->pitchModRef();
    if (!held) settings.append(frame->pitchModRef());
  }
  const bool ok = createEach(settings, a, b, c, d, e);
  resetAll();
  return ok;
}

bool suVibratoBank::step() {
  // A shape filed by create stands in one of the two lists and so ticks once per sample. One added
  // through append or insertAt alone is in neither and does not advance here, though resetAll
  // still starts it.
  for (int i = 0; i < plain.count(); ++i) plain.get(i)->tick();
  for (int i = 0; i < tracking.count(); ++i) tracking.get(i)->tick();
  return true;
}

/*
 * Runs a stereo input block through a set of owned output points and keeps the room model they are
 * prepared from. setFormat sizes the four blocks, then setMaxDelay gives each point its delay
 * lines and applyRoom prepares it, after which process can render. Methods that change or walk the
 * point list hold its lock; process takes none and walks enabledPoints, a list of borrowed
 * pointers. That list must therefore be rebuilt with collectEnabled whenever points are added,
 * removed, or switched on or off.
 */
#include "suAmbience.h"

#include <new>

#include "qoGeometry.h"
#include "qoTrace.h"
#include "suOutputPoint.h"

namespace {

double ambClampUnit(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

}  // namespace

suAmbience::suAmbience()
    : level1(1.0),
      level2(1.0),
      level3(0.5),
      inputs{nullptr, nullptr},
      inputChannels(0),
      outputs{nullptr, nullptr},
      outputChannels(0),
      sampleRate(44100.0),
      blockFrames(0),
      flag(false),
      inputPeak(0.0) {
  reset();
}

suAmbience::suAmbience(const suAmbience& other) : suAmbience() { copyFrom(other); }

suAmbience::~suAmbience() {
  // The enabled list points into the owned points.
  enabledPoints.clear();
}

bool suAmbience::reset() {
  // Holds nest on one thread: resetToDefault calls reset with the lock already taken, and
  // setFormat does the same with setMaxDelay and applyRoom. The lock has to be re-enterable.
  qoLockHold hold(points.lock());
  // The borrowed pointers go first, since deleteAll destroys what they point to.
  enabledPoints.clear();
  points.deleteAll();
  level1 = 1.0;
  level2 = 1.0;
  level3 = 0.5;
  room.reset();
  name = "default";
  flag = false;
  return true;
}

bool suAmbience::copyFrom(const suAmbience& other) {
  if (&other == this) return true;
  qoLockHold hold(points.lock());
  enabledPoints.clear();
  level1 = other.level1;
  level2 = other.level2;
  level3 = other.level3;
  sampleRate = other.sampleRate;
  room.copyFrom(other.room);
  bool ok = points.copyFrom(other.points);
  name = other.name;
  // A block size without blocks of that size would send process past
  // their ends.
  if (blockFrames != other.blockFrames) ok = fitBlocks(other.blockFrames) && ok;
  // Rebuilt from this object's own points, never copied from the other's list, whose pointers
  // belong to the other ambience. It runs even when a copy failed.
  collectEnabled();
  return ok;
}

suAmbience* suAmbience::clone() const { return new (std::nothrow) suAmbience(*this); }

suAmbience* suAmbience::cloneSettings() const {
  suAmbience* copy = new (std::nothrow) suAmbience();
  if (!copy) return nullptr;
  copy->level1 = level1;
  copy->level2 = level2;
  copy->level3 = level3;
  copy->room.copyFrom(room);
  copy->name = name;
  copy->flag = flag;
  qoLockHold hold(points.lock());
  for (int i = 0; i < points.count(); ++i) {
    suOutputPoint* point = new (std::nothrow) suOutputPoint();
    if (point) point->copySettingsFrom(*points.at(i));
    // append deletes a point it cannot keep.
    if (!point || !copy->points.append(point)) {
      // One failed point discards the whole copy, so a caller gets every point or null.
      delete copy;
      return nullptr;
    }
  }
  copy->collectEnabled();
  return copy;
}

bool suAmbience::resetToDefault() {
  qoLockHold hold(points.lock());
  reset();
  bool ok = points.append(new (std::nothrow) suOutputPoint("L", -15.0, -2.0, 1.0)) != nullptr;
  // append stands left of the &&, so "R" is still tried when "L" could not be kept.
  ok = points.append(new (std::nothrow) suOutputPoint("R", 15.0, -2.0, 1.0)) != nullptr && ok;
  collectEnabled();
  return ok;
}

bool suAmbience::applyRoom() {
  // The editor's window thread recomputes the points while the list may be
  // walked between blocks.
  qoLockHold hold(points.lock());
  for (int i = 0; i < points.count(); ++i) points.at(i)->prepare(room);
  return true;
}

bool suAmbience::collectEnabled() {
  qoLockHold hold(points.lock());
  enabledPoints.clear();
  for (int i = 0; i < points.count(); ++i) {
    if (points.at(i)->enabled) enabledPoints.append(points.at(i));
  }
  return true;
}

bool suAmbience::update() {
  qoLockHold hold(points.lock());
  collectEnabled();
  // Points read into a formatted ambience have no delay lines yet.
  if (blockFrames > 0) return setMaxDelay(room.maxDelay);
  // setMaxDelay ends in applyRoom too, so the points are prepared on either path.
  return applyRoom();
}

bool suAmbience::setLevel1(double x) {
  level1 = ambClampUnit(x);
  return true;
}

bool suAmbience::setLevel2(double x) {
  level2 = ambClampUnit(x);
  return true;
}

bool suAmbience::setLevel3(double x) {
  level3 = ambClampUnit(x);
  return true;
}

double suAmbience::reach() const {
  qoLockHold hold(points.lock());
  double r = room.roomRadius();
  const suPoint3d centre;
  for (int i = 0; i < points.count(); ++i) {
    // With the centre at the origin, a point at (15, -2, 1) lies sqrt(230), about 15.17, away and
    // asks for 16.17.
    const double d = distance3d(points.at(i)->position, centre) + 1.0;
    if (d > r) r = d;
  }
  return r;
}

bool suAmbience::setFormat(double rate, int frames) {
  qoLockHold hold(points.lock());
  collectEnabled();
  sampleRate = rate;
  if (frames < 1) {
    // Dropping the blocks sets blockFrames to 0, so a later process returns false before it
    // touches a sample.
    fitBlocks(0);
    traceLog("E:%s:%d\n", "suAmbience", __LINE__);
    return false;
  }
  if (!fitBlocks(frames)) return false;
  return setMaxDelay(room.maxDelay);
}

bool suAmbience::setMaxDelay(double seconds) {
  qoLockHold hold(points.lock());
  room.maxDelay = seconds;
  bool ok = true;
  for (int i = 0; i < points.count(); ++i) ok = points.at(i)->setFormat(sampleRate, seconds) && ok;
  applyRoom();
  return ok;
}

bool suAmbience::process(double gain) {
  if (!blocksHold(blockFrames) || blockFrames < 1) return false;
  // Cleared ahead of the remaining early exits, so those leave silence rather than the previous
  // block.
  m_outputL.zero();
  m_outputR.zero();
  if (enabledPoints.count() == 0) return false;
  // A level2 of 0.5 with gain 1.0 gives 0.25.
  const double g = level2 * level2 * gain;
  // Written as a negated test so that a NaN gain is turned away as well.
  if (!(g > 0.0)) return false;
  for (int i = 0; i < enabledPoints.count(); ++i)
    enabledPoints.get(i)->process(outputs[0], outputs[1], inputs[0], inputs[1], blockFrames, g);
  return true;
}

bool suAmbience::fitBlocks(int frames) {
  bool ok = true;
  if (frames < 1) {
    m_inputL.release();
    m_inputR.release();
    m_outputL.release();
    m_outputR.release();
  } else {
    ok = m_inputL.allocate(frames) && m_inputR.allocate(frames) && m_outputL.allocate(frames) &&
         m_outputR.allocate(frames);
    if (ok) {
      m_inputL.zero();
      m_inputR.zero();
      m_outputL.zero();
      m_outputR.zero();
    } else {
      // The && chain stops at the first failure, so some blocks may already be allocated; all four
      // are released together.
      m_inputL.release();
      m_inputR.release();
      m_outputL.release();
      m_outputR.release();
      traceLog("E:%s:%d\n", "suAmbience", __LINE__);
    }
  }
  // Above 0 only when all four blocks were allocated, which is what process relies on.
  blockFrames = ok && frames > 0 ? frames : 0;
  // refreshChannels comes first so that it runs after a failure too; otherwise the channel arrays
  // would keep pointers to released data.
  return refreshChannels() && ok;
}

bool suAmbience::refreshChannels() {
  bool formatted = blockFrames > 0;
  inputs[0] = m_inputL.data;
  inputs[1] = m_inputR.data;
  outputs[0] = m_outputL.data;
  outputs[1] = m_outputR.data;
  inputChannels = formatted ? channelCount : 0;
  outputChannels = formatted ? channelCount : 0;
  return true;
}

bool suAmbience::blocksHold(int frames) const {
  return m_inputL.count >= frames && m_inputR.count >= frames && m_outputL.count >= frames &&
         m_outputR.count >= frames;
}

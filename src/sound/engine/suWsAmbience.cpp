// The ambience editor's changes, made ready on the interface thread and
// handed to the renderer through the queue. The renderer reads only the
// enabled list, the levels and what its points were tuned with; the point
// list, the room, the name and the points' settings belong to the
// interface. So a change builds what it needs here (delay lines included),
// swaps the interface's side at once, and the drain swaps the renderer's
// side between blocks without allocating; what the renderer let go of
// travels back with the command and is freed with it.

#include <windows.h>

#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "qoTrace.h"
#include "suAmbience.h"
#include "suCommand.h"
#include "suOutputPoint.h"
#include "suRoomItemList.h"
#include "suWs.h"

namespace {

const char* const kWsAmbienceTag = "suWs";

// The ambience ready to sound in live's format: delay lines for its room's
// longest delay at live's rate, every point computed and tuned, the enabled
// list collected. An ambience never formatted (not rendered yet) has no
// lines to make.
bool suWsAmbienceReady(const suAmbience* live, suAmbience* ready) {
  ready->sampleRate = live->sampleRate;
  const bool ok = live->blockFrames > 0 ? ready->setMaxDelay(ready->room.maxDelay) : ready->applyRoom();
  ready->collectEnabled();
  return ok;
}

// Replace: the interface's side (points, room, name) is exchanged when the
// command is made; the drain exchanges the enabled list and the levels.
// The old points stay in the replacement until the command is freed: then
// they go to the window that asked (it may still point at them) or are
// deleted. The queue never refuses this kind; a command that never ran was
// cleared with the workstation, when nothing renders any more and live may
// be gone: it touches nothing but its own.
class suWsAmbienceReplace : public suCommand {
public:
  suWsAmbienceReplace(suAmbience* live, suAmbience* ready, HWND window, int id)
      : suCommand(suWs::kindOwnCall, live), m_live(live), m_ready(ready), m_window(window), m_id(id), m_ran(false) {
    exchangeInterfaceSide();
  }
  ~suWsAmbienceReplace() override {
    if (!m_ran || !m_window) return;
    suRoomItemList* retired = IsWindow(m_window) ? new (std::nothrow) suRoomItemList() : nullptr;
    if (!retired) return;
    retired->swapWith(m_ready->points);
    if (!PostMessageA(m_window, WM_COMMAND, (WPARAM)m_id, (LPARAM)retired)) {
      traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
      delete retired;
    }
  }
  bool run(suWs*) override {
    m_live->enabledPoints.swapWith(m_ready->enabledPoints);
    std::swap(m_live->level1, m_ready->level1);
    std::swap(m_live->level2, m_ready->level2);
    std::swap(m_live->level3, m_ready->level3);
    m_ran = true;
    return true;
  }

private:
  void exchangeInterfaceSide() {
    m_live->points.swapWith(m_ready->points);
    suRoomParams room;
    room.copyFrom(m_live->room);
    m_live->room.copyFrom(m_ready->room);
    m_ready->room.copyFrom(room);
    std::swap(m_live->name, m_ready->name);
    std::swap(m_live->flag, m_ready->flag);
  }

  suAmbience* m_live;
  std::unique_ptr<suAmbience> m_ready;
  HWND m_window;
  int m_id;
  bool m_ran;
};

// Rebuild: the enabled list made here from the point list; a point that
// has no delay lines yet gets them first, as it does not sound yet.
class suWsAmbienceRebuild : public suCommand {
public:
  explicit suWsAmbienceRebuild(suAmbience* live) : suCommand(suWs::kindOwnCall, live), m_live(live), m_ok(true) {
    qoLockHold hold(live->points.lock());
    for (int i = 0; i < live->points.count(); ++i) {
      suOutputPoint* point = live->points.at(i);
      if (!point->enabled) continue;
      if (live->blockFrames > 0 && point->delayLineLeft.length < 1) {
        m_ok = point->setFormat(live->sampleRate, live->room.maxDelay) && m_ok;
        point->prepare(live->room);
      }
      m_enabled.append(point);
    }
  }
  bool run(suWs*) override {
    // The old list comes back with the command; it owns no point.
    m_live->enabledPoints.swapWith(m_enabled);
    return m_ok;
  }

private:
  suAmbience* m_live;
  qoPtrList<suOutputPoint*> m_enabled;
  bool m_ok;
};

// Tune: the points' delays, gains and filters computed here from their
// settings and the room, taken by the points between blocks.
class suWsAmbienceTune : public suCommand {
public:
  suWsAmbienceTune(suAmbience* live, suOutputPoint* only) : suCommand(suWs::kindOwnCall, live) {
    qoLockHold hold(live->points.lock());
    for (int i = 0; i < live->points.count(); ++i) {
      suOutputPoint* point = live->points.at(i);
      if (only && point != only) continue;
      point->computeFrom(live->room);
      std::unique_ptr<suOutputPoint> values(new (std::nothrow) suOutputPoint());
      if (!values) continue;
      values->copySettingsFrom(*point);
      values->computeFrom(live->room);
      m_tunes.emplace_back(point, std::move(values));
    }
  }
  bool run(suWs*) override {
    for (auto& tune : m_tunes) tune.first->tuneFrom(*tune.second);
    return true;
  }
  bool empty() const { return m_tunes.empty(); }

private:
  std::vector<std::pair<suOutputPoint*, std::unique_ptr<suOutputPoint>>> m_tunes;
};

}  // namespace

bool suWs::queueAmbienceReplace(suAmbience* live, suAmbience* replacement, HWND__* window, int id) {
  std::unique_ptr<suAmbience> taken(replacement);
  if (!live) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  if (!taken) {
    taken.reset(new (std::nothrow) suAmbience());
    if (taken) taken->resetToDefault();
  }
  if (!taken || !suWsAmbienceReady(live, taken.get())) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  suWsAmbienceReplace* command = new (std::nothrow) suWsAmbienceReplace(live, taken.get(), window, id);
  if (!command) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  taken.release();
  return postCommand(command);
}

bool suWs::queueAmbienceRebuild(suAmbience* live) {
  if (!live) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  suWsAmbienceRebuild* command = new (std::nothrow) suWsAmbienceRebuild(live);
  if (!command) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  return postCommand(command);
}

bool suWs::queueAmbienceMaxTime(suAmbience* live, double seconds) {
  if (!live) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  suAmbience* copy = live->cloneSettings();
  if (!copy) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  copy->room.maxDelay = seconds;
  return queueAmbienceReplace(live, copy, nullptr, 0);
}

bool suWs::queueAmbienceTune(suAmbience* live, suOutputPoint* point) {
  if (!live) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  suWsAmbienceTune* command = new (std::nothrow) suWsAmbienceTune(live, point);
  if (!command) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  if (command->empty()) {
    delete command;
    return point == nullptr;
  }
  return postCommand(command);
}

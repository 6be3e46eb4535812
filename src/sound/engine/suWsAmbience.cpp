// The ambience editor's queued changes: what resizes or replaces the delay
// lines and blocks a player's ambience renders with runs between blocks.

#include <windows.h>

#include <memory>
#include <new>

#include "qoTrace.h"
#include "suAmbience.h"
#include "suCommand.h"
#include "suOutputPoint.h"
#include "suRoomItemList.h"
#include "suWs.h"

namespace {

const char* const kWsAmbienceTag = "suWs";

// Blocks and delay lines again for the format given; an ambience never
// formatted (not rendered yet) only follows its points.
bool suWsAmbiencePrepare(suAmbience* ambience, double rate, int frames) {
  // The editor waits with its next point-list change until the walk ends.
  qoLockHold hold(ambience->points.lock());
  if (frames > 0) return ambience->setFormat(rate, frames);
  return ambience->update();
}

class suWsAmbienceReplace : public suCommand {
public:
  suWsAmbienceReplace(suAmbience* live, suAmbience* replacement, HWND window, int id)
      : suCommand(suWs::kindOwnCall, live), m_live(live), m_replacement(replacement), m_window(window), m_id(id) {}
  bool run(suWs*) override {
    // The window that asked still points at the old points (its plan's
    // hovered and selected ones) until it rebinds: they travel with the
    // notification and the window deletes them then.
    suRoomItemList* retired = m_window && IsWindow(m_window) ? new (std::nothrow) suRoomItemList() : nullptr;
    bool ok = true;
    {
      qoLockHold hold(m_live->points.lock());
      // The replacement's format is not the renderer's (a preset read from
      // a file has none): the live one keeps its own.
      const double rate = m_live->sampleRate;
      const int frames = m_live->blockFrames;
      if (retired) {
        m_live->enabledPoints.clear();
        while (m_live->points.count() > 0) {
          // append deletes a point it cannot keep: only when memory runs
          // out.
          retired->append(m_live->points.take(0));
        }
      }
      ok = m_replacement ? m_live->copyFrom(*m_replacement) : m_live->resetToDefault();
      ok = suWsAmbiencePrepare(m_live, rate, frames) && ok;
    }
    if (!m_window) return ok;
    if (!PostMessageA(m_window, WM_COMMAND, (WPARAM)m_id, (LPARAM)retired)) {
      traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
      delete retired;
    }
    return ok;
  }

private:
  suAmbience* m_live;
  std::unique_ptr<suAmbience> m_replacement;  // freed with the command, run or not
  HWND m_window;
  int m_id;
};

class suWsAmbienceRebuild : public suCommand {
public:
  explicit suWsAmbienceRebuild(suAmbience* live) : suCommand(suWs::kindOwnCall, live), m_live(live) {}
  bool run(suWs*) override { return suWsAmbiencePrepare(m_live, m_live->sampleRate, m_live->blockFrames); }

private:
  suAmbience* m_live;
};

class suWsAmbienceMaxTime : public suCommand {
public:
  suWsAmbienceMaxTime(suAmbience* live, double seconds)
      : suCommand(suWs::kindOwnCall, live), m_live(live), m_seconds(seconds) {}
  bool run(suWs*) override {
    qoLockHold hold(m_live->points.lock());
    return m_live->setMaxDelay(m_seconds);
  }

private:
  suAmbience* m_live;
  double m_seconds;
};

}  // namespace

bool suWs::queueAmbienceReplace(suAmbience* live, suAmbience* replacement, HWND__* window, int id) {
  std::unique_ptr<suAmbience> taken(replacement);
  if (!live) {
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
  suWsAmbienceMaxTime* command = new (std::nothrow) suWsAmbienceMaxTime(live, seconds);
  if (!command) {
    traceLog("E:%s:%d\n", kWsAmbienceTag, __LINE__);
    return false;
  }
  return postCommand(command);
}

/*
 * Runs a performance as a chain of phases, one step at a time. Each phase has a start state, in
 * which step creates and begins its task, and a busy state, in which step polls that task until it
 * answers false; finishTask then selects the next start state. The phases work on the MIDI and
 * audio targets held here, which are reset, emptied and locked together. The controller's lock is
 * taken before the audio target's block lock.
 */
#include "qocPlayback.h"

#include <new>

#include "midiModule.h"
#include "midiModulePort.h"
#include "qoaSettings.h"
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPlayTaskEnd.h"
#include "qocPlayTaskLocate.h"
#include "qocPlayTaskPrepare.h"
#include "qocPlayTaskRun.h"
#include "qocPlayTaskSetup.h"
#include "qocPlaybackHost.h"
#include "suRack.h"
#include "muiSlotMidi.h"

// g_playback is what instance answers, while g_owned is the controller that createGlobal made and
// destroyGlobal deletes. They differ once setInstance has installed another one, which stays its
// caller's to delete.
static qocPlayback* g_playback = nullptr;
static qocPlayback* g_owned = nullptr;

qocPlayback::qocPlayback()
    : setupMode(0),
      startUnit(0),
      playing(false),
      busy(false),
      status(""),
      clockRate(100.0),
      elapsedMs(0.0),
      sampleRate(44100.0),
      m_state(stateIdle),
      m_task(nullptr) {}

qocPlayback::~qocPlayback() {
  delete m_task;
}

bool qocPlayback::setEngine(suWs* workstation) {
  midiTarget.setEngine(workstation);
  audioTarget.setEngine(workstation);
  return true;
}

bool qocPlayback::setSetupMode(int mode) {
  setupMode = mode;
  return true;
}

bool qocPlayback::reset() {
  // Held before the channels are released: an audio block walking on would
  // sound notes after their release.
  midiTarget.hold = true;
  audioTarget.holdBlocks();
  if (qocPerfBuilder* builder = qocPerfBuilder::instance()) {
    builder->clearLoopClocks();
    builder->silenceAll();
  }
  // Both master faders back to full, and sent.
  qocPerfEventControl full(5, 127);
  midiTarget.onMasterFader(&full);
  audioTarget.onMasterFader(&full);
  midiTarget.releaseHeld();
  audioTarget.releaseHeld();
  return stop();
}

// Leaves m_state, m_task and the playing and busy flags alone, so a phase can call it from its own
// begin, as locating and ending do.
bool qocPlayback::stop() {
  elapsedMs = 0.0;
  midiTarget.reset();
  audioTarget.reset();
  status = "";
  if (qocPlaybackHost* host = qocPlaybackHost::instance()) {
    host->notifyPlaybackStopped();
    host->requestMonitorRefresh();
  }
  return true;
}

bool qocPlayback::isPlaying() const {
  return playing;
}

bool qocPlayback::setState(int state) {
  m_state = state;
  return true;
}

int qocPlayback::state() const {
  return m_state;
}

// Takes ownership of the task and deletes the previous one first. begin runs inside this call,
// while m_state still holds the start state, and its answer is ignored. Null is accepted and
// leaves the controller without a task.
bool qocPlayback::setTask(qocPlayTask* task) {
  delete m_task;
  m_task = task;
  if (m_task) m_task->begin();
  return true;
}

// Chooses the successor from the busy state just ended: reset, channel setup, locating, running,
// ending, then idle. Apart from idle, the new state is a start state, so the next phase begins in
// the following step, not in this one. States outside the chain stay as they are.
bool qocPlayback::finishTask() {
  delete m_task;
  m_task = nullptr;
  switch (m_state) {
    case stateReset: m_state = stateChSetupStart; break;
    case stateChSetup:
      // The setup request is cleared only once the channel setup phase is over, not after the
      // system reset.
      setupMode = 0;
      m_state = stateLocateStart;
      break;
    case stateLocate: m_state = stateRunStart; break;
    case stateRunning: m_state = stateEndStart; break;
    case stateEnding: m_state = stateIdle; break;
    default: break;
  }
  return false;
}

// The lock is held for the whole step, so each task's begin and step run inside it. A hand-over
// takes steps of its own: one step sees the reset task finish and sets stateChSetupStart, the next
// begins the channel setup, and the one after that polls it first.
bool qocPlayback::step() {
  lock.enter();
  switch (m_state) {
    // A phase begins in the step that reaches its state and is polled from
    // the next one.
    case stateResetStart:
      setTask(new (std::nothrow) qocPlayTaskReset(this));
      setState(stateReset);
      break;
    case stateChSetupStart:
      setTask(new (std::nothrow) qocPlayTaskChSetup(this));
      setState(stateChSetup);
      break;
    case stateLocateStart:
      setTask(new (std::nothrow) qocPlayTaskLocate(this, startUnit));
      setState(stateLocate);
      break;
    case stateRunStart:
      setTask(new (std::nothrow) qocPlayTaskRun(this));
      setState(stateRunning);
      break;
    case stateEndStart:
      setTask(new (std::nothrow) qocPlayTaskEnd(this));
      setState(stateEnding);
      break;
    case stateReset:
    case stateChSetup:
    case stateLocate:
    case stateRunning:
    case stateEnding:
      // A phase whose task could not be made has nothing to poll: it is
      // over, or the controller would wait here for ever.
      if (!m_task || !m_task->step()) finishTask();
      break;
    default:
      // Idle, claimed or preparing: the play request owns the controller.
      break;
  }
  lock.leave();
  return true;
}

// The task lives on the stack and bypasses setTask, so neither m_task nor m_state changes.
// Everything is done by the time this returns.
bool qocPlayback::prepare(bool fromSetupOnly) {
  qocPlayTaskPrepare task(this, fromSetupOnly);
  task.begin();
  return true;
}

// Whether a module slot has an output port that is bound and open.
static bool hasOpenPort(const muiSlotMidi* slot) {
  const midiModule* module = slot ? slot->module : nullptr;
  if (!module) return false;
  for (int i = 0; i < module->portCount(); ++i) {
    const midiModulePort* port = module->portAt(i);
    if (port && port->isOpen()) return true;
  }
  return false;
}

// An empty answer means that nothing stands in the way of playing. In mode 1 a single channel
// whose module has an open port is enough; in mode 2 the rack's audio output must be running.
// Other modes are not checked.
qoStr qocPlayback::missingOutputText() {
  const int mode = soundMode();
  if (mode == 1) {
    qocPerfBuilder* builder = qocPerfBuilder::instance();
    // Without a builder the count is 0, so the loop never touches the null pointer and the message
    // is returned.
    const int count = builder ? builder->performers.count() : 0;
    for (int p = 0; p < count; ++p) {
      qocPartPerformer* performer = builder->performers.get(p);
      if (!performer) continue;
      for (int c = 0; c < performer->moduleChannels.count(); ++c) {
        qocPartChannel* channel = performer->moduleChannels.get(c);
        if (channel && hasOpenPort(channel->activeModule())) return qoStr("");
      }
    }
    return qoStr("使用可能なＭＩＤＩ音源が見つかりません。");
  }
  if (mode == 2) {
    suRack* rack = suRack::instance();
    if (rack && rack->audioOutRunning.load()) return qoStr("");
    return qoStr("デバイスが選択されていません。");
  }
  return qoStr("");
}

qoStr qocPlayback::statusText() { return qoStr(status.load()); }

bool qocPlayback::clearTargetLists() {
  lock.enter();
  midiTarget.clearLists();
  // Takes the block lock inside the controller's lock, the same order as enterAll.
  audioTarget.clearLists();
  // An emptied target has no position: a running performance ends rather
  // than stepping through nothing for ever.
  midiTarget.ended = true;
  audioTarget.ended = true;
  lock.leave();
  return true;
}

// Between this and leaveAll neither a controller step nor an audio block can run. Each call needs
// its matching leaveAll. Taking the two locks in the opposite order elsewhere could deadlock.
bool qocPlayback::enterAll() {
  lock.enter();
  audioTarget.blockLock.enter();
  return true;
}

bool qocPlayback::leaveAll() {
  audioTarget.blockLock.leave();
  lock.leave();
  return true;
}

int qocPlayback::soundMode() {
  return qocPlayOut::soundMode();
}

int qocPlayback::prerollMs() {
  qoaSettings* settings = qoaSettings::instance();
  // Without settings the wait is 100 ms. The settings' value is passed on unchecked, and the
  // locating phase copes with a negative one.
  return settings ? settings->playStartWait : 100;
}

double qocPlayback::rackSampleRate() {
  suRack* rack = suRack::instance();
  // A rate of 0 would keep the MIDI target from ever moving on.
  if (!rack || rack->sampleRate <= 0) return 44100.0;
  return (double)rack->sampleRate;
}

qocPlayback* qocPlayback::instance() {
  return g_playback;
}

// Hands back the previous instance, so a caller can put it back later. Ownership does not move.
qocPlayback* qocPlayback::setInstance(qocPlayback* playback) {
  qocPlayback* previous = g_playback;
  g_playback = playback;
  return previous;
}

bool qocPlayback::createGlobal() {
  // The earlier owned controller goes first, so two never exist through this path. If the
  // allocation then fails, an instance installed by setInstance is still in place.
  destroyGlobal();
  g_owned = new (std::nothrow) qocPlayback();
  if (!g_owned) return false;
  g_playback = g_owned;
  return true;
}

bool qocPlayback::destroyGlobal() {
  // Cleared before the delete, so instance does not go on answering a deleted controller. One
  // installed by setInstance is left alone.
  if (g_playback == g_owned) g_playback = nullptr;
  delete g_owned;
  g_owned = nullptr;
  return true;
}

#include "qocPlayback.h"

#include <new>

#include "qocPlayTaskPrepare.h"

static qocPlayback* g_playback = nullptr;
static qocPlayback* g_owned = nullptr;

qocPlayback::qocPlayback()
    : setupMode(0), startUnit(0), playing(false), busy(false), engine(nullptr), m_state(stateIdle) {}

qocPlayback::~qocPlayback() {}

bool qocPlayback::setEngine(suWs* workstation) {
  engine = workstation;
  return true;
}

bool qocPlayback::setSetupMode(int mode) {
  setupMode = mode;
  return true;
}

bool qocPlayback::reset() {
  return stop();
}

bool qocPlayback::stop() {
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

bool qocPlayback::step() {
  lock.enter();
  switch (m_state) {
    // A phase begins in the step that reaches its state and is polled from
    // the next one. With nothing to send and an empty timeline every phase
    // is done at its first poll.
    case stateResetStart:
    case stateChSetupStart:
    case stateLocateStart:
      m_state = m_state + 1;
      break;
    case stateRunStart:
      busy = false;
      m_state = stateRunning;
      break;
    case stateEndStart:
      reset();
      playing = false;
      busy = false;
      stop();
      m_state = stateEnding;
      break;
    case stateReset:
      m_state = stateChSetupStart;
      break;
    case stateChSetup:
      setupMode = 0;
      m_state = stateLocateStart;
      break;
    case stateLocate:
      m_state = stateRunStart;
      break;
    case stateRunning:
      m_state = stateEndStart;
      break;
    case stateEnding:
      m_state = stateIdle;
      break;
    default:
      // Idle, claimed or preparing: the play request owns the controller.
      break;
  }
  lock.leave();
  return true;
}

bool qocPlayback::prepare(bool fromSetupOnly) {
  qocPlayTaskPrepare task(this, fromSetupOnly);
  task.begin();
  return true;
}

qocPlayback* qocPlayback::instance() {
  return g_playback;
}

qocPlayback* qocPlayback::setInstance(qocPlayback* playback) {
  qocPlayback* previous = g_playback;
  g_playback = playback;
  return previous;
}

bool qocPlayback::createGlobal() {
  destroyGlobal();
  g_owned = new (std::nothrow) qocPlayback();
  if (!g_owned) return false;
  g_playback = g_owned;
  return true;
}

bool qocPlayback::destroyGlobal() {
  if (g_playback == g_owned) g_playback = nullptr;
  delete g_owned;
  g_owned = nullptr;
  return true;
}

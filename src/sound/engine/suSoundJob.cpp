#include "suSoundJob.h"

#include <thread>

#include "qoTrace.h"
#include "qoWin.h"
#include "qoWinStatus.h"
#include "suSoundTarget.h"
#include "suSoundWork.h"
#include "suVqsInst.h"
#include "suWs.h"

static const char* const kJobTag = "suSoundJob";
static const char* const kProgressText = "サウンドを作成しています。";

// The message-only window through which a drain on another thread hands
// the work to the interface thread; never shown.
class suSoundJob::Relay : public qoWin {
public:
  explicit Relay(suSoundJob* owner) : job(owner) {
    className = "suSoundJobRelay";
    title = "";
    style = 0;
    doubleBuffered = false;
    storedSize.set(0, 0);
  }
  ~Relay() override {
    if (hwnd) destroyWindow();
  }
  bool open() { return createChild(GetModuleHandleA(nullptr), HWND_MESSAGE, 0); }
  // Any thread.
  bool wake() {
    HWND target = hwnd;
    return target && PostMessageA(target, WM_APP + 7, 0, 0);
  }
  bool onAppMessage7(WPARAM, LPARAM) override { return job->runHandedWork(); }

  suSoundJob* job;
};

// Posted, never sent: the finish may run on the device thread.
static bool notify(qoWin* window, int id, LPARAM value) {
  if (!window || !window->hwnd || !IsWindow(window->hwnd)) return false;
  return PostMessageA(window->hwnd, WM_COMMAND, (WPARAM)id, value) != 0;
}

suSoundJob::suSoundJob()
    : window(nullptr),
      target(nullptr),
      work(nullptr),
      stage(0),
      m_relay(nullptr),
      m_interfaceThread(0),
      m_working(false),
      m_handOverDue(false),
      m_finishDue(false),
      m_ws(nullptr),
      m_inStep(false),
      m_clearing(false),
      m_stepThread(0) {}

suSoundJob::~suSoundJob() {
  // A hand-over still waiting in the queue goes with the window.
  delete m_relay;
}

bool suSoundJob::resetStage(suWs* ws) {
  if (!ws || !target) return true;
  const suInstFile* instrument = target->instrument();
  // A participant without an instrument plays nothing of this one.
  if (!instrument) return true;
  for (int i = 0; i < ws->participants.size(); ++i) {
    suVqsInst* participant = ws->participants.at(i);
    if (participant && participant->instrument() == instrument) ws->resetParticipant(participant);
  }
  return true;
}

bool suSoundJob::workStage() {
  if (!work) return false;
  if (target) target->setBusy(true);
  notify(window, commandWorkStarted, 0);
  qoWinStatus progress;
  HINSTANCE instance = window && window->instance ? window->instance : GetModuleHandleA(nullptr);
  progress.openFor(instance, window ? window->hwnd : nullptr, kProgressText);
  const bool made = work->createSound(&progress);
  progress.close();
  return made;
}

bool suSoundJob::finishStage() {
  if (target) target->setBusy(false);
  notify(window, commandFinished, (LPARAM)work);
  return true;
}

bool suSoundJob::clear() {
  m_clearing.store(true);
  // A step reads the target more than once; it ends within its block. The
  // work a step runs here pumps messages: a clear from inside it must not
  // wait for itself.
  while (m_inStep.load() && m_stepThread.load() != GetCurrentThreadId()) std::this_thread::yield();
  window = nullptr;
  target = nullptr;
  work = nullptr;
  stage = 0;
  // A finish made due is dropped with the job it belonged to.
  m_finishDue.store(false);
  // Work never handed over is not waited for.
  if (m_handOverDue.exchange(false)) m_working.store(false, std::memory_order_release);
  m_clearing.store(false);
  return true;
}

bool suSoundJob::start(qoWin* asking, suSoundTarget* instrument, suSoundWork* creation) {
  // The last job's finish, when a block made it due, comes first.
  if (m_finishDue.load()) serviceInterface();
  if (stage.load() != 0 || working() || m_finishDue.load()) return false;
  window = asking;
  target = instrument;
  work = creation;
  if (!target || !work) return finishStage();
  if (!m_relay) {
    Relay* relay = new Relay(this);
    if (!relay->open()) {
      delete relay;
      traceLog("E:%s:%d\n", kJobTag, 1);
      return false;
    }
    m_relay = relay;
    m_interfaceThread = GetCurrentThreadId();
  }
  stage = 1;
  return true;
}

bool suSoundJob::step(suWs* ws) {
  m_stepThread.store(GetCurrentThreadId());
  m_inStep.store(true);
  // A clear under way: this drain leaves the job alone.
  const bool result = m_clearing.load() ? true : runStage(ws);
  m_inStep.store(false);
  return result;
}

bool suSoundJob::runStage(suWs* ws) {
  switch (stage.load()) {
    case 1:
      stage = 2;
      return resetStage(ws);
    case 2:
      if (GetCurrentThreadId() != m_interfaceThread) return handOver(ws);
      stage = 3;
      return workStage();
    case 3:
      // The finish follows the work, never overtakes it.
      if (working()) return true;
      stage = 0;
      if (GetCurrentThreadId() == m_interfaceThread) return finishStage();
      m_finishDue.store(true, std::memory_order_release);
      return true;
    default:
      return true;
  }
}

bool suSoundJob::handOver(suWs* ws) {
  m_ws = ws;
  // Marked before it is made due: the interface thread may run it at once.
  m_working.store(true, std::memory_order_release);
  stage = 3;
  m_handOverDue.store(true, std::memory_order_release);
  return true;
}

bool suSoundJob::serviceInterface() {
  if (m_interfaceThread == 0 || GetCurrentThreadId() != m_interfaceThread) return false;
  if (m_handOverDue.exchange(false, std::memory_order_acq_rel)) {
    // Run from the message loop, never inside the caller (a posting, a
    // wait for a command), which the work's message pump could re-enter.
    if (!m_relay || !m_relay->wake()) {
      // Tried again at the next service.
      m_handOverDue.store(true, std::memory_order_release);
      traceLog("E:%s:%d\n", kJobTag, 2);
    }
  }
  if (m_finishDue.exchange(false, std::memory_order_acq_rel)) finishStage();
  return true;
}

bool suSoundJob::runHandedWork() {
  if (!working()) return false;
  workStage();  // a failed work is finished all the same
  m_working.store(false, std::memory_order_release);
  // With output stopped meanwhile no block drains: this thread does, so
  // the instrument is released now.
  if (m_ws && m_ws->isOutputIdle()) m_ws->drainCommands();
  return true;
}

#pragma once
// Making an instrument's sound without disturbing what plays: three
// stages, one per drain of the workstation's output command queue, so
// they fall between output blocks. First the participants playing the
// instrument are reset; then the instrument is marked busy, the asking
// window is told (1407) and the work runs under a progress window; then
// the instrument is released and the window told (1408, the work as
// lParam). One job at a time; the job owns none of window, target or work.
//
// Threads: start runs on the interface thread, step on whichever thread
// drains. Only the reset runs on a block's drain: the work opens a window
// and pumps messages, and the busy flag and the notices belong to the
// windows, so a drain on any other thread than the interface thread only
// marks them due (no window call, no log, no allocation) and the interface
// thread's serviceInterface, which the workstation runs where it frees
// what blocks handed back, does them: it wakes the hand-over window, whose
// message runs the work from the message loop, and it runs the finish
// that the first drain after the work made due (the interface thread
// drains itself when output went idle meanwhile, so the instrument is
// always released).

#include <windows.h>

#include <atomic>

class qoWin;
class suSoundTarget;
class suSoundWork;
class suWs;

class suSoundJob {
public:
  static const int commandWorkStarted = 1407;
  static const int commandFinished = 1408;

  suSoundJob();
  suSoundJob(const suSoundJob&) = delete;
  suSoundJob& operator=(const suSoundJob&) = delete;

  // Every participant of ws that plays the target's instrument is reset.
  // True.
  virtual bool resetStage(suWs* ws);
  // Busy, 1407, the work under the progress window "サウンドを作成して
  // います。". The work's answer; false without work.
  virtual bool workStage();
  // Released, 1408 with the work. True.
  virtual bool finishStage();
  // Destroys the hand-over window (interface thread).
  virtual ~suSoundJob();
  // window, target, work and stage all 0. True. Interface thread: waits
  // while a drain is inside a step and keeps the next step out until done,
  // so a step never sees a target that is being forgotten (or gone).
  virtual bool clear();
  // False while a job runs (nothing changed). Without target or work the
  // finish runs at once and the job stays idle; otherwise stage 1. False
  // (logged, idle) when the hand-over window cannot be made.
  virtual bool start(qoWin* window, suSoundTarget* target, suSoundWork* work);
  // One stage, advanced before it runs; the stage's answer. Stage 0 and a
  // finish waiting for handed-over work do nothing (true). Off the
  // interface thread the work and the finish are only made due.
  virtual bool step(suWs* ws);
  // Interface thread (false elsewhere): wakes the hand-over window for due
  // work, and runs a due finish. True.
  bool serviceInterface();

  // Whether handed-over work has not returned yet.
  bool working() const { return m_working.load(std::memory_order_acquire); }
  // Whether a block's drain made the hand-over or the finish due and the
  // interface thread has not yet taken it.
  bool interfaceDue() const { return m_handOverDue.load() || m_finishDue.load(); }

  qoWin* window;
  suSoundTarget* target;
  suSoundWork* work;
  // 0 idle, 1..3 the next stage. Written by the drain, read by the
  // interface thread's start.
  std::atomic<int> stage;

private:
  class Relay;
  friend class Relay;
  // The interface thread's side of a hand-over.
  bool runHandedWork();
  bool handOver(suWs* ws);
  Relay* m_relay;            // made on the interface thread by start
  DWORD m_interfaceThread;   // the relay's thread; 0 before the first start
  std::atomic<bool> m_working;
  // Made due by a block's drain, taken by serviceInterface.
  std::atomic<bool> m_handOverDue;
  std::atomic<bool> m_finishDue;
  suWs* m_ws;                // the workstation the handed-over work drains
  // The drain inside step, and a clear under way: each side sets its own
  // flag, then reads the other's, so at most one of them goes on.
  std::atomic<bool> m_inStep;
  std::atomic<bool> m_clearing;
  std::atomic<unsigned long> m_stepThread;  // the thread of the last step
  bool runStage(suWs* ws);
};

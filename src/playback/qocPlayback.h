#pragma once
// The playback controller: the state machine that takes a performance from
// a play request through the optional sound-module setup, locating with a
// pre-roll wait, running and ending. It owns the two output targets. The
// application's play and stop requests move it under its lock on the
// interface thread; the application timer calls step every 10 ms on the
// multimedia timer thread. Each phase is a task that the step creates,
// polls and deletes. One program-wide instance.

#include <atomic>

#include "qoLock.h"
#include "qoStr.h"
#include "qocPlayOutAudio.h"
#include "qocPlayOutMidi.h"

class qocPlayTask;
class suWs;

// The controller's states, 1 to 13.
enum qocPlayState {
  stateIdle = 1,          // no performance
  stateClaimed = 2,       // a play request owns the controller
  statePreparing = 3,     // the interface thread prepares; step leaves it alone
  stateResetStart = 4,    // system reset of the sound modules ...
  stateReset = 5,
  stateChSetupStart = 6,  // ... and their channel setup
  stateChSetup = 7,
  stateLocateStart = 8,   // locating with the pre-roll wait
  stateLocate = 9,
  stateRunStart = 10,     // the performance plays
  stateRunning = 11,
  stateEndStart = 12,     // ending
  stateEnding = 13,
};

class qocPlayback {
public:
  qocPlayback();
  qocPlayback(const qocPlayback&) = delete;
  qocPlayback& operator=(const qocPlayback&) = delete;
  // Deletes a pending task (the program ends the controller idle, with
  // none).
  virtual ~qocPlayback();

  // The built-in sound source's workstation, handed to both targets; true.
  virtual bool setEngine(suWs* engine);
  // 0 none, 1 ask the parts at the next play request, 2 system reset and
  // channel setup before the next performance. True.
  virtual bool setSetupMode(int mode);
  // Ends whatever sounds: both targets held (the audio target's block in
  // progress waited out), loop clocks and channels released, the master
  // faders back to full and the held controls reset, then stop. Callers
  // hold the lock. True.
  virtual bool reset();
  // Elapsed time 0, both targets reset, the status text empty, the parts
  // told and the monitor redrawn. True.
  virtual bool stop();
  virtual bool isPlaying() const;
  // Callers hold the lock; state() may be read without it for polling.
  virtual bool setState(int state);
  virtual int state() const;
  // Deletes the current task, stores the new one (none allowed) and
  // begins it. Callers hold the lock. True.
  virtual bool setTask(qocPlayTask* task);
  // Deletes the current task and moves on from its state: 5 to 6, 7 to 8
  // (setup done), 9 to 10, 11 to 12, 13 to 1. Callers hold the lock. False.
  virtual bool finishTask();
  // One step of the state machine under the lock (timer thread); true.
  virtual bool step();

  // Runs the preparation of a performance to its end on the calling thread,
  // without the lock (the play request holds state 3 meanwhile). True.
  virtual bool prepare(bool fromSetupOnly);
  // The status bar text for a performance that nothing can sound in the
  // score's sound mode: in mode 1 when no module of the performers has an
  // open output port, in mode 2 when no audio block callback runs; empty
  // when something can sound (and in any other mode).
  virtual qoStr missingOutputText();
  // A copy of the status text; no lock.
  virtual qoStr statusText();
  // Both targets' lists emptied and their walks ended, under the lock, so
  // neither the step nor an audio block reaches what the timeline builder
  // is about to delete. True.
  virtual bool clearTargetLists();
  // Enter lock, then the audio target's blockLock; leave in reverse. In
  // between neither the step nor an audio block runs, so the interface
  // thread may change the channels the targets play through.
  virtual bool enterAll();
  virtual bool leaveAll();
  // The current task; none between phases. Callers hold the lock.
  qocPlayTask* task() const { return m_task; }

  // The score's sound mode: 1 the MIDI target plays, 2 the audio target.
  static int soundMode();
  // The wait between locating and running, in ms (100 without settings).
  static int prerollMs();
  // The sound rack's sample rate; 44100 without a rack or for a rate that
  // is not positive.
  static double rackSampleRate();

  static qocPlayback* instance();
  // The object stays the caller's; answers the one set before.
  static qocPlayback* setInstance(qocPlayback* playback);
  // Makes and sets a program-wide controller (replacing one made here);
  // false when it cannot be allocated.
  static bool createGlobal();
  // Deletes the controller createGlobal made.
  static bool destroyGlobal();

  int setupMode;
  int startUnit;  // display number of the start bar; 0 plays the setup only
  // Written by the timer thread's end phase, read by the interface.
  std::atomic<bool> playing;
  std::atomic<bool> busy;  // preparing, setting up or locating
  // The monitor shows it while not empty. Only static texts are stored,
  // so a paint reads it whole without the lock.
  std::atomic<const char*> status;
  double clockRate;        // steps per second; the timer's 10 ms period
  std::atomic<double> elapsedMs;  // playing time; the monitor reads it whole
  double sampleRate;       // of the performance, from the rack
  qocPlayOutMidi midiTarget;
  qocPlayOutAudio audioTarget;
  // Guards the state, the task and everything the step touches: the
  // targets, the performers' channels and their sound settings. Lock order:
  // this lock, then audioTarget.blockLock (the audio block walk takes only
  // that one), then the workstation's message queue lock, which each timed
  // message takes on its own and which is never held while either of the
  // others is asked for. No window is called while they are held (the host
  // hands window work on).
  qoLock lock;

private:
  // Polled without the lock by the interface thread while it waits.
  std::atomic<int> m_state;
  qocPlayTask* m_task;  // owned
};

// Holds the program-wide controller's lock and its audio target's block
// lock for a scope (enterAll / leaveAll); nothing without a controller.
class qocPlaybackGuard {
public:
  qocPlaybackGuard() : m_playback(qocPlayback::instance()) {
    if (m_playback) m_playback->enterAll();
  }
  ~qocPlaybackGuard() {
    if (m_playback) m_playback->leaveAll();
  }
  qocPlaybackGuard(const qocPlaybackGuard&) = delete;
  qocPlaybackGuard& operator=(const qocPlaybackGuard&) = delete;

private:
  qocPlayback* m_playback;
};

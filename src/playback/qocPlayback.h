#pragma once
// The playback controller: the state machine that takes a performance from
// a play request through the optional sound-module setup, locating, running
// and ending. The application's play and stop requests move it under its
// lock on the interface thread; the application timer calls step every
// 10 ms on the multimedia timer thread. One program-wide instance.
//
// There are no output targets and no timeline builder yet: every phase
// after the preparation ends on its first poll, so a performance walks its
// states to the end and back to idle.

#include <atomic>

#include "qoLock.h"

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
  virtual ~qocPlayback();

  // The built-in sound source's workstation the targets will play through;
  // true.
  virtual bool setEngine(suWs* engine);
  // 0 none, 1 ask the parts at the next play request, 2 system reset and
  // channel setup before the next performance. True.
  virtual bool setSetupMode(int mode);
  // Ends whatever runs without the end phase; callers hold the lock. True.
  virtual bool reset();
  // Clears what a performance leaves behind (nothing is kept yet); true.
  virtual bool stop();
  virtual bool isPlaying() const;
  // Callers hold the lock; state() may be read without it for polling.
  virtual bool setState(int state);
  virtual int state() const;
  // One step of the state machine under the lock (timer thread); true.
  virtual bool step();
  // Runs the preparation of a performance to its end on the calling thread,
  // without the lock (the play request holds state 3 meanwhile). True.
  virtual bool prepare(bool fromSetupOnly);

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
  suWs* engine;
  qoLock lock;  // guards the state and everything the step touches

private:
  // Polled without the lock by the interface thread while it waits.
  std::atomic<int> m_state;
};

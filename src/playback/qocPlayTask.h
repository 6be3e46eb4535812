#pragma once
// One phase of a performance, run by the playback controller: begin starts
// it, step polls it until it is done.

class qocPlayTask {
public:
  qocPlayTask();
  qocPlayTask(const qocPlayTask&) = delete;
  qocPlayTask& operator=(const qocPlayTask&) = delete;
  virtual ~qocPlayTask();

  // The answer is not used; the base does nothing: false.
  virtual bool begin();
  // True while the phase is still busy; the base is done at once: false.
  virtual bool step();
};

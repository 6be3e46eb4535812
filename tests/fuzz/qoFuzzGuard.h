#pragma once
// Runs one reader call at a time on a worker thread, so that a fault or a
// hang in the reader ends only that call. A vectored exception handler
// catches a structured exception raised on the worker (gcc has no __try):
// it points the worker's context at a small exit routine on a stack of its
// own and lets it continue there, so the worker ends with a known code and
// no handler ever unwinds reader frames (no longjmp). A call that runs past
// its time is a hang: the worker is terminated and a new one started.
// One guard per process; the calling thread only waits.

class qoFuzzGuard {
public:
  enum Outcome { finished = 0, crashed = 1, hung = 2 };
  qoFuzzGuard();
  qoFuzzGuard(const qoFuzzGuard&) = delete;
  qoFuzzGuard& operator=(const qoFuzzGuard&) = delete;
  ~qoFuzzGuard();
  // job(arg) on the worker; waits at most timeoutMs. On crashed, *code is
  // the exception code and *address where it was raised.
  Outcome run(void (*job)(void*), void* arg, int timeoutMs, unsigned* code, void** address);

private:
  bool startWorker();
  bool stopWorker();
};

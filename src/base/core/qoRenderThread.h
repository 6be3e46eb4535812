#pragma once
// Marks the threads that render audio (a wave device's callback, a render
// of the workstation), so that code below the sound engine can keep the
// render thread's promise without knowing who calls it: the trace log
// keeps the lines of a marked thread in memory instead of writing a file,
// and the event records' pool refuses rather than take the heap there.
//
// The mark lives in a Windows TLS slot (made once, by the first Scope):
// reading and writing it allocates nothing and takes no lock, unlike a
// thread_local, whose first touch on a thread may allocate.

class qoRenderThread {
public:
  // Marks the calling thread until its end; scopes nest.
  class Scope {
  public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    bool m_was;
  };

  // Whether the calling thread is inside a Scope. Any thread; leaves the
  // thread's last error as it was.
  static bool current();

private:
  static bool set(bool on);
};

#pragma once
// Counts what operator new and delete do on the threads that mark
// themselves (a test's render thread): the global operators are replaced
// in suRtAllocCount.cpp, so only the one test executable that is linked
// with it counts. The counters are atomics; the first kSites distinct call
// chains are kept in fixed arrays (recording allocates nothing), each as
// addresses relative to the executable's base, so that they can be
// symbolised on the host:
//   python3 tools/rt-alloc-sites.py build/bin/test_sound_engine_realtime.exe LOG
// where LOG is the test's output (the lines "rt-site ...").
#include <cstdint>
#include <cstdio>

class suRtAllocCount {
public:
  static const int kSites = 256;
  static const int kFrames = 10;
  // Chains that share their first kKeyFrames frames are one site.
  static const int kKeyFrames = 3;

  struct Site {
    bool isFree;
    int depth;
    long count;
    void* frames[kFrames];
  };

  // The calling thread's allocations and frees count (on) or not (off).
  static void markThread(bool on);
  static bool threadMarked();
  // With on, every block freed by operator delete (on any thread) is
  // filled with 0xFF bytes first: a double read from it afterwards is a
  // NaN, so a voice that plays from freed memory shows in the output.
  static void poisonFreed(bool on);
  // Counts and sites forgotten.
  static void reset();
  static long allocations();
  static long frees();
  // Distinct call chains kept so far (at most kSites), and the events
  // that found no room.
  static int siteCount();
  static long unrecorded();
  static const Site& site(int i);
  // One line per site: "rt-site N new|delete COUNT rva rva ...", the
  // module's base and path first.
  static void print(FILE* out);
};

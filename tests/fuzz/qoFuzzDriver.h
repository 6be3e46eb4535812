#pragma once
// Runs a reader over damaged copies of its valid files and counts what
// happened. Input i of a run is made from the run's seed, the reader's name
// and i alone (qoFuzzRandom::inputSeed), so replay needs only those three.
// Inputs 0 .. n-1 of a file of at most 512 bytes are first its truncations
// at every length; the rest are one to three stacked mutations of a seed,
// every second one with its checksums put right again.
#include <cstdint>
#include <string>
#include <vector>

struct qoFuzzTarget;

struct qoFuzzStats {
  int inputs = 0;
  int accepted = 0;
  int refused = 0;
  int broken = 0;  // refused, then the object failed its contract
  int crashes = 0;
  int hangs = 0;
  int overAllocations = 0;
  // Inputs after which a file or folder outside the driver's scratch files
  // was added, removed or changed (qoFuzzWrites).
  int writesOutside = 0;
  double largestRatio = 0;  // peak bytes over the target's bound (at most 1)
  long long largestPeak = 0;
  bool seeded = false;  // the seeds were made and each of them is accepted
};

class qoFuzzDriver {
public:
  // Faults are written as "<replayFolder>\fuzz-<reader>-<seed>-<index>.bin"
  // and a line of fuzz-replay.txt there.
  qoFuzzDriver(uint64_t runSeed, int timeoutMs, std::string replayFolder);
  // count inputs: first, first + step, first + 2 * step ...
  qoFuzzStats run(const qoFuzzTarget& target, int first, int count);
  // The bytes of input index (no reading).
  static bool makeInput(const qoFuzzTarget& target, uint64_t runSeed, int index, std::string& bytes);
  // Reads bytes once under the guard, with the drive compared before and
  // after; the answer as run counts it.
  qoFuzzStats readOne(const qoFuzzTarget& target, const std::string& bytes);
  static bool printHeader();
  static bool printRow(const char* name, const qoFuzzStats& stats);
  // A long run prints a progress line after every this many inputs of a
  // reader, so a row cut off by its time still tells how far it got; 0:
  // none.
  int progressEvery = 0;
  // run compares the drive after every this many inputs and after the
  // last (0: after the last only); a stretch that changed something is
  // read again input by input.
  int writesCheckEvery = 2000;
  // The distance between two inputs of a run: a short run with a step
  // samples the inputs a long run reads, truncations and mutations alike.
  int step = 1;

private:
  qoFuzzStats readOnce(const qoFuzzTarget& target, const std::string& bytes);
  // Inputs from, from + step .. to of a stretch after which changed
  // differs: each is read again and counted when it changes one of those
  // names again.
  int findWriters(const qoFuzzTarget& target, int from, int to, const std::vector<std::string>& changed);
  bool record(const qoFuzzTarget& target, int index, const std::string& bytes, const char* what);
  uint64_t m_runSeed;
  int m_timeoutMs;
  std::string m_replayFolder;
};

/*
 * Turns a target's seeds into damaged inputs, reads each under a guard with a time limit and adds
 * up the outcomes. run first checks that the seeds are accepted, then loops over makeInput and
 * readOnce and compares snapshots of the drive at intervals; when something changed, findWriters
 * reads that stretch again to find the inputs responsible. Faults go to record, which keeps the
 * bytes and adds a line to the replay list. Seeds are made once and shared by the drivers of the
 * process, so makeInput gives the same bytes whichever driver asks.
 */
#include "qoFuzzDriver.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "qoFuzzAlloc.h"
#include "qoFuzzGuard.h"
#include "qoFuzzRandom.h"
#include "qoFuzzTarget.h"
#include "qoFuzzWrites.h"

namespace {

// Carries one read to the worker and its results back. target and bytes are borrowed, so they have
// to stay valid while the worker runs.
struct Call {
  const qoFuzzTarget* target;
  std::string path;
  const std::string* bytes;
  std::string goodPath;
  qoFuzzAnswer answer;
  long long peak;
  long long largest;
};

// The count starts here and not in readOnce, which keeps the work of setting up the call out of
// the figures.
void readOnWorker(void* arg) {
  Call* call = static_cast<Call*>(arg);
  qoFuzzAlloc::begin();
  call->answer = call->target->read(call->path, *call->bytes, call->goodPath);
  call->peak = qoFuzzAlloc::peak();
  call->largest = qoFuzzAlloc::largestRequest();
}

qoFuzzGuard& guard() {
  static qoFuzzGuard g;
  return g;
}

// The seeds of each reader are made once per process.
struct SeedSet {
  bool made = false;
  bool ok = false;
  // The good file is written once by this process: one of the same name
  // left by an earlier process (Wine reuses process ids) may hold older seeds.
  bool goodWritten = false;
  std::vector<qoFuzzSeed> seeds;
};

SeedSet& seedsOf(const qoFuzzTarget& target) {
  // Holds pointers to the sets, so a reference handed out earlier stays valid when the vector
  // grows. The key is the target's address, so a copy of a target would get seeds of its own.
  static std::vector<std::pair<const qoFuzzTarget*, SeedSet*>> sets;
  for (auto& s : sets) {
    if (s.first == &target) return *s.second;
  }
  SeedSet* set = new SeedSet;
  sets.push_back(std::make_pair(&target, set));
  return *set;
}

bool ensureSeeds(const qoFuzzTarget& target) {
  SeedSet& set = seedsOf(target);
  if (!set.made) {
    // Set before the attempt, so a reader whose seeds fail is not tried again and keeps answering
    // false.
    set.made = true;
    set.ok = target.makeSeeds(set.seeds) && !set.seeds.empty();
  }
  return set.ok;
}

std::string goodPathOf(const qoFuzzTarget& target) {
  std::string path = qoFuzzScratch(std::string("good-") + target.name);
  SeedSet& set = seedsOf(target);
  // Needs seeds[0], so ensureSeeds must have succeeded first. If the write returns false the flag
  // stays unset and the next call tries again.
  if (!set.goodWritten) set.goodWritten = qoTestWriteFile(path, set.seeds[0].bytes);
  return path;
}

}  // namespace

qoFuzzDriver::qoFuzzDriver(uint64_t runSeed, int timeoutMs, std::string replayFolder)
    : m_runSeed(runSeed), m_timeoutMs(timeoutMs), m_replayFolder(replayFolder) {}

bool qoFuzzDriver::makeInput(const qoFuzzTarget& target, uint64_t runSeed, int index, std::string& bytes) {
  if (!ensureSeeds(target)) return false;
  const std::vector<qoFuzzSeed>& seeds = seedsOf(target).seeds;
  // Truncations of the first seed at every length first, for short files.
  const qoFuzzSeed& first = seeds[0];
  // With a first seed of 100 bytes, index 0 gives an empty input and index 99 all but the last
  // byte; index 100 is the first to be mutated.
  if (first.bytes.size() <= 512 && index < (int)first.bytes.size()) {
    bytes = first.bytes.substr(0, index);
    return true;
  }
  // The draws below must keep their order and number: an extra one would change the bytes an index
  // stands for and break replay of recorded faults.
  qoFuzzRandom random(qoFuzzRandom::inputSeed(runSeed, target.name, index));
  const qoFuzzSeed& seed = seeds[random.below((int)seeds.size())];
  bytes = seed.bytes;
  std::vector<qoFuzzField> fields = seed.fields;
  // A seed without known fields gets guessed ones every time; the others get them on a random
  // draw, in addition to their own.
  if (fields.empty() || random.below(2)) {
    std::vector<qoFuzzField> guessed = qoFuzzMutator::plausibleCounts(bytes, 0);
    fields.insert(fields.end(), guessed.begin(), guessed.end());
  }
  qoFuzzMutator::mutate(bytes, fields, random);
  if (target.fixChecksums && random.below(2)) target.fixChecksums(bytes);
  return true;
}

qoFuzzStats qoFuzzDriver::readOnce(const qoFuzzTarget& target, const std::string& bytes) {
  qoFuzzStats stats;
  stats.seeded = ensureSeeds(target);
  if (!stats.seeded) return stats;
  Call call;
  call.target = &target;
  call.path = qoFuzzScratch(std::string("input-") + target.name);
  call.bytes = &bytes;
  call.goodPath = goodPathOf(target);
  call.answer = qoFuzzRefused;
  call.peak = call.largest = 0;
  qoTestWriteFile(call.path, bytes);
  unsigned code = 0;
  void* address = nullptr;
  stats.inputs = 1;
  qoFuzzGuard::Outcome outcome = guard().run(readOnWorker, &call, m_timeoutMs, &code, &address);
  // After a crash or a hang the worker may not have stored its results, so no answer or peak is
  // taken from call.
  if (outcome == qoFuzzGuard::crashed) {
    stats.crashes = 1;
    printf("  %s: exception %08X at %p\n", target.name, code, address);
    return stats;
  }
  if (outcome == qoFuzzGuard::hung) {
    stats.hangs = 1;
    return stats;
  }
  if (call.answer == qoFuzzAccepted) stats.accepted = 1;
  else if (call.answer == qoFuzzBroken) stats.broken = 1;
  else stats.refused = 1;
  // A refused request never becomes live, so the peak alone would miss a reader that asked for a
  // huge block and did not get it.
  stats.largestPeak = call.peak > call.largest ? call.peak : call.largest;
  // With multiple 4, constant 1000 and 100 input bytes the bound is 1400; a largest peak of 2100
  // then gives the ratio 1.5 and counts as an over-allocation.
  long long bound = (long long)target.multiple * (long long)bytes.size() + target.constant;
  stats.largestRatio = (double)stats.largestPeak / (double)bound;
  if (stats.largestPeak > bound) stats.overAllocations = 1;
  return stats;
}

static bool printChanged(const char* name, const std::vector<std::string>& changed) {
  size_t shown = changed.size() < 8 ? changed.size() : 8;
  for (size_t i = 0; i < shown; ++i) printf("  %s: written outside: %s\n", name, changed[i].c_str());
  if (shown < changed.size()) printf("  %s: and %d more\n", name, (int)(changed.size() - shown));
  return true;
}

qoFuzzStats qoFuzzDriver::readOne(const qoFuzzTarget& target, const std::string& bytes) {
  qoFuzzWrites before;
  before.take();
  qoFuzzStats stats = readOnce(target, bytes);
  qoFuzzWrites after;
  after.take();
  std::vector<std::string> changed = after.changedSince(before);
  if (!changed.empty()) {
    stats.writesOutside = 1;
    printChanged(target.name, changed);
  }
  return stats;
}

int qoFuzzDriver::findWriters(const qoFuzzTarget& target, int from, int to,
                              const std::vector<std::string>& changed) {
  int found = 0;
  std::string bytes;
  std::vector<std::string> states(changed.size());
  for (int i = from; i <= to; i += step) {
    if (!makeInput(target, m_runSeed, i, bytes)) break;
    // Taken anew before each read, so a change is charged to the input that made it and not to the
    // ones after it.
    for (size_t n = 0; n < changed.size(); ++n) states[n] = qoFuzzWrites::stateOf(changed[n]);
    readOnce(target, bytes);
    std::vector<std::string> again;
    for (size_t n = 0; n < changed.size(); ++n) {
      if (qoFuzzWrites::stateOf(changed[n]) != states[n]) again.push_back(changed[n]);
    }
    if (again.empty()) continue;
    ++found;
    printChanged(target.name, again);
    record(target, i, bytes, "writes outside");
  }
  return found;
}

bool qoFuzzDriver::record(const qoFuzzTarget& target, int index, const std::string& bytes, const char* what) {
  char name[300];
  snprintf(name, sizeof name, "%s\\fuzz-%s-%llu-%d.bin", m_replayFolder.c_str(), target.name,
           (unsigned long long)m_runSeed, index);
  // The name does not say what went wrong, so an input that is both broken and over its bound
  // keeps one file but gets two lines in the list.
  qoTestWriteFile(name, bytes);
  std::string list = m_replayFolder + "\\fuzz-replay.txt";
  // Append mode keeps the lines of earlier faults, and binary mode stops the C library from adding
  // a second carriage return to the \r\n.
  FILE* f = fopen(list.c_str(), "ab");
  if (f) {
    fprintf(f, "%s seed %llu index %d: %s (%s)\r\n", target.name, (unsigned long long)m_runSeed, index, what,
            name);
    fclose(f);
  }
  printf("  FAULT %s seed %llu index %d: %s, input kept as %s\n", target.name, (unsigned long long)m_runSeed,
         index, what, name);
  return true;
}

qoFuzzStats qoFuzzDriver::run(const qoFuzzTarget& target, int first, int count) {
  qoFuzzStats total;
  total.seeded = ensureSeeds(target);
  if (!total.seeded) return total;
  qoFuzzWrites before;
  before.take();
  // Every seed must read: otherwise the run would measure nothing.
  for (const qoFuzzSeed& seed : seedsOf(target).seeds) {
    qoFuzzStats s = readOnce(target, seed.bytes);
    if (s.accepted != 1) total.seeded = false;
  }
  if (!total.seeded) return total;
  std::string bytes;
  // stretch: the first input read since the drive was last compared;
  // read: the inputs read since then.
  int stretch = first, read = 0;
  for (int n = 0; n < count; ++n) {
    // With first 3 and step 5 the third input has index 13; that index, not n, is what a replay
    // needs.
    int i = first + n * step;
    if (!makeInput(target, m_runSeed, i, bytes)) break;
    ++read;
    qoFuzzStats s = readOnce(target, bytes);
    total.inputs += s.inputs;
    total.accepted += s.accepted;
    total.refused += s.refused;
    total.broken += s.broken;
    total.crashes += s.crashes;
    total.hangs += s.hangs;
    total.overAllocations += s.overAllocations;
    if (s.largestRatio > total.largestRatio) total.largestRatio = s.largestRatio;
    if (s.largestPeak > total.largestPeak) total.largestPeak = s.largestPeak;
    if (s.crashes) record(target, i, bytes, "crash");
    if (s.hangs) record(target, i, bytes, "hang");
    if (s.overAllocations) record(target, i, bytes, "over-allocation");
    if (s.broken) record(target, i, bytes, "object unusable after a refusal");
    bool last = n == count - 1;
    // With writesCheckEvery 2000 and a count of 4500, the drive is compared after 2000, 4000 and
    // 4500 inputs.
    if (last || (writesCheckEvery > 0 && read >= writesCheckEvery)) {
      qoFuzzWrites after;
      after.take();
      std::vector<std::string> changed = after.changedSince(before);
      if (!changed.empty()) {
        int found = findWriters(target, stretch, i, changed);
        if (found == 0) {
          // Nothing wrote it again: the stretch counts once, named by its
          // first input (the seeds' reads count with the first stretch).
          printChanged(target.name, changed);
          makeInput(target, m_runSeed, stretch, bytes);
          record(target, stretch, bytes, "writes outside (somewhere in the stretch from here)");
          found = 1;
        }
        total.writesOutside += found;
        // Taken again because the repeated reads and record may have changed the drive since, and
        // the next stretch must not be blamed for that.
        after.take();
      }
      before = after;
      stretch = i + step;
      read = 0;
    }
    if (progressEvery > 0 && total.inputs % progressEvery == 0) {
      printf("  .. %s: %d inputs, %d crashes, %d hangs, %d broken, %d over, %d outside\n", target.name,
             total.inputs, total.crashes, total.hangs, total.broken, total.overAllocations, total.writesOutside);
    }
  }
  return total;
}

bool qoFuzzDriver::printHeader() {
  printf("%-22s %8s %8s %8s %7s %5s %6s %7s %11s\n", "reader", "inputs", "accepted", "refused", "crashes",
         "hangs", "broken", "outside", "alloc/bound");
  return true;
}

// The result is false only when the seeds were unusable; a row with crashes or other faults still
// returns true, so callers must look at the stats for those.
bool qoFuzzDriver::printRow(const char* name, const qoFuzzStats& s) {
  if (!s.seeded) {
    printf("%-22s seeds not made or not accepted\n", name);
    return false;
  }
  printf("%-22s %8d %8d %8d %7d %5d %6d %7d %10.2f%s\n", name, s.inputs, s.accepted, s.refused, s.crashes,
         s.hangs, s.broken, s.writesOutside, s.largestRatio, s.overAllocations ? " OVER" : "");
  // Flushed row by row, so finished rows reach a redirected output even if the process ends during
  // a later reader.
  fflush(stdout);
  return true;
}

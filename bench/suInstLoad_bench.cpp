// Reads each factory instrument of the staged install tree as the
// workstation reads one when a part first uses it (suFileReader::
// loadInstrument, the sound-data file beside it), three times, and prints
// per instrument the best total with its parts: the content block (the
// key nodes and what they hold), the sound-data file, and anything else.
// A sound-data file found stale and rendered anew is reported: that would
// be a fault of the staged set, not a cost of reading it. Fails when an
// instrument does not load.
//
// Usage: suInstLoad_bench [runs]. Runs under Wine; QO_STAGE_DIR names the
// staged program folder with the factory set.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "benchClock.h"
#include "muiMain.h"
#include "suFactorySet.h"
#include "suFileReader.h"
#include "suInstFile.h"
#include "suWsServices.h"

namespace {

// The staged install tree's sound root stands in for the user's, as the
// program's host finds the sound data beside an instrument.
class stageHost : public muiMain {
public:
  explicit stageHost(const qoStr& folder) : root(folder) {}
  qoStr soundRootFolder() override { return root; }
  qoStr factoryRootFolder() override { return root; }
  qoStr root;
};

// The reader with its steps timed.
class timedReader : public suFileReader {
public:
  double content = 0.0;
  double data = 0.0;
  int rebuilt = 0;

  int readContentBlock(FILE* file, suInstFile& inst) override {
    const double start = benchNow();
    const int rc = suFileReader::readContentBlock(file, inst);
    content += benchNow() - start;
    return rc;
  }
  int loadSoundData(const qoStr& key, suBakeProgress* progress, suInstFile& inst) override {
    const double start = benchNow();
    const int rc = suFileReader::loadSoundData(key, progress, inst);
    data += benchNow() - start;
    return rc;
  }
  int rebuildSoundData(const qoStr& key, suBakeProgress* progress, suInstFile& inst) override {
    ++rebuilt;
    return suFileReader::rebuildSoundData(key, progress, inst);
  }
};

struct loadTimes {
  double total = 1e30;
  double content = 0.0;
  double data = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) {
    printf("QO_STAGE_DIR is not set\n");
    return 1;
  }
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  stageHost host(qoStr(stage) + "\\system\\vqs");
  muiMain* before = muiMain::install(&host);
  const qoStr folder = host.systemPresetFolder();
  suWsServices services;
  double sum = 0.0;
  double worst = 0.0;
  for (int i = 0; i < suFactorySet::instrumentCount; ++i) {
    const int code = i == suFactorySet::drumIndex ? suFactorySet::drumCode : i * 8 + 1;
    const qoStr path = suFactorySet::pathFor(folder, code);
    loadTimes best;
    for (int run = 0; run < runs; ++run) {
      timedReader reader;
      suInstFile* inst = nullptr;
      const double start = benchNow();
      const int rc = reader.loadInstrument(nullptr, path, &services, false, &inst);
      const double total = benchNow() - start;
      delete inst;
      if (rc != 0 || !inst) {
        printf("%s: not loaded (%d)\n", suFactorySet::title(i), rc);
        muiMain::install(before);
        return 1;
      }
      if (reader.rebuilt) printf("%s: its sound data was stale and rendered anew\n", suFactorySet::title(i));
      if (total < best.total) {
        best.total = total;
        best.content = reader.content;
        best.data = reader.data;
      }
    }
    printf("%-22s %7.1f ms  (content %7.1f ms, sound data %6.1f ms, rest %5.1f ms)\n", suFactorySet::title(i),
           best.total * 1000.0, best.content * 1000.0, best.data * 1000.0,
           (best.total - best.content - best.data) * 1000.0);
    sum += best.total;
    worst = std::max(worst, best.total);
  }
  printf("factory instruments: %d, best of %d runs: %.1f ms in all, %.1f ms the slowest\n",
         suFactorySet::instrumentCount, runs, sum * 1000.0, worst * 1000.0);
  muiMain::install(before);
  return 0;
}

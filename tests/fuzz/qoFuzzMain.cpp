// The fuzz executable. Without arguments it runs its GoogleTest cases (the
// short run of make test). With --long N it runs N inputs per reader and
// prints the table; --reader NAME (repeatable) limits it to those readers, --seed S sets
// the run's seed, --replay NAME INDEX reads one input again.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qoFuzzDriver.h"
#include "qoFuzzEnv.h"
#include "qoFuzzTarget.h"

static std::string currentFolder() {
  char folder[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
}

static int longRun(int count, unsigned long long seed, const std::vector<std::string>& only) {
  printf("fuzz run: seed %llu, %d inputs per reader\n", seed, count);
  qoFuzzDriver driver(seed, 5000, currentFolder());
  driver.progressEvery = 10000;
  qoFuzzDriver::printHeader();
  int faults = 0;
  for (const qoFuzzTarget& t : qoFuzzTargets()) {
    if (!only.empty() && std::find(only.begin(), only.end(), t.name) == only.end()) continue;
    qoFuzzStats s = driver.run(t, 0, count);
    qoFuzzDriver::printRow(t.name, s);
    faults += s.crashes + s.hangs + s.overAllocations + s.broken + s.writesOutside + (s.seeded ? 0 : 1);
  }
  printf("%s\n", faults ? "FAULTS FOUND" : "no faults");
  return faults ? 1 : 0;
}

static int replay(const char* name, int index, unsigned long long seed) {
  const qoFuzzTarget* t = qoFuzzFind(name);
  if (!t) return 2;
  std::string bytes;
  if (!qoFuzzDriver::makeInput(*t, seed, index, bytes)) return 2;
  printf("replay %s seed %llu index %d: %d bytes\n", name, seed, index, (int)bytes.size());
  qoFuzzDriver driver(seed, 5000, currentFolder());
  qoFuzzStats s = driver.readOne(*t, bytes);
  qoFuzzDriver::printHeader();
  qoFuzzDriver::printRow(name, s);
  return s.crashes + s.hangs + s.overAllocations + s.broken + s.writesOutside ? 1 : 0;
}

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  int count = 0, index = -1;
  unsigned long long seed = 20240601ULL;
  std::vector<std::string> only;
  const char* replayName = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--long") && i + 1 < argc) count = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--seed") && i + 1 < argc) seed = strtoull(argv[++i], nullptr, 10);
    else if (!strcmp(argv[i], "--reader") && i + 1 < argc) only.push_back(argv[++i]);
    else if (!strcmp(argv[i], "--replay") && i + 2 < argc) {
      replayName = argv[++i];
      index = atoi(argv[++i]);
    }
  }
  if (!qoFuzzEnv::open()) {
    printf("the readers' services could not be set up\n");
    return 2;
  }
  int rc;
  if (replayName) rc = replay(replayName, index, seed);
  else if (count > 0) rc = longRun(count, seed, only);
  else {
    testing::InitGoogleTest(&argc, argv);
    rc = RUN_ALL_TESTS();
  }
  qoFuzzEnv::close();
  // Ends here: a worker abandoned after a hang may hold what exit would wait on.
  fflush(stdout);
  TerminateProcess(GetCurrentProcess(), (UINT)rc);
  return rc;
}

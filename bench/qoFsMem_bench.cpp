// Throughput of the memory stream, written and read in 1 KB chunks, and of a
// file stream read into a memory stream with readStream, at 1, 4 and 16 MB.
// Filling a memory stream must stay linear in its size: for each operation
// the time per MB at 16 MB is printed as a ratio to that at 1 MB (about 1
// when linear; growth that copies the whole content per step gives ~16).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "qoFsFileR.h"
#include "qoFsFileW.h"
#include "qoFsMem.h"

static const int kMB = 1024 * 1024;
static const int kChunk = 1024;  // the chunk readStream copies in
static const int kSizesMB[] = {1, 4, 16};

static unsigned char g_chunk[kChunk];

// What every operation of one size works on.
struct Subject {
  int bytes;
  std::string file;  // holds a writeStream of `filled`
  qoFsMem filled;    // bytes of content, in chunks of g_chunk
};

static double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

static bool fill(qoFsMem& s, int bytes) {
  s.reset();
  for (int done = 0; done < bytes; done += kChunk)
    if (s.writeRaw(g_chunk, kChunk) != 0) return false;
  return s.size() == bytes;
}

// The operations answer false when the stream did not do what it should:
// the timing is then worthless.
static bool memoryWrite(Subject& subject) {
  qoFsMem s;
  return fill(s, subject.bytes);
}

static bool memoryRead(Subject& subject) {
  unsigned char buffer[kChunk];
  subject.filled.setPosition(0);
  for (int done = 0; done < subject.bytes; done += kChunk)
    if (subject.filled.readRaw(buffer, kChunk) != 0) return false;
  return memcmp(buffer, g_chunk, kChunk) == 0;
}

static bool fileIntoMemory(Subject& subject) {
  qoFsFileR r(fopen(subject.file.c_str(), "rb"));
  qoFsMem dst;
  return r.readStream(dst) == 0 && dst.size() == subject.bytes;
}

static bool prepare(Subject& subject, int bytes, const std::string& file) {
  subject.bytes = bytes;
  subject.file = file;
  if (!fill(subject.filled, bytes)) return false;
  qoFsFileW w(fopen(file.c_str(), "wb"));
  return w.writeStream(subject.filled) == 0 && w.close() == 0;
}

int main() {
  for (int i = 0; i < kChunk; ++i) g_chunk[i] = (unsigned char)(i * 31 + 7);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string file = std::string(temp) + "qoFsMem_bench_" + std::to_string(GetCurrentProcessId()) + ".bin";

  struct Operation {
    const char* name;
    bool (*run)(Subject&);
  } operations[] = {
      {"memory write", memoryWrite},
      {"memory read", memoryRead},
      {"file into memory", fileIntoMemory},
  };
  const int kOperations = sizeof operations / sizeof operations[0];
  const int kSizes = sizeof kSizesMB / sizeof kSizesMB[0];
  double seconds[kOperations][kSizes] = {};
  int failed = 0;

  printf("%-18s %4s %10s %10s\n", "operation", "MB", "seconds", "MB/s");
  for (int k = 0; k < kSizes; ++k) {
    int mb = kSizesMB[k];
    Subject subject;
    if (!prepare(subject, mb * kMB, file)) {
      printf("%d MB: cannot prepare the streams\n", mb);
      ++failed;
      continue;
    }
    for (int o = 0; o < kOperations; ++o) {
      // Best of several runs, 64 MB in all but at least three, against noise.
      int runs = 64 / mb < 3 ? 3 : 64 / mb;
      double best = 0;
      bool ok = true;
      for (int r = 0; r < runs && ok; ++r) {
        double start = now();
        ok = operations[o].run(subject);
        double took = now() - start;
        if (r == 0 || took < best) best = took;
      }
      if (!ok) {
        printf("%-18s %4d FAILED\n", operations[o].name, mb);
        ++failed;
        continue;
      }
      seconds[o][k] = best;
      printf("%-18s %4d %10.6f %10.1f\n", operations[o].name, mb, best, best > 0 ? mb / best : 0.0);
    }
  }
  DeleteFileA(file.c_str());

  printf("\ntime per MB at %d MB / at %d MB (linear: about 1)\n", kSizesMB[kSizes - 1], kSizesMB[0]);
  for (int o = 0; o < kOperations; ++o) {
    double first = seconds[o][0] / kSizesMB[0], last = seconds[o][kSizes - 1] / kSizesMB[kSizes - 1];
    if (first > 0 && last > 0) printf("%-18s %10.2f\n", operations[o].name, last / first);
  }
  return failed ? 1 : 0;
}
